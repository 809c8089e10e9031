// The links of the school's chain of puzzles, in their order (the level's notes, "The chain"): for
// each, what shows that it is done, what it waits for, and the next errand towards it.
#include <algorithm>
#include <array>

#include "game/autopilot/AutopilotWalker.h"
#include "game/autopilot/ChainIds.h"
#include "game/autopilot/ChainPlanner.h"
#include "game/autopilot/Floors.h"
#include "game/flow/ProgressManager.h"
#include "game/interface/GameUIController.h"
#include "game/player/MyController.h"
#include "game/player/TakeableObject.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace compline {
namespace {

using namespace chain;
using State = OpenCloseBehaviour::openState;

constexpr float kCageUp = 3.0f;        // the cage's floor above this: it waits at the upper stop
constexpr float kBookcaseFell = 0.3f;  // metres the bookcase has moved once the pedestal knocked it

// A null pointer counts as gone just like an inactive object, so a name the scene does not have
// reads the same as a thing that was taken away.
bool Gone(const GameObject* object) {
    return object == nullptr || !object->activeInHierarchy();
}

// Lets null through, so the result of Named can be passed in unchecked.
OpenCloseBehaviour* Openable(GameObject* object) {
    return object != nullptr ? object->GetComponent<OpenCloseBehaviour>() : nullptr;
}

}  // namespace

