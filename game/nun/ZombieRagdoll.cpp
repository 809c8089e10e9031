// The Nun thrown down by the doll's explosion: her bones handed to physics and pushed from the
// blast, her glasses flying off, the strong-box key falling free, a minute on the floor and the
// getting up, or at a new day the putting together at once.
#include <nlohmann/json.hpp>

#include "game/interface/MessagesManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/TakeableObject.h"
#include "game/world/NunKeyBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

constexpr std::size_t kReferenceBody = 10;  // her hips: where the recovery shows and she gets up

// the blast
constexpr float kBodyBlast = 2000.0f, kBodyBlastRadius = 5.0f;
constexpr float kGlassesBlast = 500.0f, kGlassesBlastRadius = 2.0f;
constexpr float kBlastLift = 3.0f;  // the blast's centre is taken this much lower: it throws upwards

// lying and getting up
constexpr float kKeyFallsAfter = 3.0f;
constexpr float kLyingAfterTheKey = 57.0f;  // 60 s from the blast to the recovery, as the message says
constexpr const char* kSecondsDown = "60";
constexpr float kEffectBelowHips = 0.1f;
constexpr float kEffectBeforeGettingUp = 2.0f;
constexpr float kStandingBeforeActing = 1.0f;
constexpr float kEffectAfterActing = 1.0f;
constexpr float kCeilingTestAfterGettingUp = 1.0f;

void EachCollider(const Rigidbody& body, auto&& visit) {
    for (Collider* collider : body.gameObject().GetComponents<Collider>())
        visit(*collider);
}

}  // namespace

// the rest pose

void ZombieBehaviour::UpdateRagDollInfo() {
    boneTriggers_.clear();
    for (RagDollElement& element : ragdollJoints) {
        if (!element.rb) continue;
        const Transform& bone = element.rb->transform();
        element.localeuler = bone.localEulerAngles();
        element.localpos = bone.localPosition();
        EachCollider(*element.rb,
                     [this](const Collider& collider) { boneTriggers_.push_back(collider.isTrigger()); });
    }
}

Rigidbody* ZombieBehaviour::ReferenceBody() const {
    return kReferenceBody < ragdollJoints.size() ? ragdollJoints[kReferenceBody].rb.get() : nullptr;
}

// thrown down

void ZombieBehaviour::StartRagDoll(const Vector3& explosionPoint) {
    canMove = false;
    // A second blast while she lies keeps the pose she had before the first.
    if (!thrown_) beforeExplodeANim_ = animState_;
    StopAllRoutines();
    BlockNun();
    // A ceiling test still waiting would stand a crawling body up while it lies.
    Cancel(NunRoutine::CheckCrawling);
    SetState(NunState::DEAD);
    LetBodiesGo();
    ThrowGlasses(explosionPoint);
    if (capsule) capsule->SetEnabled(false);
    ThrowBodies(explosionPoint);
    if (MessagesManager::instance != nullptr)
        MessagesManager::instance->ShowMessage("nun_exploded", kSecondsDown);
    world().trace().Emit("ragdoll",
                         {{"action", "start"},
                          {"at", {explosionPoint.x, explosionPoint.y, explosionPoint.z}},
                          {"distance", GetDistanceBetween(explosionPoint, transform().position())}});
    Run(NunRoutine::FinishRagDoll, LyingThrown());
}

// Her bones leave her clips and her object: from now on physics alone moves them, and nothing
// that moves her object (the day reset, her agent) drags the body along.
void ZombieBehaviour::LetBodiesGo() {
    thrown_ = true;
    for (const RagDollElement& element : ragdollJoints) {
        if (!element.rb) continue;
        EachCollider(*element.rb, [](Collider& collider) { collider.SetTrigger(false); });
        element.rb->SetKinematic(false);
    }
    if (anim) anim->Stop();
    if (nunModel && nunModel->parent() != nullptr) nunModel->SetParent(nullptr);
}

void ZombieBehaviour::ThrowBodies(const Vector3& explosionPoint) {
    for (const RagDollElement& element : ragdollJoints) {
        if (!element.rb) continue;
        element.rb->SetKinematic(false);
        element.rb->AddExplosionForce(kBodyBlast, explosionPoint, kBodyBlastRadius, kBlastLift);
    }
}

