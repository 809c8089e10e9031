#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace compline {

class KeyValueStore;

// A game as it stood at the start of a day, after the day's reset: the game's own values and the
// parts of the school. The settings store keeps one, as one text under "saved_game": a line with
// the format's version and a checksum of the rest, then the game as JSON. A save of another format
// version, or one that does not match its checksum or does not read as a game, is refused whole.
struct SavedGame {
    // Raised whenever a part writes something that an older game would not read back the same way.
    static constexpr int kFormatVersion = 2;
    static constexpr std::size_t kLongestName = 256;

    // the game
    int day = 1;
    std::uint32_t seed = 0;  // of the run that started the game
    int difficulty = 1;
    bool ownName = false;
    std::string playerOwnName;
    std::string randomName;
    // the school: kind, then the part's place in the scene, then its values (null once it is gone)
    nlohmann::json parts = nlohmann::json::object();

    // The text the store keeps. Its checksum is the game's digest, which the trace shows.
    std::string Encode(std::string* digest = nullptr) const;
    std::string Digest() const;

    // reading the text back
    struct Read;
    static Read Decode(std::string_view text);

    // the store
    static bool IsIn(const KeyValueStore& store);
    static Read ReadFrom(const KeyValueStore& store);  // nothing there is a problem too
    // In one transaction; the digest once it is committed, none when the write failed (logged).
    std::optional<std::string> WriteTo(KeyValueStore& store) const;
    static void DeleteFrom(KeyValueStore& store);

private:
    std::string Body() const;
    static std::string ChecksumOf(std::string_view body);
    static bool ReadGame(const nlohmann::json& values, SavedGame& game, std::string& problem);
};

struct SavedGame::Read {
    std::optional<SavedGame> game;
    std::string digest;
    std::string problem;  // why it was refused: empty when it was read
    bool older = false;   // refused for being of another format version
};

}  // namespace compline
