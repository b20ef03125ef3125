#pragma once
// A light as data: kind, colour, intensity, reach and shadows.

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Layers.h"
#include "engine/core/MathFieldCodecs.h"

namespace engine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2, Area = 3 };
inline constexpr EnumEntry<LightType> kLightTypeNames[] = {{LightType::Spot, "Spot"},
                                                           {LightType::Directional, "Directional"},
                                                           {LightType::Point, "Point"},
                                                           {LightType::Area, "Area"}};
constexpr std::span<const EnumEntry<LightType>> EnumMembers(LightType) { return kLightTypeNames; }

enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };
inline constexpr EnumEntry<LightShadows> kLightShadowsNames[] = {
    {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
constexpr std::span<const EnumEntry<LightShadows>> EnumMembers(LightShadows) { return kLightShadowsNames; }

class Light : public Component {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~Light() override;
    LightType Type = LightType::Point;
    Color Tint = Color::white;
    float Intensity = 1.f;
    float Range = 10.f;
    float SpotAngle = 30.f;  // degrees, the full cone
    LightShadows Shadows = LightShadows::None;
    float ShadowStrength = 1.f;
    uint32_t CullingMask = Layers::kAll;

    // Whether a point receives this light at all (inside the range, and the cone of a spot);
    // directional lights reach everywhere.
    bool Reaches(const Vec3& point) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Type", &Light::Type);
        v.Field("Color", &Light::Tint);
        v.Field("Intensity", &Light::Intensity);
        v.Field("Range", &Light::Range);
        v.Field("SpotAngle", &Light::SpotAngle);
        v.Field("Shadows", &Light::Shadows);
        v.Field("ShadowStrength", &Light::ShadowStrength);
        v.Field("CullingMask", &Light::CullingMask);
    }
};

}  // namespace engine
