/*
 * Turns a baked navigation mesh into bytes and back, and decides whether a bake can be used.
 * NavMeshBakeKey hashes the build's input to one number that is stored with the layers.
 * EncodeNavMeshBake writes a plain header followed by a compressed payload, and DecodeNavMeshBake
 * undoes it step by step, checking each size before relying on it. Decoding treats layers as
 * opaque bytes; NavMeshBakeLayerFits is the separate check of what is inside one, made once the
 * tile grid is known.
 */
#include "engine/navigation/NavMeshBake.h"

#include <DetourCommon.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <zlib.h>

#include <cstring>

namespace engine {

namespace {

constexpr char kMagic[4] = {'C', 'N', 'A', 'V'};
// Raised whenever the layout of the file or of what a build makes from the same input
// changes, so that an old bake is never taken for a current one.
constexpr uint32_t kFormatVersion = 1;
// No demo scene comes near this: a file claiming more is refused before anything is inflated.
constexpr uint64_t kMaxPayload = 512ull << 20;

// Running hash in the FNV-1a manner: each byte is XORed in and the state then multiplied, so the
// same bytes in another order give another result.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the bytes as they lie in memory, so T must have no padding, and the result
        // depends on the width and byte order of the type.
        Bytes(&v, sizeof v);
    }
};

// Shifting out the low byte first gives little-endian output on any machine: 0x0102 becomes 02 01
// 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Reads little-endian numbers off the front of a span; false once it runs short.
struct Reader {
    std::span<const uint8_t> rest;
    // On failure neither the reader nor the output moves, and on success the output points into
    // the reader's own bytes, which must outlive it.
    bool Take(size_t n, std::span<const uint8_t>& out) {
        if (rest.size() < n) return false;
        out = rest.first(n);
        rest = rest.subspan(n);
        return true;
    }
    template <class T>
    bool Number(T& v) {
        std::span<const uint8_t> b;
        if (!Take(sizeof(T), b)) return false;
        v = 0;
        // T has to be unsigned and at least 32 bits wide here, as the shift goes up to 8 *
        // (sizeof(T) - 1).
        for (size_t i = 0; i < sizeof(T); ++i) v |= T(b[i]) << (8 * i);
        return true;
    }
};

}  // namespace

uint64_t NavMeshBakeKey(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    Fnv f;
    f.Value(kFormatVersion);
    f.Value(int(DT_TILECACHE_VERSION));
    // Each array is preceded by its length, so moving an element from the end of one array to the
    // start of the next still changes the key.
    f.Value(g.vertices.size());
    f.Bytes(g.vertices.data(), g.vertices.size() * sizeof(glm::vec3));
    f.Value(g.indices.size());
    f.Bytes(g.indices.data(), g.indices.size() * sizeof(int32_t));
    f.Value(g.areas.size());
    f.Bytes(g.areas.data(), g.areas.size());
    f.Value(g.volumes.size());
    for (const NavMeshVolume& v : g.volumes) {
        f.Value(v.footprint.size());
        f.Bytes(v.footprint.data(), v.footprint.size() * sizeof(glm::vec3));
        f.Value(v.minY);
        f.Value(v.maxY);
        f.Value(v.area);
    }
    // The settings are hashed as passed in. A new field that affects the build has to be added
    // here, or bakes made with another value of it would still match.
    f.Value(s.agentRadius);
    f.Value(s.agentHeight);
    f.Value(s.agentClimb);
    f.Value(s.agentSlope);
    f.Value(s.cellSize);
    f.Value(s.cellHeight);
    f.Value(s.tileSize);
    f.Value(s.maxObstacles);
    return f.h;
}

