/*
 * Looks up a widget's rectangle among its object's components on each call.
 */
#include "platform/ui/Widget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

namespace compline {

UiRect* Widget::rect() const {
    return GetComponent<UiRect>();
}

}  // namespace compline
