// The dents of a car's body: vertices near a blow move by its strength and their nearness,
// a repair puts them back exactly; the body parts that join the list; the debug repair key;
// how hard a contact strikes.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveShapes.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/CarBodyParts.h"
#include "game/vehicles/damage/CarDamage.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;

class CarDamageTest : public testing_support::WorldTest {
protected:
    // A car at the origin and a body part under it with the given vertices.
    engine::MeshFilter& Part(const std::vector<Vec3>& vertices, const Vec3& scale = Vec3(1.f), const char* name = "Body") {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&Car().GetTransform(), false);
        o.GetTransform().SetLocalScale(scale);
        auto* filter = o.AddComponent<engine::MeshFilter>();
        auto mesh = std::make_shared<engine::Mesh>("Part");
        mesh->SetVertices(vertices);
        filter->SetSharedMesh(mesh);
        return *filter;
    }
    engine::SceneObject& Car() {
        if (!car) {
            car = &world->CreateObject("Car");
            damage = car->AddComponent<game::CarDamage>();
        }
        return *car;
    }
    static std::vector<Vec3> Vertices(engine::MeshFilter& f) {
        const auto v = f.GetMesh().Vertices();
        return {v.begin(), v.end()};
    }
    engine::SceneObject* car = nullptr;
    game::CarDamage* damage = nullptr;
};

TEST_F(CarDamageTest, VerticesWithinTheRangeMoveByTheFalloffAndARepairRestoresThemExactly) {
    const std::vector<Vec3> first = {{0.f, 0.f, 0.f}, {0.2f, 0.f, 0.f}, {0.4f, 0.f, 0.f}, {1.f, 0.f, 0.f}};
    engine::MeshFilter& body = Part(first);
    damage->MeshList.emplace_back(&body);
    Frames(1);
    damage->OnMeshForce(Vec3(-0.1f, 0.f, 0.f), 0.5f);
    // Range 0.5: falloff 1 - d²/0.25, pushed away from the blow by half a metre at most.
    const std::vector<float> expected = {0.f + 0.5f * 0.96f, 0.2f + 0.5f * 0.64f, 0.4f, 1.f};
    const auto dented = Vertices(body);
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(dented[k].x, expected[k], 1e-5f) << k;
    EXPECT_EQ(damage->hits, 1.f);
    EXPECT_NEAR(body.GetMesh().GetBounds().min().x, 0.4f, 1e-5f) << "bounds follow the dent";
    damage->Repair();
    EXPECT_EQ(Vertices(body), first);
    EXPECT_EQ(damage->hits, 0.f);
}

TEST_F(CarDamageTest, AScaledPartDentsWhereItWasStruckAndTheSharedShapeStaysWhole) {
    engine::MeshFilter& body = Part({{0.25f, 0.f, 0.f}, {-0.25f, 0.f, 0.f}}, Vec3(4.f, 1.f, 1.f));
    damage->MeshList.emplace_back(&body);
    engine::SceneObject& plain = world->CreateObject("Plain");
    plain.GetTransform().SetParent(&Car().GetTransform(), false);
    auto* cube = plain.AddComponent<engine::MeshFilter>();
    cube->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Cube));
    damage->MeshList.emplace_back(cube);
    Frames(1);
    // The vertex stands at x = 1 in the world; it is pushed 0.48 inwards, 0.12 of its own units.
    damage->OnMeshForce(Vec3(1.1f, 0.f, 0.f), 0.5f);
    const auto dented = Vertices(body);
    EXPECT_NEAR(dented[0].x, 0.25f - 0.12f, 1e-5f);
    EXPECT_EQ(dented[1].x, -0.25f);
    // The car dents its own copy of a shape, never the one every other cube shows.
    damage->OnMeshForce(Vec3(0.5f, 0.5f, 0.5f), 1.f);
    const auto shared = engine::PrimitiveMesh(engine::PrimitiveType::Cube)->Vertices();
    for (const Vec3& v : shared) EXPECT_EQ(glm::abs(v), Vec3(0.5f));
}

