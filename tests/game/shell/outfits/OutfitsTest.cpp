// The hero's outfit: the phone's part buttons cycle a part on the hub's lists, the menu's
// customisation screen previews, saves and discards, a shown character wears what is stored,
// caps and hair exclude each other, and a stored index no list has never reads out of range.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/shell/GameManager.h"
#include "game/shell/outfits/OutfitHandler.h"
#include "game/shell/outfits/OutfitManager.h"
#include "game/shell/outfits/OutfitParts.h"
#include "game/shell/outfits/PlayerDressManager.h"
#include "game/shell/outfits/TrainHandler.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Gives each test a preference store in the data directory, a hub with item lists, and helpers
// that turn lists of objects into the indices of those switched on.
class OutfitsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
    }
    // The store is closed after the world is torn down, so it is still open for anything the
    // objects do with it while they go.
    void TearDown() override {
        WorldTest::TearDown();
        engine::Preferences().Close();
    }
    // `n` item objects, all shown.
    Outfit::Parts Items(const std::string& name, int n) {
        Outfit::Parts list;
        for (int i = 0; i < n; ++i) list.emplace_back(&world->CreateObject(name + std::to_string(i)));
        return list;
    }
    std::vector<engine::Ref<engine::SceneObject>> Marks(int n) { return Items("Highlighter", n); }
    // The indices of the shown items.
    static std::vector<int> Shown(const Outfit::Parts& list) {
        std::vector<int> shown;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->ActiveSelf()) shown.push_back(int(i));
        return shown;
    }
    // A missing key reads as -100, which cannot be mistaken for an index these tests expect.
    static int32_t Stored(const char* key) { return engine::Preferences().GetInt(key, -100); }
    static void Put(const char* key, int32_t value) { engine::Preferences().SetInt(key, value); }
    // Keeps the logged events in order with their eight-character prefix cut off, so a comparison
    // also catches extra or repeated events.
    static std::vector<std::string> Events(const engine::LogCapture& log) {
        std::vector<std::string> events;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind("Events: ", 0) == 0) events.push_back(line.text.substr(8));
        return events;
    }
    // The hub with four shirts, three caps and three hair items.
    GameManager& Hub() {
        GameManager& hub = *world->CreateObject("GameManager").AddComponent<GameManager>();
        hub.outfit.shirts = Items("Shirt", 4);
        hub.outfit.cap = Items("Cap", 3);
        hub.outfit.hair = Items("Hair", 3);
        return hub;
    }
};

