// The stat bar over a character: fraction, label and facing while partly full, hidden when
// empty or full.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/progress/stats/WorldStatBar.h"
#include "support/TestWorld.h"

namespace {

using game::WorldStatBar;

class WorldStatBarTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        camera = &world->CreateObject("Camera").GetTransform();
        // A turned camera keeps the facing check from passing on a bar that was left at the
        // identity rotation.
        camera->SetRotation(glm::angleAxis(0.7f, glm::vec3(0.f, 1.f, 0.f)));
        engine::SceneObject& root = world->CreateObject("HealthBar");
        // The root stays inactive until both references are set, so that activation finds them in
        // place.
        root.SetActive(false);
        front = &Child(root, "Front").GetTransform();
        // The height differs from 1 so that a test can tell scaling along x alone from scaling the
        // whole sprite.
        front->SetLocalScale({1.f, 0.2f, 1.f});
        label = Child(root, "Label").AddComponent<engine::TextMesh>();
        bar = root.AddComponent<WorldStatBar>();
        bar->CamTrf.Reset(camera);
        bar->SpriteFrontTrf.Reset(front);
        root.SetActive(true);
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    engine::Transform* camera = nullptr;
    engine::Transform* front = nullptr;
    engine::TextMesh* label = nullptr;
    WorldStatBar* bar = nullptr;
};

TEST_F(WorldStatBarTest, APartlyFullBarShowsItsFractionAndFacesTheCamera) {
    EXPECT_EQ(bar->TextMesh.Get(), label) << "the label is found among the children";
    ASSERT_EQ(bar->Children.size(), 2u);
    // 45.6 of 100 is the fraction 0.456: the front sprite takes it unrounded as its x scale, while
    // the label rounds it to 46.
    bar->Setup(100.f, 45.6f);
    EXPECT_EQ(label->GetText(), "46/100");
    EXPECT_FLOAT_EQ(bar->percentage, 0.456f);
    EXPECT_FLOAT_EQ(front->LocalScale().x, 0.456f);
    EXPECT_FLOAT_EQ(front->LocalScale().y, 0.2f);
    // The dot product of two unit quaternions nears 1 when they describe the same rotation.
    EXPECT_GT(glm::dot(bar->GetTransform().Rotation(), camera->Rotation()), 0.9999f);
    EXPECT_TRUE(front->Owner().ActiveSelf());
}

TEST_F(WorldStatBarTest, AnEmptyOrFullBarHides) {
    for (const float value : {100.f, 0.f}) {
        SCOPED_TRACE(value);
        // Each pass starts from a visible half-full bar, so the hiding seen below comes from
        // SetCurrent and not from the previous pass.
        bar->Setup(100.f, 50.f);
        ASSERT_TRUE(front->Owner().ActiveSelf());
        bar->SetCurrent(value);
        EXPECT_FALSE(front->Owner().ActiveSelf());
        EXPECT_FALSE(label->Owner().ActiveSelf());
        EXPECT_FALSE(bar->isSetActive);
    }
}

TEST_F(WorldStatBarTest, LabelsRoundToWholePercent) {
    struct Case {
        float fraction;
        const char* text;
    };
    // 0.125 is 12.5 percent and rounds up to 13, where rounding to even would give 12. A bar at
    // 0.999 already reads 100 although it is not full.
    for (const Case c : {Case{0.456f, "46/100"}, Case{0.125f, "13/100"}, Case{0.004f, "0/100"}, Case{0.999f, "100/100"}})
        EXPECT_EQ(WorldStatBar::Label(c.fraction), c.text) << c.fraction;
}

}  // namespace
