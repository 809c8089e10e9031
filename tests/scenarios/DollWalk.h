#pragma once

// The explosive doll walked for from the start room by a player that knows the chain: the power and
// the school opened, the hammer and the board over the elevator's upper shutter, the dynamite from
// the gym, the wind-up doll from the start room's bed and the rope from the loft, each carried to
// the cage in turn; the elevator repaired by the weight of what it holds; then the child hides in a
// locker with the bomb, sends it out and steers it.
#include <string>
#include <vector>

#include "game/nun/ZombieBehaviour.h"
#include "game/player/HiddenTrigger.h"
#include "game/world/ElevatorBehaviour.h"
#include "game/world/ElevatorButtonBehaviour.h"
#include "game/world/ElevatorCageTrigger.h"
#include "game/world/PersianaElevatorBehaviour.h"
#include "tests/scenarios/ChainWalker.h"
#include "tests/scenarios/PowerWalk.h"

namespace compline {

class DollWalk {
public:
    explicit DollWalk(ChainWalker& walker) : w(walker) {}

    ZombieBehaviour& Nun() const { return *ZombieBehaviour::instance; }
    // Out of the child's way while it walks: a capture would end the walk.
    void SendTheNunAway() const {
        Nun().BlockNun();
        Nun().transform().SetPosition(Vector3(42.0f, kHerCentre, 8.0f));
    }
    GameObject& Named(const std::string& name) const { return *w.Object(name); }
    ElevatorBehaviour& Elevator() const { return *ElevatorBehaviour::instance; }
    const std::vector<Ref<Collider>>& InTheCage() const {
        return ElevatorCageTrigger::instance->currentItems;
    }
    // the upper stop's button and shutter, in the classroom
    template <typename Component>
    Component* Upper() const {
        for (Component* found : w.world().FindObjectsOfType<Component>())
            if (found->transform().position().y > 3.0f) return found;
        return nullptr;
    }
    // The terms shown since the trace's line `from`.
    std::vector<std::string> MessagesSince(const std::size_t from) const {
        std::vector<std::string> terms;
        for (std::size_t i = from; i < w.traced().size(); ++i)
            if (w.traced()[i]["ev"] == "message") terms.push_back(w.traced()[i]["term"]);
        return terms;
    }
    std::vector<std::string> ElevatorStepsSince(const std::size_t from) const {
        std::vector<std::string> steps;
        for (std::size_t i = from; i < w.traced().size(); ++i)
            if (w.traced()[i]["ev"] == "elevator" && w.traced()[i]["step"] != "load")
                steps.push_back(w.traced()[i]["step"]);
        return steps;
    }
    std::size_t Mark() const { return w.traced().size(); }

    bool PressTheButton() {
        const ElevatorButtonBehaviour* button = Upper<ElevatorButtonBehaviour>();
        return button != nullptr && w.GoAndUse(button->transform().position(), button->gameObject());
    }
    // Before the open shutter, looking into the cage, the thing in hand let go; picked up and let go
    // again, aimed a little lower, when it bounced out.
    bool IntoTheCage() {
        TakeableObject* const held = w.Held();
        if (held == nullptr) return false;
        GameObject& thing = held->gameObject();
        const Vector3 cage = ElevatorCageTrigger::instance->transform().position();
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (w.Held() == nullptr && !w.Take(thing)) return false;
            if (!w.WalkTo(Vector3(cage.x, 3.2f, cage.z - kBeforeTheCage), ChainWalker::kAtSpot)) return false;
            w.LookAt(cage + Vector3(0.0f, -0.2f - 0.1f * static_cast<float>(attempt), 0.0f));
            w.Tap("release");
            w.Run(1.5);
            if (InCage(thing)) return true;
        }
        return false;
    }
    // Down, twenty seconds at the bottom, and up again.
    void WaitForTheTrip() { w.Run(6.0 + ElevatorBehaviour::kSecondsAtTheBottom + 6.0 + 1.5); }

