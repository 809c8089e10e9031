/*
 * Keeps built navigation tiles in a binary file, so that a later run with the same geometry and
 * settings can read them back. Key hashes those inputs, FileFor turns the key into a file name,
 * and Save and Load take the same key again to store and compare it in the header. The file is one
 * FileHeader followed by a payload of tiles, each a TileHeader and its bytes. Load hands tiles out
 * only when every check from the header to the last tile passes.
 */
#include "platform/nav/NavCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <DetourCommon.h>

#include "platform/nav/Fnv1a.h"
#include "platform/nav/detail/RecastHandles.h"

namespace compline::NavCache {
namespace {

constexpr char kMagic[8] = {'C', 'N', 'A', 'V', 'T', 'I', 'L', 'E'};
// Raise with every change of the file layout or of how tiles are built.
constexpr std::uint32_t kFormatVersion = 1;

// Written and read as raw memory, so field order and sizes are the file layout, in the machine's
// own byte order. The fields add up to 48 bytes, with the last one filling the struct to a
// multiple of 8 instead of leaving hidden padding.
struct FileHeader {
    char magic[8];
    std::uint32_t formatVersion;
    std::uint32_t detourVersion;
    std::uint64_t key;
    std::uint64_t payloadSize;
    std::uint64_t payloadHash;
    std::uint32_t tileCount;
    std::uint32_t unused;
};

// Takes 12 bytes in the payload, directly followed by size bytes of tile data with no alignment
// between tiles.
struct TileHeader {
    std::int32_t x;
    std::int32_t z;
    std::uint32_t size;
};

template <typename T>
void Append(std::vector<unsigned char>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

std::uint64_t HashOf(const std::vector<unsigned char>& bytes) {
    Fnv1a hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.value();
}

}  // namespace

// Values are hashed as their raw bytes in a fixed order, so reordering them or adding one changes
// every key and existing files are no longer found. A setting that affects the tiles must be
// included here, or a stale file would match.
std::uint64_t Key(const NavGeometry& geometry, const NavSettings& settings) {
    Fnv1a hash;
    hash.AddValue(kFormatVersion);
    hash.AddValue(geometry.Hash());
    for (const float value : {settings.agentRadius, settings.agentHeight, settings.agentClimb,
                              settings.agentSlope, settings.cellSize, settings.cellHeight}) {
        hash.AddValue(value);
    }
    hash.AddValue(settings.tileSize);
    return hash.value();
}

std::filesystem::path FileFor(const std::filesystem::path& directory, const std::uint64_t key) {
    // The name needs 25 bytes: 4 for "nav-", 16 hex digits, 4 for ".bin" and the terminator. Key
    // 255 gives nav-00000000000000ff.bin.
    char name[32];
    std::snprintf(name, sizeof(name), "nav-%016llx.bin", static_cast<unsigned long long>(key));
    return directory / name;
}

// Checks that the bytes begin with a Detour header for this very grid cell and are long enough for
// the arrays its counts announce. Detour calls the second grid coordinate y, which is z here. Only
// layer 0 is accepted.
bool IsTileData(const std::vector<unsigned char>& data, const int x, const int z) {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader header;
    std::memcpy(&header, data.data(), sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || header.x != x ||
        header.y != z || header.layer != 0) {
        return false;
    }
    const int counts[] = {header.polyCount,       header.vertCount,       header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount};
    for (const int count : counts) {
        if (count < 0 || count > (1 << 24)) return false;
    }
    // The same sum Detour makes when it lays the tile out in place.
    const std::uint64_t needed =
        dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * header.vertCount) +
        dtAlign4(sizeof(dtPoly) * header.polyCount) + dtAlign4(sizeof(dtLink) * header.maxLinkCount) +
        dtAlign4(sizeof(dtPolyDetail) * header.detailMeshCount) +
        dtAlign4(sizeof(float) * 3 * header.detailVertCount) + dtAlign4(4 * header.detailTriCount) +
        dtAlign4(sizeof(dtBVNode) * header.bvNodeCount) +
        dtAlign4(sizeof(dtOffMeshConnection) * header.offMeshConCount);
    // Surplus bytes at the end are accepted; only a shortfall is refused.
    return needed <= data.size();
}

// Writes to a ".part" file beside the target and renames it afterwards, so a write that fails
// leaves an earlier cache file untouched. On failure error is set and the partial file is removed.
bool Save(const std::filesystem::path& file, const std::uint64_t key, const std::vector<NavCacheTile>& tiles,
          std::string& error) {
    std::vector<unsigned char> payload;
    for (const NavCacheTile& tile : tiles) {
        Append(payload, TileHeader{tile.x, tile.z, static_cast<std::uint32_t>(tile.data.size())});
        payload.insert(payload.end(), tile.data.begin(), tile.data.end());
    }
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.formatVersion = kFormatVersion;
    header.detourVersion = DT_NAVMESH_VERSION;
    header.key = key;
    header.payloadSize = payload.size();
    header.payloadHash = HashOf(payload);
    header.tileCount = static_cast<std::uint32_t>(tiles.size());

    std::error_code code;
    // The result is not examined here: without the directory the stream cannot open, and the check
    // after the writes reports that.
    std::filesystem::create_directories(file.parent_path(), code);
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(payload.data()),
                  static_cast<std::streamsize>(payload.size()));
        if (!out) {
            error = "navigation cache " + file.string() + ": cannot write the file";
            // Closed before removal, because Windows refuses to delete a file that is still open.
            out.close();
            std::filesystem::remove(temporary, code);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, code);
    if (code) {
        error = "navigation cache " + file.string() + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

// Checks run from cheap to costly, and each relies on those before it. A failure empties tiles and
// explains itself in error; success leaves error as it was.
bool Load(const std::filesystem::path& file, const std::uint64_t key, std::vector<NavCacheTile>& tiles,
          std::string& error) {
    tiles.clear();
    const auto fail = [&](const std::string& why) {
        tiles.clear();
        error = "navigation cache " + file.string() + ": " + why;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("no such file");
    FileHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof(header))) return fail("too short");
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0) return fail("not a navigation cache");
    if (header.formatVersion != kFormatVersion || header.detourVersion != DT_NAVMESH_VERSION) {
        return fail("written by another version");
    }
    if (header.key != key) return fail("made from other geometry or settings");
    // The size comes from the file, so it is capped at 4 GiB before memory is allocated for it.
    if (header.payloadSize > (std::uint64_t{1} << 32)) return fail("damaged");
    std::vector<unsigned char> payload(static_cast<std::size_t>(header.payloadSize));
    // The peek demands that the file end exactly where the payload does, so appended bytes are
    // refused as well as missing ones.
    if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size())) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        return fail("damaged: its length is wrong");
    }
    if (HashOf(payload) != header.payloadHash) return fail("damaged: its contents do not match their hash");

    std::size_t at = 0;
    for (std::uint32_t i = 0; i < header.tileCount; ++i) {
        TileHeader tile{};
        // Since at never passes payload.size(), the subtraction cannot wrap. With a 100-byte
        // payload and a first tile of 40 bytes, at goes from 0 to 12 to 52, leaving 48 for the
        // next header and its data.
        if (payload.size() - at < sizeof(tile)) return fail("damaged: a tile is cut short");
        std::memcpy(&tile, payload.data() + at, sizeof(tile));
        at += sizeof(tile);
        if (payload.size() - at < tile.size) return fail("damaged: a tile is cut short");
        NavCacheTile& read = tiles.emplace_back();
        read.x = tile.x;
        read.z = tile.z;
        read.data.assign(payload.begin() + static_cast<std::ptrdiff_t>(at),
                         payload.begin() + static_cast<std::ptrdiff_t>(at + tile.size));
        at += tile.size;
        if (!IsTileData(read.data, read.x, read.z)) return fail("damaged: a tile is not valid");
    }
    // The hash covers the payload but not the header, so a tileCount that is too low is caught
    // here by the bytes left over.
    if (at != payload.size()) return fail("damaged: data after the last tile");
    return true;
}

}  // namespace compline::NavCache
