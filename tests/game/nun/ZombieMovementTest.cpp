/*
 * Checks how the Nun picks destinations, speeds and voices in a real navigation scene, with her
 * own decision loop cancelled so that each test makes the calls itself. A destination passes a
 * path test on the graph first; a gait asked for by StartWalking or StartRunning waits until a
 * path is computed, and UpdateSpeed then turns pose, state and difficulty into maxSpeed. Zone and
 * room searches end in the same destination call and start a random way. The last test puts these
 * parts together by imitating the decision step for a minute.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "game/GameComponents.h"
#include "game/audio/AudioManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/nun/NunComponents.h"
#include "game/nun/PositionBehaviour.h"
#include "game/nun/PositionsController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/NavmeshCut.h"
#include "tests/game/nun/ZombieStateProbe.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace compline {
namespace {
using testing_nav::LogCapture;

// Places of nav_test.
const Vector3 kRoomA{3.0f, 0.0f, 3.0f};
const Vector3 kRoomB{15.0f, 0.0f, 3.0f};
const Vector3 kUpperFloor{11.0f, 3.0f, 8.5f};
// Walkable ground that no path joins to the other places, which makes it the goal that exists but
// cannot be reached.
const Vector3 kIsland{24.0f, 0.0f, 5.0f};
// The gap between the two rooms. Enabling the scene's "Doorway cut" removes its walkable ground
// and closes the way from A to B.
const Vector3 kDoorway{10.0f, 0.0f, 4.6f};

// The child: only where it stands matters here.
class Child final : public MyController {};

// The Nun in nav_test, without her decision loop: the tests make its calls.
class ZombieMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The difficulty and the other globals are static and outlive a test, so they are put back
        // both here and in TearDown.
        VariablesGlobales::ResetToDefaults();
        // The component types have to be registered before LoadSceneNow, which builds the scene's
        // objects from them, and the navigation is installed before the load as well.
        RegisterNavComponents(components);
        RegisterNunComponents(components);
        RegisterFlowComponents(components);
        ContentLoader& loader = world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, components);
        RegisterNavSettings(loader);
        navigation = &InstallNavigation(world, {});
        world.SetSceneLoader(loader.AsSceneLoader());
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(SceneEntry{-1, "nav_test", "scenes/nav_test.json"}, error)) << error;
        GameObject& body = world.activeScene().CreateGameObject("Nun");
        body.transform().SetPosition(kRoomA);
        nun = &body.AddComponent<ZombieBehaviour>();
        // She stands still until a test calls UpdateSpeed with a path ready.
        nun->maxSpeed = 0.0f;
        animation = &body.AddComponent<Animation>();
        for (const char* clip : {"idle1", "idle2", "idle3", "walk", "run"}) {
            AnimationClip made(clip);
            // Each clip lasts one second, which keeps the idling between two ways short.
            made.SetLength(1.0f);
            animation->AddClip(std::move(made), clip);
        }
        nun->anim = animation;
        // The frame must come before the Cancel below: the day reset can only be cancelled once it
        // has been scheduled.
        Step(1);                            // every Start: the markers register
        nun->Cancel(NunRoutine::ResetNun);  // no day reset: no decision loop of her own
    }
    // The child, as PlayersManager gives it to her.
    GameObject& MakeChild() {
        // Tests that don't call this run without any player. The child's position is left to the
        // caller.
        GameObject& players = world.activeScene().CreateGameObject("Players");
        PlayersManager& manager = players.AddComponent<PlayersManager>();
        GameObject& child = world.activeScene().CreateGameObject("Child");
        manager.child = &child.AddComponent<Child>();
        return child;
    }
    void TearDown() override { VariablesGlobales::ResetToDefaults(); }

    // A frame is a sixtieth of a second, so 12 frames make the 0.2 s of a decision step and 30
    // make half a second.
    void Step(const int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0 / 60.0);
    }
    // What the decision step does for a random way, every 0.2 s.
    void Patrol(const float seconds) {
        for (int step = 0; step < static_cast<int>(seconds / 0.2f); ++step) {
            nun->UpdateSpeed();
            // Sets the destination anew at each step and idles within 0.5 of the point. The idling
            // then chooses the next zone, which is how a patrol goes on without her own loop.
            if (nun->state() == NunState::RANDOM_WAY && nun->currentRandomPoint()) {
                const Vector3 point = nun->currentRandomPoint()->position();
                nun->TryToSetTargetPosition(point);
                if (ZombieBehaviour::GetDistanceBetween(point, nun->feet()) < 0.5f) nun->StartIdle();
            }
            Step(12);
        }
    }

    ComponentRegistry components;
    World world{3};
    NavigationSystem* navigation = nullptr;
    ZombieBehaviour* nun = nullptr;
    Animation* animation = nullptr;
};

TEST_F(ZombieMovementTest, TheMetricMeasuresAcrossTheGroundOnOneFloorAndAddsFiveBetweenFloors) {
    // A height difference of 1.5 still counts as one floor and is left out: 3 and 4 across the
    // ground give 5. At 1.6 the height counts, so 1.6 and 1.2 give 2, plus 5 for the other floor.
    // Straight above by 3 gives 3 + 5 = 8.
    EXPECT_FLOAT_EQ(ZombieBehaviour::GetDistanceBetween({0, 0, 0}, {3, 1.5f, 4}), 5.0f);
    EXPECT_FLOAT_EQ(ZombieBehaviour::GetDistanceBetween({0, 0, 0}, {0, 1.6f, 1.2f}), 2.0f + 5.0f);
    EXPECT_FLOAT_EQ(ZombieBehaviour::GetDistanceBetween({1, 3, 1}, {1, 0, 1}), 8.0f);
}

TEST_F(ZombieMovementTest, APathTestAndTheNearestWalkablePointGoThroughTheGraph) {
    EXPECT_TRUE(nun->IsWay(kRoomA, kUpperFloor));
    EXPECT_TRUE(nun->IsWay(kRoomA, kRoomB));
    EXPECT_FALSE(nun->IsWay(kRoomA, kIsland));
    EXPECT_FALSE(nun->IsWay(kRoomA, Vector3(60, 0, 60)));

    // The island's edge lies 0.3 inside its 22 m side.
    EXPECT_NEAR(nun->GetNearestPointToTarget({21.9f, 0.0f, 5.0f}).x, 22.3f, 0.11f);
    // Vectors::zero means that no walkable point is within reach. From 21.5 the edge at 22.3 is
    // 0.8 away, too far, while from 21.9 it is 0.4 away and found. Height is limited in the same
    // way: 0.4 above the floor finds it, 0.7 does not.
    EXPECT_EQ(nun->GetNearestPointToTarget({21.5f, 0.0f, 5.0f}), Vectors::zero);
    EXPECT_NEAR(nun->GetNearestPointToTarget({3.0f, 0.4f, 3.0f}).y, 0.0f, 0.1f);
    EXPECT_EQ(nun->GetNearestPointToTarget({3.0f, 0.7f, 3.0f}), Vectors::zero);

    NavmeshCut& cut = *world.Find("Doorway cut")->GetComponent<NavmeshCut>();
    cut.SetEnabled(true);
    // Applies the cut at once; no frame passes before the path tests that follow.
    cut.ForceUpdate();
    EXPECT_FALSE(nun->IsWay(kRoomA, kRoomB));
    EXPECT_EQ(nun->GetNearestPointToTarget(kDoorway), Vectors::zero);

    // Without a graph every way is open.
    navigation->Clear();
    EXPECT_TRUE(nun->IsWay(kRoomA, kIsland));
}

struct TargetCase {
    const char* name;
    Vector3 target;
    bool idle;         // she was idle already
    bool destination;  // the destination is set
    NunState after;
    int loggedIdles;  // "the Nun idles" lines
    bool gizmo;       // recorded as a point with no walkable ground near it
};

TEST_F(ZombieMovementTest, ADestinationIsSetOnlyWhenAPathLeadsThere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two kinds of failure are told apart. Near the island there is walkable ground but no path,
    // so she starts idling even if she was idle already, and one line is logged. Far off the graph
    // there is no ground at all: the point is recorded as the gizmo position, and an idle Nun is
    // left alone, hence 0 lines in that row.
    const TargetCase cases[] = {
        {"across the doorway", kRoomB, false, true, NunState::RANDOM_WAY, 0, false},
        {"up the stairs", kUpperFloor, false, true, NunState::RANDOM_WAY, 0, false},
        {"on the island", kIsland, false, false, NunState::IDLE, 1, false},
        {"just off the island, within reach of it",
         {21.9f, 0.0f, 5.0f},
         false,
         false,
         NunState::IDLE,
         1,
         false},
        {"just off the island while idle restarts the idling",
         {21.9f, 0.0f, 5.0f},
         true,
         false,
         NunState::IDLE,
         1,
         false},
        {"far off the graph", {60.0f, 0.0f, 60.0f}, false, false, NunState::IDLE, 1, true},
        {"far off the graph while idle changes nothing",
         {60.0f, 0.0f, 60.0f},
         true,
         false,
         NunState::IDLE,
         0,
         true},
        {"not a finite position", {nan, 0.0f, 1.0f}, false, false, NunState::IDLE, 1, true},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        nun->ClearDestination();
        // Zero stands for nothing recorded, so any other value after the call comes from this
        // case.
        ZombieStateProbe(*nun).gizmoPosition = Vectors::zero;
        if (c.idle) {
            nun->StartIdle();
        } else {
            // With her routines stopped, an idle routine running after the call can only have been
            // started by it.
            nun->StopAllRoutines();
            nun->SetState(NunState::RANDOM_WAY);
        }
        // Capturing starts after the setup, so that the StartIdle above doesn't add its own line
        // to the count.
        LogCapture log;
        nun->TryToSetTargetPosition(c.target);
        EXPECT_EQ(nun->hasDestination(), c.destination);
        if (c.destination) {
            EXPECT_EQ(nun->destination(), c.target);
        }
        EXPECT_EQ(nun->state(), c.after);
        EXPECT_EQ(log.CountContaining("the Nun idles"), c.loggedIdles);
        EXPECT_EQ(nun->gizmoPosition() != Vectors::zero, c.gizmo);
        EXPECT_EQ(nun->IsRunning(NunRoutine::StartIdle), c.after == NunState::IDLE);
    }
}

TEST_F(ZombieMovementTest, WithoutAGraphTheDestinationIsSetDirectly) {
    // An empty graph makes IsWay true for any pair, so the island, refused in the test above, is
    // accepted here.
    navigation->Clear();
    nun->SetState(NunState::RANDOM_WAY);
    nun->TryToSetTargetPosition(kIsland);
    EXPECT_TRUE(nun->hasDestination());
    EXPECT_EQ(nun->destination(), kIsland);
}

struct SpeedCase {
    const char* name;
    ZombieAnimation pose;
    NunState state;
    int difficulty;
    float speed;
    float walkClipSpeed;
};

TEST_F(ZombieMovementTest, SpeedsFollowThePoseTheChaseAndTheDifficulty) {
    // Crawling gives 1.0 whatever the state. Walking gives 1.4, and 1.8 with a faster clip only
    // when chasing on easy. Running gives 2.4 on normal and 2.7 on the other two. Idle and opening
    // have no speed of their own and leave the old one.
    const SpeedCase cases[] = {
        {"crawling, easy", ZombieAnimation::CRAWL, NunState::FOLLOWING_PLAYER, 0, 1.0f, 0.5f},
        {"crawling, hard", ZombieAnimation::CRAWL, NunState::RANDOM_WAY, 2, 1.0f, 0.5f},
        {"walking a chase, easy", ZombieAnimation::WALK, NunState::FOLLOWING_PLAYER, 0, 1.8f, 1.3f},
        {"walking to the last seen place, easy", ZombieAnimation::WALK,
         NunState::FOLLOWING_LAST_SEEN_POSITION, 0, 1.8f, 1.3f},
        {"walking a random way, easy", ZombieAnimation::WALK, NunState::RANDOM_WAY, 0, 1.4f, 1.0f},
        {"walking to a door, easy", ZombieAnimation::WALK, NunState::GO_TO_DOOR, 0, 1.4f, 1.0f},
        {"walking a chase, normal", ZombieAnimation::WALK, NunState::FOLLOWING_PLAYER, 1, 1.4f, 1.0f},
        {"walking a chase, hard", ZombieAnimation::WALK, NunState::FOLLOWING_PLAYER, 2, 1.4f, 1.0f},
        {"running, easy", ZombieAnimation::RUN, NunState::FOLLOWING_PLAYER, 0, 2.7f, 0.5f},
        {"running, normal", ZombieAnimation::RUN, NunState::FOLLOWING_PLAYER, 1, 2.4f, 0.5f},
        {"running, hard", ZombieAnimation::RUN, NunState::FOLLOWING_PLAYER, 2, 2.7f, 0.5f},
        {"idle keeps the speed", ZombieAnimation::IDLE, NunState::FOLLOWING_PLAYER, 1, 0.75f, 0.5f},
        {"opening keeps the speed", ZombieAnimation::OPENING, NunState::OPENING_DOOR, 2, 0.75f, 0.5f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        VariablesGlobales::difficultyMode = c.difficulty;
        ZombieStateProbe(*nun).animState = c.pose;
        nun->SetState(c.state);
        // Neither 0.75 nor the clip speed 0.5 below is a value that UpdateSpeed sets, so finding
        // them afterwards shows that it left them alone.
        nun->maxSpeed = 0.75f;
        (*animation)["walk"].speed = 0.5f;
        ZombieStateProbe(*nun).shouldMove = true;
        nun->UpdateSpeed();
        EXPECT_FLOAT_EQ(nun->maxSpeed, c.speed);
        EXPECT_FLOAT_EQ((*animation)["walk"].speed, c.walkClipSpeed);
        // Without shouldMove the speed is zero in each of these poses, even in those that
        // otherwise keep it.
        ZombieStateProbe(*nun).shouldMove = false;
        nun->UpdateSpeed();
        EXPECT_EQ(nun->maxSpeed, 0.0f);
    }
}

struct HeardCase {
    const char* name;
    Vector3 player;  // none when not finite
    bool canSeePlayer;
    ZombieAnimation pose;
    float speed;
};

TEST_F(ZombieMovementTest, FarFromAPlayerSheCannotSeeSheGoesToANoiseAtFour) {
    VariablesGlobales::difficultyMode = 1;
    GameObject& player = MakeChild();
    // Distances are by her own metric from room A at z 3. A player at z 11.5 is 8.5 away and one
    // at z 10.9 is 7.9, on either side of eight. The one upstairs is about 4.7 away in a straight
    // line, but the floor change adds 5 and makes it about 9.7.
    const HeardCase cases[] = {
        {"far, unseen, walking", {3.0f, 0.0f, 11.5f}, false, ZombieAnimation::WALK, 4.0f},
        {"far, unseen, crawling", {3.0f, 0.0f, 11.5f}, false, ZombieAnimation::CRAWL, 4.0f},
        {"upstairs is far by the metric", {5.0f, 3.0f, 6.0f}, false, ZombieAnimation::WALK, 4.0f},
        {"within eight", {3.0f, 0.0f, 10.9f}, false, ZombieAnimation::WALK, 1.4f},
        {"far but seen", {3.0f, 0.0f, 11.5f}, true, ZombieAnimation::RUN, 2.4f},
    };
    for (const HeardCase& c : cases) {
        SCOPED_TRACE(c.name);
        player.transform().SetPosition(c.player);
        nun->SetState(NunState::FOLLOWING_LAST_HEARD_POSITION);
        ZombieStateProbe(*nun).animState = c.pose;
        ZombieStateProbe(*nun).canSeePlayer = c.canSeePlayer;
        ZombieStateProbe(*nun).shouldMove = true;
        nun->UpdateSpeed();
        EXPECT_FLOAT_EQ(nun->maxSpeed, c.speed);
    }
    // The override holds only while she follows a heard position.
    player.transform().SetPosition({3.0f, 0.0f, 11.5f});
    // The player is 8.5 away and unseen, as in the first row, so only the state differs, and the
    // ordinary walking speed returns.
    nun->SetState(NunState::RANDOM_WAY);
    ZombieStateProbe(*nun).animState = ZombieAnimation::WALK;
    ZombieStateProbe(*nun).canSeePlayer = false;
    nun->UpdateSpeed();
    EXPECT_FLOAT_EQ(nun->maxSpeed, 1.4f);
}

TEST_F(ZombieMovementTest, AGaitStartsWithTheNextComputedPath) {
    VariablesGlobales::difficultyMode = 1;
    ZombieStateProbe(*nun).animState = ZombieAnimation::WALK;
    nun->StartRunning();
    // Standing still in a walking pose first falls back to idle until the path is ready.
    EXPECT_EQ(nun->animState(), ZombieAnimation::IDLE);
    // The run is only noted as wanted. needMove says that she means to go, shouldMove that a path
    // allows it, and UpdateSpeed looks at the second.
    EXPECT_EQ(nun->desiredAnimState(), ZombieAnimation::RUN);
    EXPECT_TRUE(nun->needMove());
    EXPECT_FALSE(nun->shouldMove());
    nun->SetState(NunState::FOLLOWING_PLAYER);
    nun->TryToSetTargetPosition(kRoomB);
    // The destination is set but its path is not computed yet, so the speed stays 0. The frame
    // below delivers the path, which sets shouldMove and turns the wanted run into her pose.
    nun->UpdateSpeed();
    EXPECT_EQ(nun->maxSpeed, 0.0f);
    Step(1);
    EXPECT_TRUE(nun->shouldMove());
    EXPECT_EQ(nun->animState(), ZombieAnimation::RUN);
    EXPECT_TRUE(animation->IsPlaying("run"));
    EXPECT_FLOAT_EQ((*animation)["run"].speed, 1.0f);
    nun->UpdateSpeed();
    EXPECT_FLOAT_EQ(nun->maxSpeed, 2.4f);
    const Vector3 start = nun->feet();
    Step(30);
    // Half a second at 2.4 covers 1.2 m; the tolerance leaves room for the path's bends and single
    // frames.
    EXPECT_NEAR(Math::Distance(nun->feet(), start), 2.4f * 0.5f, 0.1f);

    // On easy a run is a walk; crawling, a run pauses her until her next path.
    VariablesGlobales::difficultyMode = 0;
    nun->StartRunning();
    EXPECT_EQ(nun->desiredAnimState(), ZombieAnimation::WALK);
    ZombieStateProbe(*nun).animState = ZombieAnimation::CRAWL;
    // Cleared by hand, because the easy run above left WALK here. That it stays NONE shows that
    // neither call asks for a gait while she crawls.
    ZombieStateProbe(*nun).desiredAnimState = ZombieAnimation::NONE;
    nun->StartRunning();
    EXPECT_FALSE(nun->shouldMove());
    EXPECT_EQ(nun->desiredAnimState(), ZombieAnimation::NONE);
    nun->StartWalking();
    EXPECT_EQ(nun->desiredAnimState(), ZombieAnimation::NONE);
    EXPECT_TRUE(nun->needMove());

    // Stopping her clears both flags: the next decision step stops her.
    nun->StartIdle();
    EXPECT_FALSE(nun->needMove());
    EXPECT_FALSE(nun->shouldMove());
    // StartIdle clears the flags only; maxSpeed keeps its old value until this call.
    nun->UpdateSpeed();
    EXPECT_EQ(nun->maxSpeed, 0.0f);
}

TEST_F(ZombieMovementTest, AZoneIsChosenWithAWalkablePointAndStartsTheRandomWay) {
    // Any target other than RANDOM will do: it shows that choosing a zone sets the target itself.
    nun->SetTargetType(NunTarget::NOISE);
    nun->GoToComunZone(false);  // the nearest to room A is the pass the Nun stands in
    EXPECT_EQ(nun->state(), NunState::RANDOM_WAY);
    EXPECT_EQ(nun->targetType(), NunTarget::RANDOM);
    // Guards the pointer read on the next line, which is null until a common zone has been chosen.
    ASSERT_TRUE(nun->beforeComunZone());
    EXPECT_EQ(nun->beforeComunZone()->place, PositionPlace::FLOOR1_PASS1);
    ASSERT_TRUE(nun->currentRandomPoint());
    const PositionBehaviour* marker =
        nun->currentRandomPoint()->gameObject().GetComponent<PositionBehaviour>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->place, PositionPlace::FLOOR1_PASS1);
    EXPECT_EQ(nun->destination(), nun->currentRandomPoint()->position());
    EXPECT_TRUE(nun->needMove());
    EXPECT_EQ(nun->desiredAnimState(), ZombieAnimation::WALK);

    // Random zones only ever give the available common ones, and any of their points.
    std::set<PositionPlace> zones;
    // The sets are compared for equality, so these draws must bring up each of the three zones and
    // no other. Fewer rounds would make it likelier to miss one by chance.
    for (int i = 0; i < 60; ++i) {
        nun->GoToComunZone(true);
        ASSERT_TRUE(nun->beforeComunZone());
        zones.insert(nun->beforeComunZone()->place);
    }
    EXPECT_EQ(zones, (std::set<PositionPlace>{PositionPlace::FLOOR1_PASS1, PositionPlace::STAIRS_ZONE_FLOOR1,
                                              PositionPlace::STAIRS_ZONE_FLOOR2}));
}

TEST_F(ZombieMovementTest, WhenNoZoneHasAWalkablePointTheDrawsEndAndSheIdles) {
    // Every common zone point moved onto the cut doorway.
    for (PositionBehaviour* marker : world.FindObjectsOfType<PositionBehaviour>()) {
        marker->transform().SetPosition(kDoorway);
    }
    // With all markers on the doorway and the doorway cut out of the graph, no draw can find a
    // walkable point. This is the case in which repeated drawing has to give up.
    NavmeshCut& cut = *world.Find("Doorway cut")->GetComponent<NavmeshCut>();
    cut.SetEnabled(true);
    cut.ForceUpdate();
    // Starts from a state other than idle, so that IDLE afterwards is a result of the failed
    // search.
    nun->SetState(NunState::RANDOM_WAY);
    LogCapture log;
    nun->GoToComunZone(true);
    EXPECT_EQ(nun->state(), NunState::IDLE);
    // Exactly one line: the search ends once and is not begun again from the idling it leads to.
    EXPECT_EQ(log.CountContaining("none was walkable"), 1);
    EXPECT_FALSE(nun->hasDestination());
}

TEST_F(ZombieMovementTest, RoomSearchesGoToTheRoomNearestTheirPosition) {
    // The three searches measure from different places: this one from the last noise, the next
    // from targetPosition and the last from the player.
    ZombieStateProbe(*nun).lastNoisePosition = kRoomB;
    nun->GotoNearRoom();
    ASSERT_TRUE(nun->currentRandomPoint());
    EXPECT_EQ(nun->currentRandomPoint()->gameObject().GetComponent<PositionBehaviour>()->place,
              PositionPlace::START_ROOM);
    EXPECT_EQ(nun->state(), NunState::RANDOM_WAY);

    // The classroom upstairs counts once the school is open.
    ZombieStateProbe(*nun).targetPosition = kUpperFloor;
    nun->GoToNearestRoomFromLastSeenPosition();
    EXPECT_EQ(nun->currentRandomPoint()->gameObject().GetComponent<PositionBehaviour>()->place,
              PositionPlace::START_ROOM);
    ProgressManager::instance->schoolOpened = true;
    nun->GoToNearestRoomFromLastSeenPosition();
    EXPECT_EQ(nun->currentRandomPoint()->gameObject().GetComponent<PositionBehaviour>()->place,
              PositionPlace::CLASSROOM1);
    // A room search never records a common zone.
    EXPECT_FALSE(nun->beforeComunZone());

    GameObject& player = MakeChild();
    // The school is open by now, so the classroom is a candidate too, but the start room on the
    // player's floor is nearer.
    player.transform().SetPosition({16.0f, 0.0f, 8.0f});
    nun->GoToNearestRoomFromPlayer();
    EXPECT_EQ(nun->currentRandomPoint()->gameObject().GetComponent<PositionBehaviour>()->place,
              PositionPlace::START_ROOM);
}

struct VoiceCase {
    const char* name;
    NunTarget target;
    bool busy;          // another clip plays on her voice
    float humShare;     // of the random ways that start a hum
    float prayerShare;  // of those that start a prayer
};

TEST_F(ZombieMovementTest, AHumAfterANoiseMayCutInOtherVoicesWaitForSilence) {
    AudioManager& sounds = world.activeScene().CreateGameObject("Sounds").AddComponent<AudioManager>();
    // One second of silence, as only the clip names matter. The "busy" clip below has ten times
    // the samples and lasts ten seconds.
    const std::vector<std::int16_t> second(44100, 0);
    for (const char* name : {"tarareo1", "tarareo2", "tarareo3", "praying_01", "praying_02", "praying_03"}) {
        sounds.clips.push_back(CustomSoundClip{name, 1.0f, AudioClip::FromSamples(name, second, 1, 44100)});
    }
    AudioSource& voice = nun->gameObject().AddComponent<AudioSource>();
    // Nothing may sound by itself, otherwise the cases that need silence would not have it.
    voice.playOnAwake = false;
    nun->audioSource = &voice;
    const auto busy = AudioClip::FromSamples("busy", std::vector<std::int16_t>(441000, 0), 1, 44100);
    // After a noise a hum comes in a fifth of the ways, even over another clip. After a chase it
    // needs silence and comes in a tenth. The prayer's 0.09 fits a draw of one in ten made only
    // when no hum came: 0.9 x 0.1.
    const VoiceCase cases[] = {
        {"after a noise, over another clip", NunTarget::NOISE, true, 0.2f, 0.0f},
        {"after a chase, over another clip", NunTarget::PLAYER, true, 0.0f, 0.0f},
        {"after a chase, in silence", NunTarget::PLAYER, false, 0.1f, 0.09f},
        {"after the last seen place, in silence", NunTarget::LAST_SEEN_PLAYER_POSITION, false, 0.1f, 0.09f},
        {"after a random way, in silence", NunTarget::RANDOM, false, 0.0f, 0.0f},
    };
    constexpr int kTrials = 1000;
    for (const VoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        int hums = 0, prayers = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            voice.Stop();
            // The clip is set even in the silent cases, where it isn't played. It serves as a
            // marker: if its name is still there after StartRandomWay, she began neither a hum nor
            // a prayer.
            voice.clip = busy;
            if (c.busy) voice.Play();
            // Set again in each trial, because the draw depends on what she was after before the
            // random way.
            nun->SetTargetType(c.target);
            nun->StartRandomWay();
            hums += voice.clip->name().starts_with("tarareo") ? 1 : 0;
            prayers += voice.clip->name().starts_with("praying_0") ? 1 : 0;
        }
        // Over 1000 trials a share of 0.2 strays by about 0.013 as a standard deviation, so 0.035
        // allows for chance and still tells 0.2 from 0.1.
        EXPECT_NEAR(static_cast<float>(hums) / kTrials, c.humShare, 0.035f);
        EXPECT_NEAR(static_cast<float>(prayers) / kTrials, c.prayerShare, 0.035f);
    }
}

TEST_F(ZombieMovementTest, SheWalksFromZoneToZoneOnHerOwn) {
    VariablesGlobales::difficultyMode = 1;
    // One idling starts it all; from here the end of each idling picks a zone and Patrol brings
    // her there.
    nun->StartIdle();
    std::set<PositionPlace> visited;
    float highest = 0.0f;
    for (int round = 0; round < 60; ++round) {
        Patrol(1.0f);
        // The zone is null until the first one has been chosen, which takes until the first idling
        // ends.
        if (nun->beforeComunZone()) visited.insert(nun->beforeComunZone()->place);
        highest = std::max(highest, nun->feet().y);
    }
    EXPECT_GE(visited.size(), 2u);
    // The upper floor is at 3.0, so 2.9 is reached only at the very top of the stairs or beyond.
    EXPECT_GT(highest, 2.9f);  // she went upstairs at least once
    EXPECT_TRUE(nun->state() == NunState::IDLE || nun->state() == NunState::RANDOM_WAY);
    EXPECT_GT(world.trace().Count("nun_state"), 4);
}

}  // namespace
}  // namespace compline
