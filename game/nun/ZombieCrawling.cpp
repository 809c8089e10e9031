// The Nun and the school's low passages: a marked entrance ahead drops her to a crawl in a small
// capsule, and she stands up again once nothing is above her.
#include "game/nun/ZombieBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace compline {
namespace {

constexpr float kCrawlRayRaise = 1.0f;  // above her feet: low passages sit at the floor
constexpr float kSettleIntoCrawl = 0.3f;
constexpr float kGetDown = 0.7f;
constexpr float kFirstCeilingTest = 2.0f;
constexpr float kNextCeilingTest = 0.5f;
constexpr float kCeilingRay = 1.0f;

// her capsule and feet, standing and crawling
constexpr float kStandingHeight = 1.6f;
constexpr float kCrawlingHeight = 0.4f;
constexpr float kCapsuleShift = 0.5f;
constexpr float kStandingFeet = -0.75f;
constexpr float kCrawlingFeet = 0.0f;

}  // namespace

// The ray starts 1.0 above her feet and aims at the point one step ahead at foot level, so on flat
// ground it slopes down at 45 degrees and meets the floor after about 1.41; a longer reach adds
// nothing there. Triggers count as hits, and the nearest hit must carry the tag, so anything in
// front of an entrance on these layers hides it.
void ZombieBehaviour::CheckNeedCrawl(const float reach) {
    if (animState_ == ZombieAnimation::CRAWL) return;
    const Vector3 origin = feet() + Vectors::up * kCrawlRayRaise;
    const Vector3 ahead = feet() + transform().forward();
    RaycastHit hit;
    if (!Physics::Raycast(world(), origin, Math::Normalized(ahead - origin), hit, reach,
                          layersToCheckCrawlEntrance, QueryTriggerInteraction::Collide)) {
        return;
    }
    if (hit.collider == nullptr || hit.collider->gameObject().tag() != "CrawlEntrance") return;
    Stop(NunRoutine::StartCrawl);
    StartCrawl();
    SetAnimState(ZombieAnimation::CRAWL);
}

void ZombieBehaviour::StartCrawl() {
    Run(NunRoutine::StartCrawl, Crawling());
}

// She stands still for 0.3 s, shrinks, then gets down for 0.7 s before she may move again. The
// first ceiling test comes 2 s after that, about 3 s from the start, which gives her time to get
// under the low part.
Routine ZombieBehaviour::Crawling() {
    StopReactions();
    shouldMove_ = needMove_ = false;
    CrossFadeIdle();
    SetAnimState(ZombieAnimation::CRAWL);
    co_await Wait(kSettleIntoCrawl);
    CrossFade("crawl");
    PoseModel(ModelPose::Crawling);
    UpdateStandUp(false);
    co_await Wait(kGetDown);
    // Drops a test still pending from before, so that a single chain of tests runs.
    Cancel(NunRoutine::CheckCrawling);
    Schedule(NunRoutine::CheckCrawling, kFirstCeilingTest, &ZombieBehaviour::CheckCrawling);
    needMove_ = true;
}

// Repeats itself every 0.5 s while something is within 1.0 above her; the first clear test ends
// the crawl.
void ZombieBehaviour::CheckCrawling() {
    if (Physics::Raycast(world(), transform().position(), transform().up(), kCeilingRay,
                         layersToCheckCrawling, QueryTriggerInteraction::Ignore)) {
        Cancel(NunRoutine::CheckCrawling);
        Schedule(NunRoutine::CheckCrawling, kNextCeilingTest, &ZombieBehaviour::CheckCrawling);
        return;
    }
    EndCrawl();
}

void ZombieBehaviour::EndCrawl() {
    Run(NunRoutine::EndCrawl, StandingUp());
}

Routine ZombieBehaviour::StandingUp() {
    StopReactionsBut(NunRoutine::OnSeenPlayer);
    UpdateStandUp(true);
    // CheckNeedCrawl ignores entrances as long as the state is CRAWL.
    SetAnimState(ZombieAnimation::NONE);
    StartIdle();
    co_await NextFrame();
}

void ZombieBehaviour::UpdateStandUp(const bool stand) {
    // The shift below is relative, so a repeated call must do nothing: a height of 0.9 goes to 0.4
    // and back to 0.9, but lowering twice would leave her at -0.1.
    if (standup_ == stand) return;
    standup_ = stand;
    if (capsule) capsule->SetHeight(stand ? kStandingHeight : kCrawlingHeight);
    transform().SetPosition(transform().position() + Vectors::up * (stand ? kCapsuleShift : -kCapsuleShift));
    SetFeetHeight(stand ? kStandingFeet : kCrawlingFeet);
}

}  // namespace compline
