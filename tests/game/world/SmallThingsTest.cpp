/*
 * Drives puzzle props through touches, switching on and simulated time, and checks the messages,
 * noises, parents and positions that result. Each test builds its objects with Make and wires the
 * public fields of the behaviour by hand. The touchable props get one world step before the first
 * touch, while the chain and the blood stains are checked without any step, right after the
 * component is added or the group is switched on.
 */
#include <set>
#include <string>
#include <vector>

#include "game/world/BloodDecalsBehaviour.h"
#include "game/world/ChainBehaviour.h"
#include "game/world/ManequinActionBehaviour.h"
#include "game/world/ManequinBehaviour.h"
#include "game/world/NunKeyBehaviour.h"
#include "game/world/RadioBehaviour.h"
#include "platform/physics/HingeJoint.h"
#include "tests/game/world/PuzzleWorld.h"

namespace compline {
namespace {

using SmallThings = PuzzleWorld;

// The same touch is made twice with only KeyReleased between them, so the different outcome can
// come from that call alone.
TEST_F(SmallThings, TheNunsKeyRefusesToBeTakenUntilSheDropsIt) {
    GameObject& object = Make("NunKey");
    object.AddComponent<BoxCollider>();
    // A kinematic body ignores gravity, so the key stays where it is while the world steps.
    object.AddComponent<Rigidbody>().SetKinematic(true);
    NunKeyBehaviour& key = object.AddComponent<NunKeyBehaviour>();
    key.id = 60;
    Step(1);
    key.Touched(true, false);
    EXPECT_EQ(Messages(), std::vector<std::string>{"cant_take_nun_key"});
    EXPECT_FALSE(hand->hasObjectOnHand);
    key.KeyReleased();
    key.Touched(true, false);
    EXPECT_EQ(hand->objectOnHand.get(), &key);
    EXPECT_TRUE(key.taken);
}

// Touches come in pairs, the first starting the radio and the second stopping it. The fourth start
// is refused with a message instead of a noise.
TEST_F(SmallThings, TheRadioLuresTheNunThreeTimesAndATouchWhilePlayingOnlyStopsIt) {
    GameObject& object = Make("Radio");
    RadioBehaviour& radio = object.AddComponent<RadioBehaviour>();
    radio.source = &object.AddComponent<AudioSource>();
    // 30 seconds of mono silence: 240000 zero samples at 8000 per second. The clip cannot run out
    // here, so isPlaying turns false only because of a touch.
    radio.source->clip = AudioClip::FromSamples("radio", std::vector<std::int16_t>(8000 * 30), 1, 8000);
    radio.noisePosition = &Make("radio noise").transform();
    // Three different coordinates, so that swapped axes or the radio's own position would show up
    // in the noise.
    radio.noisePosition->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    Step(1);
    // tries is read after the stopping touch: it is 1 after the first pair and 3 after the third,
    // so stopping does not use up a try.
    for (int play = 1; play <= 3; ++play) {
        radio.Touched(true, false);
        EXPECT_TRUE(radio.source->isPlaying());
        radio.Touched(true, false);
        EXPECT_FALSE(radio.source->isPlaying());
        EXPECT_EQ(radio.tries, play);
    }
    // The lambda is called on the spot so that the filtered list can be const.
    const std::vector<nlohmann::json> noises = [this] {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& e : events)
            if (e["ev"] == "noise") found.push_back(e);
        return found;
    }();
    // ASSERT ends the test here if the count is wrong, since noises[0] must exist for the checks
    // below.
    ASSERT_EQ(noises.size(), 3u);
    EXPECT_EQ(noises[0]["loudness"], 20.0);
    EXPECT_EQ(noises[0]["pos"], (nlohmann::json{1.0, 2.0, 3.0}));
    EXPECT_TRUE(Messages().empty());
    // No message came during the three plays, so the one expected now belongs to this fourth
    // start.
    radio.Touched(true, false);
    EXPECT_FALSE(radio.source->isPlaying());
    EXPECT_EQ(Messages(), std::vector<std::string>{"radio_dont_work"});
}

// The mannequin hanging from its hook over a floor, a key hidden in it and the rope it hangs by;
// the cutter is id 20.
class Mannequin : public PuzzleWorld {
protected:
    // The body's centre hangs at 2.8 - 1.7 = 1.1 and its box is 1.7 tall, so its underside is at
    // 0.25. The floor's top is at 0.1, which leaves a short fall of 0.15.
    void SetUp() override {
        PuzzleWorld::SetUp();
        GameObject& floor = Make("Floor");
        floor.SetTag("Floor");
        floor.AddComponent<BoxCollider>().SetSize(Vector3(20.0f, 0.2f, 20.0f));
        GameObject& hook = Make("MannequinHook");
        hook.transform().SetPosition(Vector3(0.0f, 2.8f, 0.0f));
        GameObject& body = Make("Mannequin", &hook.transform());
        body.transform().SetLocalPosition(Vector3(0.0f, -1.7f, 0.0f));
        body.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 1.7f, 0.35f));
        Rigidbody& rb = body.AddComponent<Rigidbody>();
        rb.SetMass(25.0f);
        // This alone holds the mannequin up: no joint ties it to the hook.
        rb.SetKinematic(true);
        mannequin = &body.AddComponent<ManequinBehaviour>();
        mannequin->manequin = &rb;
        GameObject& ropeObject = Make("ManequinRope", &body.transform());
        ropeObject.transform().SetLocalPosition(Vector3(0.0f, 1.2f, 0.0f));
        rope = &ropeObject.AddComponent<ManequinActionBehaviour>();
        rope->manequin = mannequin;
        rope->rope = &ropeObject;
        GameObject& keyObject = Make("MasterKey", &body.transform());
        BoxCollider& keyCollider = keyObject.AddComponent<BoxCollider>();
        keyCollider.SetSize(Vector3(0.12f, 0.03f, 0.05f));
        // With its collider off and its body kinematic, the key rides along as a child without
        // pushing against the box around it. Both settings have to be reversed when it is let go.
        keyCollider.SetEnabled(false);
        Rigidbody& keyBody = keyObject.AddComponent<Rigidbody>();
        keyBody.SetMass(0.2f);
        keyBody.SetKinematic(true);
        key = &keyObject;
        mannequin->items.emplace_back(&keyObject);
        Step(1);
    }

    // Plain pointers to objects that belong to the test's world; SetUp sets them anew for each
    // test.
    ManequinBehaviour* mannequin = nullptr;
    ManequinActionBehaviour* rope = nullptr;
    GameObject* key = nullptr;
};

