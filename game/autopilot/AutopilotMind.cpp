#include "game/autopilot/AutopilotMind.h"

#include "game/autopilot/ChainIds.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "game/flow/ProgressManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/GameUIController.h"
#include "game/player/HiddenElement.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/ui/UiImage.h"

namespace compline {
namespace {

// The autopilot's own numbers never come from the world's engine, which the game draws from.
constexpr std::uint32_t kOwnSeedSalt = 0x5eed1e55u;

std::string Metres(const float metres) {
    return std::to_string(static_cast<int>(std::lround(metres))) + " m";
}

}  // namespace

AutopilotMind::AutopilotMind(World& world, const NavigationSystem& navigation, const std::uint32_t seed)
    : world_(world),
      random_(seed ^ kOwnSeedSalt),
      hands_(world),
      senses_(world, occluders_),
      walker_(world, hands_, navigation, school_.furniture()),
      pilot_{world, hands_, walker_, senses_, school_, memory_},
      planner_(pilot_, random_) {
    occluders_.Gather(world.activeScene());
    school_.Learn(world.activeScene(), navigation, occluders_);
    planner_.Start();
    heardTrend_.fill(1e9f);
    pilot_.quiet = [this] { return QuietEnoughForANoise(); };
    pilot_.madeNoise = [this](const Vector3& at) {
        noiseAt_ = pilot_.now();
        noisePoint_ = at;
        herRange_ += kTouchLoudness * HearingFactor();
    };
}

AutopilotMind::~AutopilotMind() = default;

std::string AutopilotMind::NameOf(const HiddenElement& place) const {
    for (const KnownHidingPlace& known : school_.hidingPlaces())
        if (known.place.get() == &place) return known.name;
    return place.transform().root().gameObject().name();
}

// The child can be played: it is the current character, free to move, and the day panel lets the
// fingers through.
bool AutopilotMind::CanAct() const {
    const MyController* const child = PlayersManager::Current();
    const GameUIController* const hud = GameUIController::instance;
    if (child == nullptr || child->blocked || hud == nullptr || hud->gameOver || hud->completed) return false;
    if (world_.time().timeScale() <= 0.0f) return false;
    if (const GameObject* const panel = hud->newDayPanel.get();
        panel != nullptr && panel->activeInHierarchy()) {
        const UiImage* const image = panel->GetComponent<UiImage>();
        if (image == nullptr || image->raycastTarget) return false;
    }
    return true;
}

void AutopilotMind::Think() {
    ++frame_;
    if (!CanAct()) {
        hands_.HoldStick(Vector2(0.0f));
        return;
    }
    const int day = ProgressManager::instance != nullptr ? ProgressManager::instance->day : 1;
    if (day != day_) {
        day_ = day;
        NewDay();
    }
    herRange_ = std::max(0.0f, herRange_ - kRangeFading * world_.time().deltaTime());
    if (frame_ % kPerceiveEveryFrames == 0) Perceive();
    if (frame_ % kNoticeEveryFrames == 0) planner_.Notice();
    if (!shutterHeard_ && chain::SchoolOpened()) {
        // the shutter's roll is heard all over the school and she runs to see: it hides at once
        shutterHeard_ = true;
        noiseAt_ = pilot_.now();
        noisePoint_ = walker_.feet();
        herRange_ += kShutterLoudness * HearingFactor();
        if (mood_ == Mood::Working)
            HideNearby("the shutter's roll carries far: she comes to it", kHideFromTheNoiseWithin);
    }
    if (mood_ != Mood::Steering && PlayersManager::instance != nullptr && PlayersManager::instance->isBaby) {
        // the doll is out (whichever hiding sent it): the look steers it now
        mood_ = Mood::Steering;
        dollSince_ = pilot_.now();
        errand_.reset();
        walker_.Halt();
        Decide("throw her down with the doll", "walk the doll to her", "the doll is out");
    }
    if (mood_ == Mood::Working || mood_ == Mood::Leaving || mood_ == Mood::Listening) CheckDanger();
    if (mood_ == Mood::Working) ListenIfNear();
    if (mood_ == Mood::Working) {
        Work();
    } else {
        RunSafety();
    }
}

void AutopilotMind::NewDay() {
    errand_.reset();
    walker_.Halt();
    mood_ = Mood::Working;
    hidingIn_ = nullptr;
    lastNear_ = -1e9;
    heardTrend_.fill(1e9f);
    planner_.NewDay();
    Decide("wake up", "day " + std::to_string(day_), "a new day in the start room");
}

// what it makes of its senses

void AutopilotMind::Perceive() {
    senses_.Perceive();
    heardDistance_ = HeardDistance();
    heardTrend_[trendNext_] = heardDistance_;
    trendNext_ = (trendNext_ + 1) % heardTrend_.size();
    // a clatter at the child's feet is a noise it made: she may have heard it too
    if (const HeardSound* const thing = senses_.Loudest(HeardSound::From::Thing);
        thing != nullptr && thing->loudness > kOwnClatter && pilot_.now() - clatterAt_ > 1.0) {
        clatterAt_ = pilot_.now();
        herRange_ += kClatterLoudness * HearingFactor();
    }
    if (senses_.nun().seen || heardDistance_ < kStillNear) lastNear_ = pilot_.now();
}

float AutopilotMind::HeardDistance() const {
    const HeardSound* const her = senses_.Loudest(HeardSound::From::Her);
    if (her == nullptr || her->loudness <= 0.0f) return 1e9f;
    return kHerVoiceNear / her->loudness;
}

// How much farther she hears on this difficulty, as a player learns it: half on easy, twice on hard.
float AutopilotMind::HearingFactor() {
    switch (VariablesGlobales::difficultyMode) {
        case 0:
            return 0.5f;
        case 2:
            return 2.0f;
        default:
            return 1.0f;
    }
}

// A door or a drawer opened now: her hearing must have calmed down since the last one, and her steps
// must not be near enough for her to hear this one.
bool AutopilotMind::QuietEnoughForANoise() const {
    if (mood_ != Mood::Working) return true;  // running from her or hiding, a door makes no odds
    const float added = kTouchLoudness * HearingFactor();
    if (herRange_ > added * kRangeLeftBeforeANoise) return false;
    return heardDistance_ > herRange_ + added + kHeardMargin && !SeenRecently(5.0);
}

bool AutopilotMind::FacesChild(const Sighting& nun) const {
    const Vector3 towards = walker_.position() - nun.position;
    return Math::Angle(nun.facing, Vector3(towards.x, 0.0f, towards.z)) < kHerFieldOfView;
}

// Her steps grew louder over the last second and a half, and are not far.
bool AutopilotMind::Approaching() const {
    const float oldest = heardTrend_[trendNext_];  // the ring's next slot holds its oldest sample
    return heardDistance_ < kApproachHideWithin && oldest < 1e8f && oldest - heardDistance_ > kApproachBy;
}

bool AutopilotMind::SeenRecently(const double seconds) const {
    return pilot_.now() - senses_.nun().at <= seconds;
}

void AutopilotMind::CheckDanger() {
    const Sighting& nun = senses_.nun();
    const bool near = (nun.seen && glm::length(nun.position - walker_.position()) < kSeenFleeWithin) ||
                      heardDistance_ < kHeardHideWithin;
    if (const MyController* const child = PlayersManager::Current();
        near && mood_ == Mood::Leaving && !leavingAnyway_ && child != nullptr && child->isHidden) {
        // still inside: stay there
        mood_ = Mood::Hidden;
        hiddenSince_ = pilot_.now();
        errand_.reset();
        walker_.Halt();
        Decide("keep away from her", "wait in " + hidingIn_->name, "she is near again");
        return;
    }
    if (nun.seen) {
        const float distance = glm::length(nun.position - walker_.position());
        if (distance < kSeenFleeWithin) {
            // with her back to the child she cannot see it, unless it is right behind her: hiding
            // now is safe; facing it, she may have seen it already, and it must get out of her sight
            if (FacesChild(nun) || distance < kSeenBehindWithin) {
                Flee("she is in sight, " + Metres(distance) + " away, facing this way");
            } else {
                HideNearby("she is in sight, " + Metres(distance) + " away, her back turned");
            }
            return;
        }
    }
    if (heardDistance_ < kHeardHideWithin) {
        HideNearby("her steps are near, about " + Metres(heardDistance_));
    } else if (Approaching()) {
        HideNearby("her steps come nearer, about " + Metres(heardDistance_));
    } else if (pilot_.now() - noiseAt_ < kAlertAfterNoise && heardDistance_ < kAlertHideWithin) {
        HideNearby("she may have heard it, her steps about " + Metres(heardDistance_) + " away");
    }
}

// Her steps not far and nothing seen of her: it stops and turns towards them for a moment.
void AutopilotMind::ListenIfNear() {
    const double now = pilot_.now();
    if (heardDistance_ > kListenWithin || SeenRecently(3.0) || now - listenedAt_ < kListenEvery) return;
    const HeardSound* const her = senses_.Loudest(HeardSound::From::Her);
    if (her == nullptr) return;
    listenedAt_ = now;
    // the ears tell left from right but not ahead from behind: a quiet side is behind
    const float turn = std::abs(her->side) < 0.35f ? 180.0f : (her->side > 0.0f ? 100.0f : -100.0f);
    listenYaw_ = walker_.yaw() + turn;
    mood_ = Mood::Listening;
    walker_.Halt();
    Decide(goal_, step_ + ", listening", "her steps about " + Metres(heardDistance_) + " away");
}

// moods

void AutopilotMind::Work() {
    if (const MyController* const child = PlayersManager::Current(); child != nullptr && child->isHidden) {
        // an errand of the chain hid it (to send the doll): it waits there like any hide
        errand_.reset();
        walker_.Halt();
        mood_ = Mood::Hidden;
        hiddenSince_ = pilot_.now();
        hidingIn_ = school_.HidingPlaceOf(child->currentHide.get());
        if (hidingIn_ == nullptr) mood_ = Mood::Working;
        return;
    }
    if (!errand_) {
        if (pilot_.now() - failedAt_ < kPauseAfterAFailure) return;
        PlannedErrand next = planner_.Next();
        if (!next.errand) return;
        Decide(next.goal, next.step, next.reason);
        StartErrand(std::move(next.errand));
    }
    const Errand::Status status = errand_->Run(pilot_);
    if (status == Errand::Status::Going) return;
    if (status == Errand::Status::Failed) {
        Decide(goal_, step_ + " failed", errand_->problem());
        failedAt_ = pilot_.now();
    }
    planner_.Finished(status);
    errand_.reset();
    walker_.Halt();
}

void AutopilotMind::StartErrand(std::unique_ptr<Errand> errand) {
    errand_ = std::move(errand);
    walker_.Halt();
}

const KnownHidingPlace* AutopilotMind::ChooseHidingPlace(const bool awayFromHer, const float furthest) const {
    const Vector3 feet = walker_.feet();
    const Sighting& nun = senses_.nun();
    const bool herKnown = awayFromHer && SeenRecently(4.0);
    struct Candidate {
        const KnownHidingPlace* place;
        float straight;
    };
    std::vector<Candidate> candidates;
    for (const KnownHidingPlace& place : school_.hidingPlaces()) {
        if (place.place.get() == nullptr) continue;
        if (const OpenCloseBehaviour* const door = place.door.get();
            door != nullptr &&
            (door->state == OpenCloseBehaviour::openState::CLOSED_BY_KEY || memory_.IsLocked(door)))
            continue;
        // a locker is slower to get into and its door is heard
        const float straight = glm::length(place.entry.stand - feet) + (place.door ? kLockerCost : 0.0f);
        if (straight > furthest) continue;
        if (herKnown && glm::length(place.entry.stand - nun.position) < straight + 2.0f) continue;
        candidates.push_back(Candidate{&place, straight});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.straight < b.straight; });
    const KnownHidingPlace* best = nullptr;
    float bestLength = furthest * 1.5f;
    constexpr std::size_t kRouted = 6;  // a few routes, the nearest first: routes cost
    const NavigationSystem* const navigation = NavigationSystem::Of(world_);
    for (std::size_t i = 0; i < candidates.size() && i < kRouted && navigation != nullptr; ++i) {
        const NavPath path = navigation->FindPath(feet, candidates[i].place->entry.stand);
        if (path.status != NavPathStatus::Complete) continue;
        if (herKnown && path.corners.size() > 1) {
            // the first stretch must not lead towards her
            const Vector3 first = path.corners[1] - feet;
            const Vector3 toHer = nun.position - feet;
            if (glm::length(first) > 0.2f &&
                Math::Angle(Vector3(first.x, 0.0f, first.z), Vector3(toHer.x, 0.0f, toHer.z)) < 60.0f)
                continue;
        }
        const float length =
            AutopilotWalker::PathLength(path.corners) + (candidates[i].place->door ? kLockerCost : 0.0f);
        if (length < bestLength) {
            bestLength = length;
            best = candidates[i].place;
        }
    }
    return best;
}

