#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace compline::testing_anim {

constexpr double kFrame = 1.0 / 60.0;

inline void Step(World& world, const int frames = 1) {
    for (int i = 0; i < frames; ++i)
        world.Step(kFrame);
}

// The fixture content folder of these tests.
inline std::filesystem::path DataContentDir() {
    return std::filesystem::path(__FILE__).parent_path() / "data" / "content";
}

// A clip that moves its object along x by one metre per second, so the object's x reads back the
// time the clip was sampled at; `offset` shifts the track to tell clips apart.
inline AnimationClip Ramp(const float length, const WrapMode wrapMode, const float offset = 0.0f) {
    AnimationClip clip("ramp");
    clip.SetCurve(
        "", ClipChannel::Position,
        Vector3Curve::FromKeys({{0.0f, {offset, 0.0f, 0.0f}}, {length, {offset + length, 0.0f, 0.0f}}}));
    clip.SetWrapMode(wrapMode);
    return clip;
}

// A clip that holds its object at one position.
inline AnimationClip Hold(const Vector3& position, const float length = 1.0f) {
    AnimationClip clip("hold");
    clip.SetCurve("", ClipChannel::Position, Vector3Curve::FromKeys({{0.0f, position}, {length, position}}));
    clip.SetWrapMode(WrapMode::Loop);
    return clip;
}

// Records the messages it registers, with the time of the state it watches when each came.
class Listener final : public Behaviour {
public:
    struct Call {
        std::string name;
        MessageArgument argument;
        float stateTime;
    };

    void Listen(std::vector<std::string> names, AnimationState* watched = nullptr) {
        watched_ = watched;
        for (std::string& name : names) {
            const std::string copy = name;
            RegisterMessage(std::move(name), [this, copy](const MessageArgument& argument) {
                calls.push_back(Call{copy, argument, watched_ != nullptr ? watched_->time : 0.0f});
            });
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.name);
        return names;
    }

    std::vector<Call> calls;

private:
    AnimationState* watched_ = nullptr;
};

// Captures the log while it lives.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](Log::Level, const std::string_view message) { lines.emplace_back(message); });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { Log::SetSink({}); }

    int CountContaining(const std::string_view text) const {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines;
};

}  // namespace compline::testing_anim
