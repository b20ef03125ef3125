// The help offers on a hero in his car: the yes/no question with play paused, the answer each
// caller hears (once, on every path), the grants of the kinds, the rest between offers, and
// the free-money button following the manager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/PoolManager.h"
#include "game/services/FreeMoneyManager.h"
#include "game/services/HelpfulAds.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/shell/InGameLogManager.h"
#include "game/shell/UniversalYesNoPanel.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "../vehicles/SeatFixture.h"

using namespace game;

namespace {

// Seats the hero in PlayerCar, with the question panel, the in-game log and one help manager over
// six kinds of help. The panel and the log come before the manager and the car comes last, so a
// hit on the car finds the chain from VehicleStatus to the panel in place. Tests answer by calling
// YesClick or NoClick and read the effect through callbacks, money, health and the time scale.
class HelpOffersTest : public vehicle_testing::SeatWorld {
protected:
    void SetUp() override {
        SeatWorld::SetUp();
        world->CreateObject("PlayerManager").AddComponent<PlayerManager>();
        world->CreateObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        MakeLog();
        MakePanel();
        engine::SceneObject& helpsObject = world->CreateObject("Helps");
        // The helps go in as children before the manager is added; one that comes later has to be
        // put into the manager's list by hand, as the free-money test does.
        Help<HealingAds>(helpsObject, "HEAL?");
        Help<TimeAds>(helpsObject, "TIME?");
        Help<SecondBreathAds>(helpsObject, "STAMINA?");
        Help<RepairAds>(helpsObject, "REPAIR?");
        Help<MoneyAds>(helpsObject, "MONEY?");
        Help<AmmoAds>(helpsObject, "AMMO?");
        helps = helpsObject.AddComponent<HelpfullAdsManager>();
        car = &Vehicle<DrivableVehicle>(glm::vec3(0.f), "PlayerCar");
        Frames(1);
        status = car->GetVehicleStatus();
        status->Health.Setup(100.f, 100.f);
        entry->LastDrivableVehicle.Reset(car);
        entry->inVehicle = true;
    }
    void TearDown() override {
        // Pauses are static, and a question left open at the end of a test would keep the next one
        // frozen.
        GameplayUtils::ClearPauses();
        SeatWorld::TearDown();
    }
    // The message doubles as the object's name and is different for each kind, so the text on the
    // panel tells which help is asking.
    template <class T>
    T* Help(engine::SceneObject& parent, const char* message) {
        engine::SceneObject& o = world->CreateObject(message);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        T* help = o.AddComponent<T>();
        help->Message = message;
        return help;
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    void MakePanel() {
        engine::SceneObject& root = world->CreateObject("YesNo");
        engine::SceneObject& content = Child(root, "Content");
        engine::SceneObject& header = Child(content, "Header");
        engine::SceneObject& message = Child(content, "Message");
        engine::SceneObject& yes = Child(content, "Yes");
        panel = root.AddComponent<UniversalYesNoPanel>();
        panel->Content.Reset(content.AddComponent<engine::RectLayout>());
        panel->HeaderContent.Reset(header.AddComponent<engine::RectLayout>());
        panel->MessageText.Reset(message.AddComponent<engine::Text>());
        panel->YesButton.Reset(yes.AddComponent<engine::Button>());
        content.SetActive(false);
    }
    void MakeLog() {
        if (!PoolManager::InstanceOrNull()) world->CreateObject("PoolManager").AddComponent<PoolManager>();
        engine::SceneObject& sample = world->CreateObject("LogLine");
        sample.AddComponent<engine::RectLayout>();
        sample.AddComponent<engine::Text>();
        sample.SetActive(false);
        engine::SceneObject& start = world->CreateObject("StartPosition");
        log = world->CreateObject("Log").AddComponent<InGameLogManager>();
        log->TextSample.Reset(&sample);
        log->InGameLogPanel.Reset(&world->CreateObject("InGameLog"));
        log->StartTextPosition.Reset(start.AddComponent<engine::RectLayout>());
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> texts;
        for (const auto& line : log->Shown()) texts.push_back(line->GetComponent<engine::Text>()->GetText());
        for (const auto& line : log->Queued()) texts.push_back(line->GetComponent<engine::Text>()->GetText());
        return texts;
    }
    void Hit(float damage) {
        status->OnHit(DamageType::Bullet, nullptr, damage, glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), 0.f);
    }
    std::string Question() const { return panel->MessageText->GetText(); }
    // An offer with a callback that writes down its answers.
    void Offer(HelpfullAdsType type, std::vector<bool>& answers) {
        // The callback holds a reference to the vector, so the vector must live as long as the
        // offer can still be answered.
        helps->OfferAssistance(type, [&answers](bool a) { answers.push_back(a); });
    }

