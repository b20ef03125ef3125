// The shine on an interface graphic: the material it makes from the graphic's own, the
// properties written each frame and moved along the curve, the refusals logged, and the
// default material given back when it is switched off.

#include <gtest/gtest.h>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/shell/effects/UISpriteColorBase.h"
#include "support/TestWorld.h"

namespace {

using testing_support::WorldTest;

class ShineTest : public WorldTest {};

TEST_F(ShineTest, AShineMakesItsMaterialWritesItAlongTheCurveAndGivesTheDefaultBack) {
    engine::SceneObject& o = world->CreateObject("Badge");
    o.SetActive(false);
    engine::Image* image = o.AddComponent<engine::Image>();
    auto before = std::make_shared<engine::Material>("Sprite", "UI/Default");
    before->EnableKeyword("PIXELSNAP_ON");
    before->SetColor(engine::Color{1.f, 0.5f, 0.25f, 1.f});
    before->SetTextureOffset("_MainTex", {0.5f, 0.f});
    image->material = before;
    game::UIColorShine* shine = o.AddComponent<game::UIColorShine>();
    shine->m_Shader = "UI/Shine";
    game::ShineAnimation* animation = o.AddComponent<game::ShineAnimation>();
    animation->animCurve = engine::Curve::Linear(0.f, 0.f, 1.f, 2.f);
    o.SetActive(true);

    ASSERT_NE(image->material, nullptr);
    const engine::Material& made = *image->material;
    EXPECT_EQ(made.Name(), "UISprite/Badge");
    EXPECT_EQ(made.Shader(), "UI/Shine");
    EXPECT_TRUE(made.IsKeywordEnabled("PIXELSNAP_ON"));
    EXPECT_EQ(made.GetFloat("PixelSnap"), 1.f);
    EXPECT_EQ(made.GetColor().g, 0.5f);
    EXPECT_EQ(made.GetTextureOffset("_MainTex").x, 0.5f);
    Frames(15, 1.f / 30.f);
    EXPECT_NEAR(made.GetFloat("_ShineLocation"), 1.f, 0.08f) << "half a second along a curve rising 2 a second";
    EXPECT_FLOAT_EQ(made.GetFloat("_ShineWidth"), 0.01f);
    EXPECT_FLOAT_EQ(made.GetFloat("_EmissionGain"), 0.3f);

    o.SetActive(false);
    EXPECT_EQ(image->material, nullptr);
    EXPECT_EQ(image->GetMaterial()->Name(), "UI/Default");
}

TEST_F(ShineTest, WithoutAGraphicOrAShaderTheShineSwitchesItselfOff) {
    engine::LogCapture log;
    engine::SceneObject& bare = world->CreateObject("Bare");
    game::UIColorShine* lonely = bare.AddComponent<game::UIColorShine>();
    Frames(1);
    EXPECT_FALSE(lonely->Enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'UIColorShine' without UISpriteRenderer, disabled."));

    engine::SceneObject& plain = world->CreateObject("Plain");
    plain.AddComponent<engine::Image>();
    game::UIColorShine* unshaded = plain.AddComponent<game::UIColorShine>();
    Frames(1);
    EXPECT_FALSE(unshaded->Enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Failed to load 'Shader', UIColorShine disabled."));
}

// A curve in a content file is a list of keys, each a list of two or four numbers or an
// object of named ones; a key of any other length is refused with its place and the rest of the
// file loads.
TEST_F(ShineTest, TheShineCurveComesFromTheContentFileAndABadKeyIsRefused) {
    testing_support::WriteFile(contentDir, "Scenes/Badges.json", R"({"objects":[
      {"name":"Badge","components":[{"type":"UI.Image"},{"type":"UIColorShine","fields":{"m_Shader":"UI/Shine"}},
          {"type":"ShineAnimation","fields":{"speed":2,"animCurve":[[0,0],{"time":1,"value":3},[2,3,0,0]]}}]},
      {"name":"Broken","components":[{"type":"ShineAnimation","fields":{"speed":3,"animCurve":[[0,0,1,1,5,6,7,8,9]]}}]}
    ]})");
    engine::LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Badges"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "expected 2 to 4 numbers, found 9"));

    const auto* badge = world->Find("Badge")->GetComponent<game::ShineAnimation>();
    ASSERT_EQ(badge->animCurve.length(), 3u);
    EXPECT_EQ(badge->animCurve.keys()[1].value, 3.f);
    EXPECT_EQ(badge->speed, 2.f);
    const auto* broken = world->Find("Broken")->GetComponent<game::ShineAnimation>();
    EXPECT_EQ(broken->animCurve.length(), 0u);
    EXPECT_EQ(broken->speed, 3.f) << "the fields after the refused one still load";

    Frames(30, 1.f / 30.f);
    EXPECT_FLOAT_EQ(world->Find("Badge")->GetComponent<engine::Image>()->material->GetFloat("_ShineLocation"), 3.f)
        << "a second at twice the pace is past the curve's rise";
}

}  // namespace
