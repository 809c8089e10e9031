/*
 * Carries an object from the world to the hand and back. Touched freezes it and passes it to the
 * current character; Release throws or drops it, and ReleaseOnDied lets it go without a throw.
 * Both then start a routine that brings the shine back once the object has come to rest.
 * Initialize has to run before either, because ResetScale writes back the scale saved there.
 */
#include "game/player/TakeableObject.h"

#include "game/nun/Noises.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace compline {
namespace {

constexpr float kInFrontOfLook = 0.25f;  // where a released object leaves the hand
constexpr float kThrowPerSpeed = 2.5f;   // throw speed per unit of the thrower's speed
constexpr float kSlowestThrow = 0.5f, kFastestThrow = 10.0f;
constexpr float kWallTooClose = 0.5f;  // nearer than this the object just drops
constexpr float kElevatorReach = 3.0f;
constexpr float kElevatorThrow = 5.0f, kElevatorSpin = 2.0f;
constexpr float kAtRest = 0.25f;  // speed under which the shine shows again

}  // namespace

void TakeableObject::Initialize() {
    scale = transform().localScale();
    // A component found here replaces the field; if there is none, the field keeps its value.
    if (Collider* own = GetComponent<Collider>()) col = own;
    if (Rigidbody* body = GetComponent<Rigidbody>()) rb = body;
}

void TakeableObject::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (rb) {
        // Stopped and made kinematic, so neither its old motion nor gravity takes it out of the
        // hand.
        rb->SetVelocity(Vector3(0.0f));
        rb->SetKinematic(true);
    }
    // Stays off while the object is held; ResetScale turns it on again.
    if (col) col->SetEnabled(false);
    transform().SetParent(nullptr);
    firstTaken = true;
    if (shineEffect) shineEffect->SetActive(false);
    // Comes last, so TakeItem receives an object that is already frozen and detached.
    if (MyController* player = PlayersManager::Current()) player->TakeItem(*this);
}

void TakeableObject::Release() {
    // Detaches the object before it is placed, so it no longer follows the hand.
    ResetScale();
    const SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    const Camera* camera = Camera::main(world());
    if (look != nullptr)
        transform().SetPosition(look->position() + look->forward() * kInFrontOfLook);
    else if (camera != nullptr)
        transform().SetPosition(camera->transform().position() +
                                camera->transform().forward() * kInFrontOfLook);
    if (rb) rb->SetKinematic(false);
    world().trace().Emit("release", {{"object", name()}});
    MyController* const player = PlayersManager::Current();
    // Lacking a body, a character or a main camera, the object is let go without a throw.
    if (rb && player != nullptr && camera != nullptr) {
        const float moverSpeed = player->controller ? Math::Magnitude(player->controller->velocity()) : 0.0f;
        // The mover's speed sets the throw: standing still gives the minimum of 0.5, a speed of
        // 3.2 gives 8, and a speed of 5 would give 12.5 and is cut to 10.
        const float speed = Math::Clamp(kThrowPerSpeed * moverSpeed, kSlowestThrow, kFastestThrow);
        const float mass = rb->mass();
        const Vector3 from = camera->transform().position();
        const Vector3 direction = Math::Normalized(camera->transform().forward());
        // Obstacles and the cage are solid things and the cage's volume; other volumes do not count.
        const bool wallAhead = Physics::Raycast(world(), from, direction, kWallTooClose, player->techo,
                                                QueryTriggerInteraction::Ignore);
        // With something solid closer than 0.5 ahead there is no impulse, so the object falls
        // instead of being driven into it.
        if (!wallAhead) {
            const bool cageAhead = Physics::Raycast(world(), from, direction, kElevatorReach,
                                                    player->elevatorLayer, QueryTriggerInteraction::Collide);
            // Towards the cage the throw and spin are fixed, whatever the mover's speed.
            const float throwSpeed = cageAhead ? kElevatorThrow : speed;
            const float spin = cageAhead ? kElevatorSpin : speed;
            // An impulse is mass times change of speed, so multiplying by the mass makes light and
            // heavy objects leave equally fast.
            rb->AddForce(direction * throwSpeed * mass, ForceMode::Impulse);
            rb->AddTorque(direction * spin * mass, ForceMode::Impulse);
        }
    }
    StartRoutine("Releasing", Releasing());
}

void TakeableObject::ReleaseOnDied() {
    ResetScale();
    const SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    // Starts from the hand point, not from the look's own position as Release does; without one
    // the object stays where it is.
    if (look != nullptr && look->itemPosition)
        transform().SetPosition(look->itemPosition->position() + look->forward() * kInFrontOfLook);
    if (rb) rb->SetKinematic(false);
    world().trace().Emit("release", {{"object", name()}});
    StartRoutine("Releasing", Releasing());
}

void TakeableObject::ResetScale() {
    transform().SetLocalScale(scale);
    if (col) col->SetEnabled(true);
    transform().SetParent(nullptr);
}

Routine TakeableObject::Releasing() {
    // Checks once a frame; an object without a body gets its shine back at once.
    while (rb && Math::Magnitude(rb->velocity()) > kAtRest)
        co_await NextFrame();
    if (shineEffect) shineEffect->SetActive(true);
}

void TakeableObject::OnCollisionEnter(const Collision& collision) {
    // The contact is reported whatever its force; the sound below needs an impulse above the
    // threshold.
    Noises::ReportContact(world(), collision, noiseDistance);
    if (Math::Magnitude(collision.impulse) > minForceForPlayingSound) {
        if (AudioSource* own = GetComponent<AudioSource>()) own->Play();
    }
}

}  // namespace compline