    UniversalYesNoPanel* panel = nullptr;
    HelpfullAdsManager* helps = nullptr;
    InGameLogManager* log = nullptr;
    DrivableVehicle* car = nullptr;
    VehicleStatus* status = nullptr;
};

// The car about to be lost asks for a repair with play paused; no lets it go, yes (a watched
// video: without the ad service it counts as watched at once) repairs half of it and lets go
// of Immortal.
TEST_F(HelpOffersTest, TheRepairOfferDeclinedLosesTheCarAndAcceptedRepairsIt) {
    // The hit is too much for the car, but the loss is put off: Immortal stays set while the
    // question is open.
    Hit(75.f);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(Question(), "REPAIR?");
    EXPECT_TRUE(status->Immortal);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // No closes the panel, gives back the pause and lets the put-off loss happen, in that one call
    // and with no frame in between.
    panel->NoClick();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(status->Dead);
    EXPECT_FALSE(status->Immortal);

    // The first car is dead, so the second half needs a new one, and the fixture's car, status and
    // seat entry all have to move to it.
    car = &Vehicle<DrivableVehicle>(glm::vec3(10.f, 0.f, 0.f), "PlayerCar");
    Frames(1);
    status = car->GetVehicleStatus();
    status->Health.Setup(100.f, 200.f);
    entry->LastDrivableVehicle.Reset(car);
    entry->inVehicle = true;
    Hit(80.f);
    ASSERT_TRUE(panel->IsShown());
    panel->YesClick();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(status->Immortal);
    EXPECT_FALSE(status->Dead);
    // Taking the 80 off first would leave 20 + 100 = 120; the result of 200 shows that the hit
    // itself was not charged.
    EXPECT_FLOAT_EQ(status->Health.Current, 200.f) << "100 and half of the 200";
}

TEST_F(HelpOffersTest, EachCallerHearsOneAnswerAndASecondOfferTakesTheFirstsPlace) {
    std::vector<bool> first, second;
    // Both offers are made before an answer. The second takes over the panel, and the replaced
    // first callback is dropped without being called.
    Offer(HelpfullAdsType::Money, first);
    Offer(HelpfullAdsType::Ammo, second);
    EXPECT_EQ(Question(), "AMMO?");
    panel->NoClick();
    // Answers an offer that is already closed: its callback has been used up, so second must not
    // grow to two entries.
    helps->SelectionChoosed(false);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{false}) << "once";

    // A watched video grants and answers true once; a kind without a help answers false.
    std::vector<bool> money, missing;
    PlayerInfoManager::SetMoney(100);
    Offer(HelpfullAdsType::Money, money);
    panel->YesClick();
    EXPECT_EQ(money, std::vector<bool>{true});
    EXPECT_EQ(PlayerInfoManager::Money(), 400);
    engine::LogCapture capture;
    Offer(HelpfullAdsType::FreeGems, missing);
    EXPECT_EQ(missing, std::vector<bool>{false});
    EXPECT_TRUE(capture.Contains("HelpfullAds for FreeGems type not found!"));
    EXPECT_FALSE(panel->IsShown());
    // No callback at all is fine on every path.
    helps->OfferAssistance(HelpfullAdsType::Money, nullptr);
    panel->NoClick();
    helps->OfferAssistance(HelpfullAdsType::Money, nullptr);
    panel->YesClick();
}

