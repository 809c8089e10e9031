#pragma once

// Short walks from the start room to the links a child can reach before the explosive doll, by
// input alone, so that the program can play each of them again from its timeline. Each walk has a
// night (a seed) on which the Nun, on easy, keeps out of its way; on most nights she catches a
// child that only walks.
#include <functional>
#include <string>
#include <vector>

#include "game/nun/ZombieBehaviour.h"
#include "game/world/ElevatorBehaviour.h"
#include "game/world/ElevatorBlockerBehaviour.h"
#include "game/world/PersianaElevatorBehaviour.h"
#include "game/world/TrapDoorBehaviour.h"
#include "tests/scenarios/ChainWalker.h"
#include "tests/scenarios/DollWalk.h"
#include "tests/scenarios/PowerWalk.h"

namespace compline {

struct LinkWalk {
    const char* name;
    std::uint32_t seed;
    std::function<bool(ChainWalker&)> walk;  // false when it could not reach its link
    std::vector<std::string> messages;       // what the child is told on the way, in order
    std::vector<std::string> steps;          // and the puzzles' steps ("object step"), in order
    int captures = 0;                        // how often she catches the child on the way
};

namespace walks {

inline bool Use(ChainWalker& walker, const std::string& name, const Vector3& offset = Vector3(0.0f)) {
    const GameObject& thing = *walker.Object(name);
    return walker.GoAndUse(thing.transform().position() + offset, thing);
}

inline bool Keys(ChainWalker& walker, const std::string& keys) {
    const Vector3 pad = walker.Object("Keypad")->transform().position();
    if (!walker.WalkTo(Vector3(pad.x, 3.2f, pad.z + 0.55f), 0.2f)) return false;
    for (const char key : keys) {
        GameObject& button = *walker.Object(key == 'A' ? "key -1" : std::string("key ") + key);
        walker.LookAt(button.transform().position());
        if (walker.InFront() != button.GetComponent<TouchableElement>()) return false;
        walker.Tap("action");
    }
    return true;
}

inline const Vector3 kChest(0.0f, 0.3f, 0.0f);  // of the skeleton, where a piece is offered

inline TrapDoorBehaviour& LoftsTrapDoor(ChainWalker& walker) {
    return *walker.Object("TrapDoor")->GetComponent<TrapDoorBehaviour>();
}

// With the hammer in hand: crouched through the crawl gap from CLASSROOM1 into the loft, the board's
// nails pulled and the trap door lifted open.
inline bool OpenTheLoftsTrapDoor(ChainWalker& walker) {
    if (!walker.WalkTo(Vector3(6.8f, 3.2f, 24.0f), 0.3f)) return false;
    walker.Tap("standup");
    if (walker.child()->standup || !walker.WalkStraightTo(Vector3(5.0f, 3.2f, 24.4f)) ||
        !walker.PullNails(*walker.Object("TrapDoorBlocker")))
        return false;
    walker.Run(1.5);
    TrapDoorBehaviour& hatch = LoftsTrapDoor(walker);
    if (!walker.UseAt(hatch.transform().position() + Vector3(0.2f, 0.03f, -0.5f))) return false;
    walker.Run(1.5);
    return hatch.used;
}

// Walks up to the Nun until she catches the child, and sleeps on to the next day.
inline bool CaughtAndWokenUp(ChainWalker& walker, const double seconds = 240.0) {
    const int days = walker.Traced("day");
    const double until = walker.now() + seconds;
    while (walker.Traced("attack") == 0 && walker.now() < until)
        walker.WalkTo(ZombieBehaviour::instance->feet(), 1.0f, 3.0);
    while (walker.Traced("day") == days && walker.now() < until)
        walker.Run(0.5);
    return walker.Traced("day") > days;
}

}  // namespace walks

inline const std::vector<LinkWalk>& LinkWalks() {
    using namespace walks;
    static const std::vector<LinkWalk> all = {
        {"the hammer tried in the generator, then the power part",
         14,
         [](ChainWalker& w) {
             if (!w.Take(*w.Object("Hammer")) || !Use(w, "GeneratorLever")) return false;
             w.Run(2.5);
             return WalkToThePowerAndTheShutter(w).leverPulled;
         },
         {"lever_try", "lever_success"}},
        {"a short and a wrong code on the keypad",
         11,
         [](ChainWalker& w) { return Keys(w, "123A") && Keys(w, "1234A"); },
         {"incomplete_code", "incorrect_code"}},
        {"the skeleton refuses the crank and takes its head",
         46,
         [](ChainWalker& w) {
             return w.Fetch(itemName::CRANK) && Use(w, "Skeleton", kChest) && w.Fetch(itemName::GOAT_HEAD) &&
                    Use(w, "Skeleton", kChest);
         },
         {"skeleton_set_object_fail", "skeleton_set_object"}},
        {"the safe without its key",
         1,
         [](ChainWalker& w) {
             const GameObject& safe = *w.Object("StrongBoxDoor");
             return w.GoAndUse(safe.transform().position() + safe.transform().right() * 0.35f, safe);
         },
         {"need_safe_key"}},
        {"the code sheet on LOCKER_10",
         5,
         [](ChainWalker& w) {
             GameObject& locker = *w.Object("LOCKER_10 door");
             return w.Fetch(itemName::LOCKER_CODE) &&
                    w.GoAndUse(locker.transform().position() + locker.transform().right() * 0.33f, locker);
         },
         {"use_locker_code"}},
        {"the hammer pulls the nails of the elevator's board",
         1,
         [](ChainWalker& w) {
             const GameObject& board = *w.Object("ElevatorBlocker");
             if (!w.Take(*w.Object("Hammer")) || !w.PullNails(board)) return false;
             w.Run(1.5);
             return board.GetComponent<ElevatorBlockerBehaviour>()->persiana->interactuable;
         },
         {},
         {"ElevatorBlocker fallen"}},
        {"the skeleton takes its cloak",
         32,
         [](ChainWalker& w) { return w.Fetch(itemName::MANTA) && Use(w, "Skeleton", kChest); },
         {"skeleton_set_object"},
         {"Skeleton piece_set"}},
        {"the elevator's button says it is broken, and the oil repairs it at its machinery for a trip",
         11,
         [](ChainWalker& w) {
             DollWalk elevator(w);
             if (!w.Fetch(itemName::OIL_BOTTLE) || !elevator.PressTheButton() || !Use(w, "ElevatorMechanic"))
                 return false;
             elevator.WaitForTheTrip();
             return ElevatorBehaviour::instance->works && !ElevatorBehaviour::instance->busy;
         },
         {"elevator_broken", "elevator_fix_oil", "elevator_on_use"}},
        {"the hammer and the wind-up doll in the cage weigh enough to repair the elevator, on the day "
         "after a capture",
         42,
         [](ChainWalker& w) {
             DollWalk elevator(w);
             if (!elevator.OpenTheUpperStop() || !elevator.IntoTheCage() ||
                 !w.Take(*w.Object("WindUpDoll")) || !elevator.IntoTheCage())
                 return false;
             elevator.WaitForTheTrip();
             return ElevatorBehaviour::instance->works && !ElevatorBehaviour::instance->busy;
         },
         {"elevator_item_advice", "elevator_fix_weight", "elevator_on_use"},
         {"ElevatorBlocker fallen"},
         1},
        {"the loft's trap door opened, and shut again on the day after a capture",
         41,
         [](ChainWalker& w) {
             return w.Take(*w.Object("Hammer")) && OpenTheLoftsTrapDoor(w) && CaughtAndWokenUp(w) &&
                    !LoftsTrapDoor(w).used;
         },
         {},
         {"TrapDoorBlocker fallen", "TrapDoor open", "TrapDoor set_back"},
         1},
    };
    return all;
}

}  // namespace compline
