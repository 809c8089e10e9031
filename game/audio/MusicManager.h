#pragma once

#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OutputGroup.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

// The music: one looping track on this object's source, started with a fade-in when the school
// loads, stopped in the menus, and muffled while the game is paused. Lives in the boot scene and
// survives every load. The music switch counts at the next school load.
class MusicManager : public Behaviour {
public:
    static constexpr float kFadeInSeconds = 2.0f;
    static constexpr float kGameOverVolume = 0.25f;
    static constexpr float kGameOverFadeSeconds = 2.0f;

    static MusicManager* instance;  // the one created last

    // scene fields
    Ref<AudioSource> source;                   // found on this object at creation when the scene gives none
    OutputGroup aMixer = OutputGroup::Paused;  // where the music goes while paused

    // the scene flow and the pause
    void OnGameLoaded();
    void OnMenuLoaded();
    void OnPaused();
    void OnContinue();
    void OnGameOver();

    // Behaviour
    void Awake() override;
    void OnDestroy() override;

private:
    void Emit(std::string_view action) const;  // a "music" line in the trace
};

}  // namespace compline
