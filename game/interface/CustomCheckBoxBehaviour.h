#pragma once

#include <string>

#include "game/interface/CheckBoxType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;

// The one control of the settings: an on/off switch (music, captions, the own name) or a member of
// a one-of-many group (language, difficulty, quality). A click runs OnSwitch, which hands the
// change to the owner of what it controls; OnSelect and OnDeselect only show a state.
class CustomCheckBoxBehaviour final : public Behaviour {
public:
    static constexpr float kSwitchOffAlpha = 0.3f;

    // scene fields
    bool state = false;       // selected
    Ref<GameObject> graphic;  // the object whose image shows the state
    CheckBoxType type = CheckBoxType::Music;
    CheckBoxActivationType activationType = CheckBoxActivationType::Check;
    std::string checkedSprite, notCheckedSprite;  // a Check box's two pictures

    void OnSwitch();  // a click
    void OnSelect();
    void OnDeselect();

    // lifecycle
    void Awake() override;

private:
    void ShowState() const;
};

}  // namespace compline
