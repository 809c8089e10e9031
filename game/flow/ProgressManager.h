#pragma once

#include "game/flow/SavedPart.h"
#include "platform/core/Behaviour.h"

namespace compline {

// The school's progress: the day and whether the power is on and the school has been opened.
// One per school scene.
class ProgressManager : public Behaviour, public SavedPart {
public:
    static constexpr int kFirstDay = 1;
    static constexpr int kLastDay = 5;

    static ProgressManager* instance;  // the live one; the last created wins

    // progress, read and written directly by the day sequence, the generator and the shutters
    bool lightState = false;    // the generator has been switched on
    bool schoolOpened = false;  // a shutter of the school has finished opening
    int day = kFirstDay;        // 1 to 5; raised by the end of a day, never lowered

    void Awake() override;
    void OnDestroy() override;

    void SwitchLightOn();

    // SavedPart: the flags (the saved game keeps the day itself), back before the Nun's reset reads
    // which places are open
    std::string_view SavedKind() const override { return "progress"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;
    bool RestoresBeforeTheDay() const override { return true; }
};

}  // namespace compline
