/*
 * Gives puzzle code access to the current player's hand, the message line and the trace, with the
 * null checks done here. Holds goes through HeldObject and that through Player, so no player or an
 * empty hand simply gives false. Say does nothing for an empty term or without a MessagesManager.
 */
#include "game/world/Puzzle.h"

#include "game/interface/MessagesManager.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace compline::puzzle {

MyController* Player() {
    return PlayersManager::Current();
}

TakeableObject* HeldObject() {
    const MyController* const player = Player();
    return player != nullptr && player->hasObjectOnHand ? player->objectOnHand.get() : nullptr;
}

bool Holds(const std::int32_t id) {
    const TakeableObject* const held = HeldObject();
    return held != nullptr && held->id == id;
}

void EmptyHand() {
    if (MyController* const player = Player()) {
        player->hasObjectOnHand = false;
        player->objectOnHand.Reset();
    }
}

void Say(const std::string& term) {
    if (MessagesManager::instance != nullptr && !term.empty()) MessagesManager::instance->ShowMessage(term);
}

void Say(const std::string& term, const std::string& text) {
    if (MessagesManager::instance != nullptr && !term.empty())
        MessagesManager::instance->ShowMessage(term, text);
}

void Trace(const Component& object, const std::string_view step, nlohmann::json fields) {
    // Set after the caller's fields, so these two keys win: {"tries": 2} goes out with object and
    // step added.
    fields["object"] = object.name();
    fields["step"] = step;
    object.world().trace().Emit("puzzle", std::move(fields));
}

}  // namespace compline::puzzle