// A caller whose answer takes the help manager away, on either answer.
TEST_F(HelpOffersTest, AnAnswerMayTakeTheHelpManagerAway) {
    for (const bool yes : {false, true}) {
        // A new manager for each round, since the callback destroys the one it was called from.
        // The fixture's own manager stays in the world beside it.
        engine::SceneObject& helpsObject = world->CreateObject("Helps again");
        engine::SceneObject& money = world->CreateObject("Money");
        money.GetTransform().SetParent(&helpsObject.GetTransform(), false);
        money.AddComponent<MoneyAds>();
        auto* manager = helpsObject.AddComponent<HelpfullAdsManager>();
        int answers = 0;
        manager->OfferAssistance(HelpfullAdsType::Money, [&](bool) {
            ++answers;
            // Destroyed at once, while the answer is still being delivered; after this point the
            // manager must not be touched, yet the panel still has to close and give back the
            // pause.
            world->DestroyImmediate(&helpsObject);
        });
        ASSERT_TRUE(panel->IsShown());
        if (yes)
            panel->YesClick();
        else
            panel->NoClick();
        EXPECT_EQ(answers, 1) << yes;
        EXPECT_FALSE(panel->IsShown()) << yes;
        EXPECT_EQ(engine::Time::TimeScale(), 1.f) << yes;
    }
}

// The end of a video reported for the open offer (the ad service's thread calls in so).
TEST_F(HelpOffersTest, AVideoReportedSkippedOrFailedAnswersFalseAndGrantsNothing) {
    for (AdsResult result : {AdsResult::Skipped, AdsResult::Failed}) {
        std::vector<bool> answers;
        PlayerInfoManager::SetMoney(100);
        Offer(HelpfullAdsType::Money, answers);
        // The result is handed over directly, without YesClick, so the panel has to be hidden by
        // hand before the next round.
        helps->Callback(result);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(PlayerInfoManager::Money(), 100);
        panel->HidePanel();
    }
}

TEST_F(HelpOffersTest, TheKindsGrantTheirShares) {
    hero->Health.Setup(-5.f, 400.f);
    helps->GetAdsByType(HelpfullAdsType::Heal)->HelpAccepted();
    // Added straight to -5, the quarter would give 95; health is first raised to 1.
    EXPECT_FLOAT_EQ(hero->Health.Current, 101.f) << "1, then a quarter of 400";
    hero->stats.stamina.Setup(10.f, 100.f);
    helps->GetAdsByType(HelpfullAdsType::Stamina)->HelpAccepted();
    EXPECT_FLOAT_EQ(hero->stats.stamina.Current, 60.f);
    PlayerInfoManager::SetMoney(0);
    PlayerInfoManager::SetGems(0);
    helps->GetAdsByType(HelpfullAdsType::Money)->HelpAccepted();
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
    auto* gems = dynamic_cast<MoneyAds*>(helps->GetAdsByType(HelpfullAdsType::Money));
    // The same help pays in gems once ByGems is set, so the money from the first grant must stay
    // at 300 while gems go from 0 to 300.
    gems->ByGems = true;
    gems->HelpAccepted();
    EXPECT_EQ(PlayerInfoManager::Gems(), 300);
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
    Frames(120);
    // Two of the four grants write to the log, healing and money; stamina and gems add no line.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{log->Format(MessageType::HealthPack, "25% "),
                                                    log->Format(MessageType::Money, "300")}));
}

TEST_F(HelpOffersTest, AnOfferAskedEveryStepComesBackOnlyAfterTheRest) {
    helps->HelpTimerLength = 4.f;
    // Puts the last help a full rest into the past, so the first offer opens at once instead of
    // after 4 s.
    helps->lastHelpTime = float(engine::Time::GameTime()) - 4.f;
    int questions = 0;
    std::vector<bool> answers;
    // Ten seconds of play short of stamina, each question answered no at once.
    for (int step = 0; step < 500; ++step) {
        Offer(HelpfullAdsType::Stamina, answers);
        if (panel->IsShown()) {
            ++questions;
            panel->NoClick();
        }
        // 500 steps of 0.02 s are 10 s of play, so the next question, due at 12 s, does not come
        // up. Each question is closed in the step that opened it, so its pause takes no game time
        // away.
        world->Frame(0.02f);
    }
    EXPECT_EQ(questions, 3) << "at 0, 4 and 8 s";
    // An offer made during the rest opens no panel but is still answered, so 500 offers give 500
    // answers with three questions shown.
    EXPECT_EQ(answers.size(), 500u) << "every offer heard an answer";
}

