/*
 * Shows the message and plays the sound independently, so an empty key does not silence the sound.
 */
#include "game/player/TouchableMessage.h"

#include "game/interface/MessagesManager.h"
#include "platform/audio/AudioSource.h"

namespace compline {

void TouchableMessage::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (!key.empty() && MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage(key);
    if (playSound && source) source->Play();
}

}  // namespace compline
