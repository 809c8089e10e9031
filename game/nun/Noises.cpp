/*
 * Hands noises to the live Nun, or traces them as not accepted when there is none. ReportContact
 * reduces a physics contact to its first point and continues through ReportKnock, while Report
 * takes the separate AddNoise path and carries a name.
 */
#include "game/nun/Noises.h"

#include "game/nun/ZombieBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"

namespace compline::Noises {
namespace {

// Heard by nobody: the trace still tells tests and tools that it happened.
void TraceUnheard(World& world, const Vector3& position, const float loudness) {
    world.trace().Emit(
        "noise",
        {{"pos", {position.x, position.y, position.z}}, {"loudness", loudness}, {"accepted", false}});
}

}  // namespace

void ReportContact(World& world, const Collision& contact, const float loudness) {
    // A contact without a game object does not count as hitting her, so it is still reported if it
    // has a point.
    const bool againstHer = contact.gameObject != nullptr && contact.gameObject->CompareTag("Nun");
    // The empty check has to come before front(), which needs at least one contact.
    if (againstHer || contact.contacts.empty()) return;
    ReportKnock(world, contact.contacts.front().point, loudness);
}

void ReportKnock(World& world, const Vector3& position, const float loudness) {
    if (ZombieBehaviour::instance != nullptr)
        ZombieBehaviour::instance->OnDidNoiseWithObject(position, loudness);
    else
        TraceUnheard(world, position, loudness);
}

void Report(World& world, const Vector3& position, const float loudness, const std::string_view name) {
    if (ZombieBehaviour::instance != nullptr)
        ZombieBehaviour::instance->AddNoise(position, loudness, name);
    else
        TraceUnheard(world, position, loudness);
}

}  // namespace compline::Noises
