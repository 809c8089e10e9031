#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class OpenCloseBehaviour;

// The scene's list of doors, with queries by distance and state.
class DoorsManager final : public Behaviour {
public:
    static DoorsManager* instance;

    // scene fields
    std::vector<Ref<OpenCloseBehaviour>> doors;

    void AddDoor(OpenCloseBehaviour& door);  // doors announce themselves; the list is the scene's
    std::vector<OpenCloseBehaviour*> GetClosedDoorsNearTo(const Vector3& point, float dist) const;
    std::vector<OpenCloseBehaviour*> GetOpenedDoorsNearTo(const Vector3& point, float dist) const;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace compline
