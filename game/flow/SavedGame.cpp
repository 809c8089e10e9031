/*
 * Turns a game's values into one text and back, and keeps that text under a single key of the
 * settings store. Writing builds the JSON body first, then a header line whose checksum covers
 * that body. Decode goes the other way and stops at the first failure: header, version, checksum,
 * JSON syntax, then the values themselves in ReadGame. A refusal comes back as a Read that has a
 * problem and no game.
 */
#include "game/flow/SavedGame.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "game/flow/SaveReader.h"
#include "game/flow/SavedKeys.h"
#include "game/flow/ScenePaths.h"
#include "platform/store/KeyValueStore.h"

namespace compline {
namespace {

constexpr std::string_view kVersionMark = "v";
constexpr std::size_t kChecksumDigits = 16;

// 64-bit FNV-1a: enough to tell a damaged text from the one written, and cheap.
std::uint64_t Fnv1a(const std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // The cast keeps a byte above 127 from being sign-extended where char is signed: 0xE9
        // would otherwise flip the upper 56 bits too. The multiplication wraps modulo 2^64 by
        // design.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

// writing

std::string SavedGame::Body() const {
    nlohmann::json game = {{"day", day},
                           {"seed", seed},
                           {"difficulty", difficulty},
                           {"ownName", ownName},
                           {"playerOwnName", playerOwnName},
                           {"randomName", randomName},
                           {"parts", parts}};
    // Compact output, with keys in the sorted order of nlohmann's default object, so equal values
    // give equal text and an equal digest. With "replace", a name that is not valid UTF-8 is
    // written with replacement characters instead of making dump throw.
    return game.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SavedGame::ChecksumOf(const std::string_view body) {
    // Sixteen digits and the closing null. Padding keeps the width fixed, so a hash of 0x1f reads
    // 000000000000001f.
    char digits[kChecksumDigits + 1] = {};
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(Fnv1a(body)));
    return digits;
}

std::string SavedGame::Digest() const {
    return ChecksumOf(Body());
}

std::string SavedGame::Encode(std::string* const digest) const {
    const std::string body = Body();
    const std::string checksum = ChecksumOf(body);
    if (digest != nullptr) *digest = checksum;
    return std::string(kVersionMark) + std::to_string(kFormatVersion) + " " + checksum + "\n" + body;
}

// reading

SavedGame::Read SavedGame::Decode(const std::string_view text) {
    Read read;
    const std::size_t lineEnd = text.find('\n');
    const std::string_view header = text.substr(0, lineEnd);
    const std::size_t space = header.find(' ');
    int version = 0;
    const bool marked =
        header.substr(0, kVersionMark.size()) == kVersionMark && space != std::string_view::npos;
    const auto [end, parsed] =
        std::from_chars(header.data() + kVersionMark.size(), header.data() + (marked ? space : 0), version);
    // The number has to end exactly at the space: "v2 " passes, while "v2x " stops at the x and is
    // refused.
    if (lineEnd == std::string_view::npos || !marked || parsed != std::errc() ||
        end != header.data() + space) {
        read.problem = "it does not begin with the line of its format";
        return read;
    }
    if (version != kFormatVersion) {
        // Set for any other version, a higher one included.
        read.older = true;
        read.problem = "it is of format version " + std::to_string(version) + ", this game reads version " +
                       std::to_string(kFormatVersion);
        return read;
    }
    // The checksum is taken over the raw bytes after the first line break, before any parsing, so
    // even a changed blank in the JSON is refused.
    const std::string_view body = text.substr(lineEnd + 1);
    const std::string checksum = ChecksumOf(body);
    if (header.substr(space + 1) != checksum) {
        read.problem = "it does not match its checksum (the text is damaged)";
        return read;
    }
    const nlohmann::json values = nlohmann::json::parse(body, nullptr, false);
    SavedGame game;
    if (values.is_discarded()) {
        read.problem = "it is not JSON";
        return read;
    }
    // The values go into a local game, so one that was only partly filled when a value was refused
    // never reaches the caller.
    if (!ReadGame(values, game, read.problem)) return read;
    read.digest = checksum;
    read.game = std::move(game);
    return read;
}

bool SavedGame::ReadGame(const nlohmann::json& values, SavedGame& game, std::string& problem) {
    // An empty index, in which Find returns null for every path: the values read here name no
    // objects.
    const ScenePaths noScene;
    const SaveReader in(values, noScene, "the game", problem);
    game.day = in.Int("day", 1, 5);
    game.seed = static_cast<std::uint32_t>(in.Whole("seed", 0, std::numeric_limits<std::uint32_t>::max()));
    game.difficulty = in.Int("difficulty", 0, 2);
    game.ownName = in.Bool("ownName");
    game.playerOwnName = in.Text("playerOwnName", kLongestName);
    game.randomName = in.Text("randomName", kLongestName);
    const auto partsFound = values.is_object() ? values.find("parts") : values.end();
    // Refuse has to leave ok() false, because partsFound is dereferenced once the next check has
    // passed.
    if (in.ok() && (partsFound == values.end() || !partsFound->is_object()))
        in.Refuse("parts", "is not a list of parts");
    if (!in.ok()) return false;
    // Only the outer shape has been checked here; the contents of the parts are taken over as they
    // are.
    game.parts = *partsFound;
    return true;
}

// the store

bool SavedGame::IsIn(const KeyValueStore& store) {
    return store.HasKey(SavedKeys::kSavedGame);
}

SavedGame::Read SavedGame::ReadFrom(const KeyValueStore& store) {
    if (!IsIn(store)) {
        Read none;
        none.problem = "there is none";
        return none;
    }
    return Decode(store.GetString(SavedKeys::kSavedGame));
}

std::optional<std::string> SavedGame::WriteTo(KeyValueStore& store) const {
    std::string digest;
    // Encode fills the digest before the outcome of the write is known, so it is handed out only
    // after SetString succeeds.
    if (!store.SetString(SavedKeys::kSavedGame, Encode(&digest))) return std::nullopt;
    return digest;
}

void SavedGame::DeleteFrom(KeyValueStore& store) {
    store.DeleteKey(SavedKeys::kSavedGame);
}

}  // namespace compline
