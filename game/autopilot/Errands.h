#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/autopilot/SchoolKnowledge.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class AutopilotHands;
class AutopilotSenses;
class AutopilotWalker;
class MyController;
class TakeableObject;
class TouchableElement;
class World;

// What the child remembers of the school as it goes: doors that would not open.
struct PilotMemory {
    std::vector<const OpenCloseBehaviour*> lockedDoors;
    bool IsLocked(const OpenCloseBehaviour* door) const;
};

// The parts of the autopilot an errand works with.
struct Pilot {
    World& world;
    AutopilotHands& hands;
    AutopilotWalker& walker;
    AutopilotSenses& senses;
    const SchoolKnowledge& school;
    PilotMemory& memory;
    std::function<bool()> quiet;                    // she is not near enough to hear a noise now
    std::function<void(const Vector3&)> madeNoise;  // a touch there that she may have heard

    double now() const;
    MyController* child() const;                             // the character the player controls now
    bool ActionOffers(const TouchableElement& thing) const;  // the action button shows, for it
};

// One thing the child does over many frames: walk somewhere, open a door, use or take a thing,
// hide. Run once a frame until it is done or fails; an errand may hand part of its work to another.
class Errand {
public:
    enum class Status { Going, Done, Failed };

    virtual ~Errand() = default;
    virtual Status Run(Pilot& pilot) = 0;
    virtual std::string name() const = 0;
    // why it failed, for the trace
    const std::string& problem() const { return problem_; }

protected:
    Status Fail(std::string problem) {
        problem_ = std::move(problem);
        return Status::Failed;
    }
    // runs a part of the work; Going while it runs, the part's end once it ends
    Status RunPart(Pilot& pilot);

    std::unique_ptr<Errand> part_;

private:
    std::string problem_;
};

// Walks to a point, opening the closed doors on the way.
class WalkTo final : public Errand {
public:
    WalkTo(const Vector3& goal, float within, std::string label);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "walk to " + label_; }

private:
    static constexpr float kDoorAhead = 1.6f;       // a closed door this far along the route is opened
    static constexpr float kGapMouthMargin = 0.6f;  // a route this near a crawl gap's side goes through it
    static constexpr float kSlowestWalk = 1.2f;     // metres a second, doors and detours counted
    static constexpr double kSpareSeconds = 10.0;

    const KnownDoor* ClosedDoorAhead(const Pilot& pilot) const;
    const KnownCrawlGap* CrawlGapAhead(const Pilot& pilot) const;
    std::unique_ptr<Errand> WayRoundThroughAGap(const Pilot& pilot) const;

    Vector3 goal_;
    float within_;
    std::string label_;
    bool planned_ = false;
    int doorsOpened_ = 0;
    double deadline_ = -1.0;  // set by the first route
};

// Touches a thing with the action button until `done` says it did what was wanted.
class UseThing final : public Errand {
public:
    UseThing(Ref<TouchableElement> thing, UseSpot spot, std::function<bool()> done, std::string label,
             int presses = 3, bool noisy = false);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "use " + label_; }

private:
    static constexpr float kPressEvery = 0.8f;   // the button hides for half a second after a press
    static constexpr float kGiveUpAfter = 8.0f;  // seconds of aiming without the button for it
    static constexpr float kLongestWaitForQuiet = 25.0f;
    static constexpr float kReachable = 1.4f;  // from the eyes: the action button reaches 1.5
    static constexpr double kLeanAfter = 2.0, kLeanFor = 1.5;
    static constexpr float kLeanSpeed = 0.3f, kLeanNoNearer = 0.45f;

    Ref<TouchableElement> thing_;
    UseSpot spot_;
    std::function<bool()> done_;
    std::string label_;
    int pressesLeft_;
    bool noisy_;
    double waitedForQuiet_ = 0.0;
    bool arrived_ = false;
    double aimingSince_ = -1.0;
    double lastPress_ = -1e9;
};

// Whether opening it reaches her ears: doors and trap doors always, the rest but on easy.
bool OpeningIsHeard(const OpenCloseBehaviour& openable);

// Opens a door from the side the child stands on.
class OpenDoor final : public Errand {
public:
    explicit OpenDoor(const KnownDoor& door);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "open " + door_.name; }

