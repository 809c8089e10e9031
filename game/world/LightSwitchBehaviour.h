#pragma once

#include <cstdint>
#include <vector>

#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/Routine.h"

namespace compline {

class GameObject;
class Light;
class SkeletonLightBehaviour;
class TakeableObject;

// The generator's lever: pulled up, it falls back unless the child holds the generator's missing
// part. With the part in place the lever stays up, the power comes on, the generator's lamp lights
// and a lamp elsewhere starts to flicker.
class LightSwitchBehaviour final : public OpenCloseBehaviour {
public:
    // scene fields
    Ref<Light> l;                        // the generator's lamp
    Ref<TouchableElement> currentItem;   // the part that was set
    bool hasItem = false;                // from then on the lever ignores touches
    Ref<Transform> itemParent;           // carried, not read
    std::vector<std::int32_t> validIds;  // the ids the generator takes as its part
    Ref<GameObject> cable;               // shown in the generator once the part is in
    Ref<SkeletonLightBehaviour> skl;     // the lamp that starts flickering

    // OpenCloseBehaviour
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer) override;
    void OnFinishAction() override;

    void OnClosedAutomatically();  // the lever is down again after a wrong part

    // SavedPart: the lever, and whether its part is in: the power, the cable and the lamps follow
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    Routine TrySetItem();
    void FallBackWithoutTouch();
    void SetPart(TakeableObject& part);
    void SwitchLamp(bool on);
};

}  // namespace compline
