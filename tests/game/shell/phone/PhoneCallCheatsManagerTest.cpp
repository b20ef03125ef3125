// The phone: a dialled code calls up its record's vehicle in front of the hero after the call,
// a wrong one offers the codes, the 2 GB device's cap on cheat vehicles, the body-part cycle,
// the weather list and the screens a video unlocks.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/PoolManager.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/CreateQualityChanger.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/phone/OnPanelActivate.h"
#include "game/shell/phone/PhoneCallCheatsManager.h"
#include "game/shell/phone/WeatherScreen.h"
#include "game/vehicles/boat/Boat.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Marks the records' vehicles, so that the copies the pool has out can be found.
struct CheatCar : engine::Component {};

}  // namespace

// The macro stands between the two unnamed namespace blocks, so it expands at global scope.
// CheatCar is still visible to it, because both blocks are the same unnamed namespace of this
// file.
ENGINE_REGISTER_COMPONENT(CheatCar, "PhoneTestCheatCar");

namespace {

// The lookups below go up to code41, so fewer than 42 records would make that code an unknown one.
constexpr int kRecords = 42;

// Builds the phone's scene by hand: a hero, the hub with its records, the phone panel with its
// screens and an offer popup. A test opens the phone, dials or calls a method directly, lets game
// time pass with Seconds, and then reads the outcome from the hub, the animator's PhoneState, the
// pool and the log.
class PhoneTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against a store
        // that did not open.
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
        GameplayUtils::ClearPauses();
        // These flags are static and outlive the world. An unlock made by one test would otherwise
        // still be there in the next.
        PhoneCallCheatsManager::IsOutfitScreenUnlocked = false;
        PhoneCallCheatsManager::IsRareCheatsScreenUnlocked = false;
        PhoneCallCheatsManager::IsMapScreenUnlocked = false;
        CreateQualityChanger::twoGbRam = false;
        // Written before SetController asks for "Phone" below. The tests read only the integer
        // PhoneState, so one looping Idle state without transitions is enough.
        testing_support::WriteFile(contentDir, "Animation/Phone.json", R"({
            "parameters": [ { "name": "PhoneState", "type": "Int", "default": 0 } ],
            "clips": { "Idle": { "length": 1.0, "loop": true } },
            "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "clip": "Idle" } ] } ] })");
        world->CreateObject("PoolManager").AddComponent<PoolManager>();

        engine::SceneObject& heroObject = world->CreateObject("Hero");
        // The hero stands away from the origin, so a vehicle placed relative to the origin instead
        // of to the hero fails the position checks, which all expect x = 10.
        heroObject.GetTransform().SetPosition({10, 0, 0});
        animator = heroObject.AddComponent<engine::Animator>();
        ASSERT_TRUE(animator->SetController("Phone"));

        hub = world->CreateObject("GameManager").AddComponent<GameManager>();
        hub->Characters.Reset(&heroObject.GetTransform());
        hub->playerAnimator.Reset(animator);
        // A record does not point at its vehicle directly: it holds an item object, whose
        // GameItemVehicle holds the vehicle's template. Code, name and vehicle share the index i,
        // so "code7" leads to "Vehicle 7".
        for (int i = 0; i < kRecords; ++i) {
            engine::SceneObject& vehicle = world->CreateObject("Vehicle " + std::to_string(i));
            vehicle.AddComponent<CheatCar>();
            if (i == 5) {
                // A boat whose sensor was last in the water.
                Boat* boat = vehicle.AddComponent<Boat>();
                boat->isBoat = true;
                engine::SceneObject& sensor = world->CreateObject("Water Sensor");
                // The sensor hangs below the vehicle so that it belongs to the template and is
                // copied along with it.
                sensor.GetTransform().SetParent(&vehicle.GetTransform(), false);
                boat->waterSensor.Reset(sensor.AddComponent<BoatWaterSensor>());
                boat->waterSensor->temp = true;
                boat->waterSensor->InWater = true;
            }
            // The conversion comes after the marker and, for record 5, the boat and its sensor are
            // in place, so the template carries them all.
            world->ConvertToTemplate(vehicle);
            engine::SceneObject& item = world->CreateObject("Item " + std::to_string(i));
            item.AddComponent<GameItemVehicle>()->VehiclePrefab.object.Reset(&vehicle);
            CheatsManager record;
            // Record 0 has a name with a space in it, which shows the difference between the
            // event's text (Police_Car_Generated) and the confirmation's (Police Car Generated).
            record.vehicleName = i == 0 ? "Police Car" : "Vehicle " + std::to_string(i);
            record.vehicleCode = "code" + std::to_string(i);
            record.vehicleItemObject.Reset(&item);
            hub->cheatManager.push_back(record);
        }
        // Starts hidden, so a test that finds it active knows that the phone has shown it.
        engine::SceneObject& confirmation = Object("CheatActivated", nullptr, false);
        confirmText = Object("Text", &confirmation).AddComponent<engine::Text>();
        confirmation.AddComponent<OnPanelActivate>();
        hub->CheatActivatedScreen.Reset(&confirmation);
        hub->phoneCallButtonOpen.Reset(&Object("PhoneButton"));