void AutopilotMind::Flee(const std::string& reason) {
    const double now = pilot_.now();
    chasedAt_ = now;
    if (now - fledAt_ < kFleeRethinkAfter) return;
    fledAt_ = now;
    const std::optional<Refuge> refuge = ChooseRefuge();
    if (!refuge) {
        if (mood_ != Mood::Fleeing) Decide("keep away from her", "nowhere to run", reason);
        return;
    }
    mood_ = Mood::Fleeing;
    hidingIn_ = refuge->place;
    const std::string where = refuge->place != nullptr ? refuge->place->name : "away from her";
    Decide("keep away from her", "run to " + where, reason);
    StartErrand(std::make_unique<WalkTo>(refuge->point, 0.3f, where));
}

// Where to run: far from her by a way that does not lead past her nor through shut doors; a
// hiding place when there is a good one.
std::optional<AutopilotMind::Refuge> AutopilotMind::ChooseRefuge() const {
    const NavigationSystem* const navigation = NavigationSystem::Of(world_);
    if (navigation == nullptr) return std::nullopt;
    const Vector3 feet = walker_.feet();
    const Vector3 her = senses_.nun().position;
    const float herDistance = glm::length(her - feet);
    std::vector<std::pair<float, Refuge>> guesses;  // the best guesses first: far from her, near the child
    const auto consider = [&](const Vector3& point, const KnownHidingPlace* place) {
        const float straight = glm::length(point - feet);
        if (straight < kRefugeNearest || straight > 30.0f || glm::length(point - her) < straight) return;
        guesses.emplace_back(glm::length(point - her) - straight, Refuge{point, place});
    };
    for (const KnownPlace& place : school_.places())
        consider(place.centre, nullptr);
    for (const KnownHidingPlace& place : school_.hidingPlaces()) {
        const OpenCloseBehaviour* const door = place.door.get();
        if (door != nullptr &&
            (door->state == OpenCloseBehaviour::openState::CLOSED_BY_KEY || memory_.IsLocked(door)))
            continue;
        consider(place.entry.stand, &place);
    }
    std::sort(guesses.begin(), guesses.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (guesses.size() > kEscapeRoutes) guesses.resize(kEscapeRoutes);
    std::optional<Refuge> best;
    std::optional<Refuge> anyWay;  // when every way passes her: the one that ends farthest from her
    float bestScore = -1e9f;
    float farthest = -1e9f;
    for (const auto& [guess, refuge] : guesses) {
        const NavPath path = navigation->FindPath(feet, refuge.point);
        if (path.status != NavPathStatus::Complete || path.corners.size() < 2) continue;
        if (glm::length(refuge.point - her) > farthest) {
            farthest = glm::length(refuge.point - her);
            anyWay = refuge;
        }
        if (PassesHer(path.corners, her, herDistance)) continue;
        const float score = glm::length(refuge.point - her) -
                            0.3f * AutopilotWalker::PathLength(path.corners) -
                            kShutDoorCost * static_cast<float>(ShutDoorsOn(path.corners)) +
                            (refuge.place != nullptr ? kHidingPlaceBonus : 0.0f) -
                            (refuge.place != nullptr && refuge.place->door ? kLockerCost : 0.0f);
        if (score > bestScore) {
            bestScore = score;
            best = refuge;
        }
    }
    return best ? best : anyWay;
}

int AutopilotMind::ShutDoorsOn(const std::vector<Vector3>& corners) const {
    int shut = 0;
    for (const KnownDoor& known : school_.doors()) {
        const OpenCloseBehaviour* const door = known.door.get();
        if (door == nullptr || door->state == OpenCloseBehaviour::openState::OPENED ||
            door->state == OpenCloseBehaviour::openState::OPENING)
            continue;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            if (SchoolKnowledge::SegmentsCross(corners[i - 1], corners[i], known.hinge, known.edge) &&
                std::abs(corners[i].y - known.hinge.y) < 1.5f) {
                ++shut;
                break;
            }
        }
    }
    return shut;
}

