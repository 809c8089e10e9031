/*
 * Carries out what the child is set to do in small steps: each call to Run does one frame's work
 * and returns Going, Done or Failed, with a problem text on failure. Bigger errands hand over to a
 * smaller one in part_ and resume when it ends; WalkTo puts OpenDoor or CrawlThrough in its own
 * way, and both begin with a walk of their own. Errands share the pilot's walker, hands and
 * memory, so an errand sets the stick and the view again while it runs instead of relying on what
 * the last one left.
 */
#include "game/autopilot/Errands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/autopilot/AutopilotHands.h"
#include "game/autopilot/AutopilotSenses.h"
#include "game/autopilot/AutopilotWalker.h"
#include "game/autopilot/Floors.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/GameUIController.h"
#include "game/player/HiddenElement.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

// UseThing allows three times this, so it presses with the view up to 12 degrees off the aim.
constexpr float kAimWithin = 4.0f;  // degrees between the view and what it aims at

// A door still swinging shut counts as shut, so WalkTo has it opened again instead of walking into
// it. A locked one counts too, which is how a route through it is noticed at all.
bool IsShut(const OpenCloseBehaviour& door) {
    return door.state == State::CLOSED || door.state == State::CLOSING || door.state == State::CLOSED_BY_KEY;
}

// OPENING is enough here, so OpenDoor ends as soon as the door starts to move. HideIn and
// LeaveHiding need room to step through and ask for OPENED itself.
bool IsOpening(const OpenCloseBehaviour& door) {
    return door.state == State::OPENED || door.state == State::OPENING;
}

// One decimal is enough for a trace. snprintf cuts an overlong text to the buffer instead of
// writing past it.
std::string Where(const Vector3& point) {
    char text[40];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", point.x, point.y, point.z);
    return text;
}

// The walker's route from its feet over its next `metres` (its feet alone without a route).
std::vector<Vector3> StretchAhead(const AutopilotWalker& walker, const float metres) {
    const std::vector<Vector3>& route = walker.route();
    std::vector<Vector3> ahead{walker.feet()};
    float length = 0.0f;
    // The length is tested before a corner is added, so the last leg goes in whole and may reach
    // far past `metres`. With metres at 2 and legs of 1.5 and 6, the first leaves the length at
    // 1.5, so the second is added as well and the stretch ends at 7.5.
    for (std::size_t i = walker.nextCorner(); i < route.size() && length < metres; ++i) {
        length += floors::Across(ahead.back(), route[i]);
        ahead.push_back(route[i]);
    }
    return ahead;
}

}  // namespace

// Doors and trap doors are heard at any difficulty, other openables only when difficultyMode is
// above 0. HideIn passes the answer to UseThing, which then waits for quiet before it presses.
bool OpeningIsHeard(const OpenCloseBehaviour& openable) {
    return openable.type == objectType::DOOR || openable.type == objectType::TRAP_DOOR ||
           VariablesGlobales::difficultyMode > 0;
}

// Matches the door object itself, not its name. OpenDoor adds a door here after failing on it, and
// WalkTo asks before it sends the child to a door.
bool PilotMemory::IsLocked(const OpenCloseBehaviour* door) const {
    return std::find(lockedDoors.begin(), lockedDoors.end(), door) != lockedDoors.end();
}

// The clock for the errands' timers. A start time below zero means the timer has not begun, which
// is why many of them are set on the first Run and not at construction.
double Pilot::now() const {
    return world.time().timeAsDouble();
}

MyController* Pilot::child() const {
    return PlayersManager::Current();
}

// All three must hold: something is in front, it is this very thing, and the action button is
// shown. Without the middle test a press could work a neighbour that stands in the way.
bool Pilot::ActionOffers(const TouchableElement& thing) const {
    const MyController* const controller = child();
    return controller != nullptr && controller->hasTouchableInFront && controller->current.get() == &thing &&
           MyController::IsHudControlShown(&GameUIController::actionButton);
}

// Needs part_ to be set. The problem is copied before the part is destroyed, with the part's name
// in front, so nested failures read as a chain from the outer errand to the inner one. Once the
// part ends part_ is empty, and the caller's next Run goes past its part branch.
Errand::Status Errand::RunPart(Pilot& pilot) {
    const Status status = part_->Run(pilot);
    if (status == Status::Failed) problem_ = part_->name() + ": " + part_->problem();
    if (status != Status::Going) part_.reset();
    return status;
}

// WalkTo