// Looks the puzzle objects up once and keeps them in the links' closures, which Next asks again on
// each call. The order of the push_back calls is the priority: Next takes the first link that is
// ready, not done and gives an errand. The closures hold plain pointers into the scene, so the
// links must be built anew when its objects are replaced, and built before the bookcase or the old
// book has moved, since their places are recorded here.
void ChainPlanner::BuildLinks() {
    links_.clear();
    TouchableElement* const lever = TouchableNamed("GeneratorLever");
    OpenCloseBehaviour* const button = Openable(Named("EntranceShutterButton"));
    std::vector<Ref<GameObject>> boardNails;
    for (const auto& object : pilot_.world.activeScene().objects()) {
        const Transform* const parent = object->transform().parent();
        if (object->name() == "Clavo" && parent != nullptr &&
            parent->gameObject().name() == "ElevatorBlocker")
            boardNails.emplace_back(object.get());
    }
    // Asking for floor 1 keeps Named from returning an object of the same name on another floor.
    OpenCloseBehaviour* const upperShutter = Openable(Named("ElevatorShutter", 1));
    TouchableElement* const upperButton = TouchableNamed("ElevatorButton", 1);
    TouchableElement* const machinery = TouchableNamed("ElevatorMechanic");
    GameObject* const cage = Named("ElevatorCage");
    OpenCloseBehaviour* const safe = Openable(Named("StrongBoxDoor"));
    TouchableElement* const skeleton = TouchableNamed("Skeleton");
    // Pairs the id of the thing the child carries with the object that stands for it on the
    // skeleton. That object becoming active shows the piece is in place; Named also returns
    // inactive objects, so the pieces can be looked up before they are set.
    const std::array<std::pair<int, Ref<GameObject>>, 3> pieces = {
        std::pair{kBone, Ref<GameObject>(Named("skeleton_piece_bone"))},
        std::pair{kGoatHead, Ref<GameObject>(Named("skeleton_piece_head"))},
        std::pair{kCloak, Ref<GameObject>(Named("skeleton_piece_cloak"))}};
    OpenCloseBehaviour* const codeDoor = Openable(Named("CodeDoor (id 100)"));
    GameObject* const keypad = Named("Keypad");
    TouchableElement* const pedestal = TouchableNamed("MagicLibrary");
    GameObject* const bookcase = Named("MagicLibraryBlocker");
    // The place recorded here is what entranceUncovered measures from: a shift of 0.2 metres still
    // counts as covered, one of 0.4 as uncovered.
    const Vector3 bookcaseAt = bookcase != nullptr ? bookcase->transform().position() : Vector3(0.0f);
    GameObject* const oldBook = Named("BlockingBook");
    const Vector3 oldBookAt = oldBook != nullptr ? oldBook->transform().position() : Vector3(0.0f);
    TouchableElement* const rope = TouchableNamed("ManequinRope");
    TouchableElement* const exitLock = TouchableNamed("ExitLock");
    // Null when no known container has this name; the link for this locker then counts as done.
    OpenCloseBehaviour* const lockerTen = [&]() -> OpenCloseBehaviour* {
        for (const KnownContainer& container : pilot_.school.containers())
            if (container.name == "LOCKER_10") return container.opener.get();
        return nullptr;
    }();

    // all_of is true for an empty list, so with no such nails in the scene the board counts as off
    // and the shutter's link becomes ready.
    const auto boardOff = [boardNails] {
        return std::all_of(boardNails.begin(), boardNails.end(),
                           [](const Ref<GameObject>& nail) { return Gone(nail.get()); });
    };
    // things_ holds inactive things too, so a doll that was in the scene from the start is
    // reported here from the moment it becomes active.
    const auto bomb = [this]() -> TakeableObject* {
        for (const Ref<TakeableObject>& thing : things_)
            if (thing && thing->id == kExplosiveDoll && thing->gameObject().activeInHierarchy())
                return thing.get();
        return nullptr;
    };
    // Where the part lies is tested afresh on each call, so one that leaves the cage again can
    // make the loading link undone.
    const auto partInCage = [this](const int id) {
        return std::any_of(things_.begin(), things_.end(), [&](const Ref<TakeableObject>& thing) {
            return thing && thing->id == id && thing->gameObject().activeInHierarchy() && InCage(*thing);
        });
    };
    const auto partsInCage = [partInCage] {
        return partInCage(kDoll) && partInCage(kDynamite) && partInCage(kRope);
    };
    // At a height of 2.9 the cage counts as away, at 3.0 as up. A missing cage does not count as
    // away.
    const auto cageAway = [cage] { return cage != nullptr && cage->transform().position().y < kCageUp; };
    // Any state but CLOSED_BY_KEY means the lock has been dealt with, so this holds while the safe
    // is opening as well as afterwards. It is false for a missing safe, which the safe's link
    // relies on.
    const auto keyIn = [safe] { return safe != nullptr && safe->state != State::CLOSED_BY_KEY; };
    const auto safeOpen = [safe] { return safe != nullptr && safe->state == State::OPENED; };
    const auto pieceSet = [](const Ref<GameObject>& piece) { return piece && piece->activeInHierarchy(); };
    const auto skeletonDone = [pieces, pieceSet] {
        return std::all_of(pieces.begin(), pieces.end(),
                           [&](const auto& piece) { return pieceSet(piece.second); });
    };
    const auto codeOpen = [codeDoor] { return codeDoor != nullptr && codeDoor->state == State::OPENED; };
    const auto entranceUncovered = [bookcase, bookcaseAt] {
        return bookcase != nullptr &&
               glm::length(bookcase->transform().position() - bookcaseAt) > kBookcaseFell;
    };
    const auto ropeCut = [rope] { return rope == nullptr || Gone(&rope->gameObject()); };
    const auto escaped = [] {
        return GameUIController::instance != nullptr && GameUIController::instance->completed;
    };

    // her key free, in the hand or in the safe: the doll has done its part
    const auto bombUsed = [this, keyIn] { return KeyDropped() || Held() == kNunKey || keyIn(); };

    // Ready from the start. Until a cable or a crowbar is known its errands are container
    // searches, and since Next stops at the first errand it gets, the links below wait until one
    // is found or no container is left to look into for now.
    links_.push_back({"switch the power on", chain::PowerOn, [] { return true; },
                      [this, lever] {
                          return FetchAndUse("switch the power on", {kCable, kCrowbar},
                                             "a part for the lever", lever, chain::PowerOn);
                      }});
    links_.push_back({"open the school", chain::SchoolOpened, chain::PowerOn, [this, button] {
                          if (button == nullptr) return PlannedErrand{};
                          // The errand is satisfied as soon as the button has left CLOSED, but the
                          // link itself is done by SchoolOpened alone, so Next comes back here if
                          // the press did not open the school.
                          return Use(
                              "open the school", "press the shutter's button", *button,
                              [button] { return chain::SchoolOpened() || button->state != State::CLOSED; },
                              "the power is on");
                      }});
    links_.push_back({"take the elevator's board off", boardOff, [] { return true; },
                      [this, boardNails] {
                          // Hands out one nail per call: nails already gone are skipped and the
                          // first one left gives the errand. With three nails, the second call
                          // finds the first gone and goes on to the second. While the hammer is in
                          // the hand Fetch has nothing to do, and the call goes straight to the
                          // nail.
                          for (const Ref<GameObject>& nail : boardNails) {
                              if (Gone(nail.get())) continue;
                              GameObject* const pulled = nail.get();
                              return FetchAndUse("take the elevator's board off", {kHammer}, "the hammer",
                                                 pulled->GetComponent<TouchableElement>(),
                                                 [nail] { return Gone(nail.get()); });
                          }
                          return PlannedErrand{};
                      }});
    // A missing shutter counts as done, and that is what lets the last closure dereference
    // upperShutter without a test: Next does not ask a finished link for an errand.
    links_.push_back(
        {"open the elevator's shutter",
         [upperShutter] { return upperShutter == nullptr || upperShutter->state == State::OPENED; }, boardOff,
         [this, upperShutter] {
             // Emptying the hand is an errand of its own. The link is still undone afterwards, so
             // the following call finds Held at 0 and goes on to the shutter.
             PlannedErrand free =
                 Held() != 0 ? FreeTheHand("open the elevator's shutter", "both hands for the shutter")
                             : PlannedErrand{};
             if (free.errand) return free;
             return Use(
                 "open the elevator's shutter", "open the cage's shutter", *upperShutter,
                 [upperShutter] { return upperShutter->state == State::OPENED; }, "its board is off");
         }});
    // Done also covers the stages after loading. Once the cage has left or the explosive doll
    // exists, partsInCage can turn false again, and without the other tests the child would start
    // gathering parts anew.
    links_.push_back(
        {"load the explosive doll's parts",
         [bomb, partsInCage, cageAway, bombUsed] {
             return bombUsed() || bomb() != nullptr || partsInCage() || cageAway();
         },
         [upperShutter] {
             return upperShutter != nullptr && upperShutter->state == State::OPENED && chain::SchoolOpened();
         },
         [this, partInCage, cage] {
             const std::string goal = "load the explosive doll's parts";
             // Stops at the first part that is not in the cage. With the doll loaded and the
             // dynamite in the hand, the first round is skipped and the second gives the throw.
             for (const auto& [id, what] : {std::pair{kDoll, "a doll"}, std::pair{kDynamite, "the dynamite"},
                                            std::pair{kRope, "the rope"}}) {
                 if (partInCage(id)) continue;
                 // Has to come before Fetch, which gives an empty plan for a thing already in the
                 // hand.
                 if (Held() == id) {
                     PlannedErrand next;
                     next.goal = goal;
                     next.step = std::string("throw ") + what + " into the cage";
                     next.reason = "it is in the hand";
                     // Aims half a metre above the cage's own position. InCage judges later
                     // whether the part landed; after a miss it is neither held nor in the cage,
                     // and the next call goes to fetch it again.
                     const Vector3 inside = cage->transform().position() + Vector3(0.0f, 0.5f, 0.0f);
                     next.errand = std::make_unique<ThrowInto>(pilot_.school.FindUseSpot(inside), "the cage");
                     return next;
                 }
                 return Fetch(goal, {id}, what);
             }
             return PlannedErrand{};
         }});
    links_.push_back({"send the parts down",
                      [bomb, cageAway, bombUsed] { return bombUsed() || bomb() != nullptr || cageAway(); },
                      partsInCage,
                      [this, upperButton, machinery, cageAway] {
                          const std::string goal = "send the parts down";
                          // the button sends a repaired cage; the oil repairs it and sends it at once
                          if (upperButton != nullptr && buttonTried_ < 2) {
                              // Counts the errands handed out, not the presses that worked. If the
                              // cage is still up after two of them, the third call turns to the
                              // oil, so a cage that does not answer the button cannot keep the
                              // child pressing. With no upper button the oil is the first choice.
                              ++buttonTried_;
                              return Use(goal, "press the elevator's button", *upperButton, cageAway,
                                         "the three parts are in the cage");
                          }
                          return FetchAndUse(goal, {kOil}, "the oil", machinery, cageAway);
                      }});
    // Ready while the doll is active and done while it is not, so the link stays out of the way
    // both before the doll appears and after it is used up.
    links_.push_back(
        {"take the explosive doll",
         [this, bomb, bombUsed] { return Held() == kExplosiveDoll || bombUsed() || bomb() == nullptr; },
         [bomb] { return bomb() != nullptr; },
         [this, bomb, cage] {
             const std::string goal = "take the explosive doll";
             // Waits in short errands and looks at the cage's height again each time one ends.
             if (cage != nullptr && cage->transform().position().y < kCageUp) {
                 PlannedErrand next;
                 next.goal = goal;
                 next.step = "wait for the cage";
                 next.reason = "the doll rides up in it";
                 next.errand = std::make_unique<StandStill>(3.0, "the cage comes up");
                 return next;
             }
             // Fetch goes by what seen_ holds, so entering the doll here lets the child go for it
             // without having had it in view.
             seen_[kExplosiveDoll] = bomb();
             return Fetch(goal, {kExplosiveDoll}, "the explosive doll");
         }});
    // The throw itself does not finish this link, bombUsed does: as long as her key has not come
    // free and the doll is still in the hand, the child is sent to hide again.
    links_.push_back({"throw her down with the doll", bombUsed, [this] { return Held() == kExplosiveDoll; },
                      [this] {
                          // the mind plays the doll from the hiding place once she comes near
                          PlannedErrand next;
                          const KnownHidingPlace* place = nullptr;
                          float nearest = 1e9f;
                          for (const KnownHidingPlace& known : pilot_.school.hidingPlaces()) {
                              // The straight line from the feet, height included, not the length
                              // of the walk.
                              const float distance = glm::length(known.entry.stand - pilot_.walker.feet());
                              if (known.door && known.door->state == State::CLOSED_BY_KEY) continue;
                              // Places recorded by GaveUpWaitingIn are passed over so that another
                              // one is tried. If none remains the plan has no errand and Next
                              // moves on to the links below.
                              if (waitedIn_.count(&known) > 0) continue;
                              if (distance < nearest) {
                                  nearest = distance;
                                  place = &known;
                              }
                          }
                          if (place == nullptr) return next;
                          next.goal = "throw her down with the doll";
                          next.step = "hide with the doll in " + place->name;
                          next.reason = "the doll goes out to her from a hiding place";
                          next.errand = std::make_unique<HideIn>(*place);
                          return next;
                      }});
    links_.push_back({"take her key", [this, keyIn] { return Held() == kNunKey || keyIn(); },
                      [this] { return KeyDropped(); },
                      [this] {
                          // KeyDropped has just told that the key lies free, so it is entered as
                          // seen without a look at it.
                          for (const Ref<TakeableObject>& thing : things_)
                              if (thing && thing->id == kNunKey) seen_[kNunKey] = thing;
                          return Fetch("take her key", {kNunKey}, "her key");
                      }});
    links_.push_back(
        {"open the safe", safeOpen, [this, keyIn] { return keyIn() || Held() == kNunKey; },
         [this, safe, keyIn, safeOpen] {
             // For a missing safe keyIn is false and FetchAndUse answers the null target with an
             // empty plan, so the dereference further down is reached only when the safe exists.
             if (!keyIn()) return FetchAndUse("open the safe", {kNunKey}, "her key", safe, keyIn);
             // The stages take one call each: the key goes in, the hand is emptied if it still
             // holds something, then the crank is turned.
             PlannedErrand free =
                 Held() != 0 ? FreeTheHand("open the safe", "the crank wants a hand") : PlannedErrand{};
             if (free.errand) return free;
             return Use("open the safe", "turn the safe's crank", *safe, safeOpen, "her key is in");
         }});
    links_.push_back({"complete the skeleton", skeletonDone, [] { return true; },
                      [this, skeleton, pieces, pieceSet, safeOpen] {
                          // Unlike the nails, a piece that gives no errand does not end the loop,
                          // so one that cannot be found now does not hold up the others.
                          for (const auto& [id, piece] : pieces) {
                              if (pieceSet(piece)) continue;
                              if (id == kBone && !safeOpen()) continue;  // it lies in the safe
                              // The errand keeps the predicate after this loop has ended, so it
                              // gets its own copy of the Ref.
                              const Ref<GameObject> set = piece;
                              PlannedErrand next =
                                  FetchAndUse("complete the skeleton", {id}, "a piece of the skeleton",
                                              skeleton, [set, pieceSet] { return pieceSet(set); });
                              if (next.errand) return next;
                          }
                          return PlannedErrand{};
                      }});
    // The errand reads nothing itself: it brings the note into view, and Notice then fills code_
    // from the note's text. Until that has worked the link stays undone and gives the same errand
    // again.
    links_.push_back(
        {"read her code", [this] { return !code_.empty(); },
         [this] { return note_ && note_->activeInHierarchy(); },
         [this] {
             PlannedErrand next;
             const Vector3 at = note_->transform().position();
             next.goal = "read her code";
             next.step = "look at the note she left";
             next.reason = "she has prayed";
             std::vector<std::unique_ptr<Errand>> steps;
             steps.push_back(std::make_unique<WalkTo>(pilot_.school.FindUseSpot(at).stand, 0.3f, "the note"));
             steps.push_back(std::make_unique<LookAtFor>(at, 0.6));
             next.errand = std::make_unique<Sequence>(std::move(steps), "read the note");
             return next;
         }});
    links_.push_back(
        {"open the code door", codeOpen, [this] { return !code_.empty(); },
         [this, keypad] {
             PlannedErrand next;
             if (keypad == nullptr) return next;
             const Vector3 at = keypad->transform().position();
             std::vector<std::unique_ptr<Errand>> steps;
             steps.push_back(
                 std::make_unique<WalkTo>(pilot_.school.FindUseSpot(at).stand, 0.2f, "the keypad"));
             // Searches the keypad's direct children by name. A key that is not found gives null,
             // and press then adds no step for it.
             const auto key = [keypad](const std::string& name) -> TouchableElement* {
                 for (const Transform* child : keypad->transform().children())
                     if (child->gameObject().name() == name)
                         return child->gameObject().GetComponent<TouchableElement>();
                 return nullptr;
             };
             const auto press = [&](const std::string& name) {
                 if (TouchableElement* const found = key(name))
                     steps.push_back(std::make_unique<TouchOnce>(Ref<TouchableElement>(found), name));
             };
             // The digits go between these two fixed keys. A code of 4071 becomes key -2, key 4,
             // key 0, key 7, key 1, key -1.
             press("key -2");
             for (const char digit : code_)
                 press(std::string("key ") + digit);
             press("key -1");
             // codeOpen wants OPENED, so without this pause the link could be asked while the door
             // is still moving and the code would be typed again.
             steps.push_back(std::make_unique<StandStill>(1.0, "the door opens"));
             next.goal = "open the code door";
             next.step = "type " + code_ + " on the keypad";
             next.reason = "her note gave the code";
             next.errand = std::make_unique<Sequence>(std::move(steps), "type the code");
             return next;
         }});
    links_.push_back(
        {"uncover the hidden entrance", entranceUncovered, codeOpen, [this, pedestal, oldBook, oldBookAt] {
             const std::string goal = "uncover the hidden entrance";
             // The book is off when it is missing, inactive, or more than 0.3 metres from where it
             // lay when the links were built; a nudge of 0.1 leaves it on the pedestal.
             const bool bookOff = oldBook == nullptr || Gone(oldBook) ||
                                  glm::length(oldBook->transform().position() - oldBookAt) > 0.3f;
             if (!bookOff) {
                 if (Held() == kOldBook) return PlannedErrand{};
                 for (const Ref<TakeableObject>& thing : things_)
                     if (thing && thing->id == kOldBook) seen_[kOldBook] = thing;
                 return Fetch(goal, {kOldBook}, "the old book on the pedestal");
             }
             // Fetch would free the hand as well, but not before the bible's place is known; here
             // the book is put down at once.
             if (Held() == kOldBook) return FreeTheHand(goal, "the old book is off the pedestal");
             return FetchAndUse(goal, {kBible}, "the bible", pedestal,
                                [pedestal] { return pedestal == nullptr || !pedestal->interactuable; });
         }});
    // ropeCut serves three times: it finishes this link, ends the errand and makes the master
    // key's link ready.
    links_.push_back({"cut the mannequin's rope", ropeCut, entranceUncovered, [this, rope, ropeCut] {
                          return FetchAndUse("cut the mannequin's rope", {kScissors}, "the scissors", rope,
                                             ropeCut);
                      }});
    links_.push_back({"take the master key", [this, escaped] { return Held() == kMasterKey || escaped(); },
                      ropeCut,
                      [this] {
                          for (const Ref<TakeableObject>& thing : things_)
                              if (thing && thing->id == kMasterKey) seen_[kMasterKey] = thing;
                          return Fetch("take the master key", {kMasterKey}, "the master key");
                      }});
    // If the master key is put down before the exit is open, this link is no longer ready and the
    // one above becomes undone, so the key is fetched again.
    links_.push_back({"walk out", escaped, [this] { return Held() == kMasterKey && chain::SchoolOpened(); },
                      [this, exitLock, escaped] {
                          if (exitLock == nullptr) return PlannedErrand{};
                          return Use("walk out", "open the exit with the master key", *exitLock, escaped,
                                     "the way out");
                      }});
    // a thing in the locker of the code sheet: the sheet first
    links_.push_back(
        {"open LOCKER_10",
         [lockerTen] { return lockerTen == nullptr || lockerTen->state != State::CLOSED_BY_KEY; },
         [this] { return Known(kLockerCode) != nullptr || Held() == kLockerCode; },
         [this, lockerTen] {
             // Standing last, this link gets its turn when no link above has an errand. It only
             // takes the lock off; SearchContainers, which passes over locked containers while the
             // sheet is not held, can then choose LOCKER_10 and look into it. A missing locker
             // makes the link done, so the predicate has a real one to ask.
             return FetchAndUse("open LOCKER_10", {kLockerCode}, "the code sheet", lockerTen,
                                [lockerTen] { return lockerTen->state != State::CLOSED_BY_KEY; });
         }});
}

}  // namespace compline
