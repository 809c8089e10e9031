/*
 * Measures ray queries against a large static set of box colliders. School fills a world with
 * boxes once, MakeRays draws a fixed batch of rays inside the same bounds, and SchoolRaycasts
 * fires the whole batch in each timed iteration. The room constants feed both the geometry and the
 * ray ranges, so a change to one moves both together. Building, drawing and syncing are done
 * before the timed loop starts.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace compline {
namespace {

constexpr int kFloors = 3;
constexpr int kRoomsPerSide = 12;
constexpr float kRoom = 8.0f;  // rooms are 8 m square
constexpr float kStorey = 3.0f;
constexpr float kCorridor = 4.0f;
constexpr int kRays = 10000;

// A static school: three storeys of a corridor between two rows of twelve classrooms, each room
// with walls, a door gap, floor, ceiling, a zone trigger, twelve desks and two cupboards.
class School {
public:
    // The initialiser passes world to InstallPhysics, so world has to stay declared before
    // physics. The loops make 72 rooms of 21 boxes and 3 corridor floors, 1515 colliders in all.
    School() : physics(InstallPhysics(world)) {
        for (int storey = 0; storey < kFloors; ++storey) {
            const float y = kStorey * static_cast<float>(storey);
            const float length = kRoom * kRoomsPerSide;
            Box({length / 2.0f, y - 0.1f, 0.0f}, {length, 0.2f, kCorridor});  // corridor floor
            for (int side = -1; side <= 1; side += 2) {
                for (int room = 0; room < kRoomsPerSide; ++room)
                    AddRoom(room, side, y);
            }
        }
    }

    World world{7};
    PhysicsWorld& physics;
    int colliders = 0;

private:
    // The running count both names the part and ends up in the benchmark's colliders counter, so
    // every box has to be made here.
    void Box(const Vector3& centre, const Vector3& size, const bool trigger = false) {
        GameObject& object = world.activeScene().CreateGameObject("Part " + std::to_string(colliders++));
        object.transform().SetPosition(centre);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
    }
    void AddRoom(const int room, const int side, const float y) {
        const float x0 = kRoom * static_cast<float>(room);
        // With side 1 a room spans z from 2 to 10, with side -1 from -10 to -2, which leaves -2 to
        // 2 for the corridor.
        const float z0 = side > 0 ? kCorridor / 2.0f : -kCorridor / 2.0f - kRoom;
        const Vector3 middle(x0 + kRoom / 2.0f, y, z0 + kRoom / 2.0f);
        Box(middle + Vector3(0.0f, -0.1f, 0.0f), {kRoom, 0.2f, kRoom});
        // Fills y + 2.8 to y + 3, the same space as the room floor of the storey above.
        Box(middle + Vector3(0.0f, kStorey - 0.1f, 0.0f), {kRoom, 0.2f, kRoom});
        Box(middle + Vector3(-kRoom / 2.0f, kStorey / 2.0f, 0.0f), {0.2f, kStorey, kRoom});
        Box(middle + Vector3(0.0f, kStorey / 2.0f, side * kRoom / 2.0f), {kRoom, kStorey, 0.2f});
        // The corridor wall, with a door of 1.2 m.
        const float wallZ = middle.z - side * kRoom / 2.0f;
        // The two pieces cover x0 to x0 + 3 and x0 + 4.2 to x0 + 8; the door is the gap between
        // them, open to full height.
        Box({x0 + 1.5f, y + kStorey / 2.0f, wallZ}, {3.0f, kStorey, 0.2f});
        Box({x0 + 4.2f + 1.9f, y + kStorey / 2.0f, wallZ}, {3.8f, kStorey, 0.2f});
        Box(middle + Vector3(0.0f, kStorey / 2.0f, 0.0f), {kRoom - 0.4f, kStorey - 0.4f, kRoom - 0.4f}, true);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                const Vector3 desk = middle + Vector3(-2.7f + 1.8f * column, 0.375f, -1.5f + 1.6f * row);
                Box(desk, {1.2f, 0.75f, 0.6f});
            }
        }
        Box(middle + Vector3(kRoom / 2.0f - 0.5f, 1.0f, 2.5f), {0.6f, 2.0f, 1.2f});
        Box(middle + Vector3(kRoom / 2.0f - 0.5f, 1.0f, -2.5f), {0.6f, 2.0f, 1.2f});
    }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// Eye-height rays from anywhere in the school, mostly level, as sight and use checks cast them.
std::vector<Ray> MakeRays() {
    // The fixed seed gives each reach the same rays, so their times can be compared.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> along(0.5f, kRoom * kRoomsPerSide - 0.5f);
    std::uniform_real_distribution<float> across(-kCorridor / 2.0f - kRoom + 0.5f,
                                                 kCorridor / 2.0f + kRoom - 0.5f);
    std::uniform_int_distribution<int> storey(0, kFloors - 1);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        const Vector3 origin(along(random), kStorey * static_cast<float>(storey(random)) + 1.6f,
                             across(random));
        // Scaling the vertical part by 0.2 keeps most rays near level; unit length lets the reach
        // be read as metres.
        rays.push_back(
            Ray{origin, Math::Normalized(Vector3(turn(random), 0.2f * turn(random), turn(random)))});
    }
    return rays;
}

// 10,000 rays against the school, triggers ignored, as long as the argument in metres: use
// checks reach 3 m, sight lines 10 to 20; items are rays.
void SchoolRaycasts(benchmark::State& state) {
    const auto reach = static_cast<float>(state.range(0));
    School school;
    const std::vector<Ray> rays = MakeRays();
    // No physics step runs in this benchmark, so the transforms set while building are synced by
    // hand before the first ray.
    school.physics.SyncTransforms();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            hits +=
                school.physics.Raycast(ray.origin, ray.direction, hit, reach,
                                       PhysicsWorld::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["colliders"] = school.colliders;
    // The hits add up over all iterations, so the share is taken of all rays cast, not of one
    // batch.
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * kRays);
}
BENCHMARK(SchoolRaycasts)->Arg(3)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