WalkTo::WalkTo(const Vector3& goal, const float within, std::string label)
    : goal_(goal), within_(within), label_(std::move(label) + " " + Where(goal)) {}

// Looks only kDoorAhead along the route, so doors further on are dealt with when the child gets
// near them. The first match in the school's list is returned, which need not be the nearest one.
const KnownDoor* WalkTo::ClosedDoorAhead(const Pilot& pilot) const {
    const AutopilotWalker& walker = pilot.walker;
    const std::vector<Vector3> ahead = StretchAhead(walker, kDoorAhead);
    // One point means there is no route left, so there is no leg to test.
    if (ahead.size() < 2) return nullptr;
    // Feet and hinge get the same lift before their floors are compared, so a door on another
    // storey is not taken for one in the way.
    const int floor = floors::Of(walker.feet() + Vector3(0.0f, 0.3f, 0.0f));
    for (const KnownDoor& known : pilot.school.doors()) {
        const OpenCloseBehaviour* const door = known.door.get();
        if (door == nullptr || !IsShut(*door)) continue;
        if (floors::Of(known.hinge + Vector3(0.0f, 0.3f, 0.0f)) != floor) continue;
        for (std::size_t i = 1; i < ahead.size(); ++i)
            if (SchoolKnowledge::SegmentsCross(ahead[i - 1], ahead[i], known.hinge, known.edge))
                return &known;
    }
    return nullptr;
}

// Round a shut barrier by a crawl gap: to the gap's near end by a way the barrier does not cross,
// and through it, when the way on from its far end does not cross it either.
std::unique_ptr<Errand> WalkTo::WayRoundThroughAGap(const Pilot& pilot) const {
    const NavigationSystem* const navigation = NavigationSystem::Of(pilot.world);
    if (navigation == nullptr) return nullptr;
    const Vector3 feet = pilot.walker.feet();
    // A way counts only if the path is Complete and crosses no barrier. A partial path would end
    // short and leave the child stranded.
    const auto open = [&](const Vector3& from, const Vector3& to) {
        const NavPath path = navigation->FindPath(from, to);
        return path.status == NavPathStatus::Complete && pilot.school.BarrierOn(path.corners) == nullptr;
    };
    for (const KnownCrawlGap& gap : pilot.school.crawlGaps()) {
        if (std::abs(gap.centre.y - feet.y) > 1.0f) continue;
        // Both directions are tried: with near at 0 the child goes in at ends[0] and out at
        // ends[1], with near at 1 the other way round. The first gap and direction that work are
        // taken, without comparing lengths.
        for (int near = 0; near < 2; ++near) {
            const Vector3& in = gap.ends[near];
            const Vector3& out = gap.ends[1 - near];
            if (!open(feet, in) || !open(out, goal_)) continue;
            // The steps end at the gap's far end, not at the goal. When they are done, WalkTo
            // drops its plan and plans the rest from there.
            std::vector<std::unique_ptr<Errand>> steps;
            steps.push_back(std::make_unique<WalkTo>(in, 0.25f, "a low gap"));
            steps.push_back(std::make_unique<CrawlThrough>(in, out, "a low gap"));
            return std::make_unique<Sequence>(std::move(steps), "round by a low gap");
        }
    }
    return nullptr;
}

// The route's next stretch runs through a crawl gap's middle.
const KnownCrawlGap* WalkTo::CrawlGapAhead(const Pilot& pilot) const {
    const AutopilotWalker& walker = pilot.walker;
    const std::vector<Vector3> ahead = StretchAhead(walker, kDoorAhead);
    if (ahead.size() < 2) return nullptr;
    for (const KnownCrawlGap& gap : pilot.school.crawlGaps()) {
        if (std::abs(gap.centre.y - walker.feet().y) > 1.0f) continue;
        // its mouth: across the way through, at its middle
        const Vector3 through = glm::normalize(gap.ends[1] - gap.ends[0]);
        // Turns the way through by a right angle on the ground: a gap running along (1, 0, 0)
        // gives (0, 0, -1), stretched to half the width plus the margin on either side. The two
        // ends must lie apart, or the direction cannot be normalized.
        const Vector3 across = Vector3(through.z, 0.0f, -through.x) * (gap.halfWidth + kGapMouthMargin);
        // The second test, a corner within half the width of the centre, catches a route that
        // turns or ends inside the gap without crossing the mouth line.
        for (std::size_t i = 1; i < ahead.size(); ++i)
            if (SchoolKnowledge::SegmentsCross(ahead[i - 1], ahead[i], gap.centre - across,
                                               gap.centre + across) ||
                floors::Across(ahead[i], gap.centre) < gap.halfWidth)
                return &gap;
    }
    return nullptr;
}