private:
    const KnownDoor& door_;
    bool started_ = false;
};

// Picks up a loose thing.
class TakeThing final : public Errand {
public:
    TakeThing(Ref<TakeableObject> thing, std::string label);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "take " + label_; }

private:
    Ref<TakeableObject> thing_;
    std::string label_;
    bool started_ = false;
};

// Gets into a hiding place: into a locker and its door shut behind, or under a bed or a desk.
class HideIn final : public Errand {
public:
    explicit HideIn(const KnownHidingPlace& place);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "hide in " + place_.name; }

private:
    enum class Stage { Approach, OpenDoor, StepIn, Shut, Press };
    static constexpr float kGiveUpAfter = 12.0f;

    Status RunLocker(Pilot& pilot);
    Status RunSpot(Pilot& pilot);

    const KnownHidingPlace& place_;
    Stage stage_ = Stage::Approach;
    double started_ = -1.0;
    double lastPress_ = -1e9;
};

// Lets go of what the hand holds, where the child stands.
class Drop final : public Errand {
public:
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "put it down"; }

private:
    double lastPress_ = -1e9;
    int presses_ = 0;
};

// Throws what the hand holds into something open before the child (the elevator's cage): from a
// point in front of it, looking in.
class ThrowInto final : public Errand {
public:
    ThrowInto(UseSpot spot, std::string label);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "throw it into " + label_; }

private:
    UseSpot spot_;
    std::string label_;
    bool arrived_ = false;
    double aimingSince_ = -1.0;
    double lastPress_ = -1e9;
};

// Crawls through a low gap: walks to its near end, crouches, goes straight to the far end and
// stands up again once there is room over its head.
class CrawlThrough final : public Errand {
public:
    CrawlThrough(const Vector3& from, const Vector3& to, std::string label);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "crawl through " + label_; }

private:
    enum class Stage { Approach, Crouch, Through, StandUp };
    static constexpr float kGiveUpAfter = 20.0f;

    Vector3 from_, to_;
    std::string label_;
    Stage stage_ = Stage::Approach;
    double started_ = -1.0;
    double lastPress_ = -1e9;
};

// Several errands, one after the other.
class Sequence final : public Errand {
public:
    Sequence(std::vector<std::unique_ptr<Errand>> errands, std::string label);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return label_; }

private:
    std::vector<std::unique_ptr<Errand>> errands_;
    std::size_t next_ = 0;
    std::string label_;
};

// Presses the action button once on a thing (a key of the keypad), aimed at it.
class TouchOnce final : public Errand {
public:
    explicit TouchOnce(Ref<TouchableElement> thing, std::string label);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "touch " + label_; }

private:
    Ref<TouchableElement> thing_;
    std::string label_;
    double since_ = -1.0;
    double pressedAt_ = -1.0;
};

// Goes to look at something (into a shelf, a toilet, at a note): to the spot, or as near as the way
// lets it come while the thing is in sight, then a look.
class GoLookAt final : public Errand {
public:
    GoLookAt(UseSpot spot, std::string label);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "look at " + label_; }

private:
    static constexpr float kInSight = 2.0f;
    static constexpr double kLookSeconds = 0.6;

    UseSpot spot_;
    std::string label_;
    bool arrived_ = false;
    double until_ = -1.0;
};

// Looks at a point for a while, standing still: into a container, at a note.
class LookAtFor final : public Errand {
public:
    LookAtFor(const Vector3& point, double seconds);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "look"; }

private:
    Vector3 point_;
    double seconds_;
    double until_ = -1.0;
};

// Stands still a while, looking somewhere.
class StandStill final : public Errand {
public:
    StandStill(double seconds, std::string why);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "wait: " + why_; }

private:
    double seconds_;
    std::string why_;
    double until_ = -1.0;
};

// Comes out of the hiding place the child is in.
class LeaveHiding final : public Errand {
public:
    explicit LeaveHiding(const KnownHidingPlace& place);
    Status Run(Pilot& pilot) override;
    std::string name() const override { return "leave " + place_.name; }

private:
    const KnownHidingPlace& place_;
    double lastPress_ = -1e9;
    double started_ = -1.0;
};

}  // namespace compline
