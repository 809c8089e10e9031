#pragma once

#include "game/flow/ProgressManager.h"

// The touchable ids the school's puzzles test, as the level's notes list them.
namespace compline::chain {

inline constexpr int kCable = 10, kCrowbar = 31;  // either goes into the generator's lever
inline constexpr int kHammer = 30, kLockerCode = 45, kScissors = 20, kOil = 510;
inline constexpr int kBone = 70, kGoatHead = 71, kCloak = 72;  // the skeleton's pieces
inline constexpr int kBible = 600, kOldBook = 601;
inline constexpr int kDoll = 500, kDynamite = 501, kRope = 502, kExplosiveDoll = 1000;
inline constexpr int kNunKey = 60, kMasterKey = 50;

inline constexpr int kAll[] = {kCable,    kCrowbar,  kHammer,        kLockerCode, kScissors, kOil,
                               kBone,     kGoatHead, kCloak,         kBible,      kOldBook,  kDoll,
                               kDynamite, kRope,     kExplosiveDoll, kNunKey,     kMasterKey};

// what the whole school shows of the first two links
inline bool PowerOn() {
    return ProgressManager::instance != nullptr && ProgressManager::instance->lightState;
}
inline bool SchoolOpened() {
    return ProgressManager::instance != nullptr && ProgressManager::instance->schoolOpened;
}

}  // namespace compline::chain
