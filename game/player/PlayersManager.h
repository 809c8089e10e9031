#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class MyController;

// Which of the two characters the player controls now; the one way everything reaches the player.
class PlayersManager final : public Behaviour {
public:
    static PlayersManager* instance;

    // scene fields
    Ref<MyController> child;
    Ref<MyController> doll;
    bool isBaby = false;

    MyController* GetCurrentController() const;  // the doll while isBaby, else the child
    static MyController* Current();              // the same through the instance; null without one
    MyController* GetChild() const;
    MyController* GetBaby() const;

    void StartBaby();   // from the hidden child to the doll
    void StartChild();  // a day starts with the child
    void BackToChild();
    void ExplodeDoll();
    void WaitAndBackToChild();  // BackToChild 1.5 s later

    // what the head-up display's buttons do to the current character
    void OnActionButton();  // touches what is in front (and a plain door's companions)
    void OnReleaseButton();
    void OnStandUpButton();
    void OnUseDollButton();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace compline
