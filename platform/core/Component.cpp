/*
 * Forwards a component's questions about its place, name and tag to the game object that holds it;
 * gameObject_ starts null and must be set before these are called.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace compline {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

}  // namespace compline
