/*
 * Checks when a world calls the hooks of its behaviours and when destroyed or unloaded objects go
 * away. Behaviours made by the tests append hook names to a journal in the fixture, the test steps
 * the world by a chosen time, and the journal is compared with the expected sequence. A step of
 * zero seconds runs a frame without a fixed step, which keeps the expected lists short. Tests that
 * look at only part of a sequence clear the journal first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes every hook it receives into a shared journal, prefixed with its name.
class Recorder : public Behaviour {
public:
    // While this is null, hooks go unrecorded. That is the state during AddComponent, as the
    // pointer can only be set on the finished component.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal != nullptr) journal->push_back(label + hook);
    }
};

// Add is public because a behaviour declared inside a test calls it through a LifecycleTest
// pointer, which protected access would not allow.
class LifecycleTest : public testing::Test {
public:
    // On an active object Awake and OnEnable run inside AddComponent, before the journal is set,
    // so they are missing from it. On an inactive object they wait for activation and are
    // recorded.
    Recorder& Add(GameObject& object, const std::string& label) {
        Recorder& recorder = object.AddComponent<Recorder>();
        recorder.journal = &journal;
        recorder.label = label;
        return recorder;
    }

protected:
    std::vector<std::string> journal;  // outlives the world, which journals its teardown
    World world;
};

TEST_F(LifecycleTest, HooksRunInTheOrderOfTheFrame) {
    GameObject& object = world.activeScene().CreateGameObject("thing");
    object.AddComponent<Recorder>();  // no journal yet: Awake runs at creation
    Recorder& recorder = *object.GetComponent<Recorder>();
    recorder.journal = &journal;

    world.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));

    journal.clear();
    world.Step(0.0);  // no fixed step is due
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeAndEnableComeAtCreationAndStartBeforeTheFirstUpdate) {
    GameObject& object = world.activeScene().CreateGameObject("thing");
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.journal = &journal;
    EXPECT_TRUE(journal.empty()) << "Awake and OnEnable ran inside AddComponent, before the journal was set";
    world.Step(kFrame);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Start");
}

TEST_F(LifecycleTest, InactiveObjectsReceiveNothingAndWakeWhenActivated) {
    GameObject& parent = world.activeScene().CreateGameObject("parent");
    // The parent is switched off before the child exists, so the child's recorder is added without
    // waking and its Awake can be seen later.
    parent.SetActive(false);
    GameObject& child = world.activeScene().CreateGameObject("child", &parent.transform());
    Add(child, "");
    world.Step(kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // Both hooks run inside SetActive, before any step. Start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));
    world.Step(0.0);
    EXPECT_EQ(journal.back(), "LateUpdate");

    journal.clear();
    parent.SetActive(false);
    world.Step(kFrame);
    // OnDisable comes from SetActive itself; the step that follows adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdatesButKeepsItsObject) {
    GameObject& object = world.activeScene().CreateGameObject("thing");
    Recorder& recorder = Add(object, "");
    world.Step(0.0);
    journal.clear();
    recorder.SetEnabled(false);
    world.Step(0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable"}));
    recorder.SetEnabled(true);
    world.Step(0.0);
    // Enabling again repeats OnEnable but not Awake or Start, since Start already ran in the first
    // step.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable", "OnEnable", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsGoFalse) {
    class Destroyer : public Behaviour {
    public:
        Ref<GameObject> victim;
        bool victimAliveAfterDestroy = false;
        void Update() override {
            // After the victim is gone the Ref tests false, so a later Update does not dereference
            // it.
            if (!victim) return;
            Destroy(*victim);
            victimAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    GameObject& doomed = world.activeScene().CreateGameObject("doomed");
    GameObject& child = world.activeScene().CreateGameObject("doomedChild", &doomed.transform());
    Add(doomed, "parent.");
    Add(child, "child.");
    const Ref<GameObject> doomedRef(doomed);
    const Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    const Ref<Transform> childTransform(child.transform());
    Destroyer& destroyer = world.activeScene().CreateGameObject("destroyer").AddComponent<Destroyer>();
    world.Step(0.0);  // everyone starts
    // The victim is set only after a first step, so that the Start calls are over and the journal
    // holds nothing but the frame of the destroy.
    destroyer.victim = doomedRef;
    journal.clear();

    world.Step(0.0);
    EXPECT_TRUE(destroyer.victimAliveAfterDestroy) << "still there for the rest of the frame";
    EXPECT_FALSE(doomedRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(world.Find("doomedChild"), nullptr);
    // Destroyed objects still get the Update and LateUpdate of that frame. Teardown then goes
    // child before parent, and both OnDisable calls come before the first OnDestroy.
    const std::vector<std::string> expected = {"parent.Update",    "child.Update",    "parent.LateUpdate",
                                               "child.LateUpdate", "child.OnDisable", "parent.OnDisable",
                                               "child.OnDestroy",  "parent.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DestroyWithADelayWaitsForGameTime) {
    GameObject& object = world.activeScene().CreateGameObject("later");
    const Ref<GameObject> ref(object);
    Destroy(object, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; the 30th frame reaches it.
    for (int frame = 0; frame < 29; ++frame)
        world.Step(kFrame);
    EXPECT_TRUE(ref);
    world.Step(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = world.activeScene().CreateGameObject("thing");
    Recorder& recorder = Add(object, "");
    const Ref<Recorder> ref(recorder);
    Destroy(recorder);
    // Destroying a component is deferred like destroying an object, so a step is needed before the
    // Ref goes false.
    world.Step(0.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(world.Find("thing"), nullptr);
    EXPECT_EQ(journal.back(), "OnDestroy");
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsOnTheNextFrame) {
    class Spawner : public Behaviour {
    public:
        LifecycleTest* test = nullptr;
        void Update() override {
            // Spawns once only; otherwise the second step would add another object.
            if (spawned_) return;
            spawned_ = true;
            test->Add(world().activeScene().CreateGameObject("spawned"), "new.");
        }

    private:
        bool spawned_ = false;
    };
    world.activeScene().CreateGameObject("spawner").AddComponent<Spawner>().test = this;
    world.Step(0.0);
    EXPECT_TRUE(journal.empty()) << "made during Update: no Start, Update or LateUpdate in that frame";
    // The spawned recorder gets its Start here, ahead of its first Update. Its Awake and OnEnable
    // ran inside Add, before the journal was set.
    world.Step(0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, FindsObjectsAndComponentsByNameTagTypeAndHierarchy) {
    GameObject& room = world.activeScene().CreateGameObject("room");
    GameObject& lamp = world.activeScene().CreateGameObject("lamp", &room.transform());
    lamp.SetTag("Light");
    Recorder& recorder = Add(lamp, "");
    GameObject& hidden = world.activeScene().CreateGameObject("hidden", &room.transform());
    Add(hidden, "");
    // The recorder on this object stays in place but is inactive, so the searches below count 1 by
    // default and 2 when passed true. Find by name skips the object as well.
    hidden.SetActive(false);

    EXPECT_EQ(world.Find("lamp"), &lamp);
    EXPECT_EQ(world.Find("hidden"), nullptr);
    EXPECT_EQ(world.FindWithTag("Light"), &lamp);
    EXPECT_EQ(room.GetComponentInChildren<Recorder>(), &recorder);
    EXPECT_EQ(room.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(room.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search starts at the object itself: the recorder is on the lamp, and the room above it
    // has none.
    EXPECT_EQ(lamp.GetComponentInParent<Recorder>(), &recorder);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoad) {
    world.SetBuildList({{0, "first", ""}, {1, "second", ""}});
    std::string error;
    // The first scene is loaded before any objects are made, so that they belong to a scene which
    // the second load replaces.
    ASSERT_TRUE(world.LoadSceneNow(*world.FindScene(0), error));
    GameObject& manager = world.activeScene().CreateGameObject("manager");
    GameObject& part = world.activeScene().CreateGameObject("part", &manager.transform());
    world.DontDestroyOnLoad(manager);
    const Ref<GameObject> local(world.activeScene().CreateGameObject("local"));
    std::vector<std::string> loaded;
    // Added after the first load, so the list holds only the second scene.
    world.AddSceneLoadedListener([&](Scene& scene) { loaded.push_back(scene.name()); });

    world.LoadScene("second");
    world.Step(kFrame);
    EXPECT_EQ(loaded, (std::vector<std::string>{"second"}));
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
    EXPECT_FALSE(local);
    EXPECT_EQ(world.Find("manager"), &manager);
    // Only the manager was named in DontDestroyOnLoad, yet its child moved to the persistent scene
    // with it.
    EXPECT_EQ(&part.scene(), &world.persistentScene());
}

}  // namespace
}  // namespace compline
