#pragma once
// Temporary debug spheres: 20 reused slots, each sphere shown for a number of frames.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace game {

class DebugDraw : public engine::Component {
public:
    static constexpr int kSlots = 20;
    struct DbgObject {
        engine::Ref<engine::SceneObject> obj;
        int32_t timer = 0;  // frames left
    };

    // Whether the spheres show; the third-person, vehicle and fly modes set it.
    static bool Enabled;
    // The instance under the camera root, made there as "DebugDraw" on first use.
    static DebugDraw& Instance();

    // Shows a sphere at `pos` for `time` frames: a hidden one is reused first, then an empty
    // slot is filled; with every slot busy the one with the fewest frames left moves.
    void Sphere(const engine::Vec3& pos, float scale, const engine::Color& color, int32_t time);

    void OnCreate() override;
    void OnFrame() override;

    const std::array<DbgObject, kSlots>& Slots() const { return dbgObjects; }
    engine::SceneObject* DebugRoot() const { return debugRoot.Get(); }

private:
    void Show(DbgObject& slot, const engine::Vec3& pos, float scale, const engine::Color& color, int32_t time);

    static engine::Ref<DebugDraw> instance;
    // The spheres live under a child of this object, so that hiding them leaves this
    // component running to show them again.
    engine::Ref<engine::SceneObject> debugRoot;
    std::array<DbgObject, kSlots> dbgObjects;
};

}  // namespace game
