/*
 * Builds a tiled navigation mesh with Recast and Detour and keeps it changeable while the world
 * runs. Build checks the geometry, makes layers for each tile on worker threads or copies them
 * from a bake, then hands them to a tile cache that turns them into polygons on the calling
 * thread. Afterwards AddBox, AddCylinder and Remove only queue obstacle changes; UpdateTiles
 * carries them out a few tiles at a time. Queued changes form a batch, and once its rebuild has
 * begun no further request is taken until it ends.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Tile layers are kept as they are: memory is cheaper here than a compression library.
struct PlainCompressor final : dtTileCacheCompressor {
    // A copy never grows, so the input size is also the worst case.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxSize, int* compressedSize) override {
        if (bufferSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, size_t(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, size_t(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Scratch memory of tile rebuilds: one buffer reused for every rebuild, grown when a rebuild
// needed more.
struct ScratchAllocator final : dtTileCacheAlloc {
    std::vector<unsigned char> buffer = std::vector<unsigned char>(256 * 1024);
    size_t top = 0;
    size_t wanted = 0;  // high-water mark of the current rebuild
    std::vector<std::unique_ptr<unsigned char[]>> overflow;

    // Called before a tile is rebuilt, when nothing from the previous rebuild is in use. The
    // buffer may only grow here, as resizing moves it. A rebuild that wanted 300 KiB of the
    // initial 256 KiB leaves 600 KiB for the next.
    void reset() override {
        if (wanted > buffer.size()) buffer.resize(wanted * 2);
        overflow.clear();
        top = wanted = 0;
    }
    void* alloc(const size_t size) override {
        // Sizes are rounded up to a multiple of 16 so that the next block starts on such an
        // offset: 20 bytes take 32.
        const size_t aligned = (size + 15) & ~size_t(15);
        wanted += aligned;
        if (top + aligned <= buffer.size()) {
            void* p = buffer.data() + top;
            top += aligned;
            return p;
        }
        // The buffer cannot grow while blocks of it are handed out, so a request that does not fit
        // gets its own allocation, kept until the next reset.
        overflow.push_back(std::make_unique<unsigned char[]>(aligned));
        return overflow.back().get();
    }
    // Single blocks are not given back; reset reclaims everything at once.
    void free(void*) override {}
};

// Recast areas are our area + 1 (0 means no ground); polygons get our area back, and a flag
// bit per area for the query filters.
struct AreaToFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Stored area 4 becomes area 3 with flag 1 << 3 = 8. The clamp keeps the shift within
            // the 16 bits of a polygon's flags.
            const int area = std::clamp(int(polyAreas[i]) - 1, 0, kNavAreaCount - 1);
            polyAreas[i] = (unsigned char)area;
            polyFlags[i] = (unsigned short)(1u << area);
        }
    }
};

// The smallest power of two not below v: 400 gives 512, and 1 or less gives 1. Build limits v to 1
// << 20 first, so the shift cannot overflow.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down: 512 gives 9 and 1000 gives 9 as well.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v) ++r;
    return r;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The geometry is anyone's: three indices per area, every index naming a vertex, every number
// finite. Anything else is refused whole, with the first fault in the log.
bool Sound(const NavMeshGeometry& g) {
    auto refuse = [](const std::string& why) {
        Log::Error("Navigation mesh: " + why + "; nothing is built");
        return false;
    };
    if (g.indices.size() != 3 * g.areas.size())
        return refuse(std::to_string(g.indices.size()) + " triangle indices for " + std::to_string(g.areas.size()) +
                      " triangle areas");
    // Indices are int32_t, so the vertex count must fit that type before it is narrowed for the
    // comparison below.
    if (g.vertices.size() > size_t(std::numeric_limits<int32_t>::max())) return refuse("too many vertices");
    const int32_t n = int32_t(g.vertices.size());
    for (size_t i = 0; i < g.indices.size(); ++i)
        if (g.indices[i] < 0 || g.indices[i] >= n)
            return refuse("triangle " + std::to_string(i / 3) + " names vertex " + std::to_string(g.indices[i]) +
                          " of " + std::to_string(n));
    for (size_t i = 0; i < g.vertices.size(); ++i)
        if (!Finite(g.vertices[i])) return refuse("vertex " + std::to_string(i) + " is not a finite point");
    for (size_t v = 0; v < g.volumes.size(); ++v) {
        const NavMeshVolume& vol = g.volumes[v];
        // Build reads the first corner of each footprint without asking, which relies on this
        // check.
        if (vol.footprint.size() < 3) return refuse("volume " + std::to_string(v) + " has no outline");
        if (!std::isfinite(vol.minY) || !std::isfinite(vol.maxY) ||
            !std::all_of(vol.footprint.begin(), vol.footprint.end(), Finite))
            return refuse("volume " + std::to_string(v) + " is not finite");
    }
    return true;
}

// Recast objects must go back through Recast's own free functions; the overloads let one deleter
// serve all three kinds.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
    void operator()(rcHeightfieldLayerSet* h) const { rcFreeHeightfieldLayerSet(h); }
};

}  // namespace

// Owns the Detour objects and the helpers that the cache points to. It must stay at one address,
// so it lives behind a unique_ptr. The destructor body runs before the members are destroyed, so
// the helpers outlive the cache, and the query goes before the mesh it searches.
struct NavMeshData::Impl {
    PlainCompressor compressor;
    ScratchAllocator scratch;
    AreaToFlags process;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCache* cache = nullptr;
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
    }
};

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl, const NavMeshBuildSettings& settings)
    : impl_(std::move(impl)), settings_(settings) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
NavMeshData::~NavMeshData() = default;

dtNavMesh& NavMeshData::Mesh() const { return *impl_->mesh; }
dtNavMeshQuery& NavMeshData::Query() const { return *impl_->query; }

// Returns null when the geometry is refused, when a Detour object cannot be made or when nothing
// is walkable. A thread count of 0 or less means one worker per hardware thread. The key of a bake
// is not looked at here, so matching it is up to the caller.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& in,
                                               int threads, const NavMeshBake* baked) {
    NavMeshBuildSettings s = in;
    // The limit comes first in these std::max calls: with a NaN setting the comparison is false
    // and the limit is what is returned. Cell sizes above zero also keep the divisions below
    // defined.
    s.cellSize = std::max(0.05f, s.cellSize);
    s.cellHeight = std::max(0.02f, s.cellHeight);
    s.tileSize = std::clamp(s.tileSize, 16, 256);
    s.agentRadius = std::max(0.f, s.agentRadius);
    // At least three cells of headroom, the least Recast accepts for a walkable height.
    s.agentHeight = std::max(s.cellHeight * 3, s.agentHeight);
    // Detour keeps an obstacle's index in 16 bits of its reference, so more could not be told
    // apart.
    s.maxObstacles = std::clamp(s.maxObstacles, 1, 65535);
    if (geometry.Empty()) {
        Log::Error("Navigation mesh: no geometry to build from");
        return nullptr;
    }
    if (!Sound(geometry)) return nullptr;

    glm::vec3 bmin, bmax;
    geometry.Bounds(bmin, bmax);
    bmax.y += s.agentHeight;  // room above the highest ground

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Metres become cells, rounded to the cautious side: height and radius up, climb down. The
    // defaults give 2 / 0.2 = 10 cells of height, 0.4 / 0.2 = 2 of climb and 0.5 / 0.25 = 2 of
    // radius.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Each tile is built with a margin of its neighbours' ground, so that erosion and filtering
    // near its edge see what lies beyond. The defaults give a border of 5 cells and a field of 64
    // + 2 * 5 = 74 cells a side.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;

    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    // Tile counts are checked before they become integers: a huge extent must not overflow.
    const double spanX = std::max(1.0, std::ceil((double(bmax.x) - double(bmin.x)) / tileWorld));
    const double spanZ = std::max(1.0, std::ceil((double(bmax.z) - double(bmin.z)) / tileWorld));
    constexpr int kLayersPerTile = 4;
    // The limit is 1 << 20 layers, or 262144 tiles: at most 512 by 512 in a square, 8192 m a side
    // with the default 16 m tiles. Written as a negated <= so that a NaN would be refused too.
    if (!(spanX * spanZ * kLayersPerTile <= double(1 << 20))) {
        Log::Error("Navigation mesh: " + std::to_string(spanX) + " x " + std::to_string(spanZ) +
                   " tiles is too many; raise the cell or tile size");
        return nullptr;
    }
    const int tilesX = int(spanX);
    const int tilesZ = int(spanZ);

    auto impl = std::make_unique<Impl>();
    dtTileCacheParams tc{};
    // The cache and the mesh below get the same origin and tile size, so a tile coordinate means
    // the same place in both.
    dtVcopy(tc.orig, &bmin.x);
    tc.cs = cfg.cs;
    tc.ch = cfg.ch;
    tc.width = cfg.tileSize;
    tc.height = cfg.tileSize;
    tc.walkableHeight = s.agentHeight;
    tc.walkableRadius = s.agentRadius;
    tc.walkableClimb = s.agentClimb;
    tc.maxSimplificationError = cfg.maxSimplificationError;
    // Room for every tile to have its full number of layers, as each layer is a tile of its own to
    // the cache.
    tc.maxTiles = tilesX * tilesZ * kLayersPerTile;
    tc.maxObstacles = s.maxObstacles;
    impl->cache = dtAllocTileCache();
    if (!impl->cache || dtStatusFailed(impl->cache->init(&tc, &impl->scratch, &impl->compressor, &impl->process))) {
        Log::Error("Navigation mesh: the tile cache could not be made");
        return nullptr;
    }

    const int maxTiles = NextPow2(tilesX * tilesZ * kLayersPerTile);
    // Tile and polygon indexes share 22 bits of a 32-bit polygon reference, leaving the 10 bits
    // that Detour requires for its salt. A grid of 10 by 10 tiles asks for 400, rounded to 512: 9
    // bits for tiles and 13 for polygons, or 8192 a tile. At the cap of 14 bits, 256 polygons a
    // tile remain.
    const int tileBits = std::min(Log2(maxTiles), 14);
    dtNavMeshParams mp{};
    dtVcopy(mp.orig, &bmin.x);
    mp.tileWidth = tileWorld;
    mp.tileHeight = tileWorld;
    mp.maxTiles = 1 << tileBits;
    mp.maxPolys = 1 << (22 - tileBits);
    impl->mesh = dtAllocNavMesh();
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&mp))) {
        Log::Error("Navigation mesh: the tile mesh could not be made");
        return nullptr;
    }
    impl->query = dtAllocNavMeshQuery();
    // 8192 is the size of the node pool, which limits how far a single search can spread.
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, 8192))) {
        Log::Error("Navigation mesh: the query could not be made");
        return nullptr;
    }

    if (baked) {
        // The layers of an earlier build: each must be one this build could make, or none is used.
        std::string why;
        // The loop tests baked again because its body clears it: one refused layer drops the whole
        // bake, and everything below then takes the building path.
        for (size_t i = 0; baked && i < baked->layers.size(); ++i)
            if (!NavMeshBakeLayerFits(baked->layers[i], tilesX, tilesZ, cfg.tileSize, kLayersPerTile, why)) {
                Log::Error("Navigation mesh: baked layer " + std::to_string(i) + " refused (" + why + "); building the mesh");
                baked = nullptr;
            }
    }

    // Triangles by tile (their bounds may touch several), with Recast areas: no ground for
    // "Not Walkable" and steep faces. A bake brings its layers, so nothing is binned for it.
    const size_t triCount = geometry.TriangleCount();
    std::vector<unsigned char> rcAreas(triCount);
    const float walkableCos = std::cos(glm::radians(s.agentSlope));
    std::vector<std::vector<int>> bins(size_t(tilesX) * size_t(tilesZ));
    const float border = float(cfg.borderSize) * cfg.cs;
    for (size_t t = 0; !baked && t < triCount; ++t) {
        const glm::vec3& a = geometry.vertices[size_t(geometry.indices[3 * t])];
        const glm::vec3& b = geometry.vertices[size_t(geometry.indices[3 * t + 1])];
        const glm::vec3& c = geometry.vertices[size_t(geometry.indices[3 * t + 2])];
        // The normal follows the winding, so only triangles wound to face up can be ground:
        // corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0).
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        const int area = geometry.areas[t];
        // A triangle without area has length 0 and is caught before the division. At 45 degrees
        // n.y / len must exceed about 0.707.
        const bool ground = len > 0 && n.y / len > walkableCos && area != kNavAreaNotWalkable && area < kNavAreaCount;
        // Triangles that are not ground are still binned and rasterized, since walls and ceilings
        // limit where an agent fits.
        rcAreas[t] = ground ? (unsigned char)(area + 1) : RC_NULL_AREA;
        const glm::vec3 lo = glm::min(a, glm::min(b, c)) - bmin;
        const glm::vec3 hi = glm::max(a, glm::max(b, c)) - bmin;
        // The range is widened by the border, so a triangle just outside a tile also reaches that
        // tile's margin. With 16 m tiles and a 1.25 m border, one spanning x 15 to 15.5 gives
        // floor(0.86) = 0 and floor(1.05) = 1, and goes into both. The clamp puts ground lying
        // exactly on the far edge into the last tile.
        const int x0 = std::clamp(int(std::floor((lo.x - border) / tileWorld)), 0, tilesX - 1);
        const int x1 = std::clamp(int(std::floor((hi.x + border) / tileWorld)), 0, tilesX - 1);
        const int z0 = std::clamp(int(std::floor((lo.z - border) / tileWorld)), 0, tilesZ - 1);
        const int z1 = std::clamp(int(std::floor((hi.z + border) / tileWorld)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) bins[size_t(z) * size_t(tilesX) + size_t(x)].push_back(int(t));
    }

    // Volumes by tile, the same way.
    std::vector<std::vector<int>> volumeBins(bins.size());
    for (size_t v = 0; !baked && v < geometry.volumes.size(); ++v) {
        glm::vec3 lo = geometry.volumes[v].footprint.front(), hi = lo;
        for (const glm::vec3& p : geometry.volumes[v].footprint) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        lo -= bmin;
        hi -= bmin;
        const int x0 = std::clamp(int(std::floor((lo.x - border) / tileWorld)), 0, tilesX - 1);
        const int x1 = std::clamp(int(std::floor((hi.x + border) / tileWorld)), 0, tilesX - 1);
        const int z0 = std::clamp(int(std::floor((lo.z - border) / tileWorld)), 0, tilesZ - 1);
        const int z1 = std::clamp(int(std::floor((hi.z + border) / tileWorld)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) volumeBins[size_t(z) * size_t(tilesX) + size_t(x)].push_back(int(v));
    }

    // Each tile's layers are built on their own, from the shared geometry: the tiles are shared
    // out among workers, and the layers are handed to the tile cache afterwards, tile by tile in
    // order, so the mesh is the same however many worked on it.
    struct TileWork {
        rcContext ctx{false};
        std::vector<float> footprint;
        std::vector<int> tris;
        std::vector<unsigned char> areas;
    };
    // Runs twice per tile, once for solids and once for area volumes. Area volumes that name an
    // unknown area or "Not Walkable" are passed over.
    auto markVolumes = [&](TileWork& w, const std::vector<int>& list, bool solids, rcCompactHeightfield& chf) {
        for (int v : list) {
            const NavMeshVolume& vol = geometry.volumes[size_t(v)];
            if ((vol.area == kNavVolumeSolid) != solids) continue;
            if (!solids && (vol.area < 0 || vol.area >= kNavAreaCount || vol.area == kNavAreaNotWalkable)) continue;
            w.footprint.clear();
            for (const glm::vec3& p : vol.footprint) w.footprint.insert(w.footprint.end(), {p.x, p.y, p.z});
            // A solid keeps the floor on its top; an area volume takes every floor it holds.
            const float top = solids ? vol.maxY - 1.5f * cfg.ch : vol.maxY;
            // With 0.2 m cells, a solid from y 0 to 1 clears floors from -0.2 to 0.7, so the one
            // on its top at 1 stays.
            const float bottom = solids ? vol.minY - cfg.ch : vol.minY;
            // True for solids thinner than half a cell height, which are then left out.
            if (top < bottom) continue;
            rcMarkConvexPolyArea(&w.ctx, w.footprint.data(), int(vol.footprint.size()), bottom, top,
                                 solids ? RC_NULL_AREA : (unsigned char)(vol.area + 1), chf);
        }
    };
    // One built layer. The bytes come from Detour's allocator and belong to this entry until
    // addTile takes them.
    struct LayerData {
        unsigned char* data = nullptr;
        int size = 0;
    };
    // One list per tile. A tile is built by a single worker, which writes only to that tile's
    // list, so the workers need no lock here.
    std::vector<std::vector<LayerData>> tileLayers(bins.size());
    // Makes the layers of one tile from its binned triangles: rasterize, filter, compact, mark,
    // erode, split. A step that fails ends this tile alone; the others carry on.
    auto buildTile = [&](TileWork& w, int tx, int tz) {
        const size_t tile = size_t(tz) * size_t(tilesX) + size_t(tx);
        const auto& bin = bins[tile];
        if (bin.empty()) return;
        rcConfig tcfg = cfg;
        // The bounds include the border on both sides: with the defaults, tile 1 runs from 14.75
        // to 33.25 m past the origin, 18.5 m or 74 cells.
        tcfg.bmin[0] = bmin.x + float(tx) * tileWorld - border;
        tcfg.bmin[1] = bmin.y;
        tcfg.bmin[2] = bmin.z + float(tz) * tileWorld - border;
        tcfg.bmax[0] = bmin.x + float(tx + 1) * tileWorld + border;
        tcfg.bmax[1] = bmax.y;
        tcfg.bmax[2] = bmin.z + float(tz + 1) * tileWorld + border;

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!solid ||
            !rcCreateHeightfield(&w.ctx, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs, tcfg.ch))
            return;
        w.tris.clear();
        w.areas.clear();
        for (int t : bin) {
            w.tris.insert(w.tris.end(), {geometry.indices[3 * size_t(t)], geometry.indices[3 * size_t(t) + 1],
                                         geometry.indices[3 * size_t(t) + 2]});
            w.areas.push_back(rcAreas[size_t(t)]);
        }
        // The whole vertex array is passed with just this tile's triangles, so their indices need
        // no renumbering. Taking the address of the first x relies on glm::vec3 being three packed
        // floats.
        if (!rcRasterizeTriangles(&w.ctx, &geometry.vertices[0].x, int(geometry.vertices.size()), w.tris.data(),
                                  w.areas.data(), int(w.areas.size()), *solid, tcfg.walkableClimb))
            return;
        // This filter can make spans walkable again, such as a low kerb, while the next two only
        // take ground away. Run after them, it could restore what they had removed.
        rcFilterLowHangingWalkableObstacles(&w.ctx, tcfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&w.ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&w.ctx, tcfg.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, HeightfieldDeleter> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&w.ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid, *chf)) return;
        // The compact field holds all that the later steps need, so the larger one is released
        // early.
        solid.reset();
        const auto& volumesHere = volumeBins[tile];
        // Solids are cut out before the erosion, so that the agent's radius is kept clear around
        // them as it is around walls.
        markVolumes(w, volumesHere, true, *chf);
        if (!rcErodeWalkableArea(&w.ctx, tcfg.walkableRadius, *chf)) return;
        // Area volumes come after the erosion and only relabel ground that is left; Recast does
        // not turn cleared cells back into ground.
        markVolumes(w, volumesHere, false, *chf);
        std::unique_ptr<rcHeightfieldLayerSet, HeightfieldDeleter> lset(rcAllocHeightfieldLayerSet());
        if (!lset || !rcBuildHeightfieldLayers(&w.ctx, *chf, tcfg.borderSize, tcfg.walkableHeight, *lset)) return;

        // Layers past the limit are dropped, since the cache was sized for kLayersPerTile per
        // tile.
        for (int i = 0; i < std::min(lset->nlayers, kLayersPerTile); ++i) {
            const rcHeightfieldLayer& layer = lset->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            // Detour calls the second grid axis y; here it runs along world z.
            header.ty = tz;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            header.width = (unsigned char)layer.width;
            header.height = (unsigned char)layer.height;
            header.minx = (unsigned char)layer.minx;
            header.maxx = (unsigned char)layer.maxx;
            header.miny = (unsigned char)layer.miny;
            header.maxy = (unsigned char)layer.maxy;
            header.hmin = (unsigned short)layer.hmin;
            header.hmax = (unsigned short)layer.hmax;
            LayerData out;
            // The compressor only copies: it holds nothing, so the workers may share it.
            if (dtStatusFailed(dtBuildTileCacheLayer(&impl->compressor, &header, layer.heights, layer.areas,
                                                     layer.cons, &out.data, &out.size)))
                continue;
            tileLayers[tile].push_back(out);
        }
    };
    if (baked) {
        // The cache will free these bytes with Detour's allocator, so each layer is copied into
        // memory from it. The tile coordinates used as an index were checked by
        // NavMeshBakeLayerFits above.
        for (const auto& layer : baked->layers) {
            dtTileCacheLayerHeader header;
            std::memcpy(&header, layer.data(), sizeof header);
            LayerData copy{static_cast<unsigned char*>(dtAlloc(int(layer.size()), DT_ALLOC_PERM)), int(layer.size())};
            if (!copy.data) continue;
            std::memcpy(copy.data, layer.data(), layer.size());
            tileLayers[size_t(header.ty) * size_t(tilesX) + size_t(header.tx)].push_back(copy);
        }
    } else {
        const int tileCount = tilesX * tilesZ;
        // hardware_concurrency may report 0 when the number is unknown; the clamp then leaves one
        // worker.
        const int workers = std::clamp(threads > 0 ? threads : int(std::thread::hardware_concurrency()), 1, tileCount);
        std::atomic<int> nextTile{0};
        auto work = [&] {
            TileWork w;
            // The atomic counter gives each tile to exactly one worker, and quick ones simply take
            // more. In a grid 10 tiles wide, tile 37 is x 7, z 3.
            for (int tile = nextTile++; tile < tileCount; tile = nextTile++) buildTile(w, tile % tilesX, tile / tilesX);
        };
        std::vector<std::jthread> pool;
        // Starts at 1 because the calling thread is a worker too: four workers mean three new
        // threads.
        for (int i = 1; i < workers; ++i) pool.emplace_back(work);
        // When this returns, other workers may still be busy. The jthreads join as the pool leaves
        // scope, so every list is complete before the loop below reads it.
        work();
    }
    // With DT_COMPRESSEDTILE_FREE_DATA the cache owns the bytes once addTile succeeds; after a
    // failure they are still ours to free.
    for (auto& layers : tileLayers)
        for (const LayerData& layer : layers)
            if (dtStatusFailed(impl->cache->addTile(layer.data, layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
                dtFree(layer.data);
    // Stays on one thread, because every rebuild uses the same scratch buffer.
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx) impl->cache->buildNavMeshTilesAt(tx, tz, impl->mesh);

    auto data = std::unique_ptr<NavMeshData>(new NavMeshData(std::move(impl), s));
    data->fromBake_ = baked != nullptr;
    // Covers a bake without layers as well. The second call gets no bake, so it cannot come back
    // here, and it gets the settings as first passed in.
    if (baked && data->PolygonCount() == 0) {
        Log::Error("Navigation mesh: the baked layers hold nothing walkable; building the mesh");
        return Build(geometry, in, threads, nullptr);
    }
    if (data->PolygonCount() == 0) {
        Log::Error("Navigation mesh: nothing walkable in " + std::to_string(triCount) + " triangles");
        return nullptr;
    }
    return data;
}

namespace {
// The tile cache's own limits: requests it queues, and tiles one batch of them may touch
// (touched tiles beyond it would never be rebuilt).
constexpr int kMaxRequests = 64;
constexpr int kMaxBatchTiles = 64;
}  // namespace

// An idle mesh takes a request of any size. While a batch is being collected both limits apply:
// with 60 tiles counted, a request touching 5 is refused and one touching 4 still fits.
// UpdateTiles sets batchRequests_ to 0 while pending_ stays true, and that combination refuses
// everything until the rebuild is done.
bool NavMeshData::TakesRequest(int tiles) const {
    return !pending_ || (batchRequests_ > 0 && batchRequests_ < kMaxRequests && batchTiles_ + tiles <= kMaxBatchTiles);
}

// To be called only after the cache has accepted a request, so that refused ones do not use up the
// batch.
void NavMeshData::Took(int tiles) {
    pending_ = true;
    ++batchRequests_;
    batchTiles_ += tiles;
}

// Returns the obstacle's reference, or 0 when the batch cannot take it now or the cache refuses
// it. The mesh itself changes only in later UpdateTiles calls.
uint32_t NavMeshData::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, float yawRadians) {
    // Tiles under the box's footprint, turned or not.
    const float reach = std::sqrt(halfExtents.x * halfExtents.x + halfExtents.z * halfExtents.z);
    // The reach is half the footprint's diagonal, which covers the box at any yaw: half extents of
    // 3 and 4 reach 5. It may count a tile too many, which only fills the batch sooner.
    const glm::vec3 lo(center.x - reach, center.y - halfExtents.y, center.z - reach);
    const glm::vec3 hi(center.x + reach, center.y + halfExtents.y, center.z + reach);
    dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES];
    int tiles = 0;
    impl_->cache->queryTiles(&lo.x, &hi.x, touched, &tiles, DT_MAX_TOUCHED_TILES);
    if (!TakesRequest(tiles)) return 0;
    dtObstacleRef ref = 0;
    if (dtStatusFailed(impl_->cache->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, &ref))) return 0;
    Took(tiles);
    return ref;
}

// Same steps and results as AddBox, but the position is the centre of the base, not of the volume.
uint32_t NavMeshData::AddCylinder(const glm::vec3& bottomCenter, float radius, float height) {
    const glm::vec3 lo(bottomCenter.x - radius, bottomCenter.y, bottomCenter.z - radius);
    const glm::vec3 hi(bottomCenter.x + radius, bottomCenter.y + height, bottomCenter.z + radius);
    dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES];
    int tiles = 0;
    impl_->cache->queryTiles(&lo.x, &hi.x, touched, &tiles, DT_MAX_TOUCHED_TILES);
    if (!TakesRequest(tiles)) return 0;
    dtObstacleRef ref = 0;
    if (dtStatusFailed(impl_->cache->addObstacle(&bottomCenter.x, radius, height, &ref))) return 0;
    Took(tiles);
    return ref;
}

// True means that the obstacle is gone or its removal is queued, which includes 0 and outdated
// references. False means that it is still there and the call has to be repeated after more
// updates.
bool NavMeshData::Remove(uint32_t obstacle) {
    const dtTileCacheObstacle* ob = obstacle ? impl_->cache->getObstacleByRef(obstacle) : nullptr;
    if (!ob || ob->state == DT_OBSTACLE_EMPTY || ob->state == DT_OBSTACLE_REMOVING) return true;  // gone already
    // An obstacle added in this batch touches no tiles yet: its addition counted them.
    const int tiles = int(ob->ntouched);
    if (!TakesRequest(tiles)) return false;
    if (dtStatusFailed(impl_->cache->removeObstacle(obstacle))) return false;
    Took(tiles);
    return true;
}

int NavMeshData::ObstacleCount() const {
    int n = 0;
    // Counts every slot in use, so obstacles still waiting to be carved in or taken out are
    // included.
    for (int i = 0; i < impl_->cache->getObstacleCount(); ++i)
        if (const dtTileCacheObstacle* ob = impl_->cache->getObstacle(i); ob && ob->state != DT_OBSTACLE_EMPTY) ++n;
    return n;
}

// Rebuilds up to maxTiles tiles, and at least one even for 0 or less. Returns false only when
// there was nothing to do; true does not mean that the batch is finished.
bool NavMeshData::UpdateTiles(int maxTiles) {
    if (!pending_) return false;
    // The first call of the cache takes the queued requests; each call rebuilds one touched
    // tile. New requests wait until every tile of this batch is rebuilt.
    batchRequests_ = 0;
    batchTiles_ = 0;
    bool upToDate = false;
    for (int i = 0; i < std::max(1, maxTiles) && !upToDate; ++i)
        if (dtStatusFailed(impl_->cache->update(0.f, impl_->mesh, &upToDate))) break;
    // After a failed or partial update pending_ stays set, so the next call carries on.
    if (upToDate) pending_ = false;
    // Goes up with each call that had work, so a changed number tells a holder of older results
    // that the mesh may differ.
    ++version_;
    return true;
}

// Copies the layers as built, without the carving of obstacles, which is applied only when
// polygons are made from them. The key stays 0 for the caller to fill in.
NavMeshBake NavMeshData::Bake() const {
    // The cache hands out its tiles in the order they were added, which is the build's order.
    NavMeshBake bake;
    const dtTileCache* cache = impl_->cache;
    for (int i = 0; i < cache->getTileCount(); ++i)
        if (const dtCompressedTile* t = cache->getTile(i); t && t->header && t->data)
            bake.layers.emplace_back(t->data, t->data + t->dataSize);
    return bake;
}

size_t NavMeshData::TileCount() const {
    size_t n = 0;
    const dtNavMesh* m = impl_->mesh;
    // The mesh has a fixed number of slots; those without a header hold no tile.
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}

// Sums the polygons of the tiles present now; Build takes 0 to mean that nothing is walkable.
size_t NavMeshData::PolygonCount() const {
    size_t n = 0;
    const dtNavMesh* m = impl_->mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += size_t(t->header->polyCount);
    return n;
}

// Sets the filter to match the flags given by AreaToFlags, one bit per area. Mask 5 allows areas 0
// and 2, and -1 becomes 0xffff, which allows all 16.
void NavMeshData::FillFilter(dtQueryFilter& filter, int32_t areaMask, const NavMeshAreas& areas) const {
    filter.setIncludeFlags((unsigned short)(uint32_t(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    for (int i = 0; i < kNavAreaCount; ++i) filter.setAreaCost(i, areas.costs[size_t(i)]);
}

// The area is the engine's own index, as AreaToFlags has already taken off Recast's offset of 1. A
// reference that no longer names a polygon gives -1.
int NavMeshData::AreaOf(NavPolyRef poly) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    if (dtStatusFailed(impl_->mesh->getTileAndPolyByRef(poly, &tile, &p))) return -1;
    return p->getArea();
}

}  // namespace engine
