/*
 * Drives transform, value and shake tweens through a real World at a fixed 60 frames a second and
 * checks where they stand partway and at the end. Each test creates its objects, starts tweens
 * through Tweens, advances the world with Step and reads the transforms or values back. Midway
 * checks mostly use a linear ease, so the expected value is the plain fraction of time gone. End
 * checks often demand exact equality, because a finished tween must land on its target without
 * rounding left over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Frames are the unit of time in these tests: 30 steps make half a second and 60 make one, so a
// 0.5 second tween ends on step 30.
void Step(World& world, const int frames = 1) {
    for (int i = 0; i < frames; ++i)
        world.Step(kFrame);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Yaw 0 looks along +z and yaw 90 along +x. Whole turns drop out, so 540 and 180 give the same
// direction.
Vector3 YawForward(const float degrees) {
    return {std::sin(degrees * Math::kDegToRad), 0.0f, std::cos(degrees * Math::kDegToRad)};
}

TEST(RotateTween, TurnsTheShortWayOrThroughTheAnglesAsWritten) {
    struct Case {
        Vector3 end;
        RotateMode mode;
        int frames;  // of 60
        float expectedYaw;
    };
    // Fast treats 270 as its equivalent -90, so half the time gives -45. FastBeyond360 covers the
    // written angle: half of 270 is 135, a quarter of 720 is 180 and three quarters is 540. With
    // Fast, 720 is the same orientation as the start, so nothing turns.
    const Case cases[] = {
        {{0, 270, 0}, RotateMode::Fast, 30, -45.0f},  // the short way is 90 to the left
        {{0, 270, 0}, RotateMode::FastBeyond360, 30, 135.0f},
        {{0, 720, 0}, RotateMode::FastBeyond360, 15, 180.0f},
        {{0, 720, 0}, RotateMode::FastBeyond360, 45, 540.0f},
        {{0, 720, 0}, RotateMode::Fast, 30, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to yaw " << c.end.y << " after " << c.frames << " frames");
        World world;
        Transform& head = world.activeScene().CreateGameObject("Head").transform();
        Tweens::Rotate(head, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(world, c.frames);
        ExpectNear(head.forward(), YawForward(c.expectedYaw));
        // The frames left of the one second run out here. The end is compared as an angle between
        // rotations, since yaw 720 and yaw 0 are one orientation.
        Step(world, 60 - c.frames);
        EXPECT_LT(Math::Angle(head.rotation(), Math::Euler(c.end)), 1e-2f);
    }
}

TEST(RotateTween, LocalRotationTurnsUnderTheParent) {
    World world;
    Transform& body = world.activeScene().CreateGameObject("Body").transform();
    Transform& head = world.activeScene().CreateGameObject("Head", &body).transform();
    body.SetEulerAngles({0, 90, 0});
    // Halfway the local yaw is 180, and the parent's 90 on top gives 270 in the world.
    Tweens::RotateLocal(head, Vector3(0, 360, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(world, 30);
    ExpectNear(head.forward(), YawForward(270.0f));
    // The full turn still has half a second to run, so both tweens would end on the same step. The
    // expected 135 is the parent's 90 plus the newer tween's 45, so the newer one must have the
    // last word.
    Tweens::RotateLocal(head, Math::Euler(0, 45, 0), 0.5f);
    Step(world, 30);
    ExpectNear(head.forward(), YawForward(135.0f));
}

TEST(LookAtTween, EndsFacingThePointWithItsUpKeptUp) {
    // Seen from (1, 0, 1) these lie to the right, to the left, 45 degrees upward and straight
    // behind, the last a turn of 150 degrees from the starting yaw of 30.
    const Vector3 points[] = {{4, 0, 1}, {-5, 0, 1}, {1, 2, 3}, {1, 0, -9}};
    for (const Vector3& point : points) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y << "," << point.z);
        World world;
        Transform& eyes = world.activeScene().CreateGameObject("Eyes").transform();
        eyes.SetPosition({1, 0, 1});
        eyes.SetEulerAngles({0, 30, 0});
        Tweens::LookAt(eyes, point, 0.5f);
        Step(world, 30);
        ExpectNear(eyes.forward(), Math::Normalized(point - Vector3(1, 0, 1)));
        EXPECT_GT(eyes.up().y, 0.0f);
        // A right vector that stays horizontal means the view has not tilted sideways, even when
        // it looks upward.
        EXPECT_NEAR(eyes.right().y, 0.0f, 1e-4f) << "no roll";
    }
}

TEST(MoveTween, OneCoordinateLeavesTheOthersFree) {
    World world;
    Transform& parent = world.activeScene().CreateGameObject("Cart").transform();
    Transform& box = world.activeScene().CreateGameObject("Box", &parent).transform();
    parent.SetPosition({0, 10, 0});
    box.SetLocalPosition({1, 1, 1});
    // X and Z are driven in world space and Y in the parent's space, by separate tweens that run
    // together. Each may write its own coordinate only, or it would undo the others.
    Tweens::MoveX(box, 5.0f, 0.5f);
    Tweens::MoveZ(box, -2.0f, 0.5f);
    Tweens::MoveLocalY(box, 3.0f, 1.0f);
    Tweens::Scale(box, 2.0f, 0.5f);
    Step(world, 30);
    // Y is compared with itself because its tween is only halfway. The zero tolerance makes X and
    // Z exact.
    ExpectNear(box.position(), {5.0f, box.position().y, -2.0f}, 0.0f);
    EXPECT_EQ(box.localScale(), Vector3(2.0f));
    Step(world, 30);
    EXPECT_EQ(box.localPosition().y, 3.0f);
    // The parent stands at y 10 and the local end is 3, which makes 13.
    EXPECT_EQ(box.position().y, 13.0f);
    EXPECT_EQ(box.position().x, 5.0f);
}

// A stand-in for a widget and a sound source.
class FakeImage final : public Behaviour, public Fadeable {
public:
    float alpha() const override { return alpha_; }
    void SetAlpha(const float alpha) override { alpha_ = alpha; }

private:
    float alpha_ = 1.0f;
};

class FakeSource final : public Behaviour, public VolumeControl {
public:
    float volume() const override { return volume_; }
    void SetVolume(const float volume) override { volume_ = volume; }

private:
    float volume_ = 0.0f;
};

TEST(ValueTween, FadesVolumesAndColoursKeyOnTheirOwners) {
    World world;
    GameObject& screen = world.activeScene().CreateGameObject("Screen");
    FakeImage& image = screen.AddComponent<FakeImage>();
    FakeSource& music = screen.AddComponent<FakeSource>();
    Color tint{1.0f, 0.0f, 0.0f, 1.0f};
    Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::FadeVolume(music, 0.8f, 0.5f).SetEase(Ease::Linear);
    // The lambdas hold tint by reference, so it has to live for as long as the tween is stepped.
    Tweens::To(
        screen, [&] { return tint; }, [&](const Color c) { tint = c; }, Color{0, 1, 0, 0.5f}, 0.5f)
        .SetEase(Ease::Linear);
    // Half of the 0.5 seconds: alpha falls from 1 to 0.5, volume climbs from 0 to 0.4, and the
    // tint's alpha goes from 1 to 0.75.
    Step(world, 15);
    EXPECT_NEAR(image.alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(music.volume(), 0.4f, 1e-4f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.g, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.75f, 1e-4f);

    EXPECT_TRUE(Tweens::IsTweening(image));
    // All three tweens belong to one game object, yet only one is killed: the key is the component
    // passed in, not the object that carries it.
    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_TRUE(Tweens::IsTweening(music));
    Step(world, 15);
    EXPECT_NEAR(image.alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(music.volume(), 0.8f);
    EXPECT_EQ(tint, (Color{0, 1, 0, 0.5f}));
}

// The local rotations of a shake, frame by frame, in a world with the given seed.
std::vector<Quaternion> ShakeRotations(const std::uint32_t seed, Quaternion& rest) {
    World world(seed);
    Transform& camera = world.activeScene().CreateGameObject("Camera").transform();
    rest = Math::Euler(10, 30, 0);
    camera.SetLocalRotation(rest);
    Tweens::ShakeRotation(camera, 1.0f, {6, 6, 0});
    std::vector<Quaternion> rotations;
    // Entry i is the rotation after i + 1 frames, so the last entry is the one at the full second.
    for (int i = 0; i < 60; ++i) {
        Step(world);
        rotations.push_back(camera.localRotation());
    }
    return rotations;
}

// Covers the half-open range from begin up to, but not including, end.
float LargestAngle(const std::vector<Quaternion>& rotations, const Quaternion& rest, const std::size_t begin,
                   const std::size_t end) {
    float largest = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
        largest = std::max(largest, Math::Angle(rotations[i], rest));
    return largest;
}

TEST(ShakeTween, RotationShakesWithinItsStrengthFadesAndEndsExactlyAtRest) {
    Quaternion rest;
    const std::vector<Quaternion> rotations = ShakeRotations(7, rest);
    EXPECT_EQ(rotations.back(), rest);
    const float early = LargestAngle(rotations, rest, 0, 12);
    // Stops short of entry 59, which is already the rest pose, so this measures the shake just
    // before it ends.
    const float late = LargestAngle(rotations, rest, 48, 59);
    EXPECT_GT(early, 2.0f);
    // Two turns of at most 6 degrees each cannot add up to more than 12.
    EXPECT_LE(LargestAngle(rotations, rest, 0, 60), 12.0f);
    EXPECT_LT(late, early / 2.0f) << "fades out";

    Quaternion sameRest;
    EXPECT_EQ(ShakeRotations(7, sameRest), rotations) << "a seed repeats the shake";
    EXPECT_NE(ShakeRotations(8, sameRest), rotations);
}

TEST(ShakeTween, PositionShakeWithoutFadeStillEndsExactlyAtRest) {
    World world;
    Transform& lamp = world.activeScene().CreateGameObject("Lamp").transform();
    // These coordinates have no exact binary form, so adding and removing offsets could leave a
    // rounding error. The exact comparison at the end holds only if the rest position itself comes
    // back.
    const Vector3 rest(0.3f, 2.1f, -4.7f);
    lamp.SetLocalPosition(rest);
    Tweens::ShakePosition(lamp, 0.5f, {0.1f, 0.1f, 0.1f}, 20, 90.0f, false);
    float largest = 0.0f;
    // One frame short of the 0.5 seconds, since the thirtieth puts the lamp back at rest.
    for (int i = 0; i < 29; ++i) {
        Step(world);
        largest = std::max(largest, Math::Distance(lamp.localPosition(), rest));
    }
    EXPECT_GT(largest, 0.05f);
    // With 0.1 on each axis the farthest corner is 0.1 times the root of 3, about 0.173. The small
    // extra allows for rounding.
    EXPECT_LE(largest, 0.1f * std::sqrt(3.0f) + 1e-5f);
    Step(world);
    EXPECT_EQ(lamp.localPosition(), rest);
}

}  // namespace
}  // namespace compline