TEST_F(OutfitsTest, APhoneTapWearsTheNextItemAfterTheLastTheFirstAndLogsIt) {
    GameManager& hub = Hub();
    engine::SceneObject& screen = world->CreateObject("Outfits");
    OutfitHandler& phone = *screen.AddComponent<OutfitHandler>();
    // All seven start switched on, so the check for {0} also proves that the other six were put
    // out.
    phone.highlighters = Marks(7);
    struct Case {
        int32_t stored;
        int32_t worn;
    };
    // A stored index past the list reads as an item on it (9 on four is item 1), then steps on.
    const Case cases[] = {{3, 0}, {0, 1}, {1, 2}, {9, 2}, {-4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Put("Shirts", c.stored);
        engine::LogCapture log;
        phone.SelectShirt();
        EXPECT_EQ(Stored("Shirts"), c.worn);
        EXPECT_EQ(Shown(hub.outfit.shirts), std::vector<int>{c.worn});
        EXPECT_EQ(Events(log), std::vector<std::string>{"Shirts_Wear"});
        EXPECT_EQ(Shown(phone.highlighters), std::vector<int>{0});
    }
    screen.SetActive(false);
    EXPECT_TRUE(Shown(phone.highlighters).empty()) << "a screen switched off hides its highlighters";

    // The twin cycles the same way, telling nobody; an empty list is left alone.
    TrainHandler& train = *world->CreateObject("Train").AddComponent<TrainHandler>();
    train.highlighters = Marks(7);
    Put("Bag", 2);
    engine::LogCapture log;
    train.SelectShirt();
    // The last case above left shirt 1 stored, so one more step gives 2.
    EXPECT_EQ(Stored("Shirts"), 2);
    // The hub has no bags, so there is nothing to step through and the stored 2 stays, yet the
    // bag's highlighter, index 6, is still lit.
    train.SelectBag();
    EXPECT_EQ(Stored("Bag"), 2);
    EXPECT_TRUE(Events(log).empty());
    EXPECT_EQ(Shown(train.highlighters), std::vector<int>{6});
}

TEST_F(OutfitsTest, CapsAndHairExcludeEachOtherOnThePhoneAndOnTheDressedCharacter) {
    GameManager& hub = Hub();
    OutfitHandler& phone = *world->CreateObject("Outfits").AddComponent<OutfitHandler>();
    Put("Hair", 1);
    // Choosing hair steps it from 1 to 2, stores 0 for the cap and hides every cap, including item
    // 0. The tap on the cap below does the same to the hair.
    phone.SelectHair();
    EXPECT_EQ(Stored("Hair"), 2);
    EXPECT_EQ(Stored("Cap"), 0);
    EXPECT_TRUE(Shown(hub.outfit.cap).empty()) << "every cap hides";
    phone.SelectCap();
    EXPECT_EQ(Stored("Cap"), 1);
    EXPECT_EQ(Stored("Hair"), 0);
    EXPECT_TRUE(Shown(hub.outfit.hair).empty());
    EXPECT_EQ(Shown(hub.outfit.cap), std::vector<int>{1});

    // The next character shown wears the stored look: hair item 0 with the cap.
    Put("Mask", 9);
    engine::SceneObject& model = world->CreateObject("Model");
    // The model is off while its lists are filled, because being switched on is the moment when it
    // reads the store and dresses.
    model.SetActive(false);
    PlayerDressManager& dress = *model.AddComponent<PlayerDressManager>();
    dress.cap = Items("ModelCap", 3);
    dress.hair = Items("ModelHair", 3);
    dress.mask = Items("ModelMask", 4);
    model.SetActive(true);
    EXPECT_EQ(Shown(dress.cap), std::vector<int>{1});
    // Unlike the phone, which hides all hair when a cap is chosen, the dressed character shows the
    // item for the stored 0.
    EXPECT_EQ(Shown(dress.hair), std::vector<int>{0});
    EXPECT_EQ(Shown(dress.mask), std::vector<int>{1}) << "a stored 9 on four items reads as a valid item";
}

// The menu's customisation screen over a preview model, with the part buttons, their
// highlighters and a camera per part.
class CustomisationTest : public OutfitsTest {
protected:
    void SetUp() override {
        OutfitsTest::SetUp();
        // Stored before the screen is created, since its first frame loads these values as the
        // current look.
        Put("Shirts", 1);
        Put("Hair", 2);
        screen = world->CreateObject("Customization").AddComponent<OutfitManager>();
        // The position is the outfit type's number, with slot 0 for no part. The eight cameras are
        // indexed the same way, while the seven highlighters and buttons have no slot for none and
        // sit one lower.
        screen->prefs = {"", "Shirts", "Cap", "Shorts", "Glasses", "Mask", "Hair", "Bag"};
        screen->shirts = Items("Shirt", 4);
        screen->cap = Items("Cap", 3);
        screen->hair = Items("Hair", 3);
        screen->cams = Items("Cam", 8);
        screen->highlighters = Items("Mark", 7);
        for (int i = 0; i < 7; ++i)
            screen->allDressBtns.emplace_back(world->CreateObject("Part" + std::to_string(i)).AddComponent<engine::Button>());
        screen->leftRightPanel.Reset(&world->CreateObject("LeftRight"));
        screen->nextBtn.Reset(world->CreateObject("Next").AddComponent<engine::Button>());
        screen->selectBtn.Reset(world->CreateObject("Select").AddComponent<engine::Button>());
        // Starts disabled so that the test can see a preview enabling it.
        screen->selectBtn->Interactable = false;
        Frames(1);
    }
    OutfitManager* screen = nullptr;
};

TEST_F(CustomisationTest, PickingAPartHighlightsItsButtonAndStepsWrapBothWays) {
    ASSERT_EQ(screen->currentOutPref.size(), 8u);
    EXPECT_EQ(screen->currentOutPref[1], 1);
    EXPECT_EQ(screen->currentOutPref[6], 2);

    // Shirt is type 1, so camera 1 is switched on, but highlighter 0 and button 0 are the ones
    // that change. The chosen button is disabled while the others stay usable.
    screen->SelectOutfit(int32_t(OutfitType::Shirt));
    EXPECT_EQ(screen->outfitType, OutfitType::Shirt);
    EXPECT_TRUE(screen->leftRightPanel->ActiveSelf());
    EXPECT_FALSE(screen->nextBtn->Owner().ActiveSelf());
    EXPECT_EQ(Shown(screen->highlighters), std::vector<int>{0});
    EXPECT_FALSE(screen->allDressBtns[0]->Interactable);
    EXPECT_TRUE(screen->allDressBtns[1]->Interactable);
    EXPECT_EQ(Shown(screen->cams), std::vector<int>{1});

    // Starts from the stored shirt 1 on a list of four: 2, 3, then round to 0.
    const int right[] = {2, 3, 0};
    for (int expected : right) {
        screen->ChangeOutfit(true);
        EXPECT_EQ(screen->currentOutPref[1], expected);
        EXPECT_EQ(Shown(screen->shirts), std::vector<int>{expected});
    }
    screen->ChangeOutfit(false);
    EXPECT_EQ(screen->currentOutPref[1], 3) << "from the first to the last";
    EXPECT_TRUE(screen->selectBtn->Interactable);
    EXPECT_EQ(Stored("Shirts"), 1) << "a preview is not stored";

    // Neither the number for no part nor one outside the range counts as a choice, so the shirt
    // stays selected.
    screen->SelectOutfit(int32_t(OutfitType::None));
    screen->SelectOutfit(42);
    EXPECT_EQ(screen->outfitType, OutfitType::Shirt) << "no such part: nothing changes";
}

TEST_F(CustomisationTest, LeavingWithoutSavingRestoresTheStoredLookAndSavingStoresThePreview) {
    screen->SelectOutfit(int32_t(OutfitType::Shirt));
    screen->ChangeOutfit(true);
    // Leaving drops the preview of shirt 2 and reads the stored 1 again. It also returns the
    // screen to its resting state: no part chosen, no highlighter, and camera 0.
    screen->ExitOutSelection();
    EXPECT_EQ(Shown(screen->shirts), std::vector<int>{1}) << "the stored look back";
    EXPECT_EQ(screen->currentOutPref[1], 1);
    EXPECT_EQ(screen->outfitType, OutfitType::None);
    EXPECT_FALSE(screen->leftRightPanel->ActiveSelf());
    EXPECT_TRUE(screen->nextBtn->Owner().ActiveSelf());
    EXPECT_TRUE(Shown(screen->highlighters).empty());
    EXPECT_EQ(Shown(screen->cams), std::vector<int>{0});

    // A cap chosen over hair 2 and saved keeps the hair off: the save does not store the old
    // hair preview back.
    screen->SelectOutfit(int32_t(OutfitType::Cap));
    screen->ChangeOutfit(true);
    // The clash is settled in the store as soon as the cap is previewed, although the cap itself
    // is not stored until the save.
    EXPECT_EQ(Stored("Hair"), 0);
    EXPECT_TRUE(Shown(screen->hair).empty());
    engine::LogCapture log;
    // Despite its name this call saves: it writes the previewed indices to the store. The shirt
    // stays 1 because its preview was discarded above.
    screen->LoadOutfit();
    EXPECT_EQ(Stored("Cap"), 1);
    EXPECT_EQ(Stored("Hair"), 0);
    EXPECT_EQ(Stored("Shirts"), 1);
    EXPECT_TRUE(log.Contains("Cap 1"));
}

}  // namespace
