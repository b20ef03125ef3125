#pragma once
// The on-foot camera (mode ThirdPerson): the follow camera of ThirdPersonCameraBase with the
// ThirdPersonConfig sets, an optional offset of its own, the auto reset counted in real time
// (so it also recentres during slow motion), and the hub's driving flag cleared whenever it is
// shown.

#include <optional>
#include <string_view>

#include "game/camera/modes/ThirdPersonCameraBase.h"

namespace game {

class ThirdPersonCameraMode : public ThirdPersonCameraBase {
public:
    // When set, targetOffset replaces the configured "TargetOffset".
    bool offsetBool = false;
    engine::Vec3 targetOffset{0.0f};

    // The last started on-foot mode, if it still lives.
    static ThirdPersonCameraMode* Instance() { return instance.Live(); }

    void OnStart() override;
    void OnEnable() override;

    Modes::Type Type() const override { return Modes::Type::ThirdPerson; }

    template <class V>
    static void DescribeFields(V& v) {
        CameraMode::DescribeFields(v);
        DescribeTuning<ThirdPersonCameraMode>(v);
    }

protected:
    Config* FindConfiguration() override;
    float AutoResetTimeStep() const override;
    std::optional<engine::Vec3> OffsetOverride() const override;
    std::string_view ModeName() const override { return "ThirdPersonCameraMode"; }

private:
    static inline engine::Ref<ThirdPersonCameraMode> instance;
};

}  // namespace game
