#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// Starts the game and lives for the whole run.
class GameManager : public Behaviour {
public:
    static GameManager* instance;  // the live one; the last created wins

    void Awake() override;
    void OnDestroy() override;

    // Removes every saved key; nothing in the game calls it (a control may be bound to it).
    void DeletePrefs();
};

}  // namespace compline
