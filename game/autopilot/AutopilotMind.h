#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/autopilot/AutopilotHands.h"
#include "game/autopilot/AutopilotSenses.h"
#include "game/autopilot/AutopilotWalker.h"
#include "game/autopilot/ChainPlanner.h"
#include "game/autopilot/Errands.h"
#include "game/autopilot/Occluders.h"
#include "game/autopilot/SchoolKnowledge.h"
#include "platform/core/Random.h"

namespace compline {

class HiddenElement;
class NavigationSystem;
class World;

// The player the autopilot plays: it perceives the Nun as the screen and the speakers give her,
// keeps out of her way (it hides when it hears her near or sees her, runs from her when she comes
// for it, comes out when all is quiet), and otherwise works through the school's chain of puzzles
// one errand at a time. Every decision goes to the trace as an "autopilot" line.
class AutopilotMind {
public:
    AutopilotMind(World& world, const NavigationSystem& navigation, std::uint32_t seed);
    ~AutopilotMind();

    void Think();  // once a frame, at its end

    const std::string& goal() const { return goal_; }
    std::string NameOf(const HiddenElement& place) const;  // as the mind knows the hiding place
    const std::string& step() const { return step_; }

private:
    enum class Mood { Working, Listening, Fleeing, Checking, Hiding, Hidden, Leaving, Steering };

    // what it makes of its senses
    static constexpr int kPerceiveEveryFrames = 6;
    static constexpr int kNoticeEveryFrames = 10;        // the chain's things in sight
    static constexpr float kHerVoiceNear = 1.5f;         // her steps at full loudness within this
    static constexpr float kSeenFleeWithin = 16.0f;      // she may see the child nearer than this
    static constexpr float kHeardHideWithin = 15.0f;     // her steps this near: out of sight, fast
    static constexpr float kApproachHideWithin = 18.0f;  // nearing steps this near: she is coming
    static constexpr float kApproachBy = 2.0f;           // metres nearer in the last second and a half
    static constexpr float kSeenBehindWithin = 2.5f;     // she notices the child this near behind her
    static constexpr double kQuietBeforeLeaving = 7.0;   // seconds without her near before coming out
    static constexpr double kLongestHide = 120.0;
    static constexpr double kPauseAfterAFailure = 1.0;  // seconds before the next errand
    // the entrance shutter's roll: she hears it from across the school and runs to it, so the
    // child hides at once in the nearest place
    static constexpr float kShutterLoudness = 60.0f;
    static constexpr float kHideFromTheNoiseWithin = 10.0f;
    static constexpr float kStillNear = 16.0f;        // heard nearer than this, she is still around
    static constexpr double kFleeRethinkAfter = 1.5;  // seconds between choices of where to run
    static constexpr double kLookBackSeconds = 0.6;
    static constexpr double kLostHerAfter = 2.5;        // seconds out of sight on the run
    static constexpr float kHideOnTheRunWithin = 6.0f;  // a hiding place this near, once she has lost it
    static constexpr float kHideNearbyWithin = 18.0f;   // a hiding place this near when she comes
    static constexpr std::size_t kEscapeRoutes = 12;    // routes tried when running from her
    // her hearing, as a player learns it: each noise carries its loudness (a door's 10) times the
    // difficulty's factor, and what she hears fades by half a metre a second
    static constexpr float kTouchLoudness = 10.0f;
    static constexpr float kRangeFading = 0.5f;
    static constexpr float kRangeLeftBeforeANoise = 0.3f;  // of one noise's reach, before the next
    static constexpr float kHeardMargin = 3.0f;
    static constexpr double kChaseRemembered = 40.0, kQuietAfterAChase = 20.0;
    static constexpr float kOwnClatter = 0.4f, kClatterLoudness = 6.0f;  // a bottle knocked over nearby
    static constexpr double kAlertAfterNoise = 10.0;  // after a noise, her steps mean she comes
    static constexpr float kAlertHideWithin = 11.0f;
    static constexpr float kListenWithin = 12.0f;
    static constexpr double kListenEvery = 6.0, kListenSeconds = 1.0;
    // the doll
    static constexpr float kSendTheDollWithin = 10.0f;        // her steps or her this near: the doll goes
    static constexpr double kLongestWaitWithTheBomb = 240.0;  // then another hiding place
    static constexpr double kHerTimeOnTheFloor = 50.0;        // a little less than she lies there
    static constexpr double kDollChasesSightingFor = 20.0;
    static constexpr float kDollPitch = 10.0f, kDollTurnToSound = 25.0f;
    static constexpr float kDollCirclesWithin = 1.6f, kDollCircleTurn = 75.0f;  // the blast reaches 2.5
    static constexpr double kDollOrbitsALostSightingFor = 2.0;
    static constexpr float kLockerCost = 4.0f;     // metres a locker counts more than a bed
    static constexpr float kRefugeNearest = 5.0f;  // running from her goes at least this far
    static constexpr float kShutDoorCost = 20.0f;  // opening a door on the run lets her close in
    static constexpr float kHidingPlaceBonus = 3.0f;
    static constexpr float kHerFieldOfView = 100.0f;  // degrees off her facing; a little wider than hers