// The order matters. A running part comes first, then a valid plan, then barriers, gaps and doors
// on that plan, and only then a step of the walker. Walking before the checks would push the child
// against whatever is shut ahead.
Errand::Status WalkTo::Run(Pilot& pilot) {
    if (part_) {
        const Status status = RunPart(pilot);
        if (status == Status::Failed) return Status::Failed;
        // Going is returned even when the part is done, because the part moved the child and may
        // have used the shared walker for its own goal. The next Run plans afresh.
        if (status == Status::Done) planned_ = false;  // the door is open: the way on from here
        return Status::Going;
    }
    AutopilotWalker& walker = pilot.walker;
    // the walker is shared: a pause or another errand may have put its route away
    if (planned_ && (!walker.planned() || walker.goal() != goal_)) planned_ = false;
    if (!planned_) {
        // The walker's own reason goes into the failure, together with the place the plan was made
        // from.
        if (!walker.Plan(goal_))
            return Fail("no way there from " + Where(walker.feet()) + ": " + walker.planProblem());
        planned_ = true;
    }
    // the walker plans again by itself when it is held up: each route is checked
    if (const KnownBarrier* const barrier = pilot.school.BarrierOn(walker.route())) {
        // Halted before looking for a way round, so the child does not keep walking at the barrier
        // whether a gap is found or not.
        walker.Halt();
        if (std::unique_ptr<Errand> round = WayRoundThroughAGap(pilot)) {
            part_ = std::move(round);
            return Status::Going;
        }
        return Fail("the way is shut by " + barrier->name);
    }
    if (const KnownCrawlGap* const gap = CrawlGapAhead(pilot)) {
        walker.Halt();
        // The nearer end becomes the way in. At 0.8 m from ends[0] and 2.1 m from ends[1], the
        // crawl runs from ends[0] to ends[1].
        const bool fromFirst =
            floors::Across(walker.feet(), gap->ends[0]) < floors::Across(walker.feet(), gap->ends[1]);
        part_ = std::make_unique<CrawlThrough>(gap->ends[fromFirst ? 0 : 1], gap->ends[fromFirst ? 1 : 0],
                                               "a low gap");
        return Status::Going;
    }
    if (const KnownDoor* const door = ClosedDoorAhead(pilot)) {
        // A door found locked earlier fails the walk at once, which saves going up to it and
        // pressing again.
        if (pilot.memory.IsLocked(door->door.get())) return Fail(door->name + " is locked");
        // Counts the openings this walk has started, the same door again included. Six are allowed
        // and the seventh fails, so a door that keeps falling shut cannot hold the child for ever.
        if (++doorsOpened_ > 6) return Fail("doors keep closing on the way");
        walker.Halt();
        part_ = std::make_unique<OpenDoor>(*door);
        return Status::Going;
    }
    // A negative deadline_ means no limit. A running part returns earlier in Run, so the deadline
    // does not cut off a door or a crawl halfway.
    if (pilot.now() > deadline_ && deadline_ >= 0.0) {
        walker.Halt();
        return Fail("taking too long on the way");
    }
    switch (walker.Walk(within_)) {
        case AutopilotWalker::Progress::Arrived:
            walker.Halt();
            return Status::Done;
        case AutopilotWalker::Progress::Walking:
            return Status::Going;
        case AutopilotWalker::Progress::Stuck:
            walker.Halt();
            return Fail("stuck on the way at " + Where(walker.feet()));
        // Leaves the switch for the shared failure below.
        case AutopilotWalker::Progress::NoRoute:
            break;
    }
    walker.Halt();
    return Fail("no way there from " + Where(walker.feet()));
}

// UseThing

UseThing::UseThing(Ref<TouchableElement> thing, UseSpot spot, std::function<bool()> done, std::string label,
                   const int presses, const bool noisy)
    : thing_(std::move(thing)),
      spot_(spot),
      done_(std::move(done)),
      label_(std::move(label)),
      pressesLeft_(presses),
      noisy_(noisy) {}

