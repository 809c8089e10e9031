#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace compline {

class World;

// Where one agent went during the run, for the debug picture of the graph.
struct NavTrack {
    int agentId = 0;
    std::string name;
    std::vector<Vector3> positions;  // its feet, sampled over the run
    std::vector<Vector3> path;       // the corners of the path it followed last
};

// Samples the feet and the path of every path-following agent of the scene at a fixed interval of
// game time. A new scene starts new tracks.
class NavTrackRecorder final : public System {
public:
    static constexpr float kInterval = 0.25f;
    static constexpr std::size_t kMaxPositions = 20000;  // per agent: over an hour and a half of sampling

    explicit NavTrackRecorder(World& world) : world_(&world) {}

    // The world's recorder, added on first use.
    static NavTrackRecorder& Of(World& world);

    const std::vector<NavTrack>& tracks() const { return tracks_; }
    void Sample();  // now

    // System
    void AfterUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    NavTrack& TrackOf(int agentId, const std::string& name);

    World* world_;
    double nextSample_ = 0.0;
    std::vector<NavTrack> tracks_;
};

}  // namespace compline
