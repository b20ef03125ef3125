#pragma once
// A power-up that turns the hero into another body while it runs. It can be switched on only
// where the other body has room (three rays from just above the hero's feet: across, up and
// ahead, against the obstacles of the default hero's locomotion) and while the hero lives;
// one changer runs at a time.

#include <any>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/RefCodec.h"
#include "game/progress/powerups/GameItemPowerUp.h"

namespace game {

class GameItemPlayerChanger : public GameItemPowerUp {
public:
    // The other body.
    engine::TemplateRef NewPlayerPrefab;
    // The room the other body needs across, up and ahead.
    glm::vec3 ModelSizeVector{1.f, 2.f, 1.f};

    bool CanBeEquiped() const override;
    // On: the hero becomes the other body, once any other running changer is off.
    void Activate() override;
    // Off: the scene's own hero comes back, whether or not this one was running.
    void Deactivate() override;
    // The first parameter is a scene object that is NewPlayerPrefab.
    bool SameParametrWithOther(std::span<const std::any> parametrs) const override;

    template <class V>
    static void DescribeFields(V& v) {
        GameItemPowerUp::DescribeFields(v);
        v.Field("NewPlayerPrefab", &GameItemPlayerChanger::NewPlayerPrefab);
        v.Field("ModelSizeVector", &GameItemPlayerChanger::ModelSizeVector);
    }
};

}  // namespace game
