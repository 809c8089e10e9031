#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class Transform;

// The sandbox room: small behaviours that put every part of the engine core to work, so that a
// headless run of the scene exercises the frame, routines, timed calls, tweens, prefabs,
// destruction and the random engine, and reports what they did.

// Turns about its up axis at a steady rate, every frame.
class Spinner : public Behaviour {
public:
    float degreesPerSecond = 45.0f;

    void Update() override;
    float turned() const { return turned_; }

private:
    float turned_ = 0.0f;
};

// Walks to random points of its area with a routine, pausing at each.
class Wanderer : public Behaviour {
public:
    Vector3 areaCentre{0.0f};
    Vector3 areaSize{4.0f, 0.0f, 4.0f};
    float speed = 1.2f;
    float pause = 0.5f;

    void OnEnable() override;
    int legs() const { return legs_; }

private:
    Routine Wander();
    Vector3 PickPoint();

    int legs_ = 0;
};

// Makes one of its child lamps stutter at random intervals, with timed calls.
class Flicker : public Behaviour {
public:
    float minInterval = 0.1f;
    float maxInterval = 0.6f;

    void Start() override;
    int flickers() const { return flickers_; }

private:
    void Toggle();

    int flickers_ = 0;
};

// Breathes with a looping scale tween.
class Breather : public Behaviour {
public:
    float scale = 1.15f;
    float period = 1.5f;

    void Start() override;
};

// Drops a prefab at intervals; every drop destroys itself after a while.
class Dropper : public Behaviour {
public:
    std::string prefab;
    float interval = 1.0f;
    float lifetime = 2.5f;
    Ref<Transform> spawnPoint;

    void Start() override;
    int dropped() const { return dropped_; }

private:
    void Drop();

    int dropped_ = 0;
};

// Adds the sandbox's own section to the run report.
class SandboxReport : public Behaviour {
public:
    Ref<Spinner> spinner;
    Ref<Wanderer> wanderer;
    Ref<Flicker> flicker;
    Ref<Dropper> dropper;

    void Awake() override;
};

}  // namespace compline