// Success is what done_ says, not the press itself. It is asked before anything else, so a thing
// that vanishes through being used still counts as done, and so does one that changes while the
// child is walking to it.
Errand::Status UseThing::Run(Pilot& pilot) {
    if (done_()) return Status::Done;
    const TouchableElement* const thing = thing_.get();
    if (thing == nullptr) return Fail("it is gone");
    AutopilotWalker& walker = pilot.walker;
    if (part_) {
        const Status status = RunPart(pilot);
        if (status == Status::Going) return Status::Going;
        // held up short of the spot, but the thing is in reach from here: good enough
        const Vector3 aim = SchoolKnowledge::CentreOfBoxes(thing->gameObject()).value_or(spot_.lookAt);
        if (status == Status::Failed && glm::length(aim - pilot.senses.eyes()) > kReachable)
            return Status::Failed;
        arrived_ = true;
    }
    // arrived_ is set before the walk starts, so there is one walk at most. Without a found spot,
    // or within 0.3 m of it, the child acts from where it stands.
    if (!arrived_) {
        arrived_ = true;
        if (spot_.found && floors::Across(walker.feet(), spot_.stand) > 0.3f) {
            part_ = std::make_unique<WalkTo>(spot_.stand, 0.2f, label_);
            return Status::Going;
        }
    }
    const double now = pilot.now();
    // The time to aim starts once the walk is over, so a long way does not use up kGiveUpAfter.
    if (aimingSince_ < 0.0) aimingSince_ = now;
    // Worked out anew each frame, so the view follows a thing whose boxes move. The spot's own
    // point serves when there are no boxes.
    const Vector3 aim = SchoolKnowledge::CentreOfBoxes(thing->gameObject()).value_or(spot_.lookAt);
    // the spot keeps wide of what stands about: a thing still out of reach from it is leant towards
    const double aiming = now - aimingSince_;
    // Leaning lasts from kLeanAfter for kLeanFor seconds, and stops early once the button offers
    // the thing or the eyes are within kLeanNoNearer. Outside that window the stick is centred, or
    // the child would drift on.
    const bool lean = !pilot.ActionOffers(*thing) && aiming > kLeanAfter && aiming < kLeanAfter + kLeanFor &&
                      floors::Across(pilot.senses.eyes(), aim) > kLeanNoNearer;
    if (lean) {
        // The aim is brought to the height of the feet, so the step stays level whatever height
        // the thing is at.
        walker.Step(Vector3(aim.x, walker.feet().y, aim.z), kLeanSpeed);
    } else {
        pilot.hands.HoldStick(Vector2(0.0f));
    }
    walker.LookAt(aim);
    walker.ApplyLook();
    // Comes before the count of presses, so the last press also gets its full kPressEvery to show
    // an effect. With two presses the order is press, wait, press, wait, fail.
    if (now - lastPress_ < kPressEvery) return Status::Going;
    if (pressesLeft_ <= 0) return Fail("pressing it did nothing");
    if (pilot.ActionOffers(*thing) && walker.Facing(aim, kAimWithin * 3.0f)) {
        // The wait has one budget for the whole errand, kLongestWaitForQuiet. Once it is spent,
        // the press is made even if it is heard. Without a quiet callback there is no wait.
        if (noisy_ && pilot.quiet && !pilot.quiet() && waitedForQuiet_ < kLongestWaitForQuiet) {
            // she would hear it: wait until her steps go away
            waitedForQuiet_ += pilot.world.time().deltaTime();
            // Starts the aiming time again, so waiting for quiet does not end as out of reach.
            aimingSince_ = now;
            return Status::Going;
        }
        pilot.hands.Press("action");
        lastPress_ = now;
        --pressesLeft_;
        if (noisy_ && pilot.madeNoise) pilot.madeNoise(aim);
        return Status::Going;
    }
    if (now - aimingSince_ > kGiveUpAfter) {
        // what the action button offers instead, for the trace
        const MyController* const child = pilot.child();
        const TouchableElement* const offered =
            child != nullptr && child->hasTouchableInFront ? child->current.get() : nullptr;
        // to_string gives six decimals and four characters are kept, so 1.734 reads as 1.73 and
        // 12.5 as 12.5.
        const std::string away =
            std::to_string(glm::length(aim - pilot.senses.eyes())).substr(0, 4) + " m away";
        return Fail(offered != nullptr
                        ? "out of reach, " + away + ", " + offered->gameObject().name() + " in the way"
                        : "out of reach, " + away + " at " + Where(aim) + " from " +
                              Where(pilot.senses.eyes()));
    }
    return Status::Going;
}

// OpenDoor

OpenDoor::OpenDoor(const KnownDoor& door) : door_(door) {}

