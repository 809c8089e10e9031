// The elevator's and the explosive doll's links in the real program: each from a day the program
// saved itself, edited only where the link needs it (the elevator repaired and its upper stop open,
// a part in the child's hand, the bomb built in the cage), continued from the main menu and played
// from the timeline a walking player made.
#include <string>
#include <vector>

#include "game/player/PlayersManager.h"
#include "game/world/NunKeyBehaviour.h"
#include "tests/app/ContinuedLink.h"
#include "tests/scenarios/DollWalk.h"

namespace compline {
namespace {

using Terms = std::vector<std::string>;
using Trace = std::vector<nlohmann::json>;

// The elevator as its repair leaves it, and its upper stop as the hammer and the shutter leave it:
// the board's nails pulled, the board on the floor, the shutter up.
void TheElevatorReady(SaveEdit& save) {
    save.Part("elevator", "Elevator")["works"] = true;
    nlohmann::json& board = save.Part("board", "ElevatorBlocker");
    board["nails"] = nlohmann::json::array();
    board["interactuable"] = false;
    board["position"] = {11.4, 3.25, 23.7};
    nlohmann::json& shutter = save.Part("openable", "ElevatorShutter#2");
    shutter["interactuable"] = true;
    shutter["state"] = "OPENED";
}

// The explosive doll as the elevator built it: up in the cage, the shutter open before it, its
// parts used up.
void TheBombInTheCage(SaveEdit& save) {
    TheElevatorReady(save);
    for (const char* part : {"WindUpDoll", "Dynamite (id 501)", "Rope (id 502)"})
        save.Part("item", part)["active"] = false;
    save.Part("doll", "Doll") = {
        {"doll", "WindUpDoll"}, {"dynamite", "Dynamite (id 501)"}, {"rope", "Rope (id 502)"}};
    nlohmann::json& bomb = save.Part("item", "ExplosiveDoll (id 1000)");
    bomb["active"] = true;
    bomb["interactuable"] = true;
}

// The elevator's steps, the weighing left out.
Terms ElevatorSteps(const Trace& trace) {
    Terms steps;
    for (const nlohmann::json& line : trace)
        if (line["ev"] == "elevator" && line["step"] != "load") steps.push_back(line["step"]);
    return steps;
}

const nlohmann::json* First(const Trace& trace, const std::string& event, const std::string& field,
                            const nlohmann::json& value, const double from = 0.0) {
    for (const nlohmann::json& line : trace)
        if (line["ev"] == event && line["t"].get<double>() >= from &&
            line.value(field, nlohmann::json()) == value)
            return &line;
    return nullptr;
}
double At(const nlohmann::json* line) {
    return line != nullptr ? line->at("t").get<double>() : -1.0;
}

// The bomb taken out of the cage, the child hidden with it in an empty locker of the upper hall, and
// the bomb sent out and steered by the look towards
// where `target` says until it blows up; then the child is back in the locker.
template <typename Target>
bool SendTheBombTo(ChainWalker& w, Target target) {
    DollWalk walk(w);
    if (!w.Take(walk.Named("ExplosiveDoll (id 1000)"))) return false;
    if (!walk.HideIn(walk.EmptyLocker())) return false;
    w.Tap("doll");
    if (!PlayersManager::instance->isBaby) return false;
    walk.SteerTheDoll(target);
    w.Run(2.0);
    return w.child()->isHidden;
}

// The blast, the child in control again 1.5 s later and still in the locker.
const nlohmann::json* TheBlastAndTheChildBack(const Trace& trace) {
    const nlohmann::json* sent = First(trace, "control", "to", "doll");
    const nlohmann::json* blast = First(trace, "explosion", "ev", "explosion");
    EXPECT_NE(sent, nullptr);
    EXPECT_NE(blast, nullptr);
    if (sent == nullptr || blast == nullptr) return nullptr;
    EXPECT_NEAR(At(blast) - At(sent), 60.0, 0.05);
    EXPECT_NEAR(At(First(trace, "control", "to", "child", At(blast))) - At(blast), 1.5, 0.05);
    const nlohmann::json* back = First(trace, "control", "to", "child", At(blast));
    const nlohmann::json* out = First(trace, "unhide", "ev", "unhide", At(sent));
    EXPECT_TRUE(back != nullptr && (out == nullptr || At(out) > At(back)))
        << "the child stayed in the locker";
    return blast;
}

const std::vector<Link>& DollLinks() {
    static const std::vector<Link> links = {
        {"a wrong load, the hammer alone, lost at the bottom",
         4,
         [](SaveEdit& save) {
             TheElevatorReady(save);
             save.Hold("Hammer");
         },
         [](ChainWalker& w) {
             DollWalk walk(w);
             if (!walk.IntoTheCage() || !walk.PressTheButton()) return false;
             walk.WaitForTheTrip();
             return true;
         },
         {},
         [](const Trace& trace, const nlohmann::json& /*report*/) {
             EXPECT_EQ(ElevatorSteps(trace), (Terms{"down", "bottom", "up", "arrived"}));
             const nlohmann::json* down = First(trace, "elevator", "step", "down");
             const nlohmann::json* arrived = First(trace, "elevator", "step", "arrived");
             ASSERT_NE(down, nullptr);
             ASSERT_NE(arrived, nullptr);
             EXPECT_EQ((*down)["items"], 1);
             EXPECT_EQ((*down)["load"], 1.0);
             EXPECT_EQ((*arrived)["items"], 0) << "the hammer stays at the bottom";
         },
         "AWrongLoadIsLostAtTheBottom"},
        {"two parts back as they went, three as the bomb",
         24,  // she keeps away from the start room, the classroom and the loft while the walk goes on
         [](SaveEdit& save) {
             TheElevatorReady(save);
             save.Hold("Dynamite (id 501)");
         },
         [](ChainWalker& w) {
             DollWalk walk(w);
             if (!walk.IntoTheCage() || !w.Take(walk.Named("WindUpDoll")) || !walk.IntoTheCage() ||
                 !walk.PressTheButton())
                 return false;
             walk.WaitForTheTrip();
             if (!walk.FetchTheRope() || !walk.IntoTheCage() || !walk.PressTheButton()) return false;
             walk.WaitForTheTrip();
             return w.Take(walk.Named("ExplosiveDoll (id 1000)"));
         },
         {},
         [](const Trace& trace, const nlohmann::json& /*report*/) {
             EXPECT_EQ(ElevatorSteps(trace), (Terms{"down", "bottom", "up", "arrived", "down", "bottom",
                                                    "bomb_built", "up", "arrived"}));
             const nlohmann::json* back = First(trace, "elevator", "step", "arrived");
             ASSERT_NE(back, nullptr);
             EXPECT_EQ((*back)["items"], 2) << "the doll and the dynamite came back as they went";
             const nlohmann::json* built = First(trace, "elevator", "step", "bomb_built");
             ASSERT_NE(built, nullptr);
             EXPECT_NE(First(trace, "take", "object", "ExplosiveDoll (id 1000)", At(built)), nullptr);
         },
         "TwoPartsComeBackAndThreeMakeTheBomb"},
        {"the bomb sent out of a locker, far from her",
         4,
         TheBombInTheCage,
         [](ChainWalker& w) { return SendTheBombTo(w, [] { return Vector3(7.5f, 3.2f, 13.3f); }); },
         {},
         [](const Trace& trace, const nlohmann::json& /*report*/) {
             const nlohmann::json* blast = TheBlastAndTheChildBack(trace);
             ASSERT_NE(blast, nullptr);
             EXPECT_EQ((*blast)["thrown"], false);
             EXPECT_GT((*blast)["nun_distance"].get<double>(), 2.5);
             EXPECT_EQ(First(trace, "ragdoll", "ev", "ragdoll"), nullptr) << "nothing happens to her";
         },
         "FarFromHerTheBombHurtsNoOne"},
        {"the bomb sent out of a locker to her, and the safe opened with the key her fall drops",
         4,  // the doll, steered to her from the upper hall, gets to her within its minute
         TheBombInTheCage,
         [](ChainWalker& w) {
             DollWalk walk(w);
             const std::string locker = walk.EmptyLocker();
             if (!SendTheBombTo(w, [&walk] { return walk.Nun().transform().position(); })) return false;
             // her key falls free 3 s after the blast: where it lands, the child takes it to the safe
             w.Run(3.0);
             auto* const key = dynamic_cast<NunKeyBehaviour*>(walk.Nun().strongboxKey.get());
             if (key == nullptr || key->hasNun || !walk.OutOf(locker) || !w.Take(key->gameObject()) ||
                 !walk.OpenTheSafe())
                 return false;
             // and stays there while she gets up and goes on her rounds again
             for (int i = 0; i < 70 * 60 && walk.Nun().state() == NunState::DEAD; ++i)
                 w.Run(ChainWalker::kFrame);
             w.Run(8.0);
             return walk.Nun().state() != NunState::DEAD;
         },
         {"NunKey (id 60) dropped", "StrongBoxDoor key_inserted", "StrongBoxDoor opened"},
         [](const Trace& trace, const nlohmann::json& /*report*/) {
             const nlohmann::json* blast = TheBlastAndTheChildBack(trace);
             ASSERT_NE(blast, nullptr);
             EXPECT_EQ((*blast)["thrown"], true) << (*blast)["nun_distance"];
             EXPECT_LT((*blast)["nun_distance"].get<double>(), 2.5);
             // she saw it coming and stared at it, and never went for it
             const nlohmann::json* stared = First(trace, "nun_state", "to", "LOOKING_DOLL");
             EXPECT_TRUE(stared != nullptr && At(stared) < At(blast));
             EXPECT_NEAR(At(First(trace, "ragdoll", "action", "start", At(blast))) - At(blast), 0.0, 0.05);
             EXPECT_NEAR(At(First(trace, "ragdoll", "action", "key_dropped", At(blast))) - At(blast), 3.0,
                         0.05);
             EXPECT_NE(First(trace, "message", "term", "nun_exploded", At(blast)), nullptr);
             // she gets up 62 s after the blast, and hunts again a second later
             EXPECT_NEAR(At(First(trace, "ragdoll", "action", "getting_up", At(blast))) - At(blast), 62.0,
                         0.05);
             EXPECT_NE(First(trace, "ragdoll", "action", "recovered", At(blast)), nullptr);
             const nlohmann::json* up = First(trace, "nun_state", "from", "DEAD", At(blast));
             ASSERT_NE(up, nullptr);
             EXPECT_NEAR(At(up) - At(blast), 63.0, 0.05);
             EXPECT_NE(First(trace, "nun_state", "to", "RANDOM_WAY", At(up)), nullptr);
         },
         "NextToHerTheBombThrowsHerDownAndHerKeyOpensTheSafe"},
    };
    return links;
}

class DollEndLinks : public ChainEndProgram, public testing::WithParamInterface<std::size_t> {};

TEST_P(DollEndLinks, TheLinkIsPlayedByTheProgramFromAContinuedSave) {
    const Link& link = DollLinks()[GetParam()];
    const Trace played = PlayTheLink(link, link.seed);
    if (link.after) link.after(played, report_);
}

INSTANTIATE_TEST_SUITE_P(Links, DollEndLinks, testing::Range<std::size_t>(0, DollLinks().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return LinkTestName(DollLinks(), info.param);
                         });

}  // namespace
}  // namespace compline
