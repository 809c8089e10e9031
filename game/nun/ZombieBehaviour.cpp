#include "game/nun/ZombieBehaviour.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace compline {
namespace {

// the metric
constexpr float kSameFloorHeight = 1.5f;  // heights further apart than this are on other floors
constexpr float kOtherFloorPenalty = 5.0f;

// idling
constexpr float kIdleStillWait = 0.3f;     // when she already stands idle or crawls
constexpr float kIdleVoiceChance = 0.25f;  // a hum, else a prayer, after a random walk
constexpr float kIdleAgainChance = 0.3f;
constexpr float kRoomNearPlayerChancePerPiece = 0.1f;  // per skeleton piece placed
constexpr float kRandomZoneChance = 0.7f;

}  // namespace

ZombieBehaviour* ZombieBehaviour::instance = nullptr;

void ZombieBehaviour::Awake() {
    instance = this;
}

void ZombieBehaviour::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// state

void ZombieBehaviour::SetState(const NunState state) {
    if (state == state_) return;
    beforeState_ = state_;
    state_ = state;
    world().trace().Emit("nun_state", {{"from", EnumName(beforeState_)}, {"to", EnumName(state_)}});
}

void ZombieBehaviour::SetTargetType(const NunTarget target) {
    if (target == targetType_) return;
    world().trace().Emit("nun_target", {{"from", EnumName(targetType_)}, {"to", EnumName(target)}});
    targetType_ = target;
}

void ZombieBehaviour::SetAnimState(const ZombieAnimation pose) {
    if (pose == animState) return;
    world().trace().Emit("nun_anim", {{"from", EnumName(animState)}, {"to", EnumName(pose)}});
    animState = pose;
}

float ZombieBehaviour::GetDistanceBetween(const Vector3& from, const Vector3& to) {
    if (std::fabs(from.y - to.y) > kSameFloorHeight) return Math::Distance(from, to) + kOtherFloorPenalty;
    return Math::Distance(Vector3(from.x, 0.0f, from.z), Vector3(to.x, 0.0f, to.z));
}

Vector3 ZombieBehaviour::feet() const {
    return feetPosition ? feetPosition->position() : NavAgent::feet();
}

// voice

void ZombieBehaviour::SetPlayingClip(std::shared_ptr<const AudioClip> clip) {
    if (!audioSource || !clip) return;
    audioSource->clip = std::move(clip);
    audioSource->Play();
}

void ZombieBehaviour::StopPlayingClip() {
    if (audioSource) audioSource->Stop();
}

void ZombieBehaviour::PlaySound(std::shared_ptr<const AudioClip> clip) {
    if (audioSource && clip) audioSource->PlayOneShot(std::move(clip));
}

bool ZombieBehaviour::IsVoicePlaying() const {
    return audioSource && audioSource->isPlaying();
}

void ZombieBehaviour::PlayVoice(const std::string_view name) {
    const std::string clip = std::string(name) + std::to_string(random().Range(1, 4));
    if (AudioManager::instance != nullptr) SetPlayingClip(AudioManager::instance->GetClip(clip));
}

// presentation

void ZombieBehaviour::CrossFade(const std::string_view clip) {
    if (anim) anim->CrossFade(clip);
}

void ZombieBehaviour::SetModelHeight(const float height) {
    if (!nunModel) return;
    const Vector3 local = nunModel->localPosition();
    nunModel->SetLocalPosition(Vector3(local.x, height, local.z));
}

void ZombieBehaviour::StopReactions() {
    for (const char* reaction :
         {"StartLookingAround", "OnSeenPlayer", "OpeningDoor", "HeardNoiseRoutine", "StartIdle"}) {
        StopRoutine(reaction);
    }
}

// idling

float ZombieBehaviour::CrossFadeIdle() {
    constexpr float kStanding = -0.86f;
    constexpr float kCrawling = -0.3f;
    const std::string idle = "idle" + std::to_string(random().Range(1, 4));
    const bool crawling = animState == ZombieAnimation::CRAWL;
    SetModelHeight(crawling ? kCrawling : kStanding);
    const std::string clip = crawling ? "crawl_idle" : idle;
    if (!anim) return 0.0f;
    if (animState != ZombieAnimation::IDLE) anim->CrossFade(clip);
    return (*anim)[clip].length();
}

void ZombieBehaviour::StartIdle() {
    // A new idle pause replaces one under way.
    StopRoutine("StartIdle");
    StartRoutine("StartIdle", Idling());
}

Routine ZombieBehaviour::Idling() {
    while (true) {
        shouldMove = needMove = false;
        SetState(NunState::IDLE);
        float wait = kIdleStillWait;
        if (animState != ZombieAnimation::IDLE && animState != ZombieAnimation::CRAWL) {
            wait = CrossFadeIdle();
            SetAnimState(ZombieAnimation::IDLE);
        }
        if (!IsVoicePlaying() && targetType_ == NunTarget::RANDOM) {
            if (random().Value() < kIdleVoiceChance) {
                PlayVoice("tarareo");
            } else if (random().Value() < kIdleVoiceChance) {
                PlayVoice("praying_0");
            }
        }
        co_await Wait(wait);
        if (random().Value() > 1.0f - kIdleAgainChance) continue;
        // The skeleton pieces placed so far draw her to the player; none until the ritual exists.
        const int skeletonPieces = 0;
        if (random().Value() < kRoomNearPlayerChancePerPiece * static_cast<float>(skeletonPieces)) {
            GoToNearestRoomFromPlayer();
        } else {
            GoToComunZone(random().Value() < kRandomZoneChance);
        }
        co_return;
    }
}

}  // namespace compline