// While paused by another panel, a question neither takes nor gives back the pause.
TEST_F(HelpOffersTest, AQuestionOverAPausedGameLeavesItsPauseAlone) {
    GameplayUtils::PauseGame("Other");
    helps->OfferAssistance(HelpfullAdsType::Money, nullptr);
    // Tells whether this question took the pause. With Other holding it the flag is false, so yes
    // leaves the scale at 0; asked again after Other resumes, it is true and no gives play back.
    EXPECT_FALSE(panel->timeWasFrozen);
    panel->YesClick();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    GameplayUtils::ResumeGame("Other");
    helps->OfferAssistance(HelpfullAdsType::Money, nullptr);
    EXPECT_TRUE(panel->timeWasFrozen);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    panel->NoClick();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(HelpOffersTest, TheFreeMoneyButtonOffersFreeMoneyAndFollowsTheManager) {
    auto* free = Help<MoneyAds>(helps->Owner(), "FREE?");
    // MoneyAds also serves the fixture's Money kind; this type sets the new one apart, so the
    // question reads FREE? and not MONEY?.
    free->AdsType = HelpfullAdsType::FreeMoney;
    helps->helps.emplace_back(free);
    engine::SceneObject& button = world->CreateObject("MoneyButton");
    button.AddComponent<engine::Button>();
    engine::SceneObject& plainObject = world->CreateObject("FreeMoney");
    auto* plain = plainObject.AddComponent<FreeMoneyManager>();
    plain->MoneyButton.Reset(&button);
    engine::SceneObject& improvedObject = world->CreateObject("FreeMoneyImproved");
    auto* improved = improvedObject.AddComponent<FreeMoneyManagerImproved>();
    engine::SceneObject& improvedButton = world->CreateObject("ImprovedButton");
    engine::SceneObject& improvedIcon = Child(improvedButton, "Icon");
    improved->MoneyButton.Reset(&improvedButton);
    improved->OnCreate();  // takes the button from under MoneyButton
    // The first OnCreate found no Button, since the icon had none yet; with the component added,
    // the second call finds it in the child.
    improvedIcon.AddComponent<engine::Button>();
    improved->OnCreate();
    ASSERT_NE(improved->button.Get(), nullptr);
    helps->HelpTimerLength = 30.f;
    EXPECT_FLOAT_EQ(plain->UpdateTime(), 30.f);
    // No rest between offers from here, so the second click below can open its question at once.
    helps->HelpTimerLength = 0.f;

    PlayerInfoManager::SetMoney(0);
    plain->ButtonClick();
    EXPECT_EQ(Question(), "FREE?");
    panel->YesClick();
    EXPECT_EQ(PlayerInfoManager::Money(), 300);

    improved->ButtonClick();
    EXPECT_FALSE(improved->button->Interactable) << "greyed out until the next tick";
    panel->NoClick();
    // 70 frames are a little over a second, enough for both managers to look at IsReady again. The
    // plain one hides its button object, while the improved one keeps it shown and just makes it
    // not clickable.
    helps->IsReady = false;
    Frames(70);
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(improvedButton.ActiveSelf()) << "kept shown";
    EXPECT_FALSE(improved->button->Interactable);
    helps->IsReady = true;
    Frames(70);
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_TRUE(improved->button->Interactable);
    // With this set, a click hides the whole button object at once, with no tick needed.
    improved->HideOnDeactivate = true;
    improved->ButtonClick();
    EXPECT_FALSE(improvedButton.ActiveSelf());
}

}  // namespace
