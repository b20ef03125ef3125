#pragma once
// The arrow over the hero that points at the current point of the marked mission, bobbing
// along its own length. It rides above the hero, above his ragdoll while he lies, or at the
// arrow anchor of the vehicle he drives. Without a marked mission or a point it switches
// itself off; the missions switch it on again whenever there is something to point at and the
// player wants the arrow.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "glm/vec3.hpp"

namespace game {

class DirectionArrow : public engine::Component {
public:
    // Bob amplitude along the arrow, units.
    static constexpr float BobLength = 0.3f;
    // How fast the arrow follows a lying hero's hips, per second.
    static constexpr float HipsFollowRate = 5.f;

    // Offset from the hero.
    glm::vec3 Shift{0.f, 2.5f, 0.f};
    // Phase step of the bob per physics step.
    float AnimSpeed = 0.4f;
    float animValue = 0.f;
    glm::vec3 currShift{0.f};

    // The scene's arrow, or null.
    static DirectionArrow* InstanceOrNull() { return instance.Live(); }
    // Switches the scene's arrow on when the player wants it and the marked mission has a
    // point, off otherwise.
    static void Refresh();

    void RefreshShift(const glm::vec3& offset) { currShift = offset + Shift; }

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Shift", &DirectionArrow::Shift);
        v.Field("AnimSpeed", &DirectionArrow::AnimSpeed);
    }

private:
    static inline engine::Ref<DirectionArrow> instance;
};

// The arrow setting on a toggle of the pause menu: on the toggle's object it shows the stored
// choice and stores every change.
class QwestArrowToggle : public engine::Component {
public:
    void Toggle(bool isChecked);

    void OnStart() override;

    template <class V>
    static void DescribeFields(V&) {}

private:
    bool bound = false;
};

}  // namespace game
