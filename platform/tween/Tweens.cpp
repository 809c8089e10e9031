/*
 * Builds the tweens that game code starts: each function wraps a target in a driver, finds the
 * target's world and hands both to that world's TweenManager. Most use a ValueDriver with a getter
 * and setter pair; looking at a point and shaking have drivers of their own, because their poses
 * depend on more than a fixed end value. Nothing on the target is read or written at the call
 * itself, as drivers read the start value in Begin. Drivers hold plain pointers, which stay valid
 * because the tween calls them only while its target lives.
 */
#include "platform/tween/Tweens.h"

#include <cassert>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/TweenManager.h"

namespace compline::Tweens {
namespace {

// The world a target lives in: every tween target is a game object, its transform or a component.
World* WorldOf(const Object& target) {
    if (const auto* transform = dynamic_cast<const Transform*>(&target))
        return &transform->gameObject().world();
    if (const auto* component = dynamic_cast<const Component*>(&target)) return &component->world();
    if (const auto* object = dynamic_cast<const GameObject*>(&target)) return &object->world();
    // Start treats this as a broken precondition, while Kill and IsTweening take it to mean that
    // there are no tweens.
    return nullptr;
}

// Looks the manager up without adding one, so that asking about or killing tweens leaves a world
// that never had any unchanged.
TweenManager* ExistingManager(const Object& target) {
    World* const world = WorldOf(target);
    return world != nullptr ? world->GetSystem<TweenManager>() : nullptr;
}

// Every tween made here passes through this function. Unlike ExistingManager, it adds the manager
// on first use. The driver must animate the target or something that lives at least as long, since
// only the target's life is watched.
Tween Start(const Object& target, std::unique_ptr<TweenDriver> driver, const float duration) {
    World* const world = WorldOf(target);
    assert(world != nullptr && "a tween target is a game object, a transform or a component");
    return TweenManager::Of(*world).Add(target, std::move(driver), duration);
}

// Callers name T themselves: it cannot be deduced from a lambda passed where a std::function is
// expected. The end value also serves as the driver's start until Begin reads the real one.
template <typename T>
Tween StartValue(const Object& target, std::function<T()> getter, std::function<void(T)> setter, const T& end,
                 const float duration) {
    return Start(target, std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end),
                 duration);
}

// Tweens one coordinate, with axis 0, 1 or 2 for x, y or z. Space::Self means the position
// relative to the parent, not a move along the transform's own axes.
Tween MoveCoordinate(Transform& target, const int axis, const float end, const float duration,
                     const Space space) {
    Transform* const transform = &target;
    const bool inWorld = space == Space::World;
    return StartValue<float>(
        target, [=] { return (inWorld ? transform->position() : transform->localPosition())[axis]; },
        [=](const float value) {
            // The whole position is read again at each step and only one coordinate replaced. A
            // MoveX and a MoveY can therefore run on the same transform together, and other code
            // may move the remaining axes meanwhile.
            Vector3 position = inWorld ? transform->position() : transform->localPosition();
            position[axis] = value;
            if (inWorld) {
                transform->SetPosition(position);
            } else {
                transform->SetLocalPosition(position);
            }
        },
        end, duration);
}

// Blends as quaternions, which hold an orientation but no count of turns, so the target never
// spins more than half a turn to reach the end, overshooting eases aside.
Tween RotateQuaternion(Transform& target, const Quaternion& end, const float duration, const Space space) {
    Transform* const transform = &target;
    if (space == Space::World) {
        return StartValue<Quaternion>(
            target, [=] { return transform->rotation(); },
            [=](const Quaternion& rotation) { transform->SetRotation(rotation); }, end, duration);
    }
    return StartValue<Quaternion>(
        target, [=] { return transform->localRotation(); },
        [=](const Quaternion& rotation) { transform->SetLocalRotation(rotation); }, end, duration);
}

Tween RotateEuler(Transform& target, const Vector3& end, const float duration, const RotateMode mode,
                  const Space space) {
    // Converting to a quaternion drops full turns: an end yaw of 720 becomes the same orientation
    // as 0, and a target already at 0 would not visibly turn.
    if (mode == RotateMode::Fast) return RotateQuaternion(target, Math::Euler(end), duration, space);
    Transform* const transform = &target;
    if (space == Space::World) {
        // Here the three angles are blended as plain numbers: a yaw from 0 to 720 stands at 360 at
        // half progress. The start is whatever angles the transform reports when the delay ends,
        // so the path depends on them as well as on the orientation.
        return StartValue<Vector3>(
            target, [=] { return transform->eulerAngles(); },
            [=](const Vector3& euler) { transform->SetEulerAngles(euler); }, end, duration);
    }
    return StartValue<Vector3>(
        target, [=] { return transform->localEulerAngles(); },
        [=](const Vector3& euler) { transform->SetLocalEulerAngles(euler); }, end, duration);
}

// Turns the short way to face a point; the end rotation is taken from where the transform stands
// when the delay ends.
class LookAtDriver final : public TweenDriver {
public:
    LookAtDriver(Transform& transform, const Vector3& point, const Vector3& up)
        : transform_(&transform), point_(point), up_(up) {}

