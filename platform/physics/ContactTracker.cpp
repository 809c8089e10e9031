/*
 * Turns Bullet's contact manifolds into a sorted list of touching pairs for each step and tells
 * behaviours how it differs from the last one. Gather runs once per step, before Dispatch: it
 * swaps the two lists in steps_, fills the current one and sorts it through Order. Dispatch walks
 * both lists side by side and passes its findings to Deliver, which serves a's side first, then
 * b's. Solid pairs that vanish wait in parting_ until ResumeParting finds them touching again or
 * EndParted sends their exit. Callbacks for solid pairs share one collision_, refilled for each
 * side.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsFilter.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {
namespace {
// Bullet keeps manifold points a little while after the surfaces part; closer than this counts
// as touching.
constexpr float kTouchDistance = 0.005f;

std::uint64_t PairKey(const Collider& a, const Collider& b) {
    // The lower id fills the upper half, so ids 3 and 7 give 3 * 2^32 + 7. Both ids become
    // unsigned 32-bit first, or a negative b would spread its sign bits over a's half.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a.instanceId())) << 32 |
           static_cast<std::uint32_t>(b.instanceId());
}

// Calls `call` on every active behaviour of the collider's object and of its body's object, while
// `other` still exists.
template <typename Call>
void ForEachReceiver(Collider& self, const Ref<Collider>& other, Call call) {
    const Rigidbody* body = self.attachedRigidbody();
    GameObject* own = &self.gameObject();
    // Null when the body sits on the collider's own object, so that its behaviours are not called
    // twice; a null receiver fails the loop test below.
    GameObject* bodyObject = body != nullptr && &body->gameObject() != own ? &body->gameObject() : nullptr;
    for (const Ref<GameObject>& receiver : {Ref<GameObject>(own), Ref<GameObject>(bodyObject)}) {
        // The receiver and its component count are tested again on each pass, because a callback
        // may destroy the object or change its components.
        for (std::size_t i = 0; receiver && i < receiver->components().size(); ++i) {
            if (!other) return;
            Behaviour* const behaviour = receiver->components()[i]->asBehaviour();
            if (behaviour != nullptr && behaviour->isActiveAndEnabled()) call(*behaviour);
        }
    }
}
}  // namespace

// gathering

void ContactTracker::Gather(btDispatcher& dispatcher) {
    // The list filled last time becomes Before(), and the older one is overwritten.
    now_ = 1 - now_;
    Pairs& now = Now();
    now.used = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& objectA = *manifold->getBody0();
        const btCollisionObject& objectB = *manifold->getBody1();
        const bool awake = objectA.isActive() || objectB.isActive();
        Pair* pair = nullptr;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& contact = manifold->getContactPoint(i);
            if (contact.getDistance() > kTouchDistance) continue;
            Collider* a = ColliderOf(objectA, contact.m_index0);
            Collider* b = ColliderOf(objectB, contact.m_index1);
            if (a == nullptr || b == nullptr || a == b) continue;
            // Bullet may name the two objects in either order. Putting the lower id first gives a
            // pair the same key from step to step, which the comparison in Dispatch rests on.
            const bool swapped = a->instanceId() > b->instanceId();
            if (swapped) std::swap(a, b);
            const std::uint64_t key = PairKey(*a, *b);
            // One manifold can hold points of several colliders when a body has many parts, so a
            // change of key claims another entry. Going back to an earlier key claims a second
            // entry for it, which Order merges.
            if (pair == nullptr || pair->key != key) pair = &Claim(key, *a, *b);
            pair->awake = pair->awake || awake;
            // A sleeping pair only needs to be known; its points are those of the step it slept.
            if (pair->trigger || (!awake && !pair->points.empty())) continue;
            // Bullet's normal points from B towards A. After a swap, a is the collider from B, so
            // the sign turns to keep the normal pointing towards a.
            const Vector3 normal = FromBullet(contact.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            const Vector3 point = 0.5f * (FromBullet(contact.getPositionWorldOnA()) +
                                          FromBullet(contact.getPositionWorldOnB()));
            pair->points.push_back(ContactPoint{point, normal, contact.getDistance(), a, b});
            // The normal points towards a, so this sums the push on a. Friction is not in it:
            // Bullet keeps the sideways impulses apart.
            pair->impulse += normal * contact.getAppliedImpulse();
        }
    }
    Order();
}

ContactTracker::Pair& ContactTracker::Claim(const std::uint64_t key, Collider& a, Collider& b) {
    Pairs& now = Now();
    // Growing the pool may move its entries, so a reference from an earlier Claim must not be used
    // after this.
    if (now.used == now.pool.size()) now.pool.emplace_back();
    Pair& pair = now.pool[now.used++];
    pair.key = key;
    pair.a = &a;
    pair.b = &b;
    pair.trigger = a.isTrigger() || b.isTrigger();
    // The entry may still hold a pair of an older step, so each field is set again. Clearing the
    // points keeps their memory for reuse.
    pair.awake = false;
    pair.points.clear();
    pair.impulse = Vector3(0.0f);
    return pair;
}

void ContactTracker::Order() {
    Pairs& now = Now();
    now.order.resize(now.used);
    for (std::uint32_t i = 0; i < now.used; ++i)
        now.order[i] = i;
    // Only indices are sorted, which spares moving pairs with their point lists. The stable sort
    // keeps equal keys in the order they were claimed, and so the order of the merged points.
    std::stable_sort(now.order.begin(), now.order.end(), [&](const std::uint32_t x, const std::uint32_t y) {
        return now.pool[x].key < now.pool[y].key;
    });
    // The same two colliders in several manifolds (the parts of a compound, a predicted contact)
    // are one pair.
    std::size_t kept = 0;
    // Pool keys 9, 4, 9 sort to the order 1, 0, 2. Entry 2 then adds its points and impulse to
    // entry 0, and the order shrinks to 1, 0. kept cannot pass i, so no index is overwritten
    // before it is read.
    for (std::size_t i = 0; i < now.order.size(); ++i) {
        Pair& pair = now.pool[now.order[i]];
        if (kept > 0) {
            Pair& first = now.pool[now.order[kept - 1]];
            if (first.key == pair.key) {
                first.awake = first.awake || pair.awake;
                first.points.insert(first.points.end(), pair.points.begin(), pair.points.end());
                first.impulse += pair.impulse;
                continue;
            }
        }
        now.order[kept++] = now.order[i];
    }
    now.order.resize(kept);
}

void ContactTracker::Dispatch() {
    const Pairs& now = Now();
    const Pairs& before = Before();
    std::size_t b = 0;
    std::size_t n = 0;
    // A merge of two lists sorted by key. With 4 and 9 before and 9 and 12 now, 4 has parted, 9
    // goes on and 12 is new.
    while (b < before.order.size() || n < now.order.size()) {
        const Pair* last = b < before.order.size() ? &before.pool[before.order[b]] : nullptr;
        const Pair* pair = n < now.order.size() ? &now.pool[now.order[n]] : nullptr;
        if (pair == nullptr || (last != nullptr && last->key < pair->key)) {
            // Triggers end at once; the grace of a few steps is for solid contacts.
            if (last->trigger) {
                Deliver(*last, Phase::Exit);
            } else {
                HoldParting(*last);
            }
            ++b;
        } else if (last == nullptr || pair->key < last->key) {
            // A solid pair still held in parting_ counts as never having ended, so it goes on with
            // a stay, or with nothing while asleep.
            if (pair->trigger || !ResumeParting(pair->key)) {
                Deliver(*pair, Phase::Enter);
            } else if (pair->awake) {
                Deliver(*pair, Phase::Stay);
            }
            ++n;
        } else {
            // A collider switched between solid and trigger while touching. The two kinds have
            // different callbacks, so the old contact is closed before the new one opens.
            if (last->trigger != pair->trigger) {
                Deliver(*last, Phase::Exit);
                Deliver(*pair, Phase::Enter);
            } else if (pair->awake || pair->trigger) {
                Deliver(*pair, Phase::Stay);
            }
            ++b;
            ++n;
        }
    }
    // Comes after the walk, so that a pair touching again in this very step is taken out of
    // parting_ before its count can run out.
    EndParted();
}

// contacts that parted a moment ago

void ContactTracker::HoldParting(const Pair& pair) {
    // Inserting in key order keeps the list fit for the binary search in ResumeParting.
    const auto at =
        std::lower_bound(parting_.begin(), parting_.end(), pair.key,
                         [](const Parting& held, const std::uint64_t key) { return held.pair.key < key; });
    // With kPartingSteps at 3 the count starts at 4. A pair first apart in step 10 drops to 3 in
    // that step, then 2 and 1, and ends in step 13 unless it touches again by then.
    parting_.insert(at, Parting{pair, kPartingSteps + 1});  // counted down from this step on
}

bool ContactTracker::ResumeParting(const std::uint64_t key) {
    const auto at = std::lower_bound(
        parting_.begin(), parting_.end(), key,
        [](const Parting& held, const std::uint64_t wanted) { return held.pair.key < wanted; });
    if (at == parting_.end() || at->pair.key != key) return false;
    parting_.erase(at);
    return true;
}

void ContactTracker::EndParted() {
    // an exit may destroy objects or touch off other pairs: the ones due are taken out first
    std::vector<Pair> ended;
    for (auto held = parting_.begin(); held != parting_.end();) {
        if (--held->stepsLeft > 0) {
            ++held;
            continue;
        }
        ended.push_back(std::move(held->pair));
        held = parting_.erase(held);
    }
    for (const Pair& pair : ended)
        Deliver(pair, Phase::Exit);
}

// delivering

void ContactTracker::Deliver(const Pair& pair, const Phase phase) {
    // Once either collider is gone the pair is dropped, so the survivor gets no exit from here.
    if (!pair.a || !pair.b) return;
    if (phase == Phase::Enter && !pair.trigger) ++contactsBegun_;
    if (pair.trigger) {
        DeliverTrigger(*pair.a, pair.b, phase);
        // The first side's callbacks may have destroyed either collider.
        if (pair.a && pair.b) DeliverTrigger(*pair.b, pair.a, phase);
        return;
    }
    const bool withContacts = phase != Phase::Exit;
    Describe(pair, true, withContacts);
    DeliverCollision(*pair.a, pair.b, phase);
    if (!pair.a || !pair.b) return;
    // collision_ still describes b as seen from a, so it is filled again from b's side.
    Describe(pair, false, withContacts);
    DeliverCollision(*pair.b, pair.a, phase);
}

void ContactTracker::DeliverTrigger(Collider& self, const Ref<Collider>& other, const Phase phase) {
    ForEachReceiver(self, other, [&](Behaviour& behaviour) {
        switch (phase) {
            case Phase::Enter:
                behaviour.OnTriggerEnter(*other);
                break;
            case Phase::Stay:
                behaviour.OnTriggerStay(*other);
                break;
            case Phase::Exit:
                behaviour.OnTriggerExit(*other);
                break;
        }
    });
}

void ContactTracker::DeliverCollision(Collider& self, const Ref<Collider>& other, const Phase phase) {
    ForEachReceiver(self, other, [&](Behaviour& behaviour) {
        switch (phase) {
            case Phase::Enter:
                behaviour.OnCollisionEnter(collision_);
                break;
            case Phase::Stay:
                behaviour.OnCollisionStay(collision_);
                break;
            case Phase::Exit:
                behaviour.OnCollisionExit(collision_);
                break;
        }
    });
}

const Collision& ContactTracker::Describe(const Pair& pair, const bool fromA, const bool withContacts) {
    Collider& self = fromA ? *pair.a : *pair.b;
    Collider& other = fromA ? *pair.b : *pair.a;
    Collision& collision = collision_;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.transform =
        collision.rigidbody != nullptr ? &collision.rigidbody->transform() : &other.transform();
    // The pair is stored as a sees it. An impulse of (0, 5, 0) on a reads (0, -5, 0) for b, and
    // the normals turn likewise.
    const float sign = fromA ? 1.0f : -1.0f;
    collision.impulse = pair.impulse * sign;
    collision.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    collision.contacts.clear();
    if (withContacts) {
        for (const ContactPoint& point : pair.points) {
            collision.contacts.push_back(
                ContactPoint{point.point, point.normal * sign, point.separation, &self, &other});
        }
    }
    return collision;
}

Vector3 ContactTracker::VelocityOf(const Collider& collider) {
    // The velocity from before the step is taken because the solver has already changed the
    // current one in answering the contact.
    if (const Rigidbody* body = collider.attachedRigidbody()) return body->preStepVelocity();
    // The cast holds only while CharacterController is the one class whose movesItself returns
    // true.
    if (collider.movesItself()) return static_cast<const CharacterController&>(collider).velocity();
    return Vector3(0.0f);
}

}  // namespace compline
