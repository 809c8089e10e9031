/*
 * Decides what the autopilot does next in the school's chain of puzzles. Start lists the puzzle
 * things and builds the links; Next then returns the first errand that a ready, unfinished link
 * offers, or else a container search or a stroll. Links build their errands with Fetch, Use and
 * FetchAndUse, which rely on what Notice has recorded in seen_ and code_. Finished has to follow
 * an errand, because it settles the thing or container that errand was about, and so keeps failed
 * ones from being picked again at once.
 */
#include "game/autopilot/ChainPlanner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "game/autopilot/AutopilotSenses.h"
#include "game/autopilot/AutopilotWalker.h"
#include "game/autopilot/ChainIds.h"
#include "game/autopilot/Floors.h"
#include "game/flow/ProgressManager.h"
#include "game/interface/GameUIController.h"
#include "game/player/MyController.h"
#include "game/player/TakeableObject.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"

namespace compline {
namespace {

using namespace chain;
using State = OpenCloseBehaviour::openState;

constexpr float kCageAt = 3.0f;  // the cage above this is at its upper stop

// OPENING counts too, so the errand that opens a container is satisfied once the door starts to
// move.
bool IsOpen(const OpenCloseBehaviour& opener) {
    return opener.state == State::OPENED || opener.state == State::OPENING;
}

// Things whose id is not in kAll stay out of things_, so neither Notice nor the links consider
// them. A new puzzle thing has to be added to that list.
bool ChainId(const int id) {
    return std::find(std::begin(chain::kAll), std::end(chain::kAll), id) != std::end(chain::kAll);
}

bool Active(const GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

ChainPlanner::ChainPlanner(Pilot& pilot, Random& random) : pilot_(pilot), random_(random) {}

// Run this before anything has been moved, because BuildLinks records where the bookcase and the
// old book stand. A second call rebuilds things_ and links_ but leaves seen_, searched_ and code_
// as they were.
void ChainPlanner::Start() {
    FindTheThings();
    BuildLinks();
}

void ChainPlanner::NewDay() {
    // Forgets the container being looked into, so that a later Finished does not mark it as
    // searched or failed. What the child has learnt is kept.
    current_.clear();
}

// the things

GameObject* ChainPlanner::Named(const std::string& name, const int floor) const {
    // Returns the first match in scene order, inactive objects included. A negative floor means
    // any floor.
    for (const auto& object : pilot_.world.activeScene().objects()) {
        if (object->isDestroyed() || object->name() != name) continue;
        if (floor >= 0 && floors::Of(object->transform().position()) != floor) continue;
        return object.get();
    }
    return nullptr;
}

// Looks at the first object of that name alone: if it lacks the component the answer is null, even
// when a later object of the same name has one.
TouchableElement* ChainPlanner::TouchableNamed(const std::string& name, const int floor) const {
    GameObject* const object = Named(name, floor);
    return object != nullptr ? object->GetComponent<TouchableElement>() : nullptr;
}

void ChainPlanner::FindTheThings() {
    things_.clear();
    // Inactive things are listed as well, so that one which becomes active later is found by
    // Notice and by the links without a new search of the scene.
    for (const auto& object : pilot_.world.activeScene().objects())
        if (TakeableObject* const thing = object->GetComponent<TakeableObject>();
            thing != nullptr && ChainId(thing->id))
            things_.emplace_back(thing);
    // what is not dealt lies where the level's notes say, as a player who knows the school knows
    for (const char* const fixed : {"Hammer", "Dynamite (id 501)", "Rope (id 502)", "WindUpDoll"})
        if (GameObject* const object = Named(fixed))
            if (TakeableObject* const thing = object->GetComponent<TakeableObject>())
                seen_[thing->id] = thing;
    note_ = Named("DevilNote");
    if (GameObject* const label = Named("DevilNoteText")) noteText_ = label->GetComponent<Text>();
    cage_ = Named("ElevatorCageTrigger");
    // the loft's crawl gap: its end nearer the start room, under which the loft lies, is the loft's
    std::optional<Vector3> startRoom;
    // The player's start is the fallback; a known START_ROOM place overrides it. With neither, no
    // gap is accepted and hasLoft_ is not set here.
    if (const GameObject* const start = Named("PlayerStart")) startRoom = start->transform().position();
    for (const KnownPlace& place : pilot_.school.places())
        if (place.place == PositionPlace::START_ROOM) startRoom = place.centre;
    for (const KnownCrawlGap& gap : pilot_.school.crawlGaps()) {
        if (floors::Of(gap.centre + Vector3(0.0f, 0.3f, 0.0f)) != 1 || !startRoom) continue;
        // With the ends 4 and 6 metres from the start room, the one at 4 becomes loftDoor_ and the
        // other classroomDoor_. If several gaps on floor 1 qualify, the last one stays.
        const bool firstIsLoft =
            floors::Across(gap.ends[0], *startRoom) < floors::Across(gap.ends[1], *startRoom);
        loftDoor_ = gap.ends[firstIsLoft ? 0 : 1];
        classroomDoor_ = gap.ends[firstIsLoft ? 1 : 0];
        hasLoft_ = true;
    }
}

bool ChainPlanner::InLoft(const Vector3& point) const {
    if (!hasLoft_ || floors::Of(point + Vector3(0.0f, 0.3f, 0.0f)) != 1) return false;
    // on the loft's side of the gap
    const Vector3 across = loftDoor_ - classroomDoor_;
    // The sign tells the side of the gap's middle. With loftDoor_ at x = 2 and classroomDoor_ at x
    // = 4, across is -2 and the middle 3: a point at x = 1 gives 4 and is in the loft, one at x =
    // 5 gives -4 and is not. The middle itself gives 0 and counts as outside. All of floor 1 on
    // that side counts, however far from the gap.
    return glm::dot(point - (loftDoor_ + classroomDoor_) * 0.5f, across) > 0.0f;
}

bool ChainPlanner::InCage(const TakeableObject& thing) const {
    const GameObject* const cage = cage_.get();
    const BoxCollider* const box = cage != nullptr ? cage->GetComponent<BoxCollider>() : nullptr;
    if (box == nullptr) return false;
    // Measured in the box's own space, so the test holds however the cage is turned or wherever it
    // has travelled.
    const Vector3 local =
        box->transform().InverseTransformPoint(thing.transform().position()) - box->center();
    // The margin of 0.1 lets in things resting at the edge: a box 2 wide accepts offsets up to 1.1
    // from its centre.
    const Vector3 half = box->size() * 0.5f + Vector3(0.1f);
    return glm::all(glm::lessThanEqual(glm::abs(local), half));
}

// Answers 0 for an empty hand and also when there is no child, so callers test against 0 before
// they plan anything that needs a free hand.
int ChainPlanner::Held() const {
    const MyController* const child = pilot_.child();
    if (child == nullptr || !child->hasObjectOnHand || !child->objectOnHand) return 0;
    return child->objectOnHand->id;
}

// Gives the thing last seen under this id if it can be taken now. Null covers several cases: not
// seen yet, a take that failed less than kRetryAfter ago, or a thing that is destroyed, inactive
// or not interactuable. Fetch treats them alike and goes on to search.
TakeableObject* ChainPlanner::Known(const int id) const {
    const auto seen = seen_.find(id);
    if (seen == seen_.end()) return nullptr;
    if (const auto failed = takeFailedAt_.find(id);
        failed != takeFailedAt_.end() && pilot_.now() - failed->second < kRetryAfter)
        return nullptr;  // out of reach a moment ago: another time
    TakeableObject* const thing = seen->second.get();
    if (thing == nullptr || !thing->gameObject().activeInHierarchy() || !thing->interactuable) return nullptr;
    return thing;
}

bool ChainPlanner::CarriesTheBomb() const {
    return Held() == kExplosiveDoll;
}

bool ChainPlanner::KeyDropped() const {
    // her key once it lies free: no longer on her body
    for (const Ref<TakeableObject>& ref : things_) {
        const TakeableObject* const key = ref.get();
        if (key == nullptr || key->id != kNunKey) continue;
        const Transform* const parent = key->transform().parent();
        // The first key found decides. One that still has a parent is not free, which is why
        // callers ask Held separately for a key in the hand.
        return parent == nullptr && key->gameObject().activeInHierarchy();
    }
    return false;
}

// Once as many places are recorded as the school has, the record is emptied so they can be tried
// again: with three places, the third call clears it. Places are told apart by address, so the
// pointer must be to an element of hidingPlaces() itself.
void ChainPlanner::GaveUpWaitingIn(const KnownHidingPlace* place) {
    waitedIn_.insert(place);
    if (waitedIn_.size() >= pilot_.school.hidingPlaces().size()) waitedIn_.clear();
}

// what the child sees

void ChainPlanner::Notice() {
    const MyController* const child = pilot_.child();
    for (const Ref<TakeableObject>& ref : things_) {
        TakeableObject* const thing = ref.get();
        if (thing == nullptr || !thing->gameObject().activeInHierarchy()) continue;
        if (child != nullptr && child->objectOnHand.get() == thing) continue;
        // Looks for the middle of the thing's colliders, and falls back to its own position when
        // it has none.
        const Vector3 at =
            SchoolKnowledge::CentreOfBoxes(thing->gameObject()).value_or(thing->transform().position());
        if (pilot_.senses.Sees(at, kSeesThingsWithin)) seen_[thing->id] = thing;
    }
    if (code_.empty() && Active(note_.get()) && noteText_ &&
        pilot_.senses.Sees(note_->transform().position() + Vector3(0.0f, 0.05f, 0.0f), kSeesThingsWithin)) {
        // Keeps the digits and drops everything else, so a text of "4 0-7 1" gives 4071. With any
        // other count than four, code_ stays empty and the note is read again at the next
        // sighting.
        std::string digits;
        for (const char c : noteText_->text())
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        if (digits.size() == 4) code_ = digits;
    }
}

// the errands links are made of

PlannedErrand ChainPlanner::FreeTheHand(const std::string& goal, const std::string& why) {
    // Callers return this plan alone and build the real one when they are asked again with the
    // hand empty.
    PlannedErrand next;
    next.goal = goal;
    next.step = "put down what it holds";
    next.reason = why;
    next.errand = std::make_unique<Drop>();
    return next;
}

// The two ends of the gap are set only when a loft was found, so call this only after InLoft has
// been true for the child or the thing.
PlannedErrand ChainPlanner::IntoTheLoft(const std::string& goal, const bool in) {
    PlannedErrand next;
    next.goal = goal;
    next.step = in ? "crawl into the loft" : "crawl out of the loft";
    next.reason = in ? "the thing lies in the loft" : "the rest of the school is beyond the gap";
    next.errand = in ? std::make_unique<CrawlThrough>(classroomDoor_, loftDoor_, "the loft's gap")
                     : std::make_unique<CrawlThrough>(loftDoor_, classroomDoor_, "the loft's gap");
    return next;
}

// Gives one errand at a time towards holding any one of the ids: search, free the hand, cross the
// loft's gap, then take. The plan has no errand in two cases, when one of the ids is already in
// the hand and when there is nowhere left to search for now; FetchAndUse tells them apart through
// Held.
PlannedErrand ChainPlanner::Fetch(const std::string& goal, const std::vector<int>& ids,
                                  const std::string& what) {
    PlannedErrand next;
    const int held = Held();
    if (std::find(ids.begin(), ids.end(), held) != ids.end()) return next;
    TakeableObject* nearest = nullptr;
    for (const int id : ids) {
        TakeableObject* const thing = Known(id);
        if (thing == nullptr) continue;
        // With the cable 12 metres away and the crowbar 5, the crowbar is chosen, whatever the
        // order of the ids.
        if (nearest == nullptr || glm::length(thing->transform().position() - pilot_.walker.feet()) <
                                      glm::length(nearest->transform().position() - pilot_.walker.feet()))
            nearest = thing;
    }
    if (nearest == nullptr) return SearchContainers(goal, "looking for " + what);
    // the hand is wanted once it is known where the thing lies; what it held stays remembered there
    if (held != 0) return FreeTheHand(goal, "the hand is wanted for " + what);
    const Vector3 at = nearest->transform().position();
    // If the child and the thing are on different sides of the gap, the crawl comes first as its
    // own errand, and the next call plans the take from the right side.
    const bool childInLoft = InLoft(pilot_.walker.feet());
    if (InLoft(at) != childInLoft) return IntoTheLoft(goal, !childInLoft);
    next.goal = goal;
    next.step = "take " + what;
    next.reason = "it was seen there";
    // Remembered so that Finished can bar this id for a while if the take fails.
    taking_ = nearest->id;
    next.errand = std::make_unique<TakeThing>(Ref<TakeableObject>(nearest), what);
    return next;
}

PlannedErrand ChainPlanner::Use(const std::string& goal, const std::string& step, TouchableElement& target,
                                std::function<bool()> done, const std::string& why) {
    PlannedErrand next;
    next.goal = goal;
    next.step = step;
    next.reason = why;
    const Vector3 at =
        SchoolKnowledge::CentreOfBoxes(target.gameObject()).value_or(target.transform().position());
    next.errand = std::make_unique<UseThing>(Ref<TouchableElement>(&target), pilot_.school.FindUseSpot(at),
                                             std::move(done), step, 3);
    return next;
}

// Meant to be called again after each errand: while none of the ids is held it passes on what
// Fetch plans, and once one is in the hand it plans the use. A null target gives an empty plan, so
// links can pass on an object the scene lacks.
PlannedErrand ChainPlanner::FetchAndUse(const std::string& goal, const std::vector<int>& ids,
                                        const std::string& what, TouchableElement* target,
                                        std::function<bool()> done) {
    if (target == nullptr) return {};
    PlannedErrand fetch = Fetch(goal, ids, what);
    if (fetch.errand) return fetch;
    const int held = Held();
    if (std::find(ids.begin(), ids.end(), held) == ids.end()) return fetch;  // nothing to fetch it from yet
    return Use(goal, "bring " + what + " to " + target->gameObject().name(), *target, std::move(done),
               "it is in the hand");
}

PlannedErrand ChainPlanner::SearchContainers(const std::string& goal, const std::string& why) {
    const KnownContainer* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const Vector3 feet = pilot_.walker.feet();
    for (const KnownContainer& container : pilot_.school.containers()) {
        // Containers already looked into are out for good, while a failed try keeps one out for
        // kRetryAfter only.
        if (!container.spot.found || searched_.count(container.name) > 0) continue;
        if (const auto tried = triedAt_.find(container.name);
            tried != triedAt_.end() && pilot_.now() - tried->second < kRetryAfter)
            continue;
        // a locked locker waits for its code
        if (const OpenCloseBehaviour* const opener = container.opener.get();
            opener != nullptr && opener->state == State::CLOSED_BY_KEY && Held() != kLockerCode)
            continue;
        // Another floor costs 15 metres extra, standing in for the way by the stairs: a container
        // 4 metres off on the next floor scores 19 and loses to one 12 metres away on this floor.
        const float distance = glm::length(container.spot.stand - feet) +
                               (floors::Of(container.spot.stand + Vector3(0.0f, 0.3f, 0.0f)) !=
                                        floors::Of(feet + Vector3(0.0f, 0.3f, 0.0f))
                                    ? 15.0f
                                    : 0.0f);
        if (distance < best) {
            best = distance;
            nearest = &container;
        }
    }
    PlannedErrand next;
    if (nearest == nullptr) return next;
    next.goal = goal;
    next.step = "look into " + nearest->name;
    next.reason = why + ", in the nearest container not looked into yet";
    // Finished uses this name to mark the container as searched or as failed.
    current_ = nearest->name;
    std::vector<std::unique_ptr<Errand>> steps;
    if (OpenCloseBehaviour* const opener = nearest->opener.get()) {
        steps.push_back(std::make_unique<UseThing>(
            Ref<TouchableElement>(opener), nearest->spot, [opener] { return IsOpen(*opener); }, nearest->name,
            3, OpeningIsHeard(*opener)));
        // The door alone shows nothing to the planner. The look inside brings the contents into
        // view for the Notice that Finished runs.
        steps.push_back(std::make_unique<LookAtFor>(nearest->spot.lookAt, 1.0));
    } else {
        steps.push_back(std::make_unique<GoLookAt>(nearest->spot, nearest->name));
    }
    next.errand = std::make_unique<Sequence>(std::move(steps), "look into " + nearest->name);
    return next;
}

PlannedErrand ChainPlanner::Wander(const std::string& why) {
    PlannedErrand next;
    const auto& places = pilot_.school.places();
    if (places.empty()) return next;
    const KnownPlace& place =
        places[static_cast<std::size_t>(random_.Range(0, static_cast<int>(places.size())))];
    // Does not draw again: a place behind the closed school gives a plan without an errand, and
    // the caller has to ask once more.
    if (place.needsSchoolOpened && !chain::SchoolOpened()) return next;
    next.goal = "walk the school";
    next.step = std::string("go to ") + std::string(EnumName(place.place));
    next.reason = why;
    next.errand = std::make_unique<WalkTo>(place.centre, 0.8f, std::string(EnumName(place.place)));
    return next;
}

void ChainPlanner::Finished(const Errand::Status status) {
    // Settled before anything else and then reset, so that the failure of a later errand is not
    // blamed on this thing.
    if (taking_ != 0 && status == Errand::Status::Failed) takeFailedAt_[taking_] = pilot_.now();
    taking_ = 0;
    Notice();  // what the errand showed, a container's inside at its last look
    if (current_.empty()) return;
    // Done closes the container for good and Failed puts it off; any other status leaves it open
    // to be chosen again at once.
    if (status == Errand::Status::Done) searched_.insert(current_);
    if (status == Errand::Status::Failed) triedAt_[current_] = pilot_.now();  // another time
    current_.clear();
}

// the chain

PlannedErrand ChainPlanner::Next() {
    // what the loft held is in the hand: it is used elsewhere
    if (InLoft(pilot_.walker.feet()) && Held() != 0) return IntoTheLoft("walk the school", false);
    // An empty plan does not stop the loop, so a link that is ready but has nothing to offer lets
    // a later one run. Asking a link has side effects, such as counting a press of the button or
    // setting taking_, so call Next only when its errand will be carried out.
    for (const Link& link : links_) {
        if (link.done() || !link.ready()) continue;
        PlannedErrand next = link.next();
        if (next.errand) return next;
    }
    // nothing of the chain to do now: out of the loft, then look for what is not found yet
    if (InLoft(pilot_.walker.feet())) return IntoTheLoft("walk the school", false);
    // Reached when no link has an errand; things found now can make a link able to act at the next
    // call. If no container is left either, the child strolls, and that plan can come back without
    // an errand.
    PlannedErrand search = SearchContainers("find the dealt things", "nothing of the chain can be done now");
    if (search.errand) return search;
    return Wander("nothing of the chain can be done now");
}

}  // namespace compline
