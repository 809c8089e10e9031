/*
 * Drives the music's one source from the calls of the scene flow and the pause, and traces each
 * action taken. Without a source every call does nothing; with the music switched off, pause,
 * continue and game over do nothing either.
 */
#include "game/audio/MusicManager.h"

#include "game/flow/VariablesGlobales.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace compline {

MusicManager* MusicManager::instance = nullptr;

void MusicManager::Awake() {
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    if (!source) source = GetComponent<AudioSource>();
}

void MusicManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MusicManager::OnGameLoaded() {
    if (!source) return;
    // A fade still running, such as the one from a game over, would otherwise keep changing the
    // volume against the new fade-in.
    Tweens::Kill(*source);
    source->mute = !VariablesGlobales::musicEnabled;
    if (!VariablesGlobales::musicEnabled) {
        Emit("off");
        return;
    }
    // The volume goes to zero before playing starts, so the track is not heard at its old level
    // ahead of the fade.
    source->SetVolume(0.0f);
    source->Play();
    Tweens::FadeVolume(*source, 1.0f, kFadeInSeconds);
    Emit("play");
}

void MusicManager::OnMenuLoaded() {
    if (!source) return;
    source->Stop();
    Emit("stop");
}

void MusicManager::OnPaused() {
    if (!source || !VariablesGlobales::musicEnabled) return;
    source->outputGroup = aMixer;
    Emit("muffle");
}

void MusicManager::OnContinue() {
    if (!source || !VariablesGlobales::musicEnabled) return;
    source->outputGroup = OutputGroup::Normal;
    Emit("unmuffle");
}

void MusicManager::OnGameOver() {
    if (!source || !VariablesGlobales::musicEnabled) return;
    Tweens::FadeVolume(*source, kGameOverVolume, kGameOverFadeSeconds);
    Emit("fade");
}

void MusicManager::Emit(const std::string_view action) const {
    world().trace().Emit("music", {{"action", action}});
}

}  // namespace compline
