#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/audio/CustomSoundClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

// The sound player: every sound effect of the game is played through it by name. Lives in the boot
// scene and survives every load.
class AudioManager : public Behaviour {
public:
    static AudioManager* instance;  // the one created last

    // the table and the player (scene fields)
    std::vector<CustomSoundClip> clips;  // the first row with a name wins
    Ref<AudioSource> source;  // 2D, for every one-shot; this object's own when the scene gives none

    // playing by name: an unknown name plays nothing
    static void Play(std::string_view name);  // on the instance, when there is one (not in every test)
    void PlaySound(std::string_view name);
    void PlaySoundAtPoint(std::string_view name, const Vector3& position);
    void PlaySound(const std::shared_ptr<const AudioClip>& clip, float volume);
    // For callers that play the clip on their own sources; every name they ask for is in the table,
    // and a missing one is logged once and answered with silence.
    std::shared_ptr<const AudioClip> GetClip(std::string_view name) const;

    // Behaviour
    void Awake() override;
    void OnDestroy() override;

private:
    const CustomSoundClip* FindRow(std::string_view name) const;
    std::string_view NameOf(const AudioClip& clip) const;  // the table's name, else the clip's own
    void Trace(std::string_view name);
};

}  // namespace compline