Errand::Status OpenDoor::Run(Pilot& pilot) {
    OpenCloseBehaviour* const door = door_.door.get();
    if (door == nullptr) return Fail("it is gone");
    if (!started_) {
        started_ = true;
        const Vector3 feet = pilot.walker.feet();
        // Takes the nearer side that was found, side 0 on a tie. If neither was found it is side 0
        // as well, and UseThing then presses from where the child stands.
        const int near =
            !door_.sides[1].found || (door_.sides[0].found && floors::Across(feet, door_.sides[0].stand) <=
                                                                  floors::Across(feet, door_.sides[1].stand))
                ? 0
                : 1;
        // The lambda holds a bare pointer. Run tests the reference at the top of every frame,
        // before the part can call the lambda.
        part_ = std::make_unique<UseThing>(
            door_.door, door_.sides[near], [door] { return IsOpening(*door); }, door_.name, 2, true);
    }
    if (part_) {
        const Status status = RunPart(pilot);
        if (status == Status::Going) return status;
        if (status == Status::Failed) {
            // Asked only after the part has failed, so a door that gets unlocked during the try is
            // not remembered as locked. The entry makes later walks through this door fail early.
            if (door->state == State::CLOSED_BY_KEY) {
                pilot.memory.lockedDoors.push_back(door);
                return Fail("locked");
            }
            return Status::Failed;
        }
    }
    // The part is done, but the state is read once more so that Done is reported only for a door
    // that is open or opening now.
    return IsOpening(*door) ? Status::Done : Fail("it stays shut");
}

// TakeThing

TakeThing::TakeThing(Ref<TakeableObject> thing, std::string label)
    : thing_(std::move(thing)), label_(std::move(label)) {}

Errand::Status TakeThing::Run(Pilot& pilot) {
    TakeableObject* const thing = thing_.get();
    if (thing == nullptr) return Fail("it is gone");
    const MyController* const child = pilot.child();
    // The same test ends the errand and serves UseThing as its done_, so a press that picks up
    // something else does not count.
    const auto held = [child, thing] {
        return child != nullptr && child->hasObjectOnHand && child->objectOnHand.get() == thing;
    };
    if (held()) return Status::Done;
    if (!started_) {
        started_ = true;
        const Vector3 at = thing->transform().position();
        part_ = std::make_unique<UseThing>(Ref<TouchableElement>(thing), pilot.school.FindUseSpot(at), held,
                                           label_, 2);
    }
    if (!part_) return held() ? Status::Done : Fail("not in the hand");
    return RunPart(pilot);
}

// HideIn

HideIn::HideIn(const KnownHidingPlace& place) : place_(place) {}

// isHidden alone means success, for lockers and open spots alike, so neither branch returns Done
// itself. The time limit covers the whole errand, the walk included.
Errand::Status HideIn::Run(Pilot& pilot) {
    const MyController* const child = pilot.child();
    if (child == nullptr) return Fail("nobody to hide");
    if (child->isHidden) return Status::Done;
    if (started_ < 0.0) started_ = pilot.now();
    if (pilot.now() - started_ > kGiveUpAfter) return Fail("could not get in");
    return place_.door ? RunLocker(pilot) : RunSpot(pilot);
}