void ZombieBehaviour::ThrowGlasses(const Vector3& explosionPoint) {
    if (!wearingGlasses || !glasses) return;
    wearingGlasses = false;
    glasses->transform().SetParent(nullptr);
    glasses->interactuable = true;
    if (glasses->col) glasses->col->SetEnabled(true);
    if (glasses->rb) {
        glasses->rb->SetKinematic(false);
        glasses->rb->AddExplosionForce(kGlassesBlast, explosionPoint, kGlassesBlastRadius, kBlastLift);
    }
}

// The key hangs on her until she lies still: then it is an ordinary thing the child can take.
void ZombieBehaviour::DropKey() {
    auto* const key = dynamic_cast<NunKeyBehaviour*>(strongboxKey.get());
    if (key == nullptr || !key->hasNun) return;
    key->transform().SetParent(nullptr);
    if (key->col) {
        key->col->SetTrigger(false);
        key->col->SetEnabled(true);
    }
    if (key->rb) key->rb->SetKinematic(false);
    key->interactuable = true;
    key->KeyReleased();
    const Vector3 at = key->transform().position();
    world().trace().Emit("ragdoll", {{"action", "key_dropped"}, {"at", {at.x, at.y, at.z}}});
}

Routine ZombieBehaviour::LyingThrown() {
    co_await Wait(kKeyFallsAfter);
    DropKey();
    co_await Wait(kLyingAfterTheKey);

    const Rigidbody* hips = ReferenceBody();
    if (recoverNunEffect && hips != nullptr) {
        recoverNunEffect->transform().SetPosition(hips->transform().position() +
                                                  Vectors::down * kEffectBelowHips);
        recoverNunEffect->SetActive(true);
    }
    co_await Wait(kEffectBeforeGettingUp);

    const Vector3 lying = hips != nullptr ? hips->transform().position() : transform().position();
    PutTogether();
    const float halfHeight = capsule ? capsule->height() / 2.0f : 0.0f;
    transform().SetPosition(lying + Vectors::up * halfHeight);
    GetUpInPose();
    world().trace().Emit("ragdoll", {{"action", "getting_up"}, {"at", {lying.x, lying.y, lying.z}}});
    co_await Wait(kStandingBeforeActing);

    RecoverNun();
    world().trace().Emit("ragdoll", {{"action", "recovered"}});
    co_await Wait(kEffectAfterActing);
    if (recoverNunEffect) recoverNunEffect->SetActive(false);
}

void ZombieBehaviour::PutTogether() {
    thrown_ = false;
    if (nunModel) {
        nunModel->SetParent(&transform(), false);
        nunModel->SetLocalRotation(Math::Identity());
        nunModel->SetLocalPosition(Vector3(0.0f));
        PoseModel(ModelPose::Standing);
    }
    if (capsule) capsule->SetEnabled(true);
    std::size_t trigger = 0;
    for (const RagDollElement& element : ragdollJoints) {
        if (!element.rb) continue;
        element.rb->SetKinematic(true);
        EachCollider(*element.rb, [&](Collider& collider) {
            if (trigger < boneTriggers_.size()) collider.SetTrigger(boneTriggers_[trigger++]);
        });
        Transform& bone = element.rb->transform();
        bone.SetLocalEulerAngles(element.localeuler);
        bone.SetLocalPosition(element.localpos);
    }
}

void ZombieBehaviour::GetUpInPose() {
    if (beforeExplodeANim_ == ZombieAnimation::CRAWL) {
        if (anim) anim->Play("crawl");
        PoseModel(ModelPose::Crawling);
        SetAnimState(ZombieAnimation::CRAWL);
        Cancel(NunRoutine::CheckCrawling);
        Schedule(NunRoutine::CheckCrawling, kCeilingTestAfterGettingUp, &ZombieBehaviour::CheckCrawling);
        return;
    }
    if (anim) anim->Play("idle1");
    PoseModel(ModelPose::Standing);
    SetAnimState(ZombieAnimation::IDLE);
}

// the day reset while she lies

void ZombieBehaviour::RecoverFromRagDollNow() {
    DropKey();
    PutTogether();
    // Her clips stopped when she fell; the idle she wakes into plays again.
    if (anim) anim->Play("idle1");
    world().trace().Emit("ragdoll", {{"action", "put_together"}});
}

}  // namespace compline
