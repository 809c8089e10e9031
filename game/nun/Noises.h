#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace compline {

class World;
struct Collision;

// The one way a noise reaches the Nun. Whatever makes a sound she may hear reports it here: a
// bottle's bounce, the corridor's falling pot, a chair the child shoves, a door, the entrance
// shutter, and the doors she hears closing. Her hearing (ZombieHearing.cpp) judges each noise;
// without her in the scene only the trace hears it.
namespace Noises {

// A loose object's contact that has just begun, with its loudness: a knock at the first contact
// point, unless the object hit the Nun herself.
void ReportContact(World& world, const Collision& contact, float loudness);

// An object's knock at a point (a trap landing): she does not hear what lands at her feet.
void ReportKnock(World& world, const Vector3& position, float loudness);

// Any other noise at a point: doors, the shutter, things dragged across the floor.
void Report(World& world, const Vector3& position, float loudness, std::string_view name = {});

}  // namespace Noises
}  // namespace compline
