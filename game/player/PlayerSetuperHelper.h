#pragma once
// The set-up record of a hero model, placed on the model's root in the editor: which of its
// components are the hero, his weapon and locomotion controllers and his initializer, the
// camera mode and camera collision configuration he plays with, and which abilities his
// on-screen controls offer (the rope, super-flight, the super kick, and the vehicle panels
// that show a transformation button). The player manager reads it when it puts a model to
// work.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "game/camera/Modes.h"
#include "game/input/panels/ControlsType.h"

namespace game {

class AnimationController;
class Player;
class PlayerInitializer;
class WeaponController;

class PlayerSetuperHelper : public engine::Component {
public:
    engine::Ref<game::Player> PlayerScript;
    engine::Ref<game::WeaponController> WeaponController;
    engine::Ref<game::AnimationController> AnimationController;
    engine::Ref<PlayerInitializer> Initializer;
    Modes::Type CameraModeType = Modes::Type::ThirdPerson;
    std::string CollisionConfigName = "Default";
    bool Rope = false;
    bool SuperFly = false;
    bool SuperKick = false;
    // The vehicle panels on which this model shows a transformation button; empty for a model
    // that cannot transform.
    std::vector<ControlsType> TransformationControlsPanels;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("PlayerScript", &PlayerSetuperHelper::PlayerScript);
        v.Field("WeaponController", &PlayerSetuperHelper::WeaponController);
        v.Field("AnimationController", &PlayerSetuperHelper::AnimationController);
        v.Field("Initializer", &PlayerSetuperHelper::Initializer);
        v.Field("CameraModeType", &PlayerSetuperHelper::CameraModeType);
        v.Field("CollisionConfigName", &PlayerSetuperHelper::CollisionConfigName);
        v.Field("Rope", &PlayerSetuperHelper::Rope);
        v.Field("SuperFly", &PlayerSetuperHelper::SuperFly);
        v.Field("SuperKick", &PlayerSetuperHelper::SuperKick);
        v.Field("TransformationControlsPanels", &PlayerSetuperHelper::TransformationControlsPanels);
    }
};

}  // namespace game
