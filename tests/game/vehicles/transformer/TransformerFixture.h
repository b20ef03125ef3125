#pragma once
// The seat world with a robot hero: his body carries a Transformer with a robot model, a
// transformation model with its animator, a blocking box 2 x 1.5 x 4 ahead of him and a
// pooled car for transformers as the car of his car form (3 ahead, half a metre up). The clock
// runs in physics steps of 0.02 s.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicles/transformer/DrivableCarForTransformer.h"
#include "game/vehicles/transformer/Transformer.h"
#include "../SeatFixture.h"

namespace vehicle_testing {

class TransformerWorld : public SeatWorld {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        SeatWorld::SetUp();
        hero->IsTransformer = true;
        engine::SceneObject& body = hero->Owner();
        robot = &Child(body, "Robot");
        shape = &Child(body, "Transformation");
        testing_support::WriteFile(contentDir, "Animation/Folding.json", R"({
            "parameters": [ { "name": "Transformating", "type": "Bool" }, { "name": "SpeedMultipler", "type": "Float" } ],
            "clips": { "Fold": { "length": 3.54, "loop": false } },
            "layers": [ { "name": "Base Layer", "states": [ { "name": "Fold", "clip": "Fold" } ] } ] })");
        shapeAnimator = shape->AddComponent<engine::Animator>();
        EXPECT_TRUE(shapeAnimator->SetController("Folding"));
        shape->SetActive(false);
        engine::SceneObject& boxObject = Child(body, "TransformationBox");
        box = boxObject.AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(2.f, 1.5f, 4.f));
        box->SetCenter(glm::vec3(0.f, 0.75f, 2.f));
        box->SetIsTrigger(true);
        transformer = body.AddComponent<game::Transformer>();
        transformer->isPlayer = true;
        transformer->robotModel.Reset(robot);
        transformer->transformationModel.Reset(shape);
        transformer->transformationCollider.Reset(box);
        transformer->carOffset = glm::vec3(0.f, 0.5f, 3.f);
        transformer->SpaceCheckMask = 1u << uint32_t(engine::Layers::NameToLayer("SimpleStaticObject"));
        transformer->carPrefab.object.Reset(&CarTemplate());
        Steps(1);  // the start: Init(Robot)
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }

    // The car of the car form: a pooled template.
    engine::SceneObject& CarTemplate() {
        auto& car = Vehicle<game::DrivableCarForTransformer>(glm::vec3(0.f), "RobotCar");
        car.VehicleSpecificPrefab.Reset(&SpecificTemplate());
        car.Owner().SetActive(false);
        world->ConvertToTemplate(car.Owner());
        return car.Owner();
    }

    // A wall on the space-check layer, 2 x 2 x 1, centred at the point.
    engine::SceneObject& Wall(const glm::vec3& at) {
        engine::SceneObject& o = world->CreateObject("Wall");
        o.SetLayer(engine::Layers::NameToLayer("SimpleStaticObject"));
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.f, 2.f, 1.f));
        return o;
    }

    void Steps(int n) { Frames(n, kStep); }
    // Steps until `seconds` of game time have passed.
    void For(float seconds) { Steps(int(seconds / kStep + 0.5f)); }

    game::DrivableVehicle* CarForm() {
        engine::SceneObject* car = transformer->Car();
        return car ? car->GetComponent<game::DrivableVehicle>() : nullptr;
    }

    game::Transformer* transformer = nullptr;
    engine::SceneObject* robot = nullptr;
    engine::SceneObject* shape = nullptr;
    engine::Animator* shapeAnimator = nullptr;
    engine::BoxCollider* box = nullptr;
};

}  // namespace vehicle_testing