    // The power on and the shutter up: the gym is open, with the dynamite on its mats.
    bool OpenTheSchool() {
        const PowerWalk power = WalkToThePowerAndTheShutter(w);
        w.Run(2.5);
        return power.buttonPressed;
    }
    // The hammer from its shelf, the board's nails pulled and the upper shutter rolled up.
    bool OpenTheUpperStop() {
        if (!w.Take(Named("Hammer"))) return false;
        if (!w.PullNails(Named("ElevatorBlocker"))) return false;
        w.Run(1.5);
        return OpenTheUpperShutter();
    }
    bool OpenTheUpperShutter() {
        const PersianaElevatorBehaviour* shutter = Upper<PersianaElevatorBehaviour>();
        if (shutter == nullptr ||
            !w.GoAndUse(shutter->transform().position() + Vector3(0.0f, -0.3f, 0.0f), shutter->gameObject()))
            return false;
        w.Run(2.0);
        return shutter->state == OpenCloseBehaviour::openState::OPENED;
    }
    // She is put at `feet` and let go on her rounds.
    void LetHerGoAt(const Vector3& feet) {
        Nun().transform().SetPosition(feet + Vector3(0.0f, kHerCentre, 0.0f));
        Nun().RecoverNun();
    }
    // Before the safe, the key in hand: the key goes in, then the crank opens it.
    bool OpenTheSafe() {
        GameObject& door = Named("StrongBoxDoor");
        const Vector3 front = door.transform().position() + door.transform().right() * 0.35f;
        const std::optional<Vector3> before = w.SpotToReach(front, door);
        if (!before || !w.WalkTo(*before, 0.25f) || !w.UseAt(front) || !w.UseAt(front)) return false;
        w.Run(1.5);
        return true;
    }
    // By the crawl gap from the classroom into the loft, and out again with the rope.
    bool FetchTheRope() {
        if (!w.WalkTo(Vector3(6.8f, 3.2f, 24.0f), 0.3f)) return false;
        w.Tap("standup");
        if (!w.WalkStraightTo(Vector3(5.0f, 3.2f, 24.4f))) return false;
        if (!w.Take(Named("Rope (id 502)"))) return false;
        if (!w.WalkStraightTo(Vector3(6.8f, 3.2f, 24.0f))) return false;
        w.Tap("standup");
        return w.child()->standup;
    }

    // Into the locker, and its door pulled shut behind the child: opened, when shut, from straight
    // before it, where its leaf swings clear of the child.
    bool HideIn(const std::string& locker) {
        OpenCloseBehaviour& door = *Named(locker + " door").GetComponent<OpenCloseBehaviour>();
        const Vector3 inside = Inside(door);
        const Vector3 out = door.transform().root().forward();
        const Vector3 before = Vector3(inside.x, w.Feet().y, inside.z) + out * kBeforeTheLocker;
        if (!w.WalkTo(before, ChainWalker::kAtSpot)) return false;
        if (door.state != OpenCloseBehaviour::openState::OPENED) {
            if (!w.UseAt(inside + out * kDoorOut)) return false;
            w.Run(0.6);
        }
        if (!w.WalkStraightTo(inside, 0.12f)) return false;
        // the open leaf, near its hinge, where it is seen from inside
        w.LookAt(door.transform().position() + door.transform().right() * 0.12f + Vector3(0.0f, 0.2f, 0.0f));
        if (w.InFront() != &door) return false;
        w.Tap("action");
        w.Run(0.6);
        return w.child()->isHidden;
    }
    // One of the upper hall's lockers that nothing was dealt into, so that the child fits in it
    // (LOCKER_10 is shut by its code).
    std::string EmptyLocker() const {
        for (const char* locker : {"LOCKER_9", "LOCKER_8"}) {
            bool empty = true;
            for (const ItemPositionData& dealt : ItemsManager::instance->reorderableItems) {
                const Transform* in = dealt.item ? dealt.item->transform().parent() : nullptr;
                empty &= in == nullptr || in->gameObject().name() != locker;
            }
            if (empty) return locker;
        }
        return "LOCKER_9";
    }
    // Its door pushed open from inside.
    bool OutOf(const std::string& locker) {
        OpenCloseBehaviour& door = *Named(locker + " door").GetComponent<OpenCloseBehaviour>();
        if (!w.UseAt(Inside(door) + door.transform().root().forward() * kDoorOut)) return false;
        w.Run(0.6);
        return !w.child()->isHidden;
    }
    Vector3 Inside(const OpenCloseBehaviour& door) const {
        for (HiddenTrigger* volume : w.world().FindObjectsOfType<HiddenTrigger>())
            if (volume->door.get() == &door) return volume->transform().position();
        return door.transform().position();
    }

