#pragma once

#include <string>
#include <string_view>

namespace compline {

class KeyValueStore;

// Every key the game keeps in the settings store, with its type and the value used when it is
// absent. Each key has one writer and its readers, named beside it; they all go through here so
// that names, types and defaults agree.
namespace SavedKeys {

inline constexpr std::string_view kLanguage = "lang";                // text: the chosen language
inline constexpr std::string_view kMusic = "music";                  // int: 1 on, 0 off
inline constexpr std::string_view kDifficulty = "diff";              // int 0..2
inline constexpr std::string_view kQuality = "quality";              // int: graphics quality level
inline constexpr std::string_view kPlays = "plays";                  // int: character starts so far
inline constexpr std::string_view kOwnName = "own_name";             // text: the name the player typed
inline constexpr std::string_view kSensitivity = "sensivityFactor";  // float: the look's sensitivity
inline constexpr std::string_view kGameOver = "gameover";            // int: games lost on the last day
inline constexpr std::string_view kCaptions = "captions";            // int: 1 on, 0 off (absent: off)
inline constexpr std::string_view kAnalyticsTriggerPrefix = "analytics_trigger_";  // + trigger type; int 1
// text: the game saved at the start of its last day (SavedGame); written by the day cycle, read by
// the main menu's continue; deleted by the game over, the escape and a new game
inline constexpr std::string_view kSavedGame = "saved_game";

inline constexpr int kDefaultPlays = 0;
inline constexpr float kDefaultSensitivity = 10.0f;
inline constexpr int kDefaultGameOver = 0;

// "plays": every player character that starts in the school adds one
int ReadPlays(const KeyValueStore& store);
void WritePlays(KeyValueStore& store, int plays);
int IncrementPlays(KeyValueStore& store);  // the stored count plus one, read and written at once

// "own_name": written by the main menu when a game starts with a typed name
bool HasOwnName(const KeyValueStore& store);
std::string ReadOwnName(const KeyValueStore& store);
void WriteOwnName(KeyValueStore& store, std::string_view name);

// "sensivityFactor": written by the look every time its sensitivity is set; read by the HUD
float ReadSensitivity(const KeyValueStore& store);
void WriteSensitivity(KeyValueStore& store, float sensitivity);

// "gameover": the HUD adds one when the last day ends in a capture
int ReadGameOver(const KeyValueStore& store);
void IncrementGameOver(KeyValueStore& store);

// "analytics_trigger_<type>": set once when the trigger first fires; only its existence is read
std::string AnalyticsTriggerKey(int triggerType);
bool HasAnalyticsTriggerFired(const KeyValueStore& store, int triggerType);
void MarkAnalyticsTriggerFired(KeyValueStore& store, int triggerType);

}  // namespace SavedKeys
}  // namespace compline
