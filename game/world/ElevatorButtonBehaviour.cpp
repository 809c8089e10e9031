/*
 * Turns a touch into a lift call or a message saying why not, then sinks the button either way.
 * With no elevator to be found, the button still moves.
 */
#include "game/world/ElevatorButtonBehaviour.h"

#include "game/audio/AudioManager.h"
#include "game/interface/MessagesManager.h"
#include "game/world/ElevatorBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace compline {

void ElevatorButtonBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    ElevatorBehaviour* const lift = elevator ? elevator.get() : ElevatorBehaviour::instance;
    if (lift != nullptr) {
        if (!lift->busy && lift->works) {
            AudioManager::Play("elevator_button");
            lift->UseElevator();
        } else if (MessagesManager::instance != nullptr) {
            // Reached when the lift is busy or broken; works is tested again so that a broken lift
            // is reported as broken even while busy.
            MessagesManager::instance->ShowMessage(lift->works ? "elevator_on_using" : "elevator_broken");
        }
    }
    PressButton();
}

void ElevatorButtonBehaviour::PressButton() {
    Tweens::Kill(transform(), true);  // a press in progress ends at rest first
    const Vector3 rest = transform().localPosition();
    Tweens::MoveLocal(transform(), rest - transform().up() * kTravel, kStroke).SetEase(Ease::Linear);
    // Starts once the first stroke ends: in by 0.15 s, back at rest by 0.3 s.
    Tweens::MoveLocal(transform(), rest, kStroke).SetEase(Ease::Linear).SetDelay(kStroke);
}

}  // namespace compline