// Each stage names the next one before it starts its part. When the part is done, Run falls
// through to the switch and the next stage begins in the same frame.
Errand::Status HideIn::RunLocker(Pilot& pilot) {
    OpenCloseBehaviour* const door = place_.door.get();
    if (door == nullptr) return Fail("its door is gone");
    if (part_) {
        const Status status = RunPart(pilot);
        if (status != Status::Done) return status;
    }
    AutopilotWalker& walker = pilot.walker;
    switch (stage_) {
        case Stage::Approach:
            stage_ = Stage::OpenDoor;
            part_ = std::make_unique<WalkTo>(place_.entry.stand, 0.25f, place_.name);
            return Status::Going;
        case Stage::OpenDoor:
            stage_ = Stage::StepIn;
            if (door->state == State::CLOSED_BY_KEY) return Fail("locked");
            // Waits for OPENED, not OPENING, because the next stage walks straight in. A door that
            // already stands open needs no part.
            if (door->state != State::OPENED)
                part_ = std::make_unique<UseThing>(
                    place_.door, place_.entry, [door] { return door->state == State::OPENED; }, place_.name,
                    3, OpeningIsHeard(*door));
            return Status::Going;
        case Stage::StepIn:
            // A tight 0.1 m, so the child is well inside before the door is shut on it.
            if (floors::Across(walker.feet(), place_.inside) < 0.1f) {
                pilot.hands.HoldStick(Vector2(0.0f));
                stage_ = Stage::Shut;
                return Status::Going;
            }
            walker.LookAt(place_.inside + Vector3(0.0f, 1.2f, 0.0f));
            walker.Step(place_.inside, 0.5f);
            return Status::Going;
        case Stage::Shut: {
            // turned round to the open door, which stands out to the side
            const Vector3 aim =
                SchoolKnowledge::CentreOfBoxes(door->gameObject()).value_or(place_.entry.lookAt);
            walker.LookAt(aim);
            walker.ApplyLook();
            pilot.hands.HoldStick(Vector2(0.0f));
            // Pressed only while the door is OPENED, and at most every 0.8 s. Once it is closing
            // there is no further press that could open it again. The check of isHidden at the top
            // of Run then ends the errand.
            if (pilot.now() - lastPress_ > 0.8 && door->state == State::OPENED && pilot.ActionOffers(*door)) {
                pilot.hands.Press("action");
                lastPress_ = pilot.now();
            }
            return Status::Going;
        }
        // Belongs to RunSpot; a locker does not reach this stage.
        case Stage::Press:
            break;
    }
    return Status::Going;
}

Errand::Status HideIn::RunSpot(Pilot& pilot) {
    if (part_) {
        const Status status = RunPart(pilot);
        if (status != Status::Done) return status;
    }
    if (stage_ == Stage::Approach) {
        stage_ = Stage::Press;
        part_ = std::make_unique<WalkTo>(place_.entry.stand, 0.15f, place_.name);
        return Status::Going;
    }
    pilot.hands.HoldStick(Vector2(0.0f));
    // The same control lets the child out again in LeaveHiding. The gap of 0.5 s gives a press
    // time to show in isHidden before another could undo it.
    if (pilot.now() - lastPress_ > 0.5 && MyController::IsHudControlShown(&GameUIController::fastHiddingUI)) {
        pilot.hands.Press("fasthide");
        lastPress_ = pilot.now();
    }
    return Status::Going;
}

// LeaveHiding

LeaveHiding::LeaveHiding(const KnownHidingPlace& place) : place_(place) {}

Errand::Status LeaveHiding::Run(Pilot& pilot) {
    const MyController* const child = pilot.child();
    if (child == nullptr) return Fail("nobody to come out");
    if (started_ < 0.0) started_ = pilot.now();
    if (pilot.now() - started_ > 10.0) return Fail("could not get out");
    AutopilotWalker& walker = pilot.walker;
    OpenCloseBehaviour* const door = place_.door.get();
    // Without a door the place is left with the control that hid the child, and there is no walk
    // to the entry afterwards.
    if (door == nullptr) {
        if (!child->isHidden) return Status::Done;
        if (pilot.now() - lastPress_ > 0.5 &&
            MyController::IsHudControlShown(&GameUIController::fastHiddingUI)) {
            pilot.hands.Press("fasthide");
            lastPress_ = pilot.now();
        }
        return Status::Going;
    }
    // The door must be fully OPENED before the child steps out. While it is still moving, Run goes
    // on to the part below and keeps the child still.
    if (!child->isHidden && IsOpening(*door) && door->state == State::OPENED) {
        if (floors::Across(walker.feet(), place_.entry.stand) < 0.3f) {
            pilot.hands.HoldStick(Vector2(0.0f));
            return Status::Done;
        }
        walker.LookAt(place_.entry.stand + Vector3(0.0f, 1.2f, 0.0f));
        walker.Step(place_.entry.stand, 0.6f);
        return Status::Going;
    }
    const Vector3 aim = SchoolKnowledge::CentreOfBoxes(door->gameObject()).value_or(place_.entry.lookAt);
    walker.LookAt(aim);
    walker.ApplyLook();
    pilot.hands.HoldStick(Vector2(0.0f));
    // Pressed only on a shut door, since pressing an open one would close it again.
    if (pilot.now() - lastPress_ > 0.8 && IsShut(*door) && pilot.ActionOffers(*door)) {
        pilot.hands.Press("action");
        lastPress_ = pilot.now();
    }
    return Status::Going;
}

}  // namespace compline

