#pragma once
// The scene's small tween service: moves or turns a transform to a target over a time,
// advanced once per physics step, with an optional callback at the end. The hero uses it to
// face an obstacle before vaulting and to lift himself over the top of a wall he climbs.
// One per scene, kept under the camera root "GameCamera".

#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class Tweener : public engine::Component {
public:
    using OnFinish = std::function<void()>;

    // One running tween: `Timeout` counts the seconds it has run towards `Time`.
    struct Tween {
        engine::Ref<engine::Transform> Transform;
        float Time = 0.f;
        float Timeout = 0.f;
        OnFinish callback;
        virtual ~Tween() = default;
        // Advances the tween by one step of `dt` seconds.
        virtual void Update(float dt) = 0;
        // The share of the time that has run, within 0..1.
        float Progress() const;
    };
    struct TweenPos : Tween {
        glm::vec3 TargetPos{0.f};
        glm::vec3 StartPos{0.f};
        void Update(float dt) override;
    };
    struct TweenRot : Tween {
        glm::quat TargetRot{1.f, 0.f, 0.f, 0.f};
        glm::quat StartRot{1.f, 0.f, 0.f, 0.f};
        void Update(float dt) override;
    };

    std::vector<std::shared_ptr<Tween>> tweens;
    std::vector<std::shared_ptr<Tween>> finishedTweens;

    static constexpr const char* ObjectName = "Tweener";
    // The live tweener; else one is taken or created under the camera root.
    static Tweener& Instance();

    // Moves `trans` from where it stands now to `targetPos` over `time` seconds.
    void MoveTo(engine::Transform& trans, const glm::vec3& targetPos, float time, OnFinish onFinish = {});
    // Turns `trans` from its rotation now to `rot` over `time` seconds.
    void RotateTo(engine::Transform& trans, const glm::quat& rot, float time, OnFinish onFinish = {});

    void OnCreate() override;
    void OnPhysicsStep() override;
    // One pass over the tweens by `dt` seconds (the physics step's work).
    void Step(float dt);

private:
    static engine::Ref<Tweener> instance;
};

}  // namespace game