    bool CanAct() const;
    void Perceive();
    float HeardDistance() const;  // of her loudest sound now; large when silent
    bool SeenRecently(double seconds) const;
    bool Approaching() const;
    bool FacesChild(const Sighting& nun) const;  // the child is in the half of the world she sees
    static float HearingFactor();
    bool QuietEnoughForANoise() const;

    // moods
    void Work();
    void ListenIfNear();
    void CheckDanger();
    void Flee(const std::string& reason);
    void HideNearby(const std::string& reason, float within = kHideNearbyWithin);
    void RunSafety();
    void WaitForHerWithTheBomb();
    void SteerTheDoll();
    const KnownHidingPlace* ChooseHidingPlace(bool awayFromHer, float furthest) const;
    struct Refuge {
        Vector3 point{0.0f};
        const KnownHidingPlace* place = nullptr;  // none: a place to run to, to hide near it
    };
    std::optional<Refuge> ChooseRefuge() const;
    int ShutDoorsOn(const std::vector<Vector3>& corners) const;
    static bool PassesHer(const std::vector<Vector3>& corners, const Vector3& her, float herDistance);
    bool SheWouldSee() const;  // she is in sight, near and facing the child

    // decisions, traced
    void Decide(const std::string& goal, const std::string& step, const std::string& reason);
    void StartErrand(std::unique_ptr<Errand> errand);
    void NewDay();

    World& world_;
    Random random_;  // its own: the world's engine belongs to the game
    Occluders occluders_;
    SchoolKnowledge school_;
    AutopilotHands hands_;
    AutopilotSenses senses_;
    AutopilotWalker walker_;
    PilotMemory memory_;
    Pilot pilot_;
    ChainPlanner planner_;

    Mood mood_ = Mood::Working;
    std::unique_ptr<Errand> errand_;  // what it does now
    const KnownHidingPlace* hidingIn_ = nullptr;
    double hiddenSince_ = 0.0;
    bool leavingAnyway_ = false;
    double checkingSince_ = 0.0;
    double fledAt_ = -1e9;
    double failedAt_ = -1e9;  // the last errand that failed, when
    bool shutterHeard_ = false;
    double noiseAt_ = -1e9;  // the child's last touch she may have heard
    double dollPressedAt_ = -1e9, dollSince_ = -1e9, dollBackAt_ = -1e9;
    float herRange_ = 0.0f;  // how far she hears now, by what the child made her hear
    double chasedAt_ = -1e9;
    double clatterAt_ = -1e9;
    Vector3 noisePoint_{0.0f};
    double listenedAt_ = -1e9;
    float listenYaw_ = 0.0f;
    double lastNear_ = -1e9;  // when it last saw her or heard her near
    float heardDistance_ = 1e9f;
    std::array<float, 15> heardTrend_;  // her loudest steps' distance at each of the last looks
    std::size_t trendNext_ = 0;
    int day_ = 0;
    int frame_ = 0;
    std::string goal_, step_;
};

}  // namespace compline
