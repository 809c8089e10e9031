/*
 * Ties single values of the settings store to their key, type and default. Nothing is cached: each
 * call goes straight to the store it is given.
 */
#include "game/flow/SavedKeys.h"

#include "platform/store/KeyValueStore.h"

namespace compline::SavedKeys {

int ReadPlays(const KeyValueStore& store) {
    return store.GetInt(kPlays, kDefaultPlays);
}
void WritePlays(KeyValueStore& store, const int plays) {
    store.SetInt(kPlays, plays);
}
int IncrementPlays(KeyValueStore& store) {
    // Passes the same default that ReadPlays uses, so a store without the key goes from 0 to 1.
    return store.AddToInt(kPlays, 1, kDefaultPlays);
}

bool HasOwnName(const KeyValueStore& store) {
    return store.HasKey(kOwnName);
}
std::string ReadOwnName(const KeyValueStore& store) {
    return store.GetString(kOwnName);
}
void WriteOwnName(KeyValueStore& store, const std::string_view name) {
    store.SetString(kOwnName, name);
}

float ReadSensitivity(const KeyValueStore& store) {
    return store.GetFloat(kSensitivity, kDefaultSensitivity);
}
void WriteSensitivity(KeyValueStore& store, const float sensitivity) {
    store.SetFloat(kSensitivity, sensitivity);
}

int ReadGameOver(const KeyValueStore& store) {
    return store.GetInt(kGameOver, kDefaultGameOver);
}
void IncrementGameOver(KeyValueStore& store) {
    store.AddToInt(kGameOver, 1, kDefaultGameOver);
}

std::string AnalyticsTriggerKey(const int triggerType) {
    // Trigger type 3 gives "analytics_trigger_3".
    return std::string(kAnalyticsTriggerPrefix) + std::to_string(triggerType);
}

bool HasAnalyticsTriggerFired(const KeyValueStore& store, const int triggerType) {
    // Tests for the key, not its value: a stored 0 would count as fired as well.
    return store.HasKey(AnalyticsTriggerKey(triggerType));
}

void MarkAnalyticsTriggerFired(KeyValueStore& store, const int triggerType) {
    store.SetInt(AnalyticsTriggerKey(triggerType), 1);
}

}  // namespace compline::SavedKeys