        // The panel starts hidden while the screens below it have their own active flags on. The
        // phone has to choose the visible screen itself when it opens.
        engine::SceneObject& panel = Object("Phone", nullptr, false);
        hub->phoneCallPanel.Reset(&panel);
        phone = panel.AddComponent<PhoneCallCheatsManager>();
        phone->MainScreen.Reset(&Object("Main", &panel));
        phone->ButtonsScreen.Reset(&Object("Dial", &panel));
        phone->CallingScreen.Reset(&Object("Calling", &panel));
        phone->WeatherScreen.Reset(&Object("Weather", &panel));
        phone->outfitScreen.Reset(&Object("Outfits", &panel));
        phone->OutfitBtnRwd_Icon.Reset(&Object("OutfitAd", &panel));
        phone->MinimapBtnRwd_Icon.Reset(&Object("MapAd", &panel));
        phone->ButtonInputField.Reset(Object("Number", &panel).AddComponent<engine::InputField>());
        phone->callingText.Reset(Object("CallingNumber", &panel).AddComponent<engine::Text>());

        // The popup component sits on an object that stays active; only its panel child starts
        // hidden, so a test begins with no offer showing.
        engine::SceneObject& offer = Object("Offer");
        popup = offer.AddComponent<UniversalPopup>();
        popup->panel.Reset(&Object("OfferPanel", &offer, false));
        hub->universalPopup.Reset(popup);
        Frames(1);
    }
    // The store is closed after the base class has taken the world down, so it is still open while
    // the objects go. The static flag and the pauses are put back for the next test.
    void TearDown() override {
        GameplayUtils::ClearPauses();
        CreateQualityChanger::twoGbRam = false;
        WorldTest::TearDown();
        engine::Preferences().Close();
    }
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr, bool active = true) {
        engine::SceneObject& o = world->CreateObject(name);
        if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
        o.SetActive(active);
        return o;
    }
    // PhoneCallToggle switches between open and closed, so calling it on an open phone would close
    // it. The check makes OpenPhone usable at any point of a test.
    void OpenPhone() {
        if (!hub->phoneCallState) hub->PhoneCallToggle();
        Frames(1);
    }
    // Each character is pressed as its own button, letters included: "code40" is six presses. No
    // frame passes in here, so a test can check the state right after the call button.
    void Dial(const std::string& code) {
        for (char c : code) phone->PressDigitButton(std::string(1, c));
        phone->CallButtonPerson();
    }
    // Game time in steps of a tenth of a second.
    void Seconds(float s) { Frames(int(s * 10.f + 0.5f), 0.1f); }
    // The tests meet four values after a call begins: 2 while calling, 3 after a wrong code, 4
    // once the vehicle is there, and 0 when the phone is put away.
    int32_t PhoneState() const { return animator->GetInteger("PhoneState"); }
    // The copies of the records' vehicles standing in the world.
    std::vector<engine::SceneObject*> Spawned() const {
        // The pool fills the buffer from the front and returns the count, so only the first n
        // entries are read. No more than 64 copies can be reported.
        std::array<CheatCar*, 64> cars{};
        const int32_t n = PoolManager::Instance().GetItemInUse<CheatCar>(cars);
        std::vector<engine::SceneObject*> out;
        for (int32_t i = 0; i < n; ++i) out.push_back(&cars[size_t(i)]->Owner());
        return out;
    }

    engine::Animator* animator = nullptr;
    GameManager* hub = nullptr;
    PhoneCallCheatsManager* phone = nullptr;
    UniversalPopup* popup = nullptr;
    engine::Text* confirmText = nullptr;
};

