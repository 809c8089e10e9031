/*
 * Small self-running behaviours that move, blink, scale or spawn objects, most of them counting
 * what they did. Spinner works in Update, Wanderer in a routine, Flicker and Dropper on timed
 * calls, and Breather through one endless tween. SandboxReport reads the counters through its
 * references when the run report is written, so the others know nothing of it.
 */
#include "game/sandbox/SandboxBehaviours.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace compline {

// Spinner

void Spinner::Update() {
    const float step = degreesPerSecond * time().deltaTime();
    transform().Rotate(Vector3(0.0f, step, 0.0f), Space::Self);
    // Adds the size of the step, so turning backwards still raises the total.
    turned_ += std::abs(step);
}

// Wanderer

void Wanderer::OnEnable() {
    StartRoutine("Wander", Wander());
}

Vector3 Wanderer::PickPoint() {
    const Vector3 half = areaSize * 0.5f;
    // The height is the area's centre height; only x and z are random.
    return areaCentre + Vector3(random().Range(-half.x, half.x), 0.0f, random().Range(-half.z, half.z));
}

Routine Wanderer::Wander() {
    while (true) {
        const Vector3 target = PickPoint();
        // Looks at the target from its own height, so it turns without tilting.
        transform().LookAt(Vector3(target.x, transform().position().y, target.z));
        // At a speed of 1.2, a target 3 units away takes about 2.5 seconds. A speed of 0 would
        // never end this loop.
        while (Math::Distance(transform().position(), target) > 0.01f) {
            transform().SetPosition(
                Math::MoveTowards(transform().position(), target, speed * time().deltaTime()));
            co_await NextFrame();
        }
        ++legs_;
        co_await Wait(pause);
    }
}

// Flicker

void Flicker::Start() {
    Invoke("Toggle", random().Range(minInterval, maxInterval), [this] { Toggle(); });
}

void Flicker::Toggle() {
    const auto& lamps = transform().children();
    if (!lamps.empty()) {
        // One lamp at a time stutters, and it always comes back on at the next toggle.
        GameObject& lamp =
            lamps[static_cast<std::size_t>(random().Range(0, static_cast<int>(lamps.size())))]->gameObject();
        // Lighting the others first leaves at most one lamp dark, whichever was picked last time.
        for (Transform* other : lamps) {
            if (&other->gameObject() != &lamp) other->gameObject().SetActive(true);
        }
        lamp.SetActive(!lamp.activeSelf());
        ++flickers_;
    }
    // Rearms itself with a fresh delay, even when there are no lamps.
    Invoke("Toggle", random().Range(minInterval, maxInterval), [this] { Toggle(); });
}

// Breather

void Breather::Start() {
    // Half the period goes each way: with 1.5, it grows for 0.75 seconds and shrinks for 0.75.
    Tweens::Scale(transform(), transform().localScale() * scale, period * 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

// Dropper

void Dropper::Start() {
    InvokeRepeating("Drop", interval, interval, [this] { Drop(); });
}

void Dropper::Drop() {
    const Transform& from = spawnPoint ? *spawnPoint : transform();
    GameObject* dropped = Instantiate(world(), prefab, from.position(), from.rotation());
    if (dropped == nullptr) return;
    ++dropped_;
    // The fall of one unit lasts exactly as long as the object. With a lifetime of 2.5 and an
    // interval of 1, about three drops exist at once.
    Tweens::MoveY(dropped->transform(), from.position().y - 1.0f, lifetime).SetEase(Ease::InQuad);
    Destroy(*dropped, lifetime);
}

// SandboxReport

namespace {
nlohmann::json Position(const Transform& transform) {
    const Vector3 p = transform.position();
    auto rounded = [](const float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; };
    return {rounded(p.x), rounded(p.y), rounded(p.z)};
}
}  // namespace

void SandboxReport::Awake() {
    // The writer holds a Ref and not a bare pointer, since it may be called after this component
    // is gone; it then adds nothing.
    world().AddReportWriter([self = Ref<SandboxReport>(this)](nlohmann::json& report) {
        if (!self) return;
        nlohmann::json section = nlohmann::json::object();
        if (self->spinner) section["turned_degrees"] = std::round(self->spinner->turned());
        if (self->wanderer) {
            section["wanderer"] = Position(self->wanderer->transform());
            section["legs"] = self->wanderer->legs();
        }
        if (self->flicker) section["flickers"] = self->flicker->flickers();
        if (self->dropper) section["dropped"] = self->dropper->dropped();
        section["objects"] = self->world().activeScene().objects().size();
        report["sandbox"] = std::move(section);
    });
}

}  // namespace compline
