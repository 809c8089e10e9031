/*
 * Turns the camera's picture and the playing audio sources into what the autopilot knows of its
 * surroundings. Perceive refreshes the camera, then runs Look for a sighting of the Nun and Listen
 * for the list of sounds; readers get those results until the next call. Sees puts any other point
 * through the same picture and occluder tests on demand. A sighting outlives its look: only the
 * seen flag is cleared, while place, facing and time stay from the last look that found her.
 */
#include "game/autopilot/AutopilotSenses.h"
#include "game/autopilot/Floors.h"

#include <algorithm>

#include "game/autopilot/Occluders.h"
#include "game/autopilot/SchoolKnowledge.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace compline {
namespace {

constexpr float kSpatial = 0.5f;  // sources blended at least this much come from their place

// A 3D source's share of its volume at a distance: full within its near distance, then falling as
// near / distance, silent beyond its far distance.
float Attenuation(const AudioSource& source, const float distance) {
    // The cutoff is sudden: with a near distance of 2 and a far one of 20, a source at 8 keeps a
    // quarter, at 20 a tenth, and just beyond that nothing.
    if (distance > source.maxDistance) return 0.0f;
    return std::min(1.0f, source.minDistance / std::max(distance, 1e-3f));
}

// She is tested before the doors, so a source that sits under both her and a door counts as hers.
HeardSound::From WhoseSound(const GameObject& object) {
    const ZombieBehaviour* const nun = ZombieBehaviour::instance;
    if (nun != nullptr && object.GetComponentInParent<ZombieBehaviour>() == nun) return HeardSound::From::Her;
    if (object.GetComponentInParent<OpenCloseBehaviour>() != nullptr) return HeardSound::From::Door;
    return HeardSound::From::Thing;
}

}  // namespace

AutopilotSenses::AutopilotSenses(World& world, const Occluders& occluders)
    : world_(world), occluders_(occluders), camera_(Camera::main(world)) {}

Vector3 AutopilotSenses::eyes() const {
    return camera_ != nullptr ? camera_->transform().position() : Vector3(0.0f);
}

Vector3 AutopilotSenses::viewForward() const {
    return camera_ != nullptr ? camera_->transform().forward() : Vectors::forward;
}

void AutopilotSenses::Perceive() {
    Camera* const main = Camera::main(world_);
    if (main != nullptr) camera_ = main;
    Look();
    Listen();
}

bool AutopilotSenses::OnScreen(const Vector3& point) const {
    // Callers make sure camera_ is set. The z is depth along the view, so points behind the camera
    // fail here, and kMakeOutWithin caps depth, not straight-line distance.
    const Vector3 screen = camera_->WorldToScreenPoint(point);
    const Vector2 size = camera_->screenSize();
    return screen.z > camera_->nearClipPlane && screen.z < kMakeOutWithin && screen.x >= 0.0f &&
           screen.y >= 0.0f && screen.x <= size.x && screen.y <= size.y;
}

bool AutopilotSenses::Sees(const Vector3& point, const float within) const {
    if (camera_ == nullptr) return false;
    const Vector3 from = eyes();
    return glm::length(point - from) <= within && OnScreen(point) && !occluders_.Blocked(from, point);
}

void AutopilotSenses::Look() {
    nun_.seen = false;
    const ZombieBehaviour* const nun = ZombieBehaviour::instance;
    if (camera_ == nullptr || nun == nullptr || !nun->gameObject().activeInHierarchy()) return;
    const Vector3 from = eyes();
    const Vector3 body = nun->transform().position();
    const Vector3 head = nun->eyesTrans ? nun->eyesTrans->position() : body + Vector3(0.0f, 0.7f, 0.0f);
    // One visible part is enough, yet the body's place is recorded either way, so position means
    // the same whichever part was seen.
    for (const Vector3& part : {head, body}) {
        if (!OnScreen(part) || occluders_.Blocked(from, part)) continue;
        nun_.seen = true;
        nun_.position = body;
        const Vector3 forward = nun->transform().forward();
        // The tiny x keeps normalize from dividing by zero when she faces straight up or down.
        nun_.facing = glm::normalize(Vector3(forward.x, 0.0f, forward.z) + Vector3(1e-6f, 0.0f, 0.0f));
        nun_.at = world_.time().timeAsDouble();
        return;
    }
}

void AutopilotSenses::Listen() {
    sounds_.clear();
    if (camera_ == nullptr) return;
    const Vector3 ears = eyes();
    const Vector3 right = camera_->transform().right();
    for (const Ref<AudioSource>& ref : AudioSystem::Of(world_).playingSources()) {
        const AudioSource* const source = ref.get();
        if (source == nullptr || source->mute || source->spatialBlend < kSpatial || !source->isPlaying())
            continue;
        const Vector3 towards = source->transform().position() - ears;
        const float distance = glm::length(towards);
        float loudness = source->volume() * Attenuation(*source, distance);
        if (loudness <= 0.0f) continue;
        // through a floor or a wall a sound comes muffled
        const Vector3 at = source->transform().position();
        // The two factors never combine: a loudness of 0.5 becomes 0.175 from another floor, or
        // 0.3 when blocked on the same one.
        if (floors::Of(at + Vector3(0.0f, 0.2f, 0.0f)) != floors::Of(ears)) {
            loudness *= kThroughFloor;
        } else if (occluders_.Blocked(ears, at)) {
            loudness *= kThroughWall;
        }
        HeardSound heard;
        heard.from = WhoseSound(source->gameObject());
        heard.loudness = loudness;
        // The cosine of the angle to the right-hand axis: 45 degrees to the right gives about
        // 0.71, while dead ahead and straight behind both give 0.
        heard.side = distance > 1e-3f ? std::clamp(glm::dot(towards / distance, right), -1.0f, 1.0f) : 0.0f;
        sounds_.push_back(heard);
    }
}

const HeardSound* AutopilotSenses::Loudest(const HeardSound::From from) const {
    const HeardSound* loudest = nullptr;
    for (const HeardSound& sound : sounds_)
        if (sound.from == from && (loudest == nullptr || sound.loudness > loudest->loudness))
            loudest = &sound;
    // Points into sounds_, so it holds only until the next Listen clears the list; between equally
    // loud sounds the first wins.
    return loudest;
}

}  // namespace compline