// The first stretch of the way comes nearer her than the child is now.
bool AutopilotMind::PassesHer(const std::vector<Vector3>& corners, const Vector3& her,
                              const float herDistance) {
    float walked = 0.0f;
    for (std::size_t i = 1; i < corners.size() && walked < 6.0f; ++i) {
        const Vector3 a = corners[i - 1];
        const Vector3 b = corners[i];
        const float leg = glm::length(b - a);
        for (float along = 0.5f; along <= leg; along += 0.5f) {
            const Vector3 at = a + (b - a) * (along / leg);
            if (glm::length(Vector3(at.x - her.x, 0.0f, at.z - her.z)) < herDistance - 0.7f) return true;
        }
        walked += leg;
    }
    return false;
}

void AutopilotMind::HideNearby(const std::string& reason, const float within) {
    const KnownHidingPlace* const place = ChooseHidingPlace(false, within);
    if (place == nullptr) return;
    mood_ = Mood::Hiding;
    hidingIn_ = place;
    Decide("keep away from her", "hide in " + place->name, reason);
    StartErrand(std::make_unique<HideIn>(*place));
}

bool AutopilotMind::SheWouldSee() const {
    const Sighting& nun = senses_.nun();
    return nun.seen && glm::length(nun.position - walker_.position()) < kSeenFleeWithin && FacesChild(nun);
}