TEST_F(CarDamageTest, BodyPartsJoinOnceAndALateOneDentsAndMendsWithTheRest) {
    engine::MeshFilter& bonnet = Part({{0.f, 0.f, 0.f}}, Vec3(1.f), "Bonnet");
    auto* parts = bonnet.Owner().AddComponent<game::CarBodyParts>();
    parts->meshRenderers = {engine::Ref<engine::MeshFilter>(&bonnet), engine::Ref<engine::MeshFilter>(&bonnet)};
    bonnet.Owner().SetActive(false);
    bonnet.Owner().SetActive(true);
    EXPECT_EQ(damage->MeshList.size(), 1u);
    Frames(1);
    ASSERT_EQ(damage->meshfilters.size(), 1u);

    engine::MeshFilter& door = Part({{0.f, 0.f, 0.1f}}, Vec3(1.f), "Door");
    door.Owner().AddComponent<game::CarBodyParts>()->meshRenderers.emplace_back(&door);
    door.Owner().SetActive(false);
    door.Owner().SetActive(true);
    ASSERT_EQ(damage->meshfilters.size(), 2u);
    damage->OnMeshForce(Vec3(0.f, 0.f, -0.1f), 1.f);
    EXPECT_GT(Vertices(door)[0].z, 0.1f);
    damage->Repair();
    EXPECT_EQ(Vertices(door)[0], Vec3(0.f, 0.f, 0.1f));
    EXPECT_EQ(Vertices(bonnet)[0], Vec3(0.f));
}

TEST_F(CarDamageTest, TheRKeyRepairsOnlyInADebugBuildAndSwitchingOnAgainMends) {
    engine::MeshFilter& body = Part({{0.f, 0.f, 0.f}});
    damage->MeshList.emplace_back(&body);
    Frames(1);
    auto& input = engine::InputSystem::Of(*world);
    auto press = [&] {
        input.PressKey(engine::KeyCode::R);
        Frames(1);
        input.ReleaseKey(engine::KeyCode::R);
        Frames(1);
    };
    damage->OnMeshForce(Vec3(-0.1f, 0.f, 0.f), 1.f);
    press();
    EXPECT_EQ(damage->hits, 1.f) << "no debug build: R does nothing";
    game::GameManager::ShowDebugs = true;
    press();
    game::GameManager::ShowDebugs = false;
    EXPECT_EQ(damage->hits, 0.f);
    EXPECT_EQ(Vertices(body)[0], Vec3(0.f));

    damage->OnMeshForce(Vec3(-0.1f, 0.f, 0.f), 1.f);
    car->SetActive(false);
    car->SetActive(true);
    EXPECT_EQ(Vertices(body)[0], Vec3(0.f)) << "a car switched on again comes back whole";
}

TEST(CarContactForce, TheRelativeSpeedTowardsTheCarsMiddleAsAShareOfAFullHit) {
    struct Case {
        Vec3 velocity, normal, contact;
        float expected;
    };
    const Vec3 middle(0.f, 0.5f, 0.f);
    const Case cases[] = {
        {{0.f, 0.f, -25.f}, {0.f, 0.f, -1.f}, {0.f, 0.5f, 2.f}, 0.5f},    // head on, half of 50
        {{0.f, 0.f, -200.f}, {0.f, 0.f, -1.f}, {0.f, 0.5f, 2.f}, 1.f},    // no more than a full hit
        {{0.f, 100.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, -0.5f, 0.f}, 0.2f},    // a landing counts a tenth
        {{0.f, 0.f, -25.f}, {0.f, 0.f, 1.f}, {0.f, 0.5f, 2.f}, 0.f},      // a normal leaving the car
    };
    for (const Case& c : cases)
        EXPECT_NEAR(game::ContactDamageForce(c.velocity, c.normal, c.contact, middle, 0.1f, 50.f), c.expected, 1e-5f)
            << c.velocity.y << " " << c.velocity.z;
}

}  // namespace
