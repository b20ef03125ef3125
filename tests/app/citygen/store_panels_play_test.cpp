// The shipped store's panels, by fingers: the facts of the item chosen, bars against the best
// of the catalogue and the notice of a locked item.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "GameSceneFixture.h"

namespace {

using namespace engine;

class StorePanelsPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("store-panels-play", 11u);
        ASSERT_FALSE(HasFatalFailure());
        Frames(5);
    }
    bool Shown(const char* path) {
        SceneObject* o = world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const char* path) {
        SceneObject* o = world->Find(path);
        return o ? o->GetComponent<engine::Text>()->GetText() : "<none>";
    }
    const Slider& Bar(const char* path) { return *world->Find(path)->GetComponent<Slider>(); }
    void OpenStore() {
        if (SceneObject* calendar = world->Find("UI/Canvas/DailyBonus"); calendar && calendar->ActiveSelf())
            Tap("UI/Canvas/DailyBonus/Collect");
        Tap("UI/Canvas/Game/StoreButton");
    }
};

TEST_F(StorePanelsPlayTest, AWeaponsFactsAreMeasuredAgainstTheBestOfTheCatalogue) {
    OpenStore();
    ASSERT_TRUE(Shown("UI/Canvas/Shop"));
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Name"), "Bat");
    ASSERT_TRUE(Shown("UI/Canvas/Shop/Info/Weapons"));
    EXPECT_FALSE(Shown("UI/Canvas/Shop/Info/Default"));
    EXPECT_FALSE(Shown("UI/Canvas/Shop/Info/Weapons/Ammo")) << "a bat takes no ammunition";
    // The catalogue's best: the bite of the horse is not a weapon of the store; the bat hits
    // hardest (30) and the minigun is the fastest (0.05 s).
    EXPECT_FLOAT_EQ(Bar("UI/Canvas/Shop/Info/Weapons/Damage").NormalizedValue(), 1.f);
    EXPECT_NEAR(Bar("UI/Canvas/Shop/Info/Weapons/Speed").NormalizedValue(), 0.05f / 0.6f, 1e-4f);
    EXPECT_FALSE(Shown("UI/Canvas/Shop/Info/Blocked"));

    Tap("UI/Canvas/Shop/Elements/Weapons/Viewport/Content/Rifle");
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Name"), "Rifle");
    EXPECT_NEAR(Bar("UI/Canvas/Shop/Info/Weapons/Damage").NormalizedValue(), 25.f / 30.f, 1e-4f);
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Weapons/DefenceIgnorence"), "Defence Ignorence: 0%");
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Weapons/DamageType"), "DamageType: Bullet");

    Tap("UI/Canvas/Shop/Elements/Weapons/Viewport/Content/Rounds 9 mm");
    EXPECT_TRUE(Shown("UI/Canvas/Shop/Info/Ammo"));
    EXPECT_FALSE(Shown("UI/Canvas/Shop/Info/Weapons"));
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Ammo/AmmoType"), "AmmoType: mm9");
}

}  // namespace
