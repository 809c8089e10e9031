/*
 * Enabling registers the listener, creating an audio system if the world has none; disabling looks
 * one up without creating it.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace compline {

void AudioListener::OnEnable() {
    AudioSystem::Of(world()).Add(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* const audio = world().GetSystem<AudioSystem>()) audio->Remove(*this);
}

}  // namespace compline
