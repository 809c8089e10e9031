/*
 * Starts, fades, reroutes and stops the music on one source as the scene flow and the pause call
 * in. Apart from the stop in the menus, the handlers look at the global music switch, and without
 * a source they do nothing to the sound.
 */
#include "game/audio/MusicManager.h"

#include "game/flow/VariablesGlobales.h"
#include "platform/core/Log.h"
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
    // A fade still running, such as the one to 0.25 at game over, would otherwise pull against the
    // new fade-in.
    Tweens::Kill(*source);
    // The mute is set before the early return, so a run with the music off leaves the source
    // muted.
    source->mute = !VariablesGlobales::musicEnabled;
    if (!VariablesGlobales::musicEnabled) return;
    source->SetVolume(0.0f);
    source->Play();
    Tweens::FadeVolume(*source, 1.0f, kFadeInSeconds);
}

void MusicManager::OnMenuLoaded() {
    Log::Debug("on menu loaded");
    if (source) source->Stop();
}

void MusicManager::OnPaused() {
    if (source && VariablesGlobales::musicEnabled) source->outputGroup = aMixer;
}

void MusicManager::OnContinue() {
    if (source && VariablesGlobales::musicEnabled) source->outputGroup = OutputGroup::Normal;
}

void MusicManager::OnGameOver() {
    // The track is only lowered to a quarter and keeps playing.
    if (source && VariablesGlobales::musicEnabled)
        Tweens::FadeVolume(*source, kGameOverVolume, kGameOverFadeSeconds);
}

}  // namespace compline