void AutopilotMind::RunSafety() {
    const double now = pilot_.now();
    switch (mood_) {
        case Mood::Fleeing: {
            // it runs looking back at her: the stick keeps it on its way whatever way it faces
            const Sighting& nun = senses_.nun();
            if (now - nun.at < 10.0) walker_.LookAt(nun.position + Vector3(0.0f, 0.8f, 0.0f));
            const Errand::Status status = errand_ ? errand_->Run(pilot_) : Errand::Status::Failed;
            const bool lost = now - nun.at > kLostHerAfter && heardDistance_ > kHeardHideWithin;
            if (lost) {
                // out of her sight for a while: into the nearest hiding place, unless she would see
                if (const KnownHidingPlace* const place = ChooseHidingPlace(false, kHideOnTheRunWithin)) {
                    hidingIn_ = place;
                    mood_ = Mood::Hiding;
                    Decide("keep away from her", "hide in " + place->name, "she has lost the child");
                    StartErrand(std::make_unique<HideIn>(*place));
                    return;
                }
            }
            if (status == Errand::Status::Going) return;
            if (!lost) {
                fledAt_ = -1e9;
                Flee("she is still after it");
                if (mood_ == Mood::Fleeing && errand_) return;
            }
            mood_ = Mood::Checking;
            checkingSince_ = now;
            errand_.reset();
            walker_.Halt();
            Decide("keep away from her", "look back", "is she still behind?");
            return;
        }
        case Mood::Checking: {
            // a glance back the way it came before it hides: she must not see where it goes
            const Sighting& nun = senses_.nun();
            if (now - nun.at < 10.0) {
                walker_.LookAt(nun.position + Vector3(0.0f, 0.8f, 0.0f));
            } else {
                walker_.LookAlong(walker_.yaw() + 180.0f, 5.0f);
            }
            walker_.ApplyLook();
            hands_.HoldStick(Vector2(0.0f));
            if (SheWouldSee()) {
                Flee("she is still after it");
                if (mood_ == Mood::Fleeing) return;
            }
            if (now - checkingSince_ < kLookBackSeconds) return;
            const KnownHidingPlace* place = hidingIn_;
            if (place == nullptr || glm::length(place->entry.stand - walker_.feet()) > 1.5f)
                place = ChooseHidingPlace(true, 16.0f);
            if (place == nullptr) place = ChooseHidingPlace(false, 16.0f);
            if (place == nullptr) {
                mood_ = Mood::Working;
                Decide("keep away from her", "no hiding place here", "she is out of sight");
                return;
            }
            hidingIn_ = place;
            mood_ = Mood::Hiding;
            Decide("keep away from her", "hide in " + place->name, "she is out of sight");
            StartErrand(std::make_unique<HideIn>(*place));
            return;
        }
        case Mood::Hiding: {
            // hiding before her eyes would lead her to the place
            const MyController* const child = PlayersManager::Current();
            if (SheWouldSee() && child != nullptr && !child->isHidden) {
                Flee("she would see it hide");
                if (mood_ == Mood::Fleeing) return;
            }
            const Errand::Status status = errand_ ? errand_->Run(pilot_) : Errand::Status::Failed;
            if (status == Errand::Status::Going) return;
            if (status == Errand::Status::Done) {
                mood_ = Mood::Hidden;
                hiddenSince_ = now;
                Decide("keep away from her", "wait in " + hidingIn_->name, "hidden until all is quiet");
            } else {
                mood_ = Mood::Working;
                Decide("keep away from her", "could not hide", errand_ ? errand_->problem() : "");
            }
            errand_.reset();
            walker_.Halt();
            return;
        }
        case Mood::Hidden: {
            const MyController* const child = PlayersManager::Current();
            if (child != nullptr && !child->isHidden) {
                mood_ = Mood::Working;
                Decide("keep away from her", "out of hiding", "the hiding place opened");
                return;
            }
            if (planner_.CarriesTheBomb()) {
                WaitForHerWithTheBomb();
                return;
            }
            if (planner_.KeyDropped() && now - dollBackAt_ < kHerTimeOnTheFloor) {
                mood_ = Mood::Leaving;
                leavingAnyway_ = true;
                Decide("take her key", "leave " + hidingIn_->name, "she lies on the floor");
                StartErrand(std::make_unique<LeaveHiding>(*hidingIn_));
                return;
            }
            const double wait = now - chasedAt_ < kChaseRemembered ? kQuietAfterAChase : kQuietBeforeLeaving;
            const bool quiet = now - lastNear_ > wait && now - hiddenSince_ > 4.0;
            if (quiet || now - hiddenSince_ > kLongestHide) {
                mood_ = Mood::Leaving;
                leavingAnyway_ = !quiet;  // she will not go: out, and away
                Decide("keep away from her", "leave " + hidingIn_->name,
                       quiet ? "quiet for a while" : "hidden long enough");
                StartErrand(std::make_unique<LeaveHiding>(*hidingIn_));
            }
            return;
        }
        case Mood::Leaving: {
            const Errand::Status status = errand_ ? errand_->Run(pilot_) : Errand::Status::Failed;
            if (status == Errand::Status::Going) return;
            mood_ = Mood::Working;
            errand_.reset();
            walker_.Halt();
            return;
        }
        case Mood::Steering:
            SteerTheDoll();
            return;
        case Mood::Listening: {
            walker_.LookAlong(listenYaw_, 5.0f);
            walker_.ApplyLook();
            hands_.HoldStick(Vector2(0.0f));
            if (now - listenedAt_ < kListenSeconds) return;
            mood_ = Mood::Working;
            walker_.ResetStuck();
            return;
        }
        case Mood::Working:
            return;
    }
}

