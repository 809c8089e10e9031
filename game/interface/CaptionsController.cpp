/*
 * Turns sounds, as they start, into short captions on a fixed set of line objects. The audio
 * system calls OnSoundStarted while the component is enabled; it looks the clip up by name, leaves
 * out a sided sound that is out of range or in view, and passes a term and a side to Show. Show
 * chooses a slot in shown_, and Draw copies that slot to the scene object with the same index.
 * Update counts the slots down and frees them. Awake has to run before the rest, because it sizes
 * shown_ from lines.
 */
#include "game/interface/CaptionsController.h"

#include <algorithm>
#include <cmath>

#include "game/flow/VariablesGlobales.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/i18n/Localization.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace compline {
namespace {

// The band between the two angles is left or right: 75 gives "side_right", -75 gives "side_left".
// Both comparisons are strict, so exactly 120 or exactly 30 is still a side.
constexpr float kBehindAngle = 120.0f;  // degrees from the look: behind
constexpr float kAheadAngle = 30.0f;    // within this, ahead

// substr shortens the count to what is there, so a text shorter than `start` just compares
// unequal.
bool StartsWith(const std::string_view text, const std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

CaptionsController* CaptionsController::instance = nullptr;

std::optional<CaptionsController::Caption> CaptionsController::CaptionFor(const std::string_view clip) {
    // The first match wins, so order matters where names overlap: "praying_close" is praying, not
    // a door, and "tension_open" would be a door, not a sting.
    if (clip == "nunstep") return Caption{"caption_steps", true};
    if (StartsWith(clip, "tarareo")) return Caption{"caption_humming", true};
    if (StartsWith(clip, "praying_")) return Caption{"caption_praying", true};
    if (clip == "flickDoor") return Caption{"caption_rattle", true};
    if (clip.ends_with("_open") || clip.ends_with("_close") || clip == "shutter" || clip == "trapdoor")
        return Caption{"caption_door", true};
    if (StartsWith(clip, "caer_objeto") || clip == "smash") return Caption{"caption_fall", true};
    if (StartsWith(clip, "tension_")) return Caption{"caption_sting", false};
    if (clip == "nun_scream") return Caption{"caption_scream", false};
    if (clip == "chase") return Caption{"caption_chase", false};
    if (clip == "day") return Caption{"caption_day", false};
    return std::nullopt;
}

std::string_view CaptionsController::SideOf(const Vector3& eye, const Vector3& forward,
                                            const Vector3& point) {
    // Height is dropped from both vectors, so a sound one floor up is judged by its heading alone.
    const Vector3 to(point.x - eye.x, 0.0f, point.z - eye.z);
    const Vector3 ahead(forward.x, 0.0f, forward.z);
    // A sound straight above or below, or a look straight up or down, has no heading to measure;
    // it counts as ahead instead of getting an arbitrary angle.
    if (Math::Magnitude(to) < 1e-3f || Math::Magnitude(ahead) < 1e-3f) return "side_ahead";
    const float angle = Math::SignedAngle(ahead, to, Vectors::up);  // the way a yaw turns: right is positive
    if (std::abs(angle) > kBehindAngle) return "side_behind";
    if (std::abs(angle) < kAheadAngle) return "side_ahead";
    return angle > 0.0f ? "side_right" : "side_left";
}

// lifecycle

void CaptionsController::Awake() {
    instance = this;
    // One slot for each line object, at the same index. Objects added to lines after this get no
    // slot and stay unused.
    shown_.resize(lines.size());
}

void CaptionsController::OnEnable() {
    listener_ = AudioSystem::Of(world()).AddStartListener(
        [this](const AudioSource& source, const AudioClip& clip) { OnSoundStarted(source, clip); });
}

void CaptionsController::OnDisable() {
    // The listener captured this object, so it must be taken off with the id that AddStartListener
    // returned.
    AudioSystem::Of(world()).RemoveStartListener(listener_);
    listener_ = 0;
}

void CaptionsController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CaptionsController::Update() {
    const float elapsed = time().deltaTime();
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        Line& line = shown_[i];
        if (line.term.empty()) continue;
        line.left -= elapsed;
        if (line.left > 0) continue;
        // An empty term marks the slot as free. It is cleared before Draw, which reads the slot
        // and switches the object off.
        line = Line{};
        Draw(i);
    }
}

// what was heard

void CaptionsController::OnSoundStarted(const AudioSource& source, const AudioClip& clip) {
    if (!VariablesGlobales::captionsEnabled || source.mute) return;
    const std::optional<Caption> caption = CaptionFor(clip.name());
    if (!caption) return;
    const bool positional = source.spatialBlend >= 0.5f;
    // A mostly flat sound has no place in the world, so it is captioned without a side and without
    // the camera, range and sight tests below.
    if (!positional || !caption->hasSide) {
        Show(caption->term, "");
        return;
    }
    const Camera* const camera = Camera::main(world());
    if (camera == nullptr) return;
    const Vector3 eye = camera->transform().position();
    const Vector3 forward = camera->transform().forward();
    const Vector3 point = source.transform().position();
    if (Math::Distance(eye, point) > source.maxDistance) return;  // too far to be heard
    if (Sees(eye, forward, point)) return;
    Show(caption->term, SideOf(eye, forward, point));
}

// In the view and with nothing in between.
bool CaptionsController::Sees(const Vector3& eye, const Vector3& forward, const Vector3& point) {
    const Vector3 to = point - eye;
    const float distance = Math::Magnitude(to);
    // Besides counting a very near sound as seen, this keeps the division below away from zero and
    // the ray's length from going negative.
    if (distance < kNearSource) return true;
    const Vector3 direction = to / distance;
    if (Math::Angle(forward, direction) > kViewHalfAngle) return false;
    // The ray stops short of the source so that the source's own collider does not hide it: at a
    // distance of 5 only the first 4.4 is tested.
    return !Physics::Raycast(world(), eye, direction, distance - kNearSource, Physics::kDefaultRaycastLayers,
                             QueryTriggerInteraction::Ignore);
}

void CaptionsController::Show(const std::string& term, const std::string_view side) {
    // The line is looked up by term alone, so steps that go from left to right change one line and
    // do not fill two.
    auto line = std::find_if(shown_.begin(), shown_.end(), [&](const Line& l) { return l.term == term; });
    if (line == shown_.end())
        line = std::find_if(shown_.begin(), shown_.end(), [](const Line& l) { return l.term.empty(); });
    if (line == shown_.end())  // every line in use: the one nearest its end gives way
        line = std::min_element(shown_.begin(), shown_.end(),
                                [](const Line& a, const Line& b) { return a.left < b.left; });
    // Only reached with no slots at all, since min_element returns the end just for an empty
    // range.
    if (line == shown_.end()) return;
    // Must be worked out before the slot is overwritten. A repeat with the same term and side only
    // gets its full time back, with no redraw and no trace.
    const bool moved = line->term != term || line->side != side;
    *line = Line{term, std::string(side), kLineSeconds};
    if (!moved) return;
    Draw(static_cast<std::size_t>(line - shown_.begin()));
    world().trace().Emit("caption", {{"term", term}, {"side", side}});
}

void CaptionsController::Draw(const std::size_t index) {
    if (index >= lines.size() || !lines[index]) return;
    GameObject& object = *lines[index];
    const Line& line = shown_[index];
    object.SetActive(!line.term.empty());
    if (line.term.empty()) return;
    LocalizedText* const label = object.GetComponentInChildren<LocalizedText>(true);
    if (label == nullptr) return;
    if (line.side.empty()) {
        label->SetTerm(line.term);
        return;
    }
    const Localization* const localization = Localization::Of(world());
    // The side is itself a term, translated here and put into the caption's own term. Without a
    // Localization the raw key, such as "side_left", goes in.
    label->SetTerm(line.term, localization != nullptr ? localization->Translate(line.side) : line.side);
}

}  // namespace compline
