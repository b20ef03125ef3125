// The shipped store's panels, by fingers: the facts of the item chosen with bars against the
// best of the catalogue, the daily bonus on the first start of a day, today's sale badges and
// the preview dressing the dummy at the wardrobe.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/PlayerStoreProfile.h"
#include "game/shell/preview/PreviewManager.h"
#include "game/shell/store/SalesManager.h"
#include "GameSceneFixture.h"
#include "tests/game/shell/store/StoreDays.h"

namespace {

using namespace engine;

// Taps through the shipped store and compares its panels with the item chosen, the player's money,
// the day's sales and the preview room. The base fixture opens the game scene and supplies taps,
// frames and restarts; the helpers here look objects up by path. A second fixture pins the clock
// before the scene opens, because the bonus and the sales depend on the day, and its tests move
// that clock or restart the game.
class StorePanelsPlayTest : public citygen_testing::GameSceneTest {
protected:
    void SetUp() override {
        OpenGameScene("store-panels-play", 11u);
        ASSERT_FALSE(HasFatalFailure());
        Frames(5);
    }
    bool Shown(const char* path) {
        SceneObject* o = world->Find(path);
        // A missing object counts as not shown, so paths should be checked with care where a test
        // expects something hidden.
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const char* path) {
        SceneObject* o = world->Find(path);
        // For a missing object the helper returns a marker text, so the comparison fails and
        // prints it instead of crashing.
        return o ? o->GetComponent<engine::Text>()->GetText() : "<none>";
    }
    // The path must name an existing object with a Slider; nothing is checked here.
    const Slider& Bar(const char* path) { return *world->Find(path)->GetComponent<Slider>(); }
    void OpenStore() {
        // The daily bonus may be open on the first start of a day. It is collected first to clear
        // the way to the store button, which also adds its money to the player's.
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
    // A shorter time between blows is better, so the bar is the best time divided by the weapon's
    // own: 0.05 / 0.6 is about 0.083 for the bat.
    EXPECT_NEAR(Bar("UI/Canvas/Shop/Info/Weapons/Speed").NormalizedValue(), 0.05f / 0.6f, 1e-4f);
    EXPECT_FALSE(Shown("UI/Canvas/Shop/Info/Blocked"));

    Tap("UI/Canvas/Shop/Elements/Weapons/Viewport/Content/Rifle");
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Name"), "Rifle");
    // Damage is measured the other way up, own value over the best: 25 / 30, about 0.83.
    EXPECT_NEAR(Bar("UI/Canvas/Shop/Info/Weapons/Damage").NormalizedValue(), 25.f / 30.f, 1e-4f);
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Weapons/DefenceIgnorence"), "Defence Ignorence: 0%");
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Weapons/DamageType"), "DamageType: Bullet");

    Tap("UI/Canvas/Shop/Elements/Weapons/Viewport/Content/Rounds 9 mm");
    // Ammunition has its own panel, which must replace the weapon's and not stand beside it.
    EXPECT_TRUE(Shown("UI/Canvas/Shop/Info/Ammo"));
    EXPECT_FALSE(Shown("UI/Canvas/Shop/Info/Weapons"));
    EXPECT_EQ(Text("UI/Canvas/Shop/Info/Ammo/AmmoType"), "AmmoType: mm9");
}

}  // namespace

namespace {

using namespace engine;

// A fixed day in a pinned time zone, for the store's daily offers.
class StoreDaysPlayTest : public StorePanelsPlayTest {
protected:
    void SetUp() override {
        // The day is set before the base SetUp opens the scene, since the bonus is decided as the
        // game starts.
        days.At(2026, 6, 1, 10);
        StorePanelsPlayTest::SetUp();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it lives as long as
    // the scene does.
    store_test::PinnedDays days;
};

TEST_F(StoreDaysPlayTest, TheDailyBonusShowsOnTheDaysFirstStartAndPaysOnce) {
    ASSERT_TRUE(Shown("UI/Canvas/DailyBonus")) << "the first start of the day";
    SceneObject* content = world->Find("UI/Canvas/DailyBonus/Days/Content");
    ASSERT_EQ(content->GetTransform().ChildCount(), 7);
    EXPECT_EQ(Text("UI/Canvas/DailyBonus/Reward/LineTemplate(Clone)/Text"), "Money: 100");
    // Read before collecting, so the check rests on the difference of 100 and not on the starting
    // sum.
    const int32_t money = game::PlayerInfoManager::Money();
    Tap("UI/Canvas/DailyBonus/Collect");
    EXPECT_FALSE(Shown("UI/Canvas/DailyBonus"));
    EXPECT_EQ(game::PlayerInfoManager::Money(), money + 100);

    // The clock starts at 10 in the morning: 12 hours later it is 22:00 on the same day, and 4
    // more make it 02:00 on the next. The second restart therefore brings the bonus back, now with
    // the second day's 200.
    days.Later(std::chrono::minutes(12 * 60));
    Restart();
    Frames(5);
    EXPECT_FALSE(Shown("UI/Canvas/DailyBonus")) << "collected today";
    days.Later(std::chrono::minutes(4 * 60));
    Restart();
    Frames(5);
    ASSERT_TRUE(Shown("UI/Canvas/DailyBonus")) << "the next day";
    EXPECT_EQ(Text("UI/Canvas/DailyBonus/Reward/LineTemplate(Clone)/Text"), "Money: 200");
}

TEST_F(StoreDaysPlayTest, TodaysTwoSalesWearTheirBadgeAndThePreviewDressesTheDummy) {
    OpenStore();
    ASSERT_TRUE(Shown("UI/Canvas/Shop"));
    ASSERT_EQ(game::SalesManager::CurrentSales().size(), 2u);
    int badges = 0;
    for (game::ShopItem* button : world->FindObjectsOfType<game::ShopItem>(true)) {
        const bool onSale = game::SalesManager::GetSale(button->GameItem->ID) > 0.f;
        EXPECT_EQ(button->SaleImage->Owner().ActiveSelf(), onSale) << button->Owner().Name();
        // Adds one for each button whose item is on sale. The total of 2 shows that both sales
        // have a button in the store, which the badge check alone would not.
        badges += onSale;
    }
    EXPECT_EQ(badges, 2);

    game::PreviewManager* preview = game::PreviewManager::Instance();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->ShopObject->ActiveInHierarchy()) << "the room shows while the store is open";
    // The dummy is moved about the room by changing its parent: it stands at the weaponry for
    // weapons and at the wardrobe for outfits.
    EXPECT_EQ(preview->PreviewDummy->GetTransform().Parent()->Owner().Name(), "Weaponry");
    Tap("UI/Canvas/Shop/Categories/Outfits");
    EXPECT_EQ(preview->PreviewDummy->GetTransform().Parent()->Owner().Name(), "Wardrobe");
    // Trying on changes the preview's loadout alone; the player's own must not hold the suit until
    // it is bought.
    EXPECT_EQ(preview->PreviewLoadout.Skin.at("BodyID"), 2002) << "the suit tried on";
    EXPECT_NE(game::PlayerStoreProfile::CurrentLoadout.Skin.at("BodyID"), 2002);
    // The glide takes a number of frames, so the test waits for it to end, 300 frames at most.
    EXPECT_TRUE(FramesUntil(300, [&] { return !preview->needToMove; })) << "the camera glides to the wardrobe";
    Tap("UI/Canvas/Shop/Close");
    EXPECT_FALSE(preview->ShopObject->ActiveInHierarchy());
}

}  // namespace