// Hidden with the explosive doll in hand: it waits for her to come near, then sends the doll out.
void AutopilotMind::WaitForHerWithTheBomb() {
    const double now = pilot_.now();
    const Sighting& nun = senses_.nun();
    const bool near = (nun.seen && glm::length(nun.position - walker_.position()) < kSendTheDollWithin) ||
                      heardDistance_ < kSendTheDollWithin;
    if (near && now - dollPressedAt_ > 1.0 &&
        MyController::IsHudControlShown(&GameUIController::startDollButton)) {
        hands_.Press("doll");
        dollPressedAt_ = now;
        return;
    }
    if (PlayersManager::instance != nullptr && PlayersManager::instance->isBaby) {
        mood_ = Mood::Steering;
        dollSince_ = now;
        walker_.Halt();
        Decide("throw her down with the doll", "walk the doll to her",
               nun.seen ? "she is in sight" : "her steps about " + Metres(heardDistance_) + " away");
        return;
    }
    if (now - hiddenSince_ > kLongestWaitWithTheBomb) {
        mood_ = Mood::Leaving;
        leavingAnyway_ = true;
        planner_.GaveUpWaitingIn(hidingIn_);
        Decide("throw her down with the doll", "leave " + hidingIn_->name, "she does not come this way");
        StartErrand(std::make_unique<LeaveHiding>(*hidingIn_));
    }
}

