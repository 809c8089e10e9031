/*
 * Toggles a radio that reports a noise when it starts, for a limited number of starts. A touch
 * while it plays stops it and leaves tries alone; any other touch counts, and past kPlays it only
 * brings a message. Save keeps nothing but that count.
 */
#include "game/world/RadioBehaviour.h"

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/nun/Noises.h"
#include "game/world/Puzzle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace compline {

namespace {

constexpr float kHeard = 20;

}  // namespace

void RadioBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (source && source->isPlaying()) {
        source->Stop();  // switching it off is no try
        puzzle::Trace(*this, "off");
        return;
    }
    ++tries;
    // Tries 1 to 3 play; the fourth, and each later one, ends here.
    if (tries > kPlays) {
        puzzle::Say("radio_dont_work");
        return;
    }
    if (source) source->Play();
    const Vector3 heardAt = noisePosition ? noisePosition->position() : transform().position();
    Noises::Report(world(), heardAt, kHeard, "radio");
    puzzle::Trace(*this, "on", {{"tries", tries}});
}

// saving

void RadioBehaviour::Save(SaveWriter& out) const {
    out.Int("tries", tries);
}

SaveRestore RadioBehaviour::Load(const SaveReader& in) {
    const int played = in.Int("tries", 0, 1000000);
    if (!in.ok()) return {};
    return [this, played] {
        tries = played;
        if (source && source->isPlaying()) source->Stop();
    };
}

}  // namespace compline
