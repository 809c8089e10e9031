// The end of the chain in the real program: a game the program saved itself, edited only where a
// link needs it (what the child holds, a door the code opened, a skeleton complete), continued from
// the main menu as a player continues it, and played from the timeline a walking player made.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/SaveSystem.h"
#include "game/flow/SavedGame.h"
#include "game/world/OpenCloseBehaviour.h"
#include "game/world/WorldLabelBehaviour.h"
#include "platform/ui/Text.h"
#include "tests/app/ContinuedLink.h"
#include "tests/scenarios/ChainWalker.h"
#include "tests/scenarios/DollWalk.h"

namespace compline {
namespace {

constexpr const char* kCode = "4071";
constexpr std::uint32_t kRopeSeed = 8;  // she keeps away from the head's room and the exit hall
// west of the pedestal, north of the fallen bookcase's foot, and in front of the hidden entrance
constexpr std::array<Vector3, 3> kRoundTheBookcase = {Vector3(15.6f, 3.2f, 8.7f), Vector3(16.65f, 3.2f, 8.6f),
                                                      Vector3(16.65f, 3.2f, 7.2f)};

void TheCodeDoorOpened(const std::vector<nlohmann::json>& trace, const nlohmann::json& /*report*/) {
    int opened = 0;
    for (const nlohmann::json& line : trace)
        opened += line["ev"] == "door" && line["object"] == "CodeDoor (id 100)" && line["to"] == "OPENED";
    EXPECT_EQ(opened, 1);
}

// Into the head's room by the code door: the hole room's stays locked to the child.
bool IntoTheHeadsRoom(ChainWalker& w) {
    for (const Vector3& through : {Vector3(15.1f, 3.2f, 12.7f), Vector3(15.1f, 3.2f, 11.2f)})
        if (!w.WalkTo(through, 0.3f)) return false;
    return true;
}

// Walks to the keypad and types `code`, then its accept key: true when the code door opened.
bool TypeTheCode(ChainWalker& w, const std::string& code) {
    const Vector3 keypad = Named(w, "Keypad").transform().position();
    if (!w.WalkTo(Vector3(keypad.x, 3.2f, keypad.z + 0.55f), 0.2f)) return false;
    for (const char digit : code + "A") {
        GameObject& key = Named(w, digit == 'A' ? "key -1" : std::string("key ") + digit);
        w.LookAt(key.transform().position());
        if (w.InFront() != key.GetComponent<TouchableElement>()) return false;
        w.Tap("action");
    }
    w.Run(1.0);
    return Named(w, "CodeDoor (id 100)").GetComponent<OpenCloseBehaviour>()->state ==
           OpenCloseBehaviour::openState::OPENED;
}

// The skeleton given one of its pieces, the first: it is set in its fit space.
Link SkeletonPiece(const char* item, const int id, const char* label) {
    return {item,
            4,
            [item](SaveEdit& save) { save.Hold(item); },
            [](ChainWalker& w) {
                GameObject& skeleton = Named(w, "Skeleton");
                return w.GoAndUse(skeleton.transform().position() + Vector3(0.0f, 0.3f, 0.0f), skeleton);
            },
            {"Skeleton piece_set"},
            [id](const std::vector<nlohmann::json>& trace, const nlohmann::json& /*report*/) {
                for (const nlohmann::json& line : trace)
                    if (line["ev"] == "puzzle" && line["step"] == "piece_set") {
                        EXPECT_EQ(line["id"], id);
                        EXPECT_EQ(line["count"], 1);
                    }
            },
            label};
}

const std::vector<Link>& Links() {
    static const std::vector<Link> links = {
        SkeletonPiece("SkeletonBone (id 70)", 70, "TheSkeletonTakesItsBone"),
        SkeletonPiece("GoatHead (id 71)", 71, "TheSkeletonTakesItsHead"),
        SkeletonPiece("Cloak (id 72)", 72, "TheSkeletonTakesItsCloak"),
        {"the written code typed on the keypad",
         4,
         [](SaveEdit& save) {
             nlohmann::json& nun = save.Part("nun", "Nun");
             nun["prayed"] = true;
             nun["note"] = true;
             nun["noteText"] = kCode;
             save.Part("keypad", "Keypad")["code"] = kCode;
         },
         [](ChainWalker& w) { return TypeTheCode(w, kCode); },
         {"Keypad correct_code"},
         TheCodeDoorOpened,
         "TheWrittenCodeOnTheKeypad"},
        {"her prayer writing the code on the note, read and typed",
         5,
         // on this seed she passes her pray zone at about 30 s, and does not find the child
         [](SaveEdit& save) {
             save.Part("skeleton", "Skeleton") = {
                 {"pieces", {true, true, true}}, {"items", 3}, {"interactuable", true}};
             for (const char* const piece : {"SkeletonBone (id 70)", "GoatHead (id 71)", "Cloak (id 72)"})
                 save.Part("item", piece) = nullptr;  // each went into the skeleton
         },
         [](ChainWalker& w) {
             // the child keeps still in the start room until she has been by and prayed
             GameObject& note = Named(w, "DevilNote");
             for (int i = 0; i < 120 * 60 && !note.activeSelf(); ++i)
                 w.Run(ChainWalker::kFrame);
             if (!note.activeSelf()) return false;
             w.Run(ChainWalker::kFrame * 60 * 21);  // her prayer's end
             if (!w.WalkTo(note.transform().position() + Vector3(-1.2f, 0.0f, 0.0f), 0.3f)) return false;
             w.LookAt(note.transform().position());
             GameObject& written = Named(w, "DevilNoteText");
             if (!written.GetComponent<WorldLabelBehaviour>()->shown()) return false;  // the child reads it
             return TypeTheCode(w, written.GetComponent<Text>()->text());
         },
         {"devilNote code", "Keypad correct_code"},
         [](const std::vector<nlohmann::json>& trace, const nlohmann::json& report) {
             std::vector<std::string> codes;  // written on the note, then typed
             for (const nlohmann::json& line : trace)
                 if (line["ev"] == "puzzle" && line.contains("code")) codes.push_back(line["code"]);
             ASSERT_EQ(codes.size(), 2u);
             EXPECT_EQ(codes[0], codes[1]);
             TheCodeDoorOpened(trace, report);
         },
         "HerPrayerWritesTheCodeThatOpensTheDoor"},
        {"the safe opened with its key",
         4,
         [](SaveEdit& save) {
             save.Hold("NunKey (id 60)");
             save.Part("item", "NunKey (id 60)")["hasNun"] = false;
             save.Part("item", "NunKey (id 60)")["taken"] = true;
         },
         [](ChainWalker& w) { return DollWalk(w).OpenTheSafe(); },
         {"StrongBoxDoor key_inserted", "StrongBoxDoor opened"},
         nullptr,
         "TheSafeWithItsKey"},
        {"the bible on the pedestal",
         4,
         [](SaveEdit& save) {
             save.Open("CodeDoor (id 100)");
             save.Hold("Bible (id 600)");
             // its blocking book off the pedestal, and out of the game: where the child put it
             // down is of no matter here
             save.Part("pedestal", "MagicLibrary")["interactuable"] = true;
             save.Part("item", "BlockingBook") = nullptr;
         },
         [](ChainWalker& w) {
             GameObject& pedestal = Named(w, "MagicLibrary");
             if (!IntoTheHeadsRoom(w) ||
                 !w.GoAndUse(pedestal.transform().position() + Vector3(0.0f, 0.4f, 0.0f), pedestal))
                 return false;
             w.Run(6.0);
             return true;
         },
         {"MagicLibrary book_placed", "MagicLibrary entrance_uncovered"},
         nullptr,
         "TheBibleOnThePedestal"},
        {"the master key at the exit",
         4,
         [](SaveEdit& save) { save.Hold("MasterKey (id 50)"); },
         [](ChainWalker& w) {
             GameObject& lock = Named(w, "ExitLock");
             if (!w.GoAndUse(lock.transform().position(), lock)) return false;
             w.Run(2.0);
             return true;
         },
         {},
         [](const std::vector<nlohmann::json>& trace, const nlohmann::json& report) {
             EXPECT_EQ(Count(trace, "escape"), 1);
             EXPECT_EQ(Count(trace, "save_deleted"), 1) << "the game is over: nothing to continue";
             EXPECT_EQ(report["save"]["saved"], false);
         },
         "TheMasterKeyAtTheExit"},
    };
    return links;
}

class ChainEndLinks : public ChainEndProgram, public testing::WithParamInterface<std::size_t> {};

// Each link played by the program from the timeline a player walked from the continued day's start
// room: the program plays the same day, line for line of the trace, and the link's steps among them.
TEST_P(ChainEndLinks, TheLinkIsPlayedByTheProgramFromAContinuedSave) {
    const Link& link = Links()[GetParam()];
    const std::vector<nlohmann::json> played = PlayTheLink(link, link.seed);
    if (link.after) link.after(played, report_);
}

INSTANTIATE_TEST_SUITE_P(Links, ChainEndLinks, testing::Range<std::size_t>(0, Links().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return LinkTestName(Links(), info.param);
                         });

// The school as the bible on the pedestal leaves it, its bookcase fallen where it fell, saved by the
// game itself; then the cutter in hand, from the start room round the fallen bookcase to the
// mannequin's rope: the mannequin falls, what it hid scatters, and the master key it frees is taken
// to the exit, in one walk.
TEST_F(ChainEndProgram, TheCutterOnTheRopeFreesTheMasterKeyThatOpensTheExit) {
    const Link& pedestal = *std::find_if(Links().begin(), Links().end(), [](const Link& link) {
        return std::string_view(link.label) == "TheBibleOnThePedestal";
    });
    std::optional<SavedGame> uncovered;
    {
        data_ = dataDir_ / "data-pedestal";
        SavedGame game = FirstDaySave(kRopeSeed);
        SaveEdit edit(game);
        edit.OpenTheSchool();
        pedestal.prepare(edit);
        ChainWalker walker(kRopeSeed, 0, dataDir_ / "walker");
        std::string error;
        ASSERT_TRUE(walker.Continue(game.Encode(), error)) << error;
        ASSERT_TRUE(pedestal.walk(walker));
        walker.Run(3.0);  // the bookcase at rest
        SaveSystem::Of(walker.world())->SaveTheDay();
        uncovered = SavedGame::ReadFrom(walker.world().store()).game;
        ASSERT_TRUE(uncovered.has_value());
    }
    const Link rope{"the cutter on the rope",
                    kRopeSeed,
                    [](SaveEdit& save) { save.Hold("Scissors (id 20)"); },
                    [](ChainWalker& w) {
                        if (!IntoTheHeadsRoom(w)) return false;
                        for (const Vector3& through : kRoundTheBookcase)
                            if (!w.WalkStraightTo(through)) return false;
                        GameObject& cord = Named(w, "ManequinRope");
                        if (!w.GoAndUse(cord.transform().position() + Vector3(0.0f, -0.3f, 0.0f), cord))
                            return false;
                        w.Run(3.0);
                        if (!w.Take(Named(w, "MasterKey (id 50)"))) return false;
                        // back the way it came: the Nun's paths keep wider of the head's desk than the
                        // child needs
                        for (auto through = kRoundTheBookcase.rbegin(); through != kRoundTheBookcase.rend();
                             ++through)
                            if (!w.WalkStraightTo(*through)) return false;
                        if (!w.WalkStraightTo(Vector3(15.1f, 3.2f, 11.2f)) ||
                            !w.WalkTo(Vector3(15.1f, 3.2f, 12.7f), 0.3f))
                            return false;
                        GameObject& lock = Named(w, "ExitLock");
                        if (!w.GoAndUse(lock.transform().position(), lock)) return false;
                        w.Run(2.0);
                        return true;
                    },
                    {"ManequinRope cut", "Mannequin falling", "Mannequin scattered"},
                    nullptr,
                    "TheCutterOnTheRope"};
    const std::vector<nlohmann::json> played = PlayTheLink(rope, kRopeSeed, std::move(uncovered));
    std::vector<std::string> freed;
    for (const nlohmann::json& line : Events(played, "puzzle"))
        if (line["step"] == "scattered") freed = line["items"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(freed.begin(), freed.end(), "MasterKey (id 50)"), freed.end())
        << testing::PrintToString(freed);
    EXPECT_EQ(Count(played, "escape"), 1);
    EXPECT_EQ(Count(played, "save_deleted"), 1);
}

}  // namespace
}  // namespace compline
