#pragma once
// The world's scene-wide drawing settings: the distance fog (on or off, its colour, and the
// distances over which it thickens from none to full; its density for the exponential
// kinds), the sky and whether shadows are drawn. Every world carries one, RenderSettings::Of(world); the drawing layer reads it as
// it is (the draw list does not fog yet), and content and game code set it.

#include <cstdint>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

class World;

enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
inline constexpr EnumEntry<FogMode> kFogModeNames[] = {
    {FogMode::Linear, "Linear"}, {FogMode::Exponential, "Exponential"}, {FogMode::ExponentialSquared, "ExponentialSquared"}};
constexpr std::span<const EnumEntry<FogMode>> EnumMembers(FogMode) { return kFogModeNames; }

class RenderSettings final : public EngineSystem {
public:
    explicit RenderSettings(World&) {}
    const char* SystemName() const override { return "render settings"; }
    // The world's settings.
    static RenderSettings& Of(World& world);
    // The current world's.
    static RenderSettings& Current();

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    float fogDensity = 0.01f;

    // The sky behind the cameras that clear to it: its colour is their background (none: each
    // camera's own background colour). Its other properties are the game's (a turning sky's
    // "_Rotation").
    MaterialPtr skybox;
    // Whether anything casts shadows; kept for the drawing, which casts none yet.
    bool shadows = true;

    // How much of a point at `distance` the fog covers, 0..1 (0 while the fog is off).
    float FogAmount(float distance) const;
};

}  // namespace engine