std::vector<uint8_t> EncodeNavMeshBake(const NavMeshBake& bake) {
    std::vector<uint8_t> payload;
    PutU64(payload, bake.key);
    PutU32(payload, uint32_t(bake.layers.size()));
    for (const auto& layer : bake.layers) {
        PutU32(payload, uint32_t(layer.size()));
        payload.insert(payload.end(), layer.begin(), layer.end());
    }
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, kFormatVersion);
    PutU64(out, payload.size());
    // In: the room available, at the worst case for this payload. After compress2: the bytes
    // really written, to which the output is then trimmed. An empty result means the compression
    // failed.
    uLongf packed = compressBound(uLong(payload.size()));
    const size_t head = out.size();
    out.resize(head + packed);
    if (compress2(out.data() + head, &packed, payload.data(), uLong(payload.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(head + packed);
    return out;
}

bool DecodeNavMeshBake(std::span<const uint8_t> bytes, NavMeshBake& out, std::string& why) {
    out = {};
    Reader r{bytes};
    std::span<const uint8_t> magic;
    uint32_t version = 0;
    uint64_t size = 0;
    // The returns here use the comma operator: the reason is assigned to why, and false is what is
    // returned.
    if (!r.Take(4, magic) || std::memcmp(magic.data(), kMagic, 4) != 0) return why = "not a baked navigation mesh", false;
    if (!r.Number(version) || version != kFormatVersion)
        return why = "format " + std::to_string(version) + ", not " + std::to_string(kFormatVersion), false;
    if (!r.Number(size) || size > kMaxPayload) return why = "size out of range", false;

    std::vector<uint8_t> payload(size);
    uLongf got = uLongf(size);
    const int z = uncompress(payload.data(), &got, r.rest.data(), uLong(r.rest.size()));
    // uncompress also reports Z_OK when the data ends early, so the length is compared with the
    // size the header promised.
    if (z != Z_OK || got != size) return why = "damaged data", false;

    Reader p{payload};
    uint32_t count = 0;
    if (!p.Number(out.key) || !p.Number(count)) return why = "cut short", false;
    // Each layer takes at least its size field: a count beyond that is a lie, not a reason to
    // reserve memory.
    if (count > p.rest.size() / 4) return why = "layer count out of range", false;
    out.layers.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t n = 0;
        std::span<const uint8_t> layer;
        if (!p.Number(n) || !p.Take(n, layer)) {
            out = {};
            return why = "layer " + std::to_string(i) + " cut short", false;
        }
        out.layers.emplace_back(layer.begin(), layer.end());
    }
    // Leftover bytes mean that the layer count and the payload disagree, so the whole bake is
    // refused.
    if (!p.rest.empty()) {
        out = {};
        return why = "data past its last layer", false;
    }
    return true;
}

bool NavMeshBakeLayerFits(std::span<const uint8_t> layer, int tilesX, int tilesZ, int tileSize, int layersPerTile,
                          std::string& why) {
    // The cell data starts after the header rounded up to 4 bytes, the same rounding Detour uses
    // when it lays out a layer.
    const size_t headerSize = size_t(dtAlign4(int(sizeof(dtTileCacheLayerHeader))));
    if (layer.size() < headerSize) return why = "shorter than its header", false;
    dtTileCacheLayerHeader h;
    // Copied out rather than cast, because a byte span gives no promise of alignment.
    std::memcpy(&h, layer.data(), sizeof h);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) return why = "not a tile layer", false;
    // NavMeshData::Build later uses tx and ty to index its per-tile lists, so these bounds keep
    // that access in range.
    if (h.tx < 0 || h.tx >= tilesX || h.ty < 0 || h.ty >= tilesZ || h.tlayer < 0 || h.tlayer >= layersPerTile)
        return why = "outside the mesh's tiles", false;
    if (h.width != tileSize || h.height != tileSize || h.minx > h.maxx || h.maxx >= h.width || h.miny > h.maxy ||
        h.maxy >= h.height || h.hmin > h.hmax)
        return why = "extent not fitting its tile", false;
    // Layers are stored as built: the header, then heights, areas and connections a cell each.
    if (layer.size() != headerSize + 3 * size_t(h.width) * size_t(h.height)) return why = "wrong size", false;
    return true;
}

}  // namespace engine