    void Begin() override {
        start_ = transform_->rotation();
        // Worked out once, so the end rotation stays the same if the transform moves during the
        // tween. Increment is not overridden, so incremental loops repeat the same turn as Restart
        // does.
        const Vector3 direction = point_ - transform_->position();
        // A point within a millionth of a unit (1e-12 squared) gives no usable direction; the
        // tween then runs its time without turning.
        end_ = Math::SqrMagnitude(direction) < 1e-12f ? start_ : Math::LookRotation(direction, up_);
    }
    void Apply(const float progress) override {
        transform_->SetRotation(TweenValues::Interpolate(start_, end_, progress));
    }

private:
    Transform* transform_;
    Vector3 point_;
    Vector3 up_;
    // The identity, with w first, until Begin sets both ends.
    Quaternion start_{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion end_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Shakes the local rotation about the one read in Begin. Each step starts from that rest pose
// rather than from the current one, so offsets do not add up, and other changes to the local
// rotation are overwritten while the shake runs.
class ShakeRotationDriver final : public TweenDriver {
public:
    ShakeRotationDriver(Transform& transform, ShakePath path)
        : transform_(&transform), path_(std::move(path)) {}

    void Begin() override { rest_ = transform_->localRotation(); }
    void Apply(const float progress) override {
        const Vector3 offset = path_.OffsetAt(progress);
        // Multiplying on the right turns about the rest pose's own axes. A zero offset writes the
        // rest pose itself, as a product could shift its last bits.
        transform_->SetLocalRotation(offset == Vectors::zero ? rest_ : rest_ * Math::Euler(offset));
    }

private:
    Transform* transform_;
    ShakePath path_;
    Quaternion rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

// The same scheme for the local position: the offset is added to the rest position along the
// parent's axes, and each step overwrites what other code wrote to the local position in between.
class ShakePositionDriver final : public TweenDriver {
public:
    ShakePositionDriver(Transform& transform, ShakePath path)
        : transform_(&transform), path_(std::move(path)) {}

    void Begin() override { rest_ = transform_->localPosition(); }
    void Apply(const float progress) override {
        const Vector3 offset = path_.OffsetAt(progress);
        transform_->SetLocalPosition(offset == Vectors::zero ? rest_ : rest_ + offset);
    }

private:
    Transform* transform_;
    ShakePath path_;
    Vector3 rest_{0.0f};
};

// The path is built when the tween is created, not when its delay ends; only the rest pose waits
// for Begin. The target must therefore already be in a world here.
ShakePath DrawShake(Transform& target, const float duration, const Vector3& strength, const int vibrato,
                    const float randomness, const bool fadeOut) {
    return ShakePath(target.gameObject().world().random(), duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace

// position

Tween Move(Transform& target, const Vector3& endPosition, const float duration) {
    // The world position is written at each step, so a parent that moves meanwhile does not carry
    // the target off its path.
    Transform* const transform = &target;
    return StartValue<Vector3>(
        target, [=] { return transform->position(); },
        [=](const Vector3& position) { transform->SetPosition(position); }, endPosition, duration);
}

// Relative to the parent, so the target follows a moving parent while it travels.
Tween MoveLocal(Transform& target, const Vector3& endPosition, const float duration) {
    Transform* const transform = &target;
    return StartValue<Vector3>(
        target, [=] { return transform->localPosition(); },
        [=](const Vector3& position) { transform->SetLocalPosition(position); }, endPosition, duration);
}

Tween MoveX(Transform& target, const float endX, const float duration) {
    return MoveCoordinate(target, 0, endX, duration, Space::World);
}

Tween MoveY(Transform& target, const float endY, const float duration) {
    return MoveCoordinate(target, 1, endY, duration, Space::World);
}

Tween MoveZ(Transform& target, const float endZ, const float duration) {
    return MoveCoordinate(target, 2, endZ, duration, Space::World);
}

Tween MoveLocalX(Transform& target, const float endX, const float duration) {
    return MoveCoordinate(target, 0, endX, duration, Space::Self);
}

Tween MoveLocalY(Transform& target, const float endY, const float duration) {
    return MoveCoordinate(target, 1, endY, duration, Space::Self);
}

Tween MoveLocalZ(Transform& target, const float endZ, const float duration) {
    return MoveCoordinate(target, 2, endZ, duration, Space::Self);
}

// rotation and scale

Tween Rotate(Transform& target, const Quaternion& endRotation, const float duration) {
    // A quaternion end leaves no RotateMode to choose; for several spins, use the Euler overload
    // with FastBeyond360.
    return RotateQuaternion(target, endRotation, duration, Space::World);
}

Tween Rotate(Transform& target, const Vector3& endEuler, const float duration, const RotateMode mode) {
    return RotateEuler(target, endEuler, duration, mode, Space::World);
}

Tween RotateLocal(Transform& target, const Quaternion& endRotation, const float duration) {
    return RotateQuaternion(target, endRotation, duration, Space::Self);
}

Tween RotateLocal(Transform& target, const Vector3& endEuler, const float duration, const RotateMode mode) {
    return RotateEuler(target, endEuler, duration, mode, Space::Self);
}

Tween LookAt(Transform& target, const Vector3& worldPoint, const float duration, const Vector3& up) {
    return Start(target, std::make_unique<LookAtDriver>(target, worldPoint, up), duration);
}

// Blends each axis on its own, so an axis already at its end value stays put while the others
// change.
Tween Scale(Transform& target, const Vector3& endScale, const float duration) {
    Transform* const transform = &target;
    return StartValue<Vector3>(
        target, [=] { return transform->localScale(); },
        [=](const Vector3& scale) { transform->SetLocalScale(scale); }, endScale, duration);
}

Tween Scale(Transform& target, const float endScale, const float duration) {
    // The factor becomes the end scale on all three axes and does not multiply the current one: a
    // scale of (1, 2, 1) tweened to 3 ends at (3, 3, 3).
    return Scale(target, Vector3(endScale), duration);
}

// shakes

Tween ShakeRotation(Transform& target, const float duration, const Vector3& strength, const int vibrato,
                    const float randomness, const bool fadeOut) {
    ShakePath path = DrawShake(target, duration, strength, vibrato, randomness, fadeOut);
    // Linear replaces the record's default OutQuad, which would crowd the swings at the start and
    // stretch them at the end. A later SetEase by the caller still wins. SetEase returns a
    // reference to the temporary handle, which is copied into the result before the temporary goes
    // away.
    return Start(target, std::make_unique<ShakeRotationDriver>(target, std::move(path)), duration)
        .SetEase(Ease::Linear);
}

Tween ShakePosition(Transform& target, const float duration, const Vector3& strength, const int vibrato,
                    const float randomness, const bool fadeOut) {
    ShakePath path = DrawShake(target, duration, strength, vibrato, randomness, fadeOut);
    // The same duration goes to the path and to the tween, so progress 0 to 1 covers the path
    // once.
    return Start(target, std::make_unique<ShakePositionDriver>(target, std::move(path)), duration)
        .SetEase(Ease::Linear);
}

// any value

Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
         const float endValue, const float duration) {
    // The owner need not be what the setter writes to, but only its destruction stops the calls:
    // anything else the two functions capture must live as long as the tween may run.
    return StartValue<float>(owner, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(const Object& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
         const Vector3& endValue, const float duration) {
    return StartValue<Vector3>(owner, std::move(getter), std::move(setter), endValue, duration);
}

Tween To(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter,
         const Color& endValue, const float duration) {
    // Blends the four channels separately, alpha included, and without clamping: an ease that
    // overshoots can hand the setter channels outside the range of the two ends.
    return StartValue<Color>(owner, std::move(getter), std::move(setter), endValue, duration);
}

// alpha and volume

Tween Fade(Fadeable& target, const float endAlpha, const float duration) {
    // Fadeable is only an interface here, so the cast finds the Object behind it. That object
    // becomes the tween's target, and Kill must be given the same one to find the fade, not its
    // game object or transform.
    const Object* const owner = dynamic_cast<const Object*>(&target);
    assert(owner != nullptr && "a faded widget is a behaviour");
    Fadeable* const fadeable = &target;
    return StartValue<float>(
        *owner, [=] { return fadeable->alpha(); }, [=](const float alpha) { fadeable->SetAlpha(alpha); },
        endAlpha, duration);
}

Tween FadeVolume(VolumeControl& target, const float endVolume, const float duration) {
    // As in Fade, the object behind the interface is the target, so destroying it stops the volume
    // changes.
    const Object* const owner = dynamic_cast<const Object*>(&target);
    assert(owner != nullptr && "a faded sound is a behaviour");
    VolumeControl* const control = &target;
    return StartValue<float>(
        *owner, [=] { return control->volume(); }, [=](const float volume) { control->SetVolume(volume); },
        endVolume, duration);
}

// by target

int Kill(const Object& target, const bool complete) {
    // Targets are matched by address, so killing by a game object leaves the tweens on its
    // Transform running. With `complete`, the end values are applied and the OnComplete callbacks
    // run before this returns.
    TweenManager* const manager = ExistingManager(target);
    return manager != nullptr ? manager->Kill(target, complete) : 0;
}

// True during the delay and while paused too, since the manager counts a tween as active until it
// ends.
bool IsTweening(const Object& target) {
    const TweenManager* const manager = ExistingManager(target);
    return manager != nullptr && manager->IsTweening(target);
}

}  // namespace compline::Tweens
