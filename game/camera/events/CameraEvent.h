#pragma once
// A camera event zone: a trigger volume that changes the camera while the hero (the collider
// marked with CameraTrigger) is inside. By its Type it plays a camera effect, changes one
// value of the current camera configuration (at once or smoothly), switches the current
// mode's named configuration, remembers the camera mode for a look-at set-up, or sends a
// message to an object. On leaving, or a time after entering, it can undo what it did.
//
// The zone keeps the configuration it changed on entry and undoes the change there, even
// when the camera mode has changed while the hero was inside.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/camera/config/Config.h"
#include "game/camera/Modes.h"
#include "game/camera/effects/CameraEffects.h"
#include "game/camera/events/ConfigTweens.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

enum class EventType : int32_t { Effect = 0, ConfigParam = 1, ConfigMode = 2, LookAt = 3, CustomMessage = 4 };

inline constexpr engine::EnumEntry<EventType> kEventTypeNames[] = {
    {EventType::Effect, "Effect"},   {EventType::ConfigParam, "ConfigParam"},
    {EventType::ConfigMode, "ConfigMode"}, {EventType::LookAt, "LookAt"},
    {EventType::CustomMessage, "CustomMessage"},
};
constexpr std::span<const engine::EnumEntry<EventType>> EnumMembers(EventType) { return kEventTypeNames; }

class CameraEvent : public engine::Component {
public:
    // What a zone keeps to undo its change: nothing, a value of a parameter kind, or a mode.
    using Value = std::variant<std::monostate, bool, float, engine::Vec3, engine::Vec2, std::string, Modes::Type>;

    std::vector<std::unique_ptr<ITween>> tweens;
    EventType Type = EventType::Effect;
    Modes::Type CameraMode = Modes::Type::ThirdPerson;
    std::string StringParam0;
    std::string StringParam1;
    Config::ConfigValue ConfigParamValueType = Config::ConfigValue::Bool;
    bool ConfigParamBool = false;
    std::string ConfigParamString;
    float ConfigParamFloat = 0.f;
    engine::Vec2 ConfigParamVector2{0.f};
    engine::Vec3 ConfigParamVector3{0.f};
    CameraEffects::Type CameraEffect = CameraEffects::Type::Explosion;
    engine::Ref<engine::SceneObject> CustomObject;
    bool RestoreOnExit = false;
    bool SmoothFloatParams = false;
    float SmoothTimeout = 0.f;
    bool LookAtFrom = false;
    bool LookAtTo = false;
    engine::Ref<engine::Transform> LookAtFromObject;
    engine::Ref<engine::Transform> LookAtToObject;
    bool RestoreOnTimeout = false;
    float RestoreTimeout = 0.f;
    bool RestoreConfiguration = false;
    std::string RestoreConfigurationName;
    engine::Ref<engine::Collider> cameraTrigger;
    Value oldParam0;
    Value oldParam1;
    Value oldParam2;
    float restorationTimeout = 0.f;
    bool paramChanged = false;
    // The configuration changed on entry, where the restore goes.
    engine::Ref<Config> changedConfig;

    void SmoothParam(const std::string& mode, const std::string& key, float t0, float t1, float time);
    void SmoothParam(const std::string& mode, const std::string& key, const engine::Vec2& t0, const engine::Vec2& t1,
                     float time);
    void SmoothParam(const std::string& mode, const std::string& key, const engine::Vec3& t0, const engine::Vec3& t1,
                     float time);

    // Undoes the change when the carrier leaves (onTimeout false, `other` the leaving
    // collider) or when the restore time has run out (onTimeout true).
    void Exit(bool onTimeout, engine::Collider* other);

    void OnCreate() override { tweens.clear(); }
    void OnFrame() override;
    void OnTriggerBegin(engine::Collider& other) override;
    void OnTriggerEnd(engine::Collider& other) override { Exit(false, &other); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Type", &CameraEvent::Type);
        v.Field("CameraMode", &CameraEvent::CameraMode);
        v.Field("StringParam0", &CameraEvent::StringParam0);
        v.Field("StringParam1", &CameraEvent::StringParam1);
        v.Field("ConfigParamValueType", &CameraEvent::ConfigParamValueType);
        v.Field("ConfigParamBool", &CameraEvent::ConfigParamBool);
        v.Field("ConfigParamString", &CameraEvent::ConfigParamString);
        v.Field("ConfigParamFloat", &CameraEvent::ConfigParamFloat);
        v.Field("ConfigParamVector2", &CameraEvent::ConfigParamVector2);
        v.Field("ConfigParamVector3", &CameraEvent::ConfigParamVector3);
        v.Field("CameraEffect", &CameraEvent::CameraEffect);
        v.Field("CustomObject", &CameraEvent::CustomObject);
        v.Field("RestoreOnExit", &CameraEvent::RestoreOnExit);
        v.Field("SmoothFloatParams", &CameraEvent::SmoothFloatParams);
        v.Field("SmoothTimeout", &CameraEvent::SmoothTimeout);
        v.Field("LookAtFrom", &CameraEvent::LookAtFrom);
        v.Field("LookAtTo", &CameraEvent::LookAtTo);
        v.Field("LookAtFromObject", &CameraEvent::LookAtFromObject);
        v.Field("LookAtToObject", &CameraEvent::LookAtToObject);
        v.Field("RestoreOnTimeout", &CameraEvent::RestoreOnTimeout);
        v.Field("RestoreTimeout", &CameraEvent::RestoreTimeout);
        v.Field("RestoreConfiguration", &CameraEvent::RestoreConfiguration);
        v.Field("RestoreConfigurationName", &CameraEvent::RestoreConfigurationName);
    }

private:
    void Enter(engine::Collider& other);
    void EnterConfigParam(Config& c);
    void ExitConfigParam(Config& c);
    template <class T>
    void Append(Config& c, const std::string& mode, const std::string& key, const decltype(T::t0)& t0,
                const decltype(T::t1)& t1, float time);
    // `to` at once, or by a tween from `from` with SmoothFloatParams.
    template <class V>
    void ChangeNumber(Config& c, const std::string& mode, const std::string& key, const V& from, const V& to);
    // The configuration of the camera manager's current mode, or null.
    static Config* CurrentConfig();
    void Send(const std::string& message);
};

}  // namespace game