    // Steers the doll, which walks on its own, towards where `target` says by dragging the look along
    // the way there, until it blows up.
    template <typename Target>
    void SteerTheDoll(Target target) {
        const NavigationSystem* nav = NavigationSystem::Of(w.world());
        while (PlayersManager::instance->isBaby) {
            const Vector3 at = PlayersManager::instance->GetBaby()->transform().position();
            const Vector3 to = target();
            const NavPath path = nav->FindPath(at, to);
            Vector3 next = to;
            for (const Vector3& corner : path.corners)
                if (Math::Magnitude(Vector3(corner.x - at.x, 0.0f, corner.z - at.z)) > 0.3f) {
                    next = corner;
                    break;
                }
            w.Turn(std::atan2(next.x - at.x, next.z - at.z) * ChainWalker::kDegrees - ChainWalker::Yaw(),
                   0.0f);
            w.Run(0.2);
        }
    }

    // What the walk for the explosive doll met on its way, trip by trip.
    struct BombWalk {
        std::string reached;                   // the last step done
        std::vector<std::string> whileBroken;  // the button's answer before the repair
        float hammerWeighs = 0;                // the load with the hammer alone
        bool brokenWithTheHammer = false;
        std::vector<std::string> repairMessages, firstTrip, secondTrip, thirdTrip;
        bool hammerLost = false, dynamiteWaited = false, bothPartsWaited = false, bombBefore = false;
        bool partsUsedUp = false, bombTaken = false;
    };
    // The hammer, a wrong load, and the dynamite make the weight that repairs the elevator; the
    // doll with the dynamite is two parts of three; the rope makes the third.
    BombWalk WalkForTheBomb() {
        BombWalk walk;
        auto reached = [&walk](const char* step, const bool done) {
            if (done) walk.reached = step;
            return done;
        };
        if (!reached("the school opened", OpenTheSchool()) ||
            !reached("the upper stop opened", OpenTheUpperStop()))
            return walk;
        std::size_t mark = Mark();
        if (!reached("the button pressed", PressTheButton())) return walk;
        walk.whileBroken = MessagesSince(mark);
        w.Run(0.5);
        GameObject& hammer = Named("Hammer");
        if (!reached("the hammer in the cage", IntoTheCage())) return walk;
        walk.hammerWeighs = Elevator().currentWeight;
        walk.brokenWithTheHammer = !Elevator().works;

        GameObject& dynamite = Named("Dynamite (id 501)");
        if (!reached("the dynamite taken", w.Take(dynamite))) return walk;
        mark = Mark();
        if (!reached("the dynamite in the cage", IntoTheCage())) return walk;
        WaitForTheTrip();
        walk.repairMessages = MessagesSince(mark);
        walk.firstTrip = ElevatorStepsSince(mark);
        walk.hammerLost = !hammer.activeSelf();
        walk.dynamiteWaited = dynamite.activeSelf() && InCage(dynamite);

        GameObject& doll = Named("WindUpDoll");
        if (!reached("the doll taken", w.Take(doll)) || !reached("the doll in the cage", IntoTheCage()))
            return walk;
        mark = Mark();
        if (!reached("the button pressed again", PressTheButton())) return walk;
        WaitForTheTrip();
        walk.secondTrip = ElevatorStepsSince(mark);
        walk.bothPartsWaited = InCage(doll) && InCage(dynamite) && doll.activeSelf() && dynamite.activeSelf();
        GameObject& bomb = Named("ExplosiveDoll (id 1000)");
        walk.bombBefore = bomb.activeSelf();

        GameObject& rope = Named("Rope (id 502)");
        if (!reached("the rope taken", FetchTheRope()) || !reached("the rope in the cage", IntoTheCage()))
            return walk;
        mark = Mark();
        if (!reached("the button pressed a third time", PressTheButton())) return walk;
        WaitForTheTrip();
        walk.thirdTrip = ElevatorStepsSince(mark);
        walk.partsUsedUp = !doll.activeSelf() && !dynamite.activeSelf() && !rope.activeSelf();
        walk.bombTaken = reached("the explosive doll taken", bomb.activeSelf() && w.Take(bomb));
        return walk;
    }
    bool InCage(const GameObject& thing) const {
        for (const Ref<Collider>& item : InTheCage())
            if (item && &item->gameObject() == &thing) return true;
        return false;
    }

    ChainWalker& w;
    static constexpr float kBeforeTheCage = 1.0f;    // from the cage's middle, out of the shutter
    static constexpr float kBeforeTheLocker = 0.9f;  // from the middle of a locker, out of its door
    static constexpr float kHerCentre = 0.86f;       // her capsule's centre over her feet
    static constexpr float kDoorOut = 0.28f;         // its shut door's middle, from the locker's
};

}  // namespace compline
