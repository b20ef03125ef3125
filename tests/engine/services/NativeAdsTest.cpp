/*
 * Checks the house ads: reading a catalogue from JSON text, and a board in the world that puts an
 * ad's headline on its text. The player entering the board's trigger starts a fetch, the service
 * answers during the following frames, and the board then changes the headline and reports an
 * impression. After an ad has gone up, the board fetches no more until it is reset, while a failed
 * fetch leaves it ready to try on the next entry. The tests call the trigger method directly, so
 * no physics is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Text.h"
#include "engine/services/LocalNativeAds.h"
#include "engine/services/NativeAdBoard.h"
#include "engine/services/OutsideServices.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(HouseAdCatalogue, ReadsTheAdsAndLeavesOutWhatIsNotOne) {
    struct Case {
        const char* text;
        bool ok;
        size_t ads;
        size_t skipped;
    };
    // A bad entry is skipped and counted, while a wrong outer shape refuses the whole text. In the
    // third case seven of the eight entries fail, on a missing, empty or non-text headline, on an
    // entry that is no object, or on a colour that is out of range, too short or not an array.
    // Only "E" is left. An empty list is still a good catalogue.
    const Case cases[] = {
        {R"({"ads": [{"headline": "A", "body": "b", "callToAction": "GO", "advertiser": "City", "colour": [1, 0.5, 0]}]})", true, 1, 0},
        {R"({"ads": []})", true, 0, 0},
        {R"({"ads": [{"body": "no headline"}, {"headline": ""}, 3, {"headline": 7}, {"headline": "B", "colour": [2, 0, 0]},
                     {"headline": "C", "colour": [0, 0]}, {"headline": "D", "colour": "red"}, {"headline": "E"}]})", true, 1, 7},
        {R"([{"headline": "A"}])", false, 0, 0},
        {R"({"ads": {"headline": "A"}})", false, 0, 0},
        {R"({"ads": [)", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<NativeAd> ads;
        std::vector<std::string> skipped;
        std::string error;
        EXPECT_EQ(LocalNativeAds::ParseCatalogue(c.text, ads, error, &skipped), c.ok) << c.text;
        EXPECT_EQ(ads.size(), c.ads) << c.text;
        EXPECT_EQ(skipped.size(), c.skipped) << c.text;
        // An error text is given exactly when the catalogue is refused; skipped entries alone do
        // not set it.
        EXPECT_EQ(error.empty(), c.ok) << c.text;
    }
    std::vector<NativeAd> ads;
    std::string error;
    ASSERT_TRUE(LocalNativeAds::ParseCatalogue(R"({"ads": [{"headline": "A", "colour": [0.2, 0.4, 0.6]}]})", ads, error));
    EXPECT_FLOAT_EQ(ads[0].colour.b, 0.6f);
    EXPECT_FLOAT_EQ(ads[0].colour.a, 1.f) << "three numbers are opaque";
    // Brackets nested 500 deep must come back as a refusal, not exhaust the stack.
    EXPECT_FALSE(LocalNativeAds::ParseCatalogue(std::string(500, '[') + std::string(500, ']'), ads, error));
}

class NativeAdBoardTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& o = world->CreateObject("Board");
        // The headline is on an object of its own, so it can still be read after the board is
        // destroyed.
        headline = world->CreateObject("Headline").AddComponent<Text>();
        headline->SetText("ADVERTISE HERE");
        board = o.AddComponent<NativeAdBoard>();
        board->Headline.Reset(headline);
        board->OnAdImpression.Add([this] { ++impressions; });
        SceneObject& hero = world->CreateObject("Hero");
        // The tag is what tells this collider from the car, which has none.
        hero.SetTag("Player");
        player = hero.AddComponent<BoxCollider>();
        car = world->CreateObject("Car").AddComponent<BoxCollider>();
    }
    void Catalogue(const std::string& text) { testing_support::WriteFile(contentDir, "Resources/Ads/HouseAds.json", text); }
    LocalNativeAds& Service() { return *OutsideServices::Of(*world).LocalHouseAds(); }

    // Without a good catalogue the board keeps its face and tries again on the next entry.
    void ExpectNoFill(const char* logged) {
        LogCapture log;
        board->OnTriggerBegin(*player);
        // The answer does not come within the trigger call, so frames must run before the result
        // is checked.
        Frames(2);
        EXPECT_EQ(headline->GetText(), "ADVERTISE HERE");
        EXPECT_EQ(impressions, 0);
        EXPECT_TRUE(board->FetchesOnEntry()) << "a no fill lets the next entry try";
        EXPECT_TRUE(log.Contains(logged));
    }

    NativeAdBoard* board = nullptr;
    Text* headline = nullptr;
    Collider* player = nullptr;
    Collider* car = nullptr;
    int impressions = 0;
};

TEST_F(NativeAdBoardTest, ThePlayerWalkingInPutsUpTheNextAdOnceUntilTheBoardIsReset) {
    Catalogue(R"({"ads": [{"headline": "FIRST"}, {"headline": "SECOND"}]})");
    board->OnTriggerBegin(*car);
    Frames(2);
    EXPECT_EQ(Service().Loads(), 0) << "only the player is waited for";
    board->OnTriggerBegin(*player);
    board->OnTriggerBegin(*player);  // in again before the answer: one fetch
    Frames(2);
    EXPECT_EQ(headline->GetText(), "FIRST");
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(Service().Impressions(), 1);
    board->OnTriggerBegin(*player);
    Frames(2);
    // The board already shows an ad, so this entry asks the service for nothing.
    EXPECT_EQ(Service().Loads(), 1) << "no fetch until reset";
    board->ResetTriggerByColliderAdFetchCondition();
    board->OnTriggerBegin(*player);
    Frames(2);
    // Ads are handed out in catalogue order, so the second fetch brings the second one.
    EXPECT_EQ(headline->GetText(), "SECOND");
    EXPECT_EQ(impressions, 2);
}

// No file is written here, so the fetch finds nothing to read.
TEST_F(NativeAdBoardTest, WithoutACatalogueNoAdGoesUp) { ExpectNoFill("House ads: no catalogue Resources/Ads/HouseAds.json"); }

TEST_F(NativeAdBoardTest, WithADamagedCatalogueNoAdGoesUp) {
    // This is valid JSON, but "ads" is a number and not a list, so it counts as damaged.
    Catalogue("{\"ads\": 5}");
    ExpectNoFill("House ads: Resources/Ads/HouseAds.json is damaged");
}

TEST_F(NativeAdBoardTest, ABoardGoneBeforeItsAnswerIsLeftAlone) {
    Catalogue(R"({"ads": [{"headline": "FIRST"}]})");
    board->OnTriggerBegin(*player);
    // The fetch is still waiting when the board goes. The late answer must find no board, change
    // no text and count no impression.
    world->DestroyImmediate(&board->Owner());
    Frames(2);
    EXPECT_EQ(headline->GetText(), "ADVERTISE HERE");
    EXPECT_EQ(impressions, 0);
}

}  // namespace