namespace compline {

// Drop

Errand::Status Drop::Run(Pilot& pilot) {
    // An empty hand is the goal, so a hand that was empty from the start is done without a press,
    // and so is a missing child.
    const MyController* const child = pilot.child();
    if (child == nullptr || !child->hasObjectOnHand) return Status::Done;
    pilot.hands.HoldStick(Vector2(0.0f));
    // Tested before the count, so the third press also has 0.6 s to work before the errand fails.
    // While the release button is hidden, no press is used up.
    if (pilot.now() - lastPress_ < 0.6) return Status::Going;
    if (presses_ >= 3) return Fail("the hand will not let go");
    if (!MyController::IsHudControlShown(&GameUIController::releaseButton)) return Status::Going;
    pilot.hands.Press("release");
    lastPress_ = pilot.now();
    ++presses_;
    return Status::Going;
}

// ThrowInto

ThrowInto::ThrowInto(UseSpot spot, std::string label) : spot_(spot), label_(std::move(label)) {}

Errand::Status ThrowInto::Run(Pilot& pilot) {
    const MyController* const child = pilot.child();
    if (child == nullptr) return Fail("nobody to throw it");
    // Done means that the hand is empty. Where the thing landed is not looked at here, so whoever
    // needs it inside must check that separately.
    if (!child->hasObjectOnHand) return Status::Done;
    if (part_) {
        const Status status = RunPart(pilot);
        if (status != Status::Done) return status;
        arrived_ = true;
    }
    AutopilotWalker& walker = pilot.walker;
    if (!arrived_) {
        arrived_ = true;
        if (floors::Across(walker.feet(), spot_.stand) > 0.3f) {
            part_ = std::make_unique<WalkTo>(spot_.stand, 0.2f, label_);
            return Status::Going;
        }
    }
    pilot.hands.HoldStick(Vector2(0.0f));
    const double now = pilot.now();
    if (aimingSince_ < 0.0) aimingSince_ = now;
    walker.LookAt(spot_.lookAt);
    walker.ApplyLook();
    // Comes before the time limit, so a throw made just before the 8 seconds are up still gets 0.8
    // s to leave the hand.
    if (now - lastPress_ < 0.8) return Status::Going;
    if (now - aimingSince_ > 8.0) return Fail("the throw does not go in");
    // Three degrees, far tighter than the 12 UseThing allows, because the view sets where the
    // thing flies.
    if (walker.Facing(spot_.lookAt, 3.0f) &&
        MyController::IsHudControlShown(&GameUIController::releaseButton)) {
        pilot.hands.Press("release");
        lastPress_ = now;
    }
    return Status::Going;
}

// CrawlThrough

CrawlThrough::CrawlThrough(const Vector3& from, const Vector3& to, std::string label)
    : from_(from), to_(to), label_(std::move(label)) {}

Errand::Status CrawlThrough::Run(Pilot& pilot) {
    const MyController* const child = pilot.child();
    if (child == nullptr) return Fail("nobody to crawl");
    if (started_ < 0.0) started_ = pilot.now();
    if (pilot.now() - started_ > kGiveUpAfter) return Fail("could not get through");
    if (part_) {
        const Status status = RunPart(pilot);
        if (status != Status::Done) return status;
    }
    AutopilotWalker& walker = pilot.walker;
    // One limiter for crouching and standing up, as both use the same toggle. A second press
    // before the posture has changed would undo the first.
    const auto press = [&](const char* control) {
        if (pilot.now() - lastPress_ < 0.6) return;
        pilot.hands.Press(control);
        lastPress_ = pilot.now();
    };
    switch (stage_) {
        case Stage::Approach:
            stage_ = Stage::Crouch;
            part_ = std::make_unique<WalkTo>(from_, 0.25f, label_);
            return Status::Going;
        case Stage::Crouch:
            pilot.hands.HoldStick(Vector2(0.0f));
            // standup is true while the child is upright. The stage moves on from what the child's
            // state shows, not from the press, so a child already crouching goes straight through.
            if (!child->standup) {
                stage_ = Stage::Through;
                return Status::Going;
            }
            press("standup");
            return Status::Going;
        case Stage::Through:
            if (floors::Across(walker.feet(), to_) < 0.25f) {
                stage_ = Stage::StandUp;
                pilot.hands.HoldStick(Vector2(0.0f));
                return Status::Going;
            }
            walker.LookAt(to_ + Vector3(0.0f, 0.4f, 0.0f));
            // Steps straight at the far end without planning a route, so from_ and to_ must have a
            // clear line between them.
            walker.Step(to_, 1.0f);
            return Status::Going;
        case Stage::StandUp:
            // Done waits until the child is upright, so the next errand does not start in a
            // crouch.
            if (child->standup) return Status::Done;
            pilot.hands.HoldStick(Vector2(0.0f));
            press("standup");
            return Status::Going;
    }
    return Status::Going;
}

// Sequence

Sequence::Sequence(std::vector<std::unique_ptr<Errand>> errands, std::string label)
    : errands_(std::move(errands)), label_(std::move(label)) {}

// Runs the errands in order, each to its end. The first failure ends the whole sequence and the
// later ones are not tried; an empty list is done at once.
Errand::Status Sequence::Run(Pilot& pilot) {
    while (next_ < errands_.size()) {
        Errand& errand = *errands_[next_];
        const Status status = errand.Run(pilot);
        if (status == Status::Going) return status;
        if (status == Status::Failed) return Fail(errand.name() + ": " + errand.problem());
        ++next_;
        return Status::Going;  // the next one from the next frame on
    }
    return Status::Done;
}

// TouchOnce

TouchOnce::TouchOnce(Ref<TouchableElement> thing, std::string label)
    : thing_(std::move(thing)), label_(std::move(label)) {}

// Does not walk, so the thing must already be in reach; it fails after 6 seconds without an offer.
Errand::Status TouchOnce::Run(Pilot& pilot) {
    const TouchableElement* const thing = thing_.get();
    if (thing == nullptr) return Fail("it is gone");
    const double now = pilot.now();
    // One press, then 0.6 s for it to take effect. Done says that it was pressed, not that
    // anything changed, unlike UseThing with its done_.
    if (pressedAt_ >= 0.0) return now - pressedAt_ > 0.6 ? Status::Done : Status::Going;
    if (since_ < 0.0) since_ = now;
    if (now - since_ > 6.0) return Fail("out of reach");
    const Vector3 aim =
        SchoolKnowledge::CentreOfBoxes(thing->gameObject()).value_or(thing->transform().position());
    pilot.hands.HoldStick(Vector2(0.0f));
    pilot.walker.LookAt(aim);
    pilot.walker.ApplyLook();
    if (pilot.ActionOffers(*thing)) {
        pilot.hands.Press("action");
        pressedAt_ = now;
    }
    return Status::Going;
}

// GoLookAt

GoLookAt::GoLookAt(UseSpot spot, std::string label) : spot_(spot), label_(std::move(label)) {}

Errand::Status GoLookAt::Run(Pilot& pilot) {
    if (part_) {
        const Status status = RunPart(pilot);
        if (status == Status::Going) return status;
        // A walk that fails is good enough if the point can be seen from where the child stopped,
        // within kInSight.
        if (status == Status::Failed && !pilot.senses.Sees(spot_.lookAt, kInSight)) return Status::Failed;
        arrived_ = true;
    }
    if (!arrived_) {
        arrived_ = true;
        part_ = std::make_unique<WalkTo>(spot_.stand, 0.3f, label_);
        return Status::Going;
    }
    // The clock starts on arrival, so the walk does not shorten the look.
    if (until_ < 0.0) until_ = pilot.now() + kLookSeconds;
    pilot.hands.HoldStick(Vector2(0.0f));
    pilot.walker.LookAt(spot_.lookAt);
    pilot.walker.ApplyLook();
    return pilot.now() >= until_ ? Status::Done : Status::Going;
}

// LookAtFor

LookAtFor::LookAtFor(const Vector3& point, const double seconds) : point_(point), seconds_(seconds) {}

// Turns the view from where the child stands. The seconds count from the first Run, so time spent
// waiting in a Sequence is not lost.
Errand::Status LookAtFor::Run(Pilot& pilot) {
    if (until_ < 0.0) until_ = pilot.now() + seconds_;
    pilot.hands.HoldStick(Vector2(0.0f));
    pilot.walker.LookAt(point_);
    pilot.walker.ApplyLook();
    return pilot.now() >= until_ ? Status::Done : Status::Going;
}

// StandStill

StandStill::StandStill(const double seconds, std::string why) : seconds_(seconds), why_(std::move(why)) {}

// Only the stick is centred; the view stays where the last errand left it.
Errand::Status StandStill::Run(Pilot& pilot) {
    if (until_ < 0.0) until_ = pilot.now() + seconds_;
    pilot.hands.HoldStick(Vector2(0.0f));
    return pilot.now() >= until_ ? Status::Done : Status::Going;
}

}  // namespace compline