// The search works on a list made here, not on the hub's. Case, a trailing space and a mere prefix
// each prevent a match, and -1 means none. Records 1 and 2 both hold "12", and the first of them
// wins.
TEST_F(PhoneTest, ACodeIsFoundOnlyByItsExactText) {
    std::vector<CheatsManager> records(3);
    records[0].vehicleCode = "AbC";
    records[1].vehicleCode = "12";
    records[2].vehicleCode = "12";
    struct Case {
        const char* text;
        int32_t found;
    };
    const Case cases[] = {{"AbC", 0}, {"abc", -1}, {"12", 1}, {"12 ", -1}, {"1", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(PhoneCallCheatsManager::FindCheatRecord(records, c.text), c.found) << c.text;
    // The record whose index is no match's still matches.
    EXPECT_TRUE(phone->DoesVehicleCodeExist("code41"));
    // Being found and having a type are separate results: record 41 is found and leaves the type
    // at none, while record 40 sets it to Shark.
    EXPECT_EQ(phone->vehicleType, SpawnVehicleType::none);
    EXPECT_TRUE(phone->DoesVehicleCodeExist("code40"));
    EXPECT_EQ(phone->vehicleType, SpawnVehicleType::Shark);
}

TEST_F(PhoneTest, TheVehicleComesAtItsRecordsPlaceAfterTheCall) {
    // The hub's cheatVehicles list is filled only with this flag on; on a larger device it stays
    // empty. This test needs the list to see when a vehicle comes and which one is the newest.
    CreateQualityChanger::twoGbRam = true;
    struct Case {
        int record;
        glm::vec3 at;
    };
    // With the hero at (10, 0, 0), record 40 comes 35 ahead along z, record 29 comes 15 ahead and
    // 3 up, and record 3 comes 5 ahead. Three vehicles stay below the cap of five, so the list
    // grows by one in each round.
    const Case cases[] = {{40, {10, 0, 35}}, {29, {10, 3, 15}}, {3, {10, 0, 5}}};
    for (const Case& c : cases) {
        OpenPhone();
        Dial("code" + std::to_string(c.record));
        EXPECT_EQ(PhoneState(), 2);
        EXPECT_EQ(phone->callingText->GetText(), "code" + std::to_string(c.record));
        // The number moves to the calling text and the field is emptied. Without that, the next
        // round's code would be appended to this one and match no record.
        EXPECT_EQ(phone->ButtonInputField->GetText(), "");
        EXPECT_TRUE(phone->CallingScreen->ActiveSelf());
        const size_t before = hub->cheatVehicles.size();
        // 29 steps of 0.1 s stop just short of the 3 s call; the single step after the size check
        // completes it.
        Seconds(2.9f);
        EXPECT_EQ(hub->cheatVehicles.size(), before) << "not before the call ends";
        Seconds(0.1f);
        ASSERT_EQ(hub->cheatVehicles.size(), before + 1) << c.record;
        const glm::vec3 at = hub->cheatVehicles.back()->GetTransform().Position();
        EXPECT_NEAR(glm::distance(at, c.at), 0.f, 1e-4f) << c.record;
        EXPECT_EQ(PhoneState(), 4);
        // The phone closes by itself half a second after the vehicle comes. The next round relies
        // on this, as OpenPhone then finds it closed and opens it afresh.
        Seconds(0.5f);
        EXPECT_FALSE(hub->phoneCallState) << "the phone is put away";
        EXPECT_EQ(PhoneState(), 0);
    }
}

// The lookup is logged as soon as the call button is pressed, the event and the vehicle type when
// the call ends at 3 s, and the confirmation is up by 3.3 s.
TEST_F(PhoneTest, ACorrectCodeTellsItsEventAndConfirmsTheVehicle) {
    OpenPhone();
    engine::LogCapture log;
    Dial("code0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "The text exists in either cheatManager."));
    Seconds(3.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Events: Police_Car_Generated"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "vehicleTypePoliceCar"));
    // Counted through the pool, because cheatVehicles stays empty while the device flag is off.
    EXPECT_EQ(Spawned().size(), 1u) << "no cap on this device, but one call is one vehicle";
    Seconds(0.3f);
    EXPECT_TRUE(hub->CheatActivatedScreen->ActiveSelf());
    EXPECT_EQ(confirmText->GetText(), "Police Car Generated");
    Seconds(3.6f);
    EXPECT_FALSE(hub->CheatActivatedScreen->ActiveSelf()) << "the confirmation hides itself";
}

// The second call is dialled 1 s into the first. The 5 s played in all go past the end and the
// closing of both (3 and 3.5 s, 4 and 4.5 s), so a second vehicle or a second closing would have
// shown up.
TEST_F(PhoneTest, DiallingAgainDuringTheCallNeitherSpawnsNorClosesTwice) {
    OpenPhone();
    engine::LogCapture log;
    Dial("code1");
    Seconds(1.f);
    Dial("code2");
    Seconds(4.f);
    EXPECT_EQ(Spawned().size(), 1u);
    size_t closings = 0;
    // The comparison yields 0 or 1, so the sum counts the lines that are exactly this event.
    for (const engine::LogLine& line : log.Lines()) closings += line.text == "Events: Phone_feature_off";
    EXPECT_EQ(closings, 1u);
    EXPECT_FALSE(hub->phoneCallState);
    EXPECT_FALSE(hub->phoneCallPanel->ActiveSelf());
}

TEST_F(PhoneTest, AWrongCodeOffersTheUnlockAndAfterTheVideoTheCodeList) {
    // The offer belongs to the locked state, so the stored unlock is set to 0 first. The reward
    // further down turns it to 1.
    GamePrefs::SetMobileCheatUnlock(0);
    OpenPhone();
    engine::LogCapture log;
    Dial("9999");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "The text not exists in either cheatManager."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Events: Wrong_Cheat_Code_Phone_Feature"));
    // A wrong code is given the same 3 s call as a right one. Then come the message and the dial
    // screen, and the offer only half a second later, when the message goes.
    Seconds(3.f);
    EXPECT_EQ(PhoneState(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "WrongCode"));
    EXPECT_TRUE(hub->CheatActivatedScreen->ActiveSelf());
    EXPECT_EQ(confirmText->GetText(), "Wrong CheatCode");
    EXPECT_TRUE(phone->ButtonsScreen->ActiveSelf());
    EXPECT_FALSE(hub->IsOfferOpen(RewardType::UnlockCheat));
    Seconds(0.5f);
    EXPECT_TRUE(hub->IsOfferOpen(RewardType::UnlockCheat));
    EXPECT_FALSE(hub->CheatActivatedScreen->ActiveSelf());
    EXPECT_EQ(Spawned().size(), 0u);

    // Without an ad service the video counts as watched at once.
    popup->GiveReward();
    EXPECT_EQ(GamePrefs::MobileCheatUnlock(), 1);
    EXPECT_FALSE(hub->IsOfferOpen(RewardType::UnlockCheat));
    EXPECT_EQ(confirmText->GetText(), "Wrong CheatCode");
    // The code list follows the reward by half a second as well. The offer must not come back,
    // since the unlock is now stored.
    Seconds(0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Events: Gameplay_Cheat_Btn_Clk")) << "the code list opens";
    EXPECT_FALSE(hub->IsOfferOpen(RewardType::UnlockCheat));
}

// This way in skips the dial and the 3 s call: no time is played between the request and the
// checks.
TEST_F(PhoneTest, TheCarListsCodeCallsUpItsVehicleAtOnceAndAnUnknownOneIsLogged) {
    OpenPhone();
    engine::LogCapture log;
    phone->SpawnVehicleOnRewardedWatched("no such code");
    // The text is matched literally, leading space and spelling included, so a change to the
    // logged wording has to be made here too.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " VEHILCE CODE DOESNT EXIST"));
    EXPECT_EQ(Spawned().size(), 0u);
    phone->SpawnVehicleOnRewardedWatched("code3");
    EXPECT_EQ(Spawned().size(), 1u);
    EXPECT_EQ(PhoneState(), 4);
}

// SetUp leaves both sensor flags of record 5's template on. The copy must have them off, or it
// would begin with the template's last contact.
TEST_F(PhoneTest, ACalledUpBoatStartsOutOfTheWaterItsFirstContactToDecide) {
    OpenPhone();
    phone->SpawnVehicleOnRewardedWatched("code5");
    ASSERT_EQ(Spawned().size(), 1u);
    const Boat* boat = Spawned().back()->GetComponent<Boat>();
    ASSERT_NE(boat, nullptr);
    ASSERT_NE(boat->waterSensor.Get(), nullptr);
    // The copy's own sensor, not the template's.
    EXPECT_EQ(&boat->waterSensor->GetTransform().Parent()->Owner(), Spawned().back());
    EXPECT_FALSE(boat->waterSensor->temp);
    EXPECT_FALSE(boat->waterSensor->InWater);
}

TEST_F(PhoneTest, OnASmallDeviceTheSixthCheatVehicleSendsTheOldestAway) {
    struct Case {
        bool twoGb;
        int first;  // the record of the first vehicle
        bool firstStays, firstShown;
    };
    // The first a car: parked far away; the first a boat: hidden; no cap on a larger device.
    const Case cases[] = {{true, 1, false, true}, {true, 5, false, false}, {false, 1, true, true}};
    for (const Case& c : cases) {
        CreateQualityChanger::twoGbRam = c.twoGb;
        // The list still holds the vehicles of the previous round, which would count towards this
        // round's cap.
        hub->cheatVehicles.clear();
        OpenPhone();
        phone->SpawnVehicleOnRewardedWatched("code" + std::to_string(c.first));
        // The previous round handed its copies back to the pool, so the only one out at this point
        // is the first vehicle.
        engine::SceneObject* first = Spawned().back();
        // Records 10 to 14 add five to the first, one more than the cap. The list ends at 5 with
        // the cap and at 0 without it.
        for (int i = 10; i < 15; ++i) phone->SpawnVehicleOnRewardedWatched("code" + std::to_string(i));
        EXPECT_EQ(hub->cheatVehicles.size(), c.twoGb ? 5u : 0u);
        EXPECT_EQ(first->ActiveSelf(), c.firstShown) << c.first;
        // A car sent away stays active but stands at ParkingPoint, while a boat is switched off
        // instead. So a parked first vehicle is expected only in the capped round that begins with
        // a car.
        const bool parked = glm::distance(first->GetTransform().Position(), PhoneCallCheatsManager::ParkingPoint) < 1e-3f;
        EXPECT_EQ(parked, c.twoGb && c.firstShown) << c.first;
        // The second lets the phone close before the next round opens it. Spawned returns its own
        // vector, so handing copies back does not disturb the loop.
        Seconds(1.f);
        for (engine::SceneObject* o : Spawned()) PoolManager::Instance().ReturnToPool(o);
    }
}

TEST_F(PhoneTest, EachBodyPartPressShowsTheNextItemAndTheIndexIsShared) {
    // The two lists differ in length, so the same shared index can be past the end of one and
    // still inside the other.
    for (int i = 0; i < 2; ++i) hub->HeadHelmetCheatManager.emplace_back(&Object("Helmet " + std::to_string(i)));
    for (int i = 0; i < 3; ++i) hub->braceletLeftCheatManager.emplace_back(&Object("Bracelet " + std::to_string(i)));
    // Turns a list into one digit per item, so "010" means that only the second item is showing.
    const auto shown = [](const std::vector<engine::Ref<engine::SceneObject>>& items) {
        std::string s;
        for (const auto& o : items) s += o->ActiveSelf() ? '1' : '0';
        return s;
    };
    struct Step {
        const char* part;
        const char* helmets;
        const char* bracelets;
        int index;
    };
    // A press shows the item at the current index and moves the index on. At index 1 the helmets
    // show "01" and it becomes 2; at 2, their size, all are hidden and it returns to 0. Body and
    // Feet leave it alone. The last Head press arrives with 3, past both helmets, so it hides them
    // and resets too.
    const Step steps[] = {
        {"Head", "10", "111", 1},
        {"Head", "01", "111", 2},
        {"Head", "00", "111", 0},  // past the last: all hidden
        {"Head", "10", "111", 1},
        {"LBracelet", "10", "010", 2},  // continues from the helmets' place
        {"Body", "10", "010", 2},
        {"Feet", "10", "010", 2},
        {"LBracelet", "10", "001", 3},
        {"Head", "00", "001", 0},
    };
    for (const Step& s : steps) {
        phone->ImplementBodyPart(s.part);
        EXPECT_EQ(shown(hub->HeadHelmetCheatManager), s.helmets) << s.part;
        EXPECT_EQ(shown(hub->braceletLeftCheatManager), s.bracelets) << s.part;
        EXPECT_EQ(phone->currentIndex, s.index) << s.part;
    }
    phone->ImplementBodyPart("RBracelet");
    EXPECT_EQ(phone->currentIndex, 0) << "an empty part only resets the index";
}

TEST_F(PhoneTest, TheWeatherSetsTheSkyAndParticlesAndByItsPlaceShadowsAndSun) {
    engine::SceneObject& sun = Object("Sun");
    auto* weather = Object("WeatherList").AddComponent<WeatherScreen>();
    weather->directionalLight.Reset(&sun);
    for (int i = 0; i < 6; ++i) {
        WeatherScreen::WeatherData w;
        w.WeatherName = "W" + std::to_string(i);
        w.SkyBox = engine::Materials().Get("Sky " + std::to_string(i));
        // Weather 2 has no particles, so choosing it, or going past it for another weather, has to
        // cope with an empty reference.
        if (i != 2) w.WeatherParticles.Reset(&Object("Particles " + std::to_string(i), nullptr, false));
        weather->Weathers.push_back(w);
    }
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    struct Case {
        int index;
        bool shadowsBefore, sunBefore;
        bool shadows, sunOn;
    };
    // For indices 0 to 3 both starting values are the opposite of the expected ones, so the choice
    // itself must have set them. Indices 4 and 5 expect both values to stay as they were.
    const Case cases[] = {{0, false, false, true, true}, {1, true, false, false, true}, {2, true, true, false, false},
                          {3, true, false, false, true}, {4, true, false, true, false}, {5, false, true, false, true}};
    for (const Case& c : cases) {
        settings.shadows = c.shadowsBefore;
        sun.SetActive(c.sunBefore);
        weather->WatchVideo2UnlockWeather(c.index);
        EXPECT_EQ(settings.skybox, weather->Weathers[size_t(c.index)].SkyBox) << c.index;
        EXPECT_EQ(settings.shadows, c.shadows) << c.index;
        EXPECT_EQ(sun.ActiveSelf(), c.sunOn) << c.index;
        // Only the chosen weather's particles may be on, which also means that the previous
        // round's were switched off. After weather 2 none are.
        for (int i = 0; i < 6; ++i) {
            if (engine::SceneObject* p = weather->Weathers[size_t(i)].WeatherParticles.Get()) {
                EXPECT_EQ(p->ActiveSelf(), i == c.index) << c.index << " " << i;
            }
        }
    }
    // The settings come from a static accessor and not from this test's world, so they are put
    // back for the tests that follow.
    settings.skybox = nullptr;
    settings.shadows = true;
}

TEST_F(PhoneTest, AScreenOpenedByAVideoStaysOpenForTheRunAndItsBadgeGoes) {
    OpenPhone();
    EXPECT_TRUE(phone->OutfitBtnRwd_Icon->ActiveSelf());
    engine::LogCapture log;
    // Calls the reward's method directly, without a video. It sets the static flag, swaps the main
    // screen for the outfits and hides the badge.
    phone->OpenOutfitPanel_rwd();
    EXPECT_TRUE(PhoneCallCheatsManager::IsOutfitScreenUnlocked);
    EXPECT_TRUE(phone->outfitScreen->ActiveSelf());
    EXPECT_FALSE(phone->MainScreen->ActiveSelf());
    EXPECT_FALSE(phone->OutfitBtnRwd_Icon->ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Events: Phone_Outfits"));
    phone->ClosePhonePanel();
    Frames(1);
    OpenPhone();
    EXPECT_TRUE(phone->MainScreen->ActiveSelf()) << "the phone opens on its main screen";
    EXPECT_FALSE(phone->OutfitBtnRwd_Icon->ActiveSelf());
    // The unlock belongs to one screen: the map keeps its badge after the outfits have lost
    // theirs.
    EXPECT_TRUE(phone->MinimapBtnRwd_Icon->ActiveSelf());
}

TEST_F(PhoneTest, TheSpawnSpotSearchGivesUpWhenEverySpotIsTaken) {
    // The search asks the physics world which spots are taken, so this test installs one over its
    // own world.
    engine::PhysicsWorld::Install(*world);
    // Bit 18 of the mask stands for layer 18, the layer given to the block below. On a layer
    // outside the mask the block would not count as an obstacle.
    phone->vehicleLayerMask = 1u << 18;
    const glm::vec3 center{100, 0, 100};
    const glm::vec3 free = phone->FindSpawnPositionNextTo(center);
    EXPECT_LE(glm::distance(free, center), PhoneCallCheatsManager::SpawnSpotRange + 1e-3f);
    engine::SceneObject& block = world->CreateObject("Block");
    block.SetLayer(18);
    block.GetTransform().SetPosition(center);
    // A cube of 40 centred on the spot reaches 20 to each side and covers the places the search
    // tries. With none free, it hands back the centre it was given.
    block.AddComponent<engine::BoxCollider>()->SetSize({40, 40, 40});
    Frames(1);
    EXPECT_EQ(phone->FindSpawnPositionNextTo(center), center);
}

}  // namespace
