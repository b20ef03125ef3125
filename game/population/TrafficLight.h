#pragma once
// A traffic light group at a crossing: its lamps and the invisible stop boxes that traffic
// cars take for obstacles, one list per colour, switched on while that colour shows. The
// colour follows the game clock, so lights of the same timings show the same colour wherever
// and whenever they are switched on (the sector stash switches them with their sectors); a
// light with `RedFirst` cleared runs in the opposite phase. The lights sweep red, yellow,
// green and back; the end colours show half their time at each end of a sweep, so each shows
// its full time once in a row.
//
// A list that is empty, out of colour order or without any time is logged and the light stays
// off.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

class TrafficLight : public engine::Component {
public:
    enum class TrafficLightColor : int32_t { None = -1, Red = 0, Yellow = 1, Green = 2 };

    struct LightObjects {
        TrafficLightColor TrafficLight = TrafficLightColor::Red;
        float ActiveTime = 0.f;
        // Lamps and stop boxes, on while this colour shows.
        std::vector<engine::Ref<engine::SceneObject>> Objects;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("TrafficLight", &LightObjects::TrafficLight);
            v.Field("ActiveTime", &LightObjects::ActiveTime);
            v.Field("Objects", &LightObjects::Objects);
        }
    };

    static constexpr const char* TrafficObstaclesLayerName = "TrafficPseudoObstacles";
    // Draws the stop boxes in the debug view.
    static inline bool IsDebug = false;

    // --- fields, in declaration order
    bool RedFirst = false;
    // One entry per colour, in colour order: red, yellow, green.
    std::vector<LightObjects> LightAndObjects;
    float lastSignalChangeTime = 0.f;
    TrafficLightColor currentTrafficLight = TrafficLightColor::None;
    float currentSignalLength = 0.f;
    // Stepping towards higher indices.
    bool redPhase = false;
    float cycleTime = 0.f;

    TrafficLightColor CurrentColor() const { return currentTrafficLight; }

    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RedFirst", &TrafficLight::RedFirst);
        v.Field("LightAndObjects", &TrafficLight::LightAndObjects);
    }

private:
    // Whether the list can run; logs why not.
    bool CheckList();
    void SwitchOn(TrafficLightColor color, float at);
    // The colour, the direction of the sweep and the time left in the colour at clock time `t`.
    void Evaluate(float t, TrafficLightColor& color, bool& phase, float& left) const;
    bool usable = false;
};

inline constexpr engine::EnumEntry<TrafficLight::TrafficLightColor> kTrafficLightColorNames[] = {
    {TrafficLight::TrafficLightColor::None, "None"},
    {TrafficLight::TrafficLightColor::Red, "Red"},
    {TrafficLight::TrafficLightColor::Yellow, "Yellow"},
    {TrafficLight::TrafficLightColor::Green, "Green"},
};
constexpr std::span<const engine::EnumEntry<TrafficLight::TrafficLightColor>> EnumMembers(TrafficLight::TrafficLightColor) {
    return kTrafficLightColorNames;
}

}  // namespace game
