/*
 * Builds a world holding the sound player prefab, on an output with no device unless a test passes
 * another. Tests reach the sounds through the managers' static instances and move time on with
 * Step.
 */
#pragma once

#include <gtest/gtest.h>

#include "game/audio/AudioComponents.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

namespace compline::testing_game_audio {

inline constexpr double kFrame = 1.0 / 60.0;

// A world with the boot scene's sound player made from its prefab, as the boot scene holds it.
class SoundPlayerWorld {
public:
    explicit SoundPlayerWorld(AudioOutput output = AudioOutput::Null()) {
        // Both registrations come before Instantiate, which needs the component types the prefab
        // names.
        RegisterAudioComponents(registry);
        RegisterGameAudioComponents(registry);
        InstallAudio(world, std::move(output));
        loader = &world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, registry);
        player = loader->Instantiate(world, "sound_player", Vectors::zero, Math::Identity());
    }

    void Step(const double seconds) {
        // Rounds to the nearest frame: 1.1 s is 66 frames, and the added half keeps a product just
        // under 66 from being cut to 65.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5); ++frame)
            world.Step(kFrame);
    }

    // Declared before the world, so it is destroyed after the world whose loader was given it.
    ComponentRegistry registry;
    World world;
    ContentLoader* loader = nullptr;
    GameObject* player = nullptr;
};

}  // namespace compline::testing_game_audio
