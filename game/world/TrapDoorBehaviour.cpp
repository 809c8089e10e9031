/*
 * Swings a door under physics and switches what depends on its being open. A touch makes the body
 * dynamic and pushes it; FixedUpdate then watches the tilt, calling FallOpen once the way is clear
 * and Land once it hangs, which freezes the body and enables the trigger. Through that trigger the
 * Nun can call Reset, which returns the door to the pose recorded by Initialize. used marks the
 * open passage and swinging_ the fall, and the two overlap between FallOpen and Land.
 */
#include "game/world/TrapDoorBehaviour.h"

#include "game/flow/Difficulty.h"
#include "game/flow/EasyModeColliderBehaviour.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/flow/SavedPlace.h"
#include "game/nun/Noises.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/world/Puzzle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace compline {

namespace {

constexpr float kSwingImpulse = 15;
constexpr float kOpenBelow = 0.3f;     // its up against the world's: swung this far, the way is open
constexpr float kLandedBelow = 0.02f;  // hanging straight down
constexpr float kLandingHeard = 25;

}  // namespace

void TrapDoorBehaviour::Initialize() {
    trans = transform();
    used = false;
    // The pose must be recorded before the door ever swings, as Reset puts it back here.
    originalPosition = transform().position();
    euler = transform().eulerAngles();
    rb_ = GetComponent<Rigidbody>();
    if (rb_) rb_->SetKinematic(true);
    interactuable = true;
    Shut();
}

void TrapDoorBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (used || state == openState::CLOSED_BY_KEY) {
        puzzle::Say("blocked");
        return;
    }
    if (!rb_) return;
    // A kinematic body ignores torque, so it is made dynamic first.
    rb_->SetKinematic(false);
    rb_->AddTorque(-transform().right() * kSwingImpulse, ForceMode::Impulse);
    swinging_ = true;
    puzzle::Trace(*this, "swing");
}

// The open test runs every step while it swings: hanging from its hinge it may touch nothing.
void TrapDoorBehaviour::FixedUpdate() {
    if (!swinging_) return;
    // This is the cosine of the tilt from upright: 1 when level, 0.3 at about 72.5 degrees, 0.02
    // at about 89. One step may pass both limits, and then FallOpen still comes before Land.
    const float t = Math::Dot(Vectors::up, transform().up());
    // The used test keeps this to one call per swing, including a swing resumed from a save after
    // the way was open.
    if (t < kOpenBelow && !used) FallOpen();
    if (t < kLandedBelow) Land();
}

void TrapDoorBehaviour::FallOpen() {
    interactuable = false;
    used = true;
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(true);
    if (seeCollider) seeCollider->DoDisable();
    puzzle::Trace(*this, "open");
}

void TrapDoorBehaviour::Land() {
    swinging_ = false;
    if (AudioSource* const landing = GetComponent<AudioSource>()) landing->Play();
    // Frozen where it hangs, it cannot swing back up or be pushed.
    if (rb_) rb_->SetKinematic(true);
    Noises::ReportKnock(world(), transform().position(), kLandingHeard);
    if (trigger) trigger->SetEnabled(true);
    puzzle::Trace(*this, "landed");
}

void TrapDoorBehaviour::OnTriggerStay(Collider& other) {
    // A refusal here is not final: if she is still in the volume once the chase is over, a later
    // call sets the door back.
    if (!used || !other.CompareTag("Nun") || !NunMaySetItBack()) return;
    Reset();
}

// Not on easy, and not while she is after the child.
bool TrapDoorBehaviour::NunMaySetItBack() const {
    const ZombieBehaviour* const nun = ZombieBehaviour::instance;
    if (IsEasy() || nun == nullptr) return false;
    const NunState state = nun->state();
    // Losing sight of the child is not enough: the door also stays open while she heads for the
    // last seen position.
    return !nun->canSeePlayer() && nun->animState() != ZombieAnimation::CRAWL &&
           state != NunState::FOLLOWING_PLAYER && state != NunState::FOLLOWING_LAST_SEEN_POSITION;
}

void TrapDoorBehaviour::Reset() {
    // Read before the flags are cleared, so resetting a door that was already shut leaves no trace
    // event.
    const bool wasOpen = used || swinging_;
    swinging_ = false;
    // Physics must let go of the body before the pose is written, or a door caught in mid-swing
    // would go on falling. state is left alone, so a locked door stays locked.
    if (rb_) rb_->SetKinematic(true);
    if (BoxCollider* const box = GetComponent<BoxCollider>()) box->SetTrigger(false);
    transform().SetPosition(originalPosition);
    transform().SetEulerAngles(euler);
    used = false;
    interactuable = true;
    Shut();
    if (wasOpen) puzzle::Trace(*this, "set_back");
}

void TrapDoorBehaviour::Shut() {
    // Undoes the switches of both FallOpen and Land; it does not move the door.
    if (trigger) trigger->SetEnabled(false);
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(false);
    if (seeCollider) seeCollider->DoEnable();
}

// saving

void TrapDoorBehaviour::Save(SaveWriter& out) const {
    out.Enum("state", state);
    out.Bool("used", used);
    out.Bool("interactuable", interactuable);
    SavedPlace::Write(out, transform(), rb_.get());
    out.Bool("trigger", trigger && trigger->enabled());
    out.Bool("nunEntrance", nunEntranceTrigger && nunEntranceTrigger->activeSelf());
}

SaveRestore TrapDoorBehaviour::Load(const SaveReader& in) {
    const openState saved = in.Enum<openState>("state");
    const bool fallen = in.Bool("used");
    const bool usable = in.Bool("interactuable");
    const SavedPlace place = SavedPlace::Read(in);
    const bool triggerOn = in.Bool("trigger");
    const bool entranceOn = in.Bool("nunEntrance");
    if (!in.ok()) return {};
    return [=, this] {
        state = saved;
        used = fallen;
        interactuable = usable;
        place.PutBack(transform(), rb_.get());
        // swinging_ is not saved but derived: a touch makes the body dynamic and landing makes it
        // kinematic again, so a dynamic body was saved in mid-swing.
        swinging_ = !place.kinematic;  // it was on its way down: it lands as it would have
        if (trigger) trigger->SetEnabled(triggerOn);
        if (nunEntranceTrigger) nunEntranceTrigger->SetActive(entranceOn);
    };
}

}  // namespace compline
