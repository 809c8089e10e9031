#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btDispatcher;

namespace compline {

// Turns each step's touching pairs into enter, stay and exit callbacks by comparing them with the
// pairs of the step before. Callbacks may deactivate or destroy objects, or change bodies: the
// pairs are a snapshot and every delivery checks that both colliders still exist.
//
// Two bodies that part and touch again within a few steps never stopped touching: a bottle knocked
// over rocks on its rim and a box tumbles on its corners, lifting off by a hair between touches.
// Such a contact lasts, and is begun once; its exit comes when the bodies have stayed apart.
class ContactTracker {
public:
    // Reads this step's touching pairs from the manifolds of the last collision detection.
    void Gather(btDispatcher& dispatcher);
    // Enter, stay and exit to the behaviours of each collider's object and of its body's object.
    void Dispatch();

    static constexpr int kPartingSteps = 3;  // apart for at most this many steps (0.06 s), it lasts

    std::int64_t contactsBegun() const { return contactsBegun_; }
    std::size_t touchingPairs() const { return Now().order.size(); }

private:
    enum class Phase { Enter, Stay, Exit };

    // Two colliders that touch, a with the lower instance id.
    struct Pair {
        std::uint64_t key = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool awake = false;                // sleeping contacts persist but get no stay callbacks
        std::vector<ContactPoint> points;  // as a sees them
        Vector3 impulse{0.0f};             // on a
    };
    // The pairs of one step: a pool kept from step to step, so that its memory is reused.
    struct Pairs {
        std::vector<Pair> pool;  // the first `used` are this step's
        std::size_t used = 0;
        std::vector<std::uint32_t> order;  // into the pool, one per pair, by key
    };

    // gathering
    Pair& Claim(std::uint64_t key, Collider& a, Collider& b);
    void Order();  // by key, merging a pair met in several manifolds
    Pairs& Now() { return steps_[now_]; }
    const Pairs& Now() const { return steps_[now_]; }
    Pairs& Before() { return steps_[1 - now_]; }

    // contacts that parted a moment ago
    struct Parting {
        Pair pair;
        int stepsLeft;
    };
    void HoldParting(const Pair& pair);
    bool ResumeParting(std::uint64_t key);  // the pair touches again: it never ended
    void EndParted();                       // the exits of the pairs that stayed apart

    // delivering
    void Deliver(const Pair& pair, Phase phase);
    void DeliverTrigger(Collider& self, const Ref<Collider>& other, Phase phase);
    void DeliverCollision(Collider& self, const Ref<Collider>& other, Phase phase);
    const Collision& Describe(const Pair& pair, bool fromA, bool withContacts);
    static Vector3 VelocityOf(const Collider& collider);  // before the step

    Pairs steps_[2];
    int now_ = 0;
    std::vector<Parting> parting_;  // by key
    Collision collision_;           // the one being delivered
    std::int64_t contactsBegun_ = 0;
};

}  // namespace compline
