#include "tools/schoolgen/SchoolParts.h"

namespace schoolgen {

std::map<std::string, ordered_json> WorldClipFiles() { return {}; }

}  // namespace schoolgen
