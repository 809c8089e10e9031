/*
 * Polls the world's agents after updates and keeps one track per agent id, holding its feet
 * positions and latest found path. AfterUpdate decides when a sample is due and Sample does the
 * work. Unloading a scene drops the tracks.
 */
#include "platform/nav/NavTrackRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

namespace compline {
namespace {
// A sample that has not moved this far from the last one adds nothing to the picture.
constexpr float kMinimumStep = 0.05f;
}  // namespace

NavTrackRecorder& NavTrackRecorder::Of(World& world) {
    if (NavTrackRecorder* existing = world.GetSystem<NavTrackRecorder>()) return *existing;
    return world.AddSystem<NavTrackRecorder>(world);
}

// The reference holds until the next track is added, since growing the vector can move its
// elements.
NavTrack& NavTrackRecorder::TrackOf(const int agentId, const std::string& name) {
    for (NavTrack& track : tracks_) {
        if (track.agentId == agentId) return track;
    }
    return tracks_.emplace_back(NavTrack{agentId, name, {}, {}});
}

void NavTrackRecorder::Sample() {
    for (const NavAgent* agent : world_->FindObjectsOfType<NavAgent>()) {
        NavTrack& track = TrackOf(agent->instanceId(), agent->gameObject().name());
        const Vector3 feet = agent->feet();
        const bool moved =
            track.positions.empty() || Math::Distance(track.positions.back(), feet) >= kMinimumStep;
        if (moved && track.positions.size() < kMaxPositions) track.positions.push_back(feet);
        if (agent->path().found()) track.path = agent->path().corners;
    }
}

void NavTrackRecorder::AfterUpdate() {
    const double now = world_->time().timeAsDouble();
    if (now < nextSample_) return;
    // Counted from now, not from the missed time, so a long frame yields one sample instead of a
    // burst.
    nextSample_ = now + kInterval;
    Sample();
}

void NavTrackRecorder::OnSceneUnloading(Scene& /*scene*/) {
    tracks_.clear();
    nextSample_ = 0.0;
}

}  // namespace compline
