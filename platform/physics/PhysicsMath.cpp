/*
 * Reports refused input as an error keyed by object id and field, without the reason, so different
 * reasons for one field share a key.
 */
#include "platform/physics/detail/PhysicsMath.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace compline {

void RejectInput(const GameObject& object, const std::string_view field, const std::string_view why) {
    const std::string key = Log::Concat("physics:", object.instanceId(), ":", field);
    Log::WriteOnce(key, Log::Level::Error, Log::Concat("physics: '", object.name(), "' ", field, " ", why));
}

}  // namespace compline
