#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// The names the Nun's routines and timed calls run under. Stopping a name stops every routine
// started under it; a new timed call under a name does not cancel one already waiting.
enum class NunRoutine : std::int32_t {
    // her reactions: most entry operations stop these five first
    StartLookingAround,
    OnSeenPlayer,
    OpeningDoor,
    HeardNoiseRoutine,
    StartIdle,
    // her loops, started by the resets
    DoingIA,         // the decision loop
    NoiseBehaviour,  // the hearing range's decay
    // the rest of her routines
    StartCrawl,
    EndCrawl,
    Attacking,
    StartPraying,
    FinishRagDoll,  // lying thrown down and getting up
    // timed calls
    ResetNun,        // 0.1 s after her first frame
    FixOpeningDoor,  // 5 s after a door routine starts
    CheckCrawling,   // the ceiling test while she crawls
    Reset,           // the end of a capture
};

template <>
struct EnumNames<NunRoutine> {
    static constexpr std::pair<NunRoutine, std::string_view> entries[] = {
        {NunRoutine::StartLookingAround, "StartLookingAround"},
        {NunRoutine::OnSeenPlayer, "OnSeenPlayer"},
        {NunRoutine::OpeningDoor, "OpeningDoor"},
        {NunRoutine::HeardNoiseRoutine, "HeardNoiseRoutine"},
        {NunRoutine::StartIdle, "StartIdle"},
        {NunRoutine::DoingIA, "DoingIA"},
        {NunRoutine::NoiseBehaviour, "NoiseBehaviour"},
        {NunRoutine::StartCrawl, "StartCrawl"},
        {NunRoutine::EndCrawl, "EndCrawl"},
        {NunRoutine::Attacking, "Attacking"},
        {NunRoutine::StartPraying, "StartPraying"},
        {NunRoutine::FinishRagDoll, "FinishRagDoll"},
        {NunRoutine::ResetNun, "ResetNun"},
        {NunRoutine::FixOpeningDoor, "FixOpeningDoor"},
        {NunRoutine::CheckCrawling, "CheckCrawling"},
        {NunRoutine::Reset, "Reset"},
    };
};

}  // namespace compline
