/*
 * Keeps two process-wide tables, the layer names and the collision masks, which the functions here
 * read and change in place. Both are built on first use and start from the built-in state, to
 * which ResetToBuiltIn returns them.
 */
#include "engine/core/Layers.h"

namespace engine::Layers {

namespace {
std::array<std::string, kCount> BuiltInNames() {
    return [] {
        std::array<std::string, kCount> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        t[8] = "Terrain";
        t[9] = "Character";
        t[10] = "SimpleStaticObject";
        t[11] = "SmallDynamic";
        t[12] = "ComplexStaticObject";
        t[13] = "BigDynamic";
        t[14] = "TrafficPseudoObstacles";
        t[15] = "CollisionSensor";
        t[16] = "AmbiantSound";
        t[17] = "Ragdoll";
        t[18] = "Vehicle";
        t[19] = "Pickup";
        t[20] = "Projectile";
        t[21] = "Trigger";
        t[22] = "MiniMap";
        return t;
    }();
}

std::array<std::string, kCount>& LayerNames() {
    static std::array<std::string, kCount> table = BuiltInNames();
    return table;
}

CollisionTable& Collisions() {
    static CollisionTable table = [] {
        CollisionTable t;
        t.fill(kAll);
        return t;
    }();
    return table;
}
}  // namespace

int NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them. If two layers share a name, the lower number wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (LayerNames()[size_t(i)] == name) return i;
    return -1;
}

// The result refers into the live table, so a later SetName or ResetToBuiltIn changes the text a
// caller still holds.
const std::string& LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    return LayerNames()[size_t(layer)];
}

void SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) LayerNames()[size_t(layer)] = std::move(name);
}

const CollisionTable& DefaultCollisions() { return Collisions(); }

void SetDefaultCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kCount || layerB < 0 || layerB >= kCount) return;
    CollisionTable& t = Collisions();
    if (collide) {
        // Both entries change together to keep the table symmetric: for layers 8 and 9, bit 9 of
        // entry 8 and bit 8 of entry 9.
        t[size_t(layerA)] |= 1u << layerB;
        t[size_t(layerB)] |= 1u << layerA;
    } else {
        t[size_t(layerA)] &= ~(1u << layerB);
        t[size_t(layerB)] &= ~(1u << layerA);
    }
}

void ResetToBuiltIn() {
    LayerNames() = BuiltInNames();
    Collisions().fill(kAll);
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Skipping -1 also avoids a negative shift, which is undefined. With the built-in names,
        // Water and UI give bits 4 and 5, or 0x30.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace engine::Layers
