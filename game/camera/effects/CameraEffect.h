#pragma once
// A short disturbance of the finished camera pose (a shake, a nod, a kick, a bounce), played
// for `Length` seconds with a fade-in and a fade-out. Each kind is one component on the effect
// manager's object; the manager advances the playing ones after the camera is placed.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraEffect : public engine::Component {
public:
    enum class FadeState : int32_t { FadeIn = 0, Full = 1, FadeOut = 2 };

    bool Loop = false;
    float Length = 1.0f;
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;
    float timeout = 0.f;
    float timeoutNormalized = 0.f;
    float fadeInNormalized = 0.f;
    float fadeOutNormalized = 0.f;
    FadeState fadeState = FadeState::FadeIn;
    engine::Ref<engine::Camera> camera;

    bool Playing() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }

    virtual void Init();
    virtual void OnPlay() {}
    virtual void OnStop() {}
    virtual void OnUpdate() {}

    // Restarts from the beginning; the fades are limited to 0..Length (and keep that value).
    void Play();
    void Stop();
    // The manager forgets it.
    void Delete();
    // One frame of a playing effect: time, fade phase, loop or stop, then the kind's update
    // (also on the frame it stopped).
    void PostUpdate();

    // A component placed in a scene joins the manager when it starts.
    void OnStart() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Loop", &CameraEffect::Loop);
        v.Field("Length", &CameraEffect::Length);
        v.Field("FadeIn", &CameraEffect::FadeIn);
        v.Field("FadeOut", &CameraEffect::FadeOut);
    }

protected:
    // x weighted by the fade: rising during the fade-in, whole while full, falling during the
    // fade-out.
    float Faded(float x) const;
    // The camera's transform, or null without a camera.
    engine::Transform* CameraTransform() const;
    // Removes last frame's offset and adds `offset` (degrees) to the camera's world or local
    // Euler angles; `diff` keeps what was applied. A pose that would not be finite is left.
    void ApplyRotation(const engine::Vec3& offset, engine::Vec3& diff, bool local = false);
    // Adds a displacement to the camera's position, when it is finite.
    void Displace(const engine::Vec3& delta);

private:
    bool playing_ = false;
};

inline constexpr engine::EnumEntry<CameraEffect::FadeState> kFadeStateNames[] = {
    {CameraEffect::FadeState::FadeIn, "FadeIn"},
    {CameraEffect::FadeState::Full, "Full"},
    {CameraEffect::FadeState::FadeOut, "FadeOut"},
};
constexpr std::span<const engine::EnumEntry<CameraEffect::FadeState>> EnumMembers(CameraEffect::FadeState) {
    return kFadeStateNames;
}

}  // namespace game
