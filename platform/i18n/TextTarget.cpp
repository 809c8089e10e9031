/*
 * Holds the out-of-line definition of the text interface's virtual destructor.
 */
#include "platform/i18n/TextTarget.h"

namespace compline {

TextTarget::~TextTarget() = default;

}  // namespace compline