// The doll walks ahead by itself; the look turns it: towards her when she shows, along a route to
// where she was last seen or heard, and away from the walls.
void AutopilotMind::SteerTheDoll() {
    const double now = pilot_.now();
    hands_.HoldStick(Vector2(0.0f));
    if (PlayersManager::instance == nullptr || !PlayersManager::instance->isBaby) {
        // it blew up: the child is back where it hid
        mood_ = Mood::Hidden;
        hiddenSince_ = now;
        dollBackAt_ = now;
        Decide("throw her down with the doll",
               "wait in " + (hidingIn_ != nullptr ? hidingIn_->name : "hiding"),
               planner_.KeyDropped() ? "she fell, her key is free" : "the doll is gone");
        return;
    }
    const Sighting& nun = senses_.nun();
    if (nun.seen || now - nun.at < kDollOrbitsALostSightingFor) {
        // it walks on whatever it meets and blows up when its time is up: at her, it circles her
        // close enough for the blast to reach her
        const Vector3 towards = nun.position - walker_.position();
        const float yaw = AutopilotWalker::YawOf(towards);
        const bool close = std::hypot(towards.x, towards.z) < kDollCirclesWithin;
        if (nun.seen || close) {
            walker_.LookAlong(close ? yaw + kDollCircleTurn : yaw, kDollPitch);
            walker_.ApplyLook();
            return;
        }
    }
    if (now - nun.at < kDollChasesSightingFor) {
        if (!walker_.planned() || glm::length(walker_.goal() - nun.position) > 1.0f)
            walker_.Plan(nun.position);
        walker_.SteerAlong(kDollPitch);
        return;
    }
    if (const HeardSound* const her = senses_.Loudest(HeardSound::From::Her); her != nullptr) {
        walker_.LookAlong(walker_.yaw() + her->side * kDollTurnToSound, kDollPitch);
        walker_.ApplyLook();
        return;
    }
    if (walker_.StuckAgainstSomething()) walker_.LookAlong(walker_.yaw() + 90.0f, kDollPitch);
    walker_.ApplyLook();
}

void AutopilotMind::Decide(const std::string& goal, const std::string& step, const std::string& reason) {
    if (goal == goal_ && step == step_) return;
    goal_ = goal;
    step_ = step;
    world_.trace().Emit("autopilot", {{"goal", goal}, {"step", step}, {"reason", reason}});
}

}  // namespace compline
