/*
 * Checks how the child reacts to sighting the Nun, with a single sting and a looping track, and
 * how guest items drop for a typed name. The sighting fixture keeps the child blocked while the
 * world steps, and its helper lifts the block for one direct update, so a sighting happens exactly
 * when a test asks. Stings are read from the world's trace and the loop from the child's own audio
 * source. The guest fixture is smaller and needs only the child, a doll and physics. Both reset
 * the global variables before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

class Kid final : public MyController {};

// 22050 samples in one channel at 22050 per second make one second of sound, held in memory so
// that no audio file is needed.
std::shared_ptr<const AudioClip> Loop(const std::string& name) {
    return AudioClip::FromSamples(name, std::vector<std::int16_t>(22050, 100), 1, 22050);
}

// The child at the origin facing +z, the Nun somewhere ahead, and the sound player's stings. The
// child is kept blocked between the frames the tests run by hand, so that only those sight her.
class Sighting : public ::testing::Test {
protected:
    void SetUp() override {
        VariablesGlobales::ResetToDefaults();
        InstallPhysics(world);
        // The null output lets sources start, fade and stop as frames pass without needing a sound
        // device.
        InstallAudio(world, AudioOutput::Null());
        // Records the names of the stings. The child's loop runs on its own source and does not
        // appear here, so one entry means one sting.
        world.trace().SetSink([this](const nlohmann::json& event) {
            if (event["ev"] == "sound") sounds.push_back(event["name"]);
        });
        AudioManager& player = Make("Sounds").AddComponent<AudioManager>();
        // Each sting needs a clip registered under its name; silent ones are enough, because the
        // tests look at names only.
        for (const char* name : {"nun_scream", "tension_1", "tension_2"})
            player.clips.push_back({name, 1.0f, AudioClip::Silent(name)});

        GameObject& body = Make("Child");
        body.SetTag("Player");
        body.transform().SetPosition(Vector3(0.0f, 0.7f, 0.0f));
        child = &body.AddComponent<Kid>();
        AudioSource& music = body.AddComponent<AudioSource>();
        // With this off, a playing source is proof that a sighting started the loop.
        music.playOnAwake = false;
        music.loop = true;
        child->source = &music;
        child->heartClip = Loop("heart");
        child->persecutionClip = Loop("chase");
        // Set before any frame runs, so stepping the world cannot cause a sighting during set-up
        // or between two Look calls.
        child->blocked = true;
        Make("Players").AddComponent<PlayersManager>().child = child;

        nun = &Make("Nun").AddComponent<ZombieBehaviour>();
        // Keeps her at the distance a test chose, even while her state would have her chase.
        nun->maxSpeed = 0.0f;
        Run(0.5f);
    }
    void TearDown() override { VariablesGlobales::ResetToDefaults(); }

    GameObject& Make(const std::string& name) { return world.activeScene().CreateGameObject(name); }
    void Run(const float seconds) {
        // Adding a half before the cast rounds to the nearest frame, so 9.8 s gives 588 frames
        // even if the product falls slightly short.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame)
            world.Step(1.0 / 60.0);
    }
    // The Nun `distance` ahead, facing the child or turning her back on it.
    void PlaceNun(const float distance, const bool facing) {
        nun->transform().SetPosition(Vector3(0.0f, 0.0f, distance));
        // She stands on the +z side of the child, so a yaw of 180 points her back at the origin
        // and 0 points her away.
        nun->transform().SetEulerAngles(Vector3(0.0f, facing ? 180.0f : 0.0f, 0.0f));
    }
    // One frame of the child's update with the Nun in `state`.
    void Look(const NunState state = NunState::SEEN_PLAYER) {
        nun->SetState(state);
        // Unblocked only around this direct call. DoUpdate does not advance the world, so several
        // looks can happen at the same moment.
        child->blocked = false;
        child->DoUpdate();
        child->blocked = true;
    }
    // Turns the child's back to the Nun for one update, which ends the current sighting. Without
    // it the next Look would continue the old one instead of starting a new one. The child faces
    // +z again afterwards.
    void LookAway() {
        child->transform().SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
        Look();
        child->transform().SetEulerAngles(Vector3(0.0f, 0.0f, 0.0f));
    }

    World world{3};
    Kid* child = nullptr;
    ZombieBehaviour* nun = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(Sighting, TheStingIsTheScreamOnlyStrictlyBetweenTwoAndAHalfAndFiveMetresAndInHerView) {
    struct Case {
        float distance;
        bool facing;
        const char* sting;  // "tension" for either chord, empty for none
    };
    // Exactly 2.5 and 5 m give a chord, while 2.51 and 4.99 give the scream, so both limits are
    // excluded. From behind, 3 m is silent but 12 m still brings a chord.
    const Case cases[] = {{2.5f, true, "tension"}, {2.51f, true, "nun_scream"}, {4.99f, true, "nun_scream"},
                          {5.0f, true, "tension"}, {3.0f, false, ""},           {12.0f, false, "tension"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + (c.facing ? " facing" : " from behind"));
        // One case leaves the sting on its ten-second wait and the sighting known, so both flags,
        // the loop and the recorded names are put back before the next.
        child->canPlayTensionSound = true;
        child->knowsNunFollowsHim = false;
        child->source->Stop();
        sounds.clear();
        PlaceNun(c.distance, c.facing);
        Look();
        const std::string sting = std::string(c.sting);
        if (sting.empty()) {
            EXPECT_TRUE(sounds.empty());
        } else {
            // Fatal on a wrong count, because the lines below read the first entry.
            ASSERT_EQ(sounds.size(), 1u);
            if (sting == "tension")
                EXPECT_TRUE(sounds[0] == "tension_1" || sounds[0] == "tension_2") << sounds[0];
            else
                EXPECT_EQ(sounds[0], sting);
        }
        EXPECT_TRUE(child->knowsNunFollowsHim);
        EXPECT_TRUE(child->source->isPlaying());  // the loop starts in every case
    }
}

TEST_F(Sighting, TheStingWaitsTenSecondsAfterTheLatestSighting) {
    PlaceNun(10.0f, true);
    Look();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_FALSE(child->canPlayTensionSound);
    Run(6.0f);
    LookAway();
    Look();  // a new sighting 6 s later: no sting, and the ten seconds start again
    EXPECT_EQ(sounds.size(), 1u);
    // By now 15.8 s have passed since the first sighting but only 9.8 since the second. The sting
    // is still withheld, so the wait counts from the later one; 0.3 s more completes it.
    Run(9.8f);
    EXPECT_FALSE(child->canPlayTensionSound);
    Run(0.3f);
    EXPECT_TRUE(child->canPlayTensionSound);
}

TEST_F(Sighting, TheLoopIsTheHeartbeatBeyondSevenMetresAndTheChaseWithin) {
    PlaceNun(8.0f, true);
    Look();
    EXPECT_EQ(child->source->clip, child->heartClip);
    // Needed because the track is chosen at the start of a sighting; the step to 7 m has to count
    // as a new one.
    LookAway();
    // Exactly seven metres belongs to the chase, so the heartbeat needs a distance strictly
    // greater.
    PlaceNun(7.0f, true);
    Look();
    EXPECT_EQ(child->source->clip, child->persecutionClip);
    EXPECT_TRUE(child->source->isPlaying());
}

TEST_F(Sighting, NothingIsSeenWhileSheAttacksOrIsInactive) {
    PlaceNun(10.0f, true);
    // She is placed in full view at a distance that brings a chord in other tests, so her state
    // alone prevents the sighting.
    for (const NunState state : {NunState::ATTACK, NunState::NONE}) {
        Look(state);
        EXPECT_FALSE(child->knowsNunFollowsHim);
        EXPECT_TRUE(sounds.empty());
    }
}

TEST_F(Sighting, TheLoopFadesOutOverOneSecondAndStops) {
    PlaceNun(4.0f, true);
    Look();
    ASSERT_TRUE(child->source->isPlaying());
    child->OnFinishPersecution();
    // Halfway through the fade the source must still be audible and playing. The next 0.6 s
    // carries it to 1.1 s, past the end, where it must have stopped.
    Run(0.5f);
    EXPECT_GT(child->source->volume(), 0.0f);
    EXPECT_TRUE(child->source->isPlaying());
    Run(0.6f);
    EXPECT_FALSE(child->source->isPlaying());
}

// guest items and the play counter

class Guests : public ::testing::Test {
protected:
    void SetUp() override {
        VariablesGlobales::ResetToDefaults();
        InstallPhysics(world);
        child = &world.activeScene().CreateGameObject("Child").AddComponent<Kid>();
        GameObject& doll = world.activeScene().CreateGameObject("corrimel doll");
        // Kinematic and inactive is the waiting state; a drop has to undo both before the doll can
        // fall.
        doll.AddComponent<Rigidbody>().SetKinematic(true);
        doll.SetActive(false);
        child->corrimelDoll = &doll;
        // The child's first frame, which also adds its one play to the counter.
        world.Step(1.0 / 60.0);
    }
    void TearDown() override { VariablesGlobales::ResetToDefaults(); }

    World world{3};
    Kid* child = nullptr;
};

TEST_F(Guests, AGuestItemDropsOnlyForItsOwnNameInAnyCase) {
    struct Case {
        bool ownName;
        const char* typed;
        bool drops;
    };
    // Letter case is ignored but a trailing space is not trimmed, and the last row shows that the
    // right name does nothing while ownName is false.
    const Case cases[] = {{true, "Corrimel", true},
                          {true, "corrimel", true},
                          {true, "corrimel ", false},
                          {true, "astrune", false},
                          {false, "corrimel", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Switched off for each case, because a doll that is already active counts as dropped and
        // would hide the result.
        child->corrimelDoll->SetActive(false);
        VariablesGlobales::ownName = c.ownName;
        VariablesGlobales::playerOwnName = c.typed;
        child->ThrowGuestItems();
        EXPECT_EQ(child->corrimelDoll->activeSelf(), c.drops);
        if (c.drops) {
            EXPECT_FALSE(child->corrimelDoll->GetComponent<Rigidbody>()->isKinematic());
        }
    }
}

TEST_F(Guests, AnItemAlreadyDroppedIsNotThrownAgain) {
    VariablesGlobales::ownName = true;
    VariablesGlobales::playerOwnName = "corrimel";
    child->ThrowCorrimelDoll();
    // Moves the dropped doll to a spot it could not reach by itself, so a second throw that placed
    // it again would show up in the position.
    child->corrimelDoll->transform().SetPosition(Vector3(7.0f, 0.0f, 7.0f));
    child->ThrowCorrimelDoll();
    EXPECT_EQ(child->corrimelDoll->transform().position(), Vector3(7.0f, 0.0f, 7.0f));
}

TEST_F(Guests, EachCharacterCountsOnePlayOnItsFirstFrame) {
    // SetUp reset the counter and ran one frame, so the play is already counted here. The extra
    // frame below must not add another.
    EXPECT_EQ(VariablesGlobales::plays, 1);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(VariablesGlobales::plays, 1);
}

}  // namespace
}  // namespace compline
