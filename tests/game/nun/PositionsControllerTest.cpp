/*
 * Checks how PositionsController groups markers into places and answers queries for the nearest
 * room, a common zone, a random position or the point closest to a noise, and how it puts skulls
 * on the ritual positions. Most tests build their markers in code, run one frame so that they
 * register, and then query. Registration order matters throughout, since it sets the order of the
 * places and decides ties. The last test loads the nav_test scene instead and checks the places
 * that come from content.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "game/flow/ProgressManager.h"
#include "game/nun/NunComponents.h"
#include "game/nun/PositionBehaviour.h"
#include "game/nun/PositionsController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "platform/nav/NavComponents.h"

namespace compline {
namespace {

// Stands in for a skull's touchable component.
class SkullProbe final : public Behaviour {};

class PositionsControllerTest : public ::testing::Test {
protected:
    // The progress object and the registry are made before the markers, so both exist when the
    // first frame registers them.
    void SetUp() override {
        progress = &world.activeScene().CreateGameObject("Progress").AddComponent<ProgressManager>();
        registry = &world.activeScene().CreateGameObject("Places").AddComponent<PositionsController>();
    }

    // A marker that registers on the next frame.
    Transform& AddMarker(const PositionPlace place, const Vector3& at, const bool isCenter = false,
                         const PositionType type = PositionType::COMUN, const bool needSchoolOpened = false) {
        GameObject& object = world.activeScene().CreateGameObject(std::string(EnumName(place)));
        object.transform().SetPosition(at);
        // Filling the fields after AddComponent works because the marker reads them when it
        // registers, one frame later. They have to be set before Register is called.
        PositionBehaviour& marker = object.AddComponent<PositionBehaviour>();
        marker.place = place;
        marker.isCenter = isCenter;
        marker.type = type;
        marker.needSchoolOpened = needSchoolOpened;
        // Tests compare this transform by address with the points and the centre that the registry
        // holds.
        return object.transform();
    }
    // Takes the type before the position, the other way round from AddMarker.
    Transform& AddCentre(const PositionPlace place, const PositionType type, const Vector3& at,
                         const bool needSchoolOpened = false) {
        return AddMarker(place, at, true, type, needSchoolOpened);
    }
    // Queries made before this frame do not see the new markers.
    void Register() { world.Step(1.0 / 60.0); }

    // A null answer is recorded as a failure, and the test goes on instead of crashing. START_ROOM
    // is a harmless fallback because no caller expects it.
    static PositionPlace PlaceOf(const PositionData* data) {
        EXPECT_NE(data, nullptr);
        return data != nullptr ? data->place : PositionPlace::START_ROOM;
    }

    World world{7};
    ProgressManager* progress = nullptr;
    PositionsController* registry = nullptr;
};

TEST_F(PositionsControllerTest, MarkersGatherByPlaceAndTheCentreGivesTypeAndGateWhenItComes) {
    const Transform& first = AddMarker(PositionPlace::GYM, {1, 0, 0});
    AddCentre(PositionPlace::BATHS, PositionType::COMUN, {5, 0, 0});
    const Transform& second = AddMarker(PositionPlace::GYM, {2, 0, 0});
    Register();
    // Three markers make two places, in the order in which each place was first named, so GYM is
    // at index 0.
    ASSERT_EQ(registry->positions().size(), 2u);
    // This reference is read again after the second Register. It stays valid because the new
    // centre joins an existing place and the list keeps its two entries.
    const PositionData& gym = registry->positions()[0];
    EXPECT_EQ(gym.place, PositionPlace::GYM);
    EXPECT_FALSE(gym.centerPosition);
    // Until its centre registers a place is an ungated common zone, drawn at random like any other.
    EXPECT_EQ(gym.type, PositionType::COMUN);
    // With two equally likely zones, the chance that 40 draws miss one of them is about 2 in a
    // million million.
    std::set<PositionPlace> drawn;
    for (int i = 0; i < 40; ++i)
        drawn.insert(PlaceOf(registry->GetRandomComunZoneTo(Vectors::zero)));
    EXPECT_EQ(drawn, (std::set<PositionPlace>{PositionPlace::GYM, PositionPlace::BATHS}));
    // ...but it has no centre to be nearest by, nor one to start a day at.
    EXPECT_EQ(PlaceOf(registry->GetComunZoneTo({1, 0, 0})), PositionPlace::BATHS);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(registry->GetRandomAvailableComunPosition()->position(), Vector3(5, 0, 0));

    // The centre brings its own type and gate, which replace the defaults the place has had so
    // far.
    const Transform& centre = AddCentre(PositionPlace::GYM, PositionType::LOOK_ROOM, {1.5f, 0, 0}, true);
    Register();
    ASSERT_EQ(registry->positions().size(), 2u);
    EXPECT_EQ(gym.centerPosition.get(), &centre);
    EXPECT_EQ(gym.type, PositionType::LOOK_ROOM);
    EXPECT_TRUE(gym.needSchoolOpened);
    // The centre is also an ordinary point of its place, and it comes last here because it
    // registered last.
    ASSERT_EQ(gym.points.size(), 3u);
    EXPECT_EQ(gym.points[0].get(), &first);
    EXPECT_EQ(gym.points[1].get(), &second);
    EXPECT_EQ(gym.points[2].get(), &centre);
}

// The expected room and zone for one query position; both are looked up from the same point.
struct NearestCase {
    const char* name;
    Vector3 from;
    PositionPlace room;
    PositionPlace zone;
};

TEST_F(PositionsControllerTest, NearestByCentreKeepsTheEarlierPlaceOnATie) {
    AddCentre(PositionPlace::CLASSROOM1, PositionType::LOOK_ROOM, {-4, 0, 0});
    AddCentre(PositionPlace::CLASSROOM2, PositionType::LOOK_ROOM, {4, 0, 0});
    AddCentre(PositionPlace::FLOOR1_PASS1, PositionType::COMUN, {0, 0, 6});
    AddCentre(PositionPlace::FLOOR1_PASS2, PositionType::COMUN, {0, 0, -6});
    // It lies exactly at the first query position, at distance 0, yet must not be returned: an
    // action place is neither a room nor a common zone.
    AddCentre(PositionPlace::RITUAL_ROOM, PositionType::ACTION, {0, 0, 0});
    // A point of a room that is not its centre plays no part in the nearest room.
    AddMarker(PositionPlace::CLASSROOM2, {0.5f, 0, 0});
    Register();
    // From the origin both classrooms are 4 away and both passages 6, so the ones registered first
    // win. A shift of 0.1 along x and -0.1 along z breaks both ties, with 3.9 against 4.1 and 5.9
    // against 6.1. From (-3, 0, 5) the squared distances are 26 against 74 for the rooms and 10
    // against 130 for the zones.
    const NearestCase cases[] = {
        {"a tie between both", {0, 0, 0}, PositionPlace::CLASSROOM1, PositionPlace::FLOOR1_PASS1},
        {"nearer the second", {0.1f, 0, -0.1f}, PositionPlace::CLASSROOM2, PositionPlace::FLOOR1_PASS2},
        {"nearer the first", {-3, 0, 5}, PositionPlace::CLASSROOM1, PositionPlace::FLOOR1_PASS1},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOf(registry->GetNearRoomTo(c.from)), c.room);
        EXPECT_EQ(PlaceOf(registry->GetComunZoneTo(c.from)), c.zone);
    }
}

TEST_F(PositionsControllerTest, GatedPlacesCountTheMomentTheSchoolOpens) {
    AddCentre(PositionPlace::KITCHEN_BIG, PositionType::LOOK_ROOM, {10, 0, 0});
    AddCentre(PositionPlace::HEADS_ROOM, PositionType::LOOK_ROOM, {1, 0, 0}, true);
    // This marker has no gate of its own, yet its point stays out of reach while the school is
    // closed: the gate that came with the centre covers the whole place.
    AddMarker(PositionPlace::HEADS_ROOM, {0, 0, 0});
    AddCentre(PositionPlace::GYM, PositionType::COMUN, {50, 0, 0}, true);
    Register();
    const PositionData& heads = registry->positions()[1];
    EXPECT_FALSE(registry->IsAvailable(heads));
    EXPECT_EQ(PlaceOf(registry->GetNearRoomTo(Vectors::zero)), PositionPlace::KITCHEN_BIG);
    // The closed room has a point at the very spot of the noise, but the answer is the kitchen, 10
    // away.
    EXPECT_EQ(registry->GetNearestPositionToNoise(Vectors::zero), Vector3(10, 0, 0));
    // The one common zone is gated too, so the three common zone queries have nothing to offer and
    // answer null.
    EXPECT_EQ(registry->GetComunZoneTo(Vectors::zero), nullptr);
    EXPECT_EQ(registry->GetRandomComunZoneTo(Vectors::zero), nullptr);
    EXPECT_EQ(registry->GetRandomAvailableComunPosition(), nullptr);
    EXPECT_FALSE(registry->GetPositionOfPlace(PositionPlace::HEADS_ROOM));

    // No frame is run after the flag changes. The queries must look at it each time they are
    // called, not keep a result from registration.
    progress->schoolOpened = true;
    EXPECT_TRUE(registry->IsAvailable(heads));
    EXPECT_EQ(PlaceOf(registry->GetNearRoomTo(Vectors::zero)), PositionPlace::HEADS_ROOM);
    EXPECT_EQ(registry->GetNearestPositionToNoise(Vectors::zero), Vector3(0, 0, 0));
    EXPECT_EQ(PlaceOf(registry->GetComunZoneTo(Vectors::zero)), PositionPlace::GYM);
    EXPECT_TRUE(registry->GetPositionOfPlace(PositionPlace::HEADS_ROOM));

    // Without the school's progress in the scene, the school never opens.
    Destroy(progress->gameObject());
    // The object goes away during this frame, and the static instance is null afterwards. The
    // fixture's progress pointer must not be used from here on.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(ProgressManager::instance, nullptr);
    EXPECT_EQ(PlaceOf(registry->GetNearRoomTo(Vectors::zero)), PositionPlace::KITCHEN_BIG);
}

TEST_F(PositionsControllerTest, TheNearestPointToANoiseIsAnyPointOfAnyAvailableRoom) {
    AddCentre(PositionPlace::CLASSROOM3, PositionType::LOOK_ROOM, {0, 0, 0});
    AddMarker(PositionPlace::CLASSROOM3, {8, 0, 0});
    AddCentre(PositionPlace::BATH1, PositionType::LOOK_ROOM, {20, 0, 0});
    AddMarker(PositionPlace::BATH1, {6, 0, 0});
    AddCentre(PositionPlace::FLOOR1_PASS3, PositionType::COMUN, {7, 0, 0});
    Register();
    // The points at 8 and 6 are both 1 away. The passage at 7 is at distance 0 but is a common
    // zone, and this query looks at rooms.
    EXPECT_EQ(registry->GetNearestPositionToNoise({7, 0, 0}), Vector3(8, 0, 0));  // a tie: the earlier room's
    // The point at 6 is 0.4 away and the one at 8 is 1.6 away, so a plain marker of the later room
    // wins.
    EXPECT_EQ(registry->GetNearestPositionToNoise({6.4f, 0, 0}), Vector3(6, 0, 0));
    // The centre at 20 is the closest point, which shows that centres are candidates as well.
    EXPECT_EQ(registry->GetNearestPositionToNoise({30, 0, 0}), Vector3(20, 0, 0));
    // Measured by centres the result is clear, 7 against 13, although the closest points of the
    // two rooms tie.
    EXPECT_EQ(PlaceOf(registry->GetNearRoomTo({7, 0, 0})), PositionPlace::CLASSROOM3);
}

TEST_F(PositionsControllerTest, WithoutRoomsTheNoiseQueryAnswersTheZeroVectorAndActionPlacesNeverCount) {
    AddCentre(PositionPlace::SWITCH_ZONE, PositionType::ACTION, {3, 0, 0});
    AddCentre(PositionPlace::RITUAL_ROOM, PositionType::ACTION, {4, 0, 0});
    AddCentre(PositionPlace::FLOOR1_PASS4, PositionType::COMUN, {9, 9, 9});
    Register();
    // With no room to choose from, this query answers with a zero vector, while GetNearRoomTo
    // below answers null.
    EXPECT_EQ(registry->GetNearestPositionToNoise({3, 0, 0}), Vectors::zero);
    EXPECT_EQ(registry->GetNearRoomTo({3, 0, 0}), nullptr);
    EXPECT_EQ(PlaceOf(registry->GetComunZoneTo({3, 0, 0})), PositionPlace::FLOOR1_PASS4);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(PlaceOf(registry->GetRandomComunZoneTo({3, 0, 0})), PositionPlace::FLOOR1_PASS4);
    // An action place is still a place: its points can be asked for by name.
    EXPECT_EQ(registry->GetPositionOfPlace(PositionPlace::SWITCH_ZONE), Vector3(3, 0, 0));
}

TEST_F(PositionsControllerTest, RandomZonesAreUniformAndIgnoreThePositionGiven) {
    AddCentre(PositionPlace::FLOOR1_PASS1, PositionType::COMUN, {0, 0, 0});
    AddCentre(PositionPlace::CLASSROOM1, PositionType::LOOK_ROOM, {1, 0, 0});
    AddCentre(PositionPlace::FLOOR1_PASS2, PositionType::COMUN, {2, 0, 0});
    AddCentre(PositionPlace::FLOOR1_PASS3, PositionType::COMUN, {3, 0, 0});
    Register();
    std::vector<PositionPlace> near;
    std::vector<PositionPlace> far;
    // Both runs start from the same seed, so equal lists mean that the position passed in changes
    // neither the draws nor their outcome.
    world.random().Seed(11);
    for (int i = 0; i < 300; ++i)
        near.push_back(PlaceOf(registry->GetRandomComunZoneTo({0, 0, 0})));
    world.random().Seed(11);
    for (int i = 0; i < 300; ++i)
        far.push_back(PlaceOf(registry->GetRandomComunZoneTo({500, 0, 0})));
    EXPECT_EQ(near, far);
    std::map<PositionPlace, int> counts;
    for (const PositionPlace place : near)
        ++counts[place];
    EXPECT_EQ(counts.size(), 3u);
    // 300 draws over three zones should give about 100 each. The standard deviation is about 8, so
    // a margin of 30 leaves room for chance and still catches a clear bias.
    for (const auto& [place, count] : counts) {
        EXPECT_NE(place, PositionPlace::CLASSROOM1);
        EXPECT_NEAR(count, 100, 30) << EnumName(place);
    }
}

TEST_F(PositionsControllerTest, APositionOfAPlaceIsAnyOfItsPointsItsCentreIncluded) {
    AddMarker(PositionPlace::NUN_ROOM1, {1, 0, 0});
    AddCentre(PositionPlace::NUN_ROOM1, PositionType::LOOK_ROOM, {2, 0, 0});
    AddMarker(PositionPlace::NUN_ROOM1, {3, 0, 0});
    Register();
    // Each point has its own x, so the set of x values tells which points were drawn. The chance
    // that 60 draws miss one of three equally likely points is below one in a thousand million.
    std::set<float> drawn;
    for (int i = 0; i < 60; ++i)
        drawn.insert(registry->GetPositionOfPlace(PositionPlace::NUN_ROOM1)->x);
    EXPECT_EQ(drawn, (std::set<float>{1, 2, 3}));
    // A place without markers gives an empty result, as a gated one does.
    EXPECT_FALSE(registry->GetPositionOfPlace(PositionPlace::GYM));
}

TEST_F(PositionsControllerTest, SkullsFillTheRitualInOrderOnePerCall) {
    std::vector<Transform*> altars;
    for (int i = 0; i < 2; ++i) {
        GameObject& altar = world.activeScene().CreateGameObject("Altar");
        // The altars stand at x = 10 and x = 11, so a skull's position tells which one it was put
        // on.
        altar.transform().SetPosition({10.0f + static_cast<float>(i), 1, 0});
        altars.push_back(&altar.transform());
        registry->ritualPositions.push_back(RitualPosition{true, {}, &altar.transform()});
    }
    // The skulls start as children of the shelf, which makes it visible when a call detaches one.
    GameObject& shelf = world.activeScene().CreateGameObject("Shelf");
    std::vector<GameObject*> skulls;
    for (int i = 0; i < 3; ++i) {
        GameObject& skull = world.activeScene().CreateGameObject("Skull", &shelf.transform());
        skull.SetTag("Skull");
        registry->availableSkulls.push_back(SkullData{false, &skull.AddComponent<SkullProbe>()});
        skulls.push_back(&skull);
    }
    GameObject& stranger = world.activeScene().CreateGameObject("Not a ritual skull");
    stranger.AddComponent<SkullProbe>();

    // This object has the same component but is not in availableSkulls, so the call must not use
    // up a ritual position.
    registry->SetSkullInRitual(stranger);
    EXPECT_TRUE(registry->ritualPositions[0].free);

    // The third skull goes to the first altar: positions fill in the order of the calls, not by
    // the skull's index.
    registry->SetSkullInRitual(*skulls[2]);
    EXPECT_FALSE(registry->ritualPositions[0].free);
    EXPECT_TRUE(registry->ritualPositions[1].free);
    EXPECT_TRUE(registry->availableSkulls[2].inRitual);
    EXPECT_FALSE(registry->availableSkulls[0].inRitual);
    // A placed skull is taken off its parent, moved to the altar, and loses both its enabled
    // component and its "Skull" tag.
    EXPECT_EQ(skulls[2]->transform().parent(), nullptr);
    EXPECT_EQ(skulls[2]->transform().position(), altars[0]->position());
    EXPECT_FALSE(registry->availableSkulls[2].skull->enabled());
    EXPECT_EQ(skulls[2]->tag(), "Default");

    registry->SetSkullInRitual(*skulls[0]);
    EXPECT_FALSE(registry->ritualPositions[1].free);
    EXPECT_EQ(skulls[0]->transform().position(), altars[1]->position());

    // Every position is filled: the last skull stays where it is.
    registry->SetSkullInRitual(*skulls[1]);
    // With no free position the call changes nothing: the skull keeps its flag, parent and tag.
    EXPECT_FALSE(registry->availableSkulls[1].inRitual);
    EXPECT_EQ(skulls[1]->transform().parent(), &shelf.transform());
    EXPECT_EQ(skulls[1]->tag(), "Skull");
}

TEST(PlacesInAScene, NavTestLoadsItsPlacesAndTheReportCountsThem) {
    ComponentRegistry components;
    RegisterNavComponents(components);
    RegisterNunComponents(components);
    RegisterFlowComponents(components);
    World world;
    ContentLoader& loader = world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, components);
    RegisterNavSettings(loader);
    world.SetSceneLoader(loader.AsSceneLoader());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(SceneEntry{-1, "nav_test", "scenes/nav_test.json"}, error)) << error;
    // The scene's markers also need a frame to register before the places can be counted.
    world.Step(1.0 / 60.0);
    // The registry comes from the scene file here, so it is reached through the static instance
    // instead of a pointer kept by the test.
    const PositionsController* registry = PositionsController::instance;
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->positions().size(), 6u);
    EXPECT_EQ(registry->positions()[0].place, PositionPlace::START_ROOM);
    EXPECT_EQ(registry->positions()[0].points.size(), 3u);
    ASSERT_EQ(registry->ritualPositions.size(), 2u);
    EXPECT_TRUE(registry->ritualPositions[1].free);
    EXPECT_EQ(registry->ritualPositions[1].position->position(), Vector3(25, 0, 6));
    // What the Nun needs of every school: a common zone and a room to go to.
    EXPECT_NE(registry->GetComunZoneTo(Vectors::zero), nullptr);
    EXPECT_NE(registry->GetNearRoomTo(Vectors::zero), nullptr);

    nlohmann::json report = nlohmann::json::object();
    world.WriteReport(report);
    // The report counts places, not points: START_ROOM alone has three points but adds one.
    EXPECT_EQ(report["places"], 6);
}

}  // namespace
}  // namespace compline