// Item 30 stands for anything that is not the cutter, and the wait of a second would reveal a
// release that comes late.
TEST_F(Mannequin, WithoutTheCutterTheRopeHolds) {
    Hold(30);
    rope->Touched(true, false);
    Seconds(1.0f);
    EXPECT_EQ(Messages(), std::vector<std::string>{"mannequin"});
    EXPECT_TRUE(mannequin->manequin->isKinematic());
    EXPECT_TRUE(rope->interactuable);
}

TEST_F(Mannequin, CutDownItFallsAndOnTheFloorItsHiddenThingsScatter) {
    // SetUp never assigns this static pointer, so the component must have set it itself.
    EXPECT_EQ(ManequinActionBehaviour::instance, rope);
    Hold(20);
    rope->Touched(true, false);
    EXPECT_FALSE(rope->gameObject().activeSelf());
    EXPECT_FALSE(rope->interactuable);
    EXPECT_EQ(mannequin->transform().parent(), nullptr);
    EXPECT_FALSE(mannequin->manequin->isKinematic());
    EXPECT_EQ(key->transform().parent(), &mannequin->transform());  // inside it while it falls
    // Brackets a delay of about a second: still silent at 0.9 s after the cut, one message by 1.1
    // s.
    Seconds(0.9f);
    EXPECT_TRUE(Messages().empty());
    Seconds(0.2f);
    EXPECT_EQ(Messages(), std::vector<std::string>{"mannequin_drop"});
    Seconds(1.0f);
    // By now 2.1 s have passed since the cut, and the hidden things must have been let go.
    ASSERT_TRUE(mannequin->used);
    EXPECT_EQ(key->transform().parent(), nullptr);
    EXPECT_TRUE(key->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(key->GetComponent<Rigidbody>()->isKinematic());
    Seconds(2.0f);
    // The floor's top is at 0.1 and the key began at 1.1, so this range means it has fallen and
    // come to rest.
    EXPECT_GT(key->transform().position().y, 0.05f);  // it lies on the floor, not under it
    EXPECT_LT(key->transform().position().y, 0.6f);
}

TEST_F(SmallThings, EachChainLinkHangsJustBelowTheOneBeforeHingedToIt) {
    GameObject& anchor = Make("Chain");
    anchor.transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    anchor.AddComponent<Rigidbody>().SetKinematic(true);
    std::vector<GameObject*> links;
    for (int i = 0; i < 4; ++i) {
        GameObject& link = Make("Link", &anchor.transform());
        // The links start 0.3 apart sideways, so a column can only come from the chain rearranging
        // them.
        link.transform().SetLocalPosition(Vector3(0.3f * static_cast<float>(i), 0.0f, 0.0f));
        link.AddComponent<Rigidbody>();
        link.AddComponent<HingeJoint>();
        Make("shape", &link.transform()).transform().SetLocalScale(Vector3(0.05f, 0.12f, 0.05f));
        links.push_back(&link);
    }
    // Added after the links exist, and no step follows: the checks see what adding the component
    // does by itself.
    ChainBehaviour& chain = anchor.AddComponent<ChainBehaviour>();
    EXPECT_EQ(chain.mRb.get(), anchor.GetComponent<Rigidbody>());
    for (std::size_t i = 1; i < links.size(); ++i) {
        // Previous minus current, so a y of +0.13 means the later link hangs lower. That is just
        // over the shape's 0.12, and an x of 0 shows the sideways offset is gone.
        const Vector3 step = links[i - 1]->transform().position() - links[i]->transform().position();
        EXPECT_LT(Math::Distance(step, Vector3(0.0f, 0.13f, 0.0f)), 1e-5f) << i;
        EXPECT_EQ(links[i]->GetComponent<HingeJoint>()->connectedBody(),
                  links[i - 1]->GetComponent<Rigidbody>());
    }
    // The first link has no link before it, so it is hinged to the anchor, whose kinematic body
    // carries the chain.
    EXPECT_EQ(links[0]->GetComponent<HingeJoint>()->connectedBody(), anchor.GetComponent<Rigidbody>());
    EXPECT_EQ(links[2]->GetComponent<HingeJoint>()->axis(), Vector3(0.0f, 0.0f, 1.0f));
}

TEST_F(SmallThings, BloodStainsAreTurnedAtRandomAboutTheirOwnZEachTimeTheyAreSwitchedOn) {
    GameObject& group = Make("BloodStains");
    // Inactive while it is filled, so the stains and the behaviour are all in place at the first
    // switching on.
    group.SetActive(false);
    for (int i = 0; i < 6; ++i)
        Make("stain", &group.transform());
    group.AddComponent<BloodDecalsBehaviour>();
    auto turns = [&group] {
        std::vector<float> z;
        for (std::size_t i = 0; i < group.transform().childCount(); ++i) {
            const Vector3 e = group.transform().GetChild(i).localEulerAngles();
            EXPECT_NEAR(e.x, 0.0f, 1e-3f);
            EXPECT_NEAR(e.y, 0.0f, 1e-3f);
            EXPECT_NEAR(e.z, std::round(e.z), 1e-2f);  // whole degrees
            z.push_back(e.z);
        }
        return z;
    };
    group.SetActive(true);
    const std::vector<float> first = turns();
    // Random whole degrees may repeat by chance, so more than three different values among six
    // stains is enough.
    EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), 3u);
    group.SetActive(false);
    group.SetActive(true);
    // Whole lists are compared: one stain may draw its old angle again and the lists still differ.
    EXPECT_NE(turns(), first);
}

}  // namespace
}  // namespace compline
