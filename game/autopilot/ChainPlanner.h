#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/autopilot/Errands.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class Random;
class TakeableObject;
class Text;

// The next errand towards the way out, with what it is for and why.
struct PlannedErrand {
    std::string goal;
    std::string step;
    std::string reason;
    std::unique_ptr<Errand> errand;
};

// The chain of puzzles as a player who has learnt it works through it: the links in their order,
// each done once what it changes shows (the power on, the board fallen, a piece on the skeleton),
// what to fetch for each and where to bring it, and the containers to look into while a thing is
// not found. It knows where a thing lies only once the child has seen it.
class ChainPlanner {
public:
    ChainPlanner(Pilot& pilot, Random& random);
    void Start();  // once the school is learnt: its things and the chain's links

    PlannedErrand Next();
    void Finished(Errand::Status status);  // the last errand Next gave ended so
    void NewDay();
    void Notice();  // what the child sees now of the chain's things

    // the doll's part of the chain, which the mind plays itself from a hiding place
    bool CarriesTheBomb() const;
    bool KeyDropped() const;                              // her key lies free
    void GaveUpWaitingIn(const KnownHidingPlace* place);  // she did not come by there with the doll

private:
    // one link of the chain
    struct Link {
        std::string goal;
        std::function<bool()> done;
        std::function<bool()> ready;
        std::function<PlannedErrand()> next;
    };

    // the chain's things, by name and id
    void FindTheThings();
    GameObject* Named(const std::string& name, int floor = -1) const;
    TouchableElement* TouchableNamed(const std::string& name, int floor = -1) const;
    void BuildLinks();

    // what the child holds and knows
    int Held() const;  // the held thing's id, 0 for an empty hand
    TakeableObject* Known(int id) const;
    bool InLoft(const Vector3& point) const;
    bool InCage(const TakeableObject& thing) const;

    // the errands links are made of
    PlannedErrand Fetch(const std::string& goal, const std::vector<int>& ids, const std::string& what);
    PlannedErrand Use(const std::string& goal, const std::string& step, TouchableElement& target,
                      std::function<bool()> done, const std::string& why);
    PlannedErrand FetchAndUse(const std::string& goal, const std::vector<int>& ids, const std::string& what,
                              TouchableElement* target, std::function<bool()> done);
    PlannedErrand FreeTheHand(const std::string& goal, const std::string& why);
    PlannedErrand SearchContainers(const std::string& goal, const std::string& why);
    PlannedErrand IntoTheLoft(const std::string& goal, bool in);
    PlannedErrand Wander(const std::string& why);
    bool WantedSoon(int id) const;  // a thing some link not done yet still needs

    Pilot& pilot_;
    Random& random_;
    std::vector<Link> links_;
    std::string current_;  // the container the last errand looked into, if it did

    // memory
    std::set<std::string> searched_;           // containers looked into
    std::map<std::string, double> triedAt_;    // and those that could not be reached, when
    std::map<int, Ref<TakeableObject>> seen_;  // the chain's things, by id, where the child saw them
    std::map<int, double> takeFailedAt_;       // things it could not reach, by id, when
    int taking_ = 0;                           // the id the last errand went to take, if it did
    std::string code_;                         // her prayer's code, once read
    int buttonTried_ = 0;
    std::set<const KnownHidingPlace*> waitedIn_;  // with the doll, in vain                      // presses of
                                                  // the elevator's button that sent nothing

    // the things
    std::vector<Ref<TakeableObject>> things_;  // every takeable of the school, the hidden ones too
    Ref<GameObject> note_;
    Ref<Text> noteText_;
    Ref<GameObject> cage_;
    Vector3 loftDoor_{0.0f}, classroomDoor_{0.0f};  // the loft's crawl gap, its two ends
    bool hasLoft_ = false;

    static constexpr double kRetryAfter = 90.0;  // seconds before a container out of reach is tried again
    static constexpr float kSeesThingsWithin = 3.0f;
};

}  // namespace compline
