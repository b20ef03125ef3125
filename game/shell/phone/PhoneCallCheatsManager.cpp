/*
 * Runs the hero's phone: switches its screens, takes dialled codes and turns a matching one into a
 * vehicle from the pool. CallButtonPerson looks the text up through DoesVehicleCodeExist, which
 * leaves the hit in matchedRecord, and schedules PerformCorrectTask or PerformWrongTask for the
 * end of the call. PerformCorrectTask and the steps after it read the hit back through
 * MatchedRecord, so a lookup has to come first; SpawnVehicleOnRewardedWatched does the same
 * without the wait. OnEnable and OnDisable frame all this: they hide and restore the HUD, set the
 * animator's state and hold the subscription to the offer's grant.
 */
#include "game/shell/phone/PhoneCallCheatsManager.h"

#include <array>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/runtime/PoolManager.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/services/UniversalPopup.h"
#include "game/shell/CreateQualityChanger.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/MiniMap.h"
#include "game/vehicles/boat/Boat.h"

ENGINE_REGISTER_COMPONENT(game::PhoneCallCheatsManager, "PhoneCallCheatsManager");

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(show);
}

}  // namespace

// --- screens

void PhoneCallCheatsManager::ShowScreen(const engine::Ref<engine::SceneObject>& screen) {
    PlaySound(btnClickSound);
    const engine::Ref<engine::SceneObject>* screens[] = {&MainScreen,   &ButtonsScreen, &ContactsScreen,   &CallingScreen,
                                                         &EmailScreen,  &GalleryScreen, &outfitScreen,     &trainScreen,
                                                         &CarsScreen,   &RareCheatsScreen, &WeatherScreen};
    // Hidden first, so that the one shown is the last to hear of it.
    for (const auto* s : screens)
        if (s->Get() != screen.Get()) Show(*s, false);
    // The loop skipped this screen, so one already showing is not hidden in between. If the
    // reference is empty, the other screens are still hidden and none is shown.
    Show(screen, true);
}

void PhoneCallCheatsManager::OpenMainPanel() { ShowScreen(MainScreen); }
void PhoneCallCheatsManager::OpenButtonsPanel() { ShowScreen(ButtonsScreen); }
void PhoneCallCheatsManager::OpenCallingPanel() { ShowScreen(CallingScreen); }
void PhoneCallCheatsManager::OpenContactsPanel() { ShowScreen(ContactsScreen); }
void PhoneCallCheatsManager::OpenEmailPanel() { ShowScreen(EmailScreen); }
void PhoneCallCheatsManager::OpenGalleryPanel() { ShowScreen(GalleryScreen); }
void PhoneCallCheatsManager::OpenTrainPanel() { ShowScreen(trainScreen); }

void PhoneCallCheatsManager::OpenCarsPanel() {
    ShowScreen(CarsScreen);
    MyAdsScript::LogEvent("Phone_UI_Cars");
}

void PhoneCallCheatsManager::OpenWeatherPanel() {
    ShowScreen(WeatherScreen);
    MyAdsScript::LogEvent("Phone_Weathers");
}

void PhoneCallCheatsManager::OpenOutfitPanel() {
    ShowScreen(outfitScreen);
    // A direct open unlocks too, so from here on OpenOutfitPanel_rwd skips the video.
    IsOutfitScreenUnlocked = true;
    RefreshAdBtns();
    MyAdsScript::LogEvent("Phone_Outfits");
}

void PhoneCallCheatsManager::OpenRareCheatsPanel() {
    ShowScreen(RareCheatsScreen);
    IsRareCheatsScreenUnlocked = true;
    RefreshAdBtns();
    MyAdsScript::LogEvent("Phone_Rare_CheatCode");
}

void PhoneCallCheatsManager::OpenMapPanel() {
    // The map is not one of the phone's screens, so ShowScreen is not used: the current screen
    // stays and the click is played here.
    PlaySound(btnClickSound);
    IsMapScreenUnlocked = true;
    RefreshAdBtns();
    if (MiniMap* map = MiniMap::Instance()) map->ToggleSize();
    MyAdsScript::LogEvent("Phone_Map");
}

namespace {

// Opens at once when unlocked, else after the placement's video; the phone may be gone by
// the time the video ends.
template <class Open>
void OpenOrWatch(PhoneCallCheatsManager* phone, bool unlocked, const char* placement, Open open) {
    if (unlocked) {
        (phone->*open)();
        return;
    }
    const engine::Ref<PhoneCallCheatsManager> self(phone);
    MyAdsScript::ShowRewardedVideo(placement, [self, open] {
        if (PhoneCallCheatsManager* still = self.Get()) (still->*open)();
    });
}

}  // namespace

void PhoneCallCheatsManager::OpenOutfitPanel_rwd() {
    OpenOrWatch(this, IsOutfitScreenUnlocked, "Char_Custom_mobile", &PhoneCallCheatsManager::OpenOutfitPanel);
}

void PhoneCallCheatsManager::OpenRareCheatsPanel_rwd() {
    OpenOrWatch(this, IsRareCheatsScreenUnlocked, "Mobile_Cheatcode", &PhoneCallCheatsManager::OpenRareCheatsPanel);
}

void PhoneCallCheatsManager::OpenMapPanel_rwd() {
    // Shares the rare cheats' ad placement but has its own flag, so a video watched for one does
    // not unlock the other.
    OpenOrWatch(this, IsMapScreenUnlocked, "Mobile_Cheatcode", &PhoneCallCheatsManager::OpenMapPanel);
}

void PhoneCallCheatsManager::RefreshAdBtns() {
    Show(OutfitBtnRwd_Icon, !IsOutfitScreenUnlocked);
    Show(RareCheatsBtnRwd_Icon, !IsRareCheatsScreenUnlocked);
    Show(MinimapBtnRwd_Icon, !IsMapScreenUnlocked);
}

// --- the phone going on and off

void PhoneCallCheatsManager::OnStart() {
    audioSource.Reset(GetComponent<engine::AudioSource>());
    boatCounter = -2;
}

void PhoneCallCheatsManager::OnEnable() {
    // The main screen is set apart from this list and ShowScreen is not used, so taking the phone
    // out makes no click.
    const engine::Ref<engine::SceneObject>* others[] = {&ButtonsScreen, &ContactsScreen, &CallingScreen, &EmailScreen,
                                                        &GalleryScreen, &outfitScreen,   &trainScreen,   &CarsScreen,
                                                        &RareCheatsScreen, &WeatherScreen};
    for (const auto* s : others) Show(*s, false);
    Show(MainScreen, true);
    // The same remote flag decides in CallButtonPerson whether the ad is shown, which keeps the
    // hint true.
    if (engine::Text* hint = adText.Get()) hint->Owner().SetActive(KelmRemoteConfig::Inter_mobile_spwn);
    SetPhoneState(1);
    // Works on a copy, so that a change to objsToOff set off by hiding an object cannot upset the
    // loop.
    const std::vector<engine::Ref<engine::SceneObject>> hidden = objsToOff;
    for (const auto& o : hidden) Show(o, false);
    // The unlock flags are static and may have been set before this phone existed, so the badges
    // are matched to them on each showing.
    RefreshAdBtns();
    // The offer's grant of the code list reaches the phone while it is out.
    if (!cheatsUnlocked) cheatsUnlocked = UniversalPopup::CheatsUnlocked.Add(this, [this] { ShowCheatsUnlockPanel(); });
}

void PhoneCallCheatsManager::OnDisable() {
    UniversalPopup::CheatsUnlocked.Remove(cheatsUnlocked);
    // Emptied so that the next OnEnable subscribes again; its check of the handle otherwise keeps
    // the listener single.
    cheatsUnlocked = {};
    SetPhoneState(0);
    const std::vector<engine::Ref<engine::SceneObject>> shown = objsToOff;
    for (const auto& o : shown) Show(o, true);
}

void PhoneCallCheatsManager::SetPhoneState(int32_t state) {
    // The values used here are 0 away, 1 out, 2 calling, 3 wrong code and 4 code accepted. Without
    // a hub or an animator nothing is set.
    GameManager* hub = GameManager::Instance();
    if (engine::Animator* animator = hub ? hub->playerAnimator.Get() : nullptr) animator->SetInteger("PhoneState", state);
}

void PhoneCallCheatsManager::PlaySound(const engine::AudioClipHandle& clip) {
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

// --- the dial pad

void PhoneCallCheatsManager::PressDigitButton(const std::string& text) {
    if (engine::InputField* field = ButtonInputField.Get()) field->SetText(field->GetText() + text);
    PlaySound(btnClickSound);
}

void PhoneCallCheatsManager::RemoveDigitButtonField() {
    engine::InputField* field = ButtonInputField.Get();
    // The empty check is needed because pop_back on an empty string is undefined.
    if (!field || field->GetText().empty()) return;
    std::string text = field->GetText();
    text.pop_back();
    field->SetText(std::move(text));
}

bool PhoneCallCheatsManager::CallUnderWay() const {
    // Pending delayed calls serve as the call's state, with no separate flag to keep in step. The
    // names must stay the same as those CallButtonPerson passes to Invoke.
    return IsInvoking("PerformCorrectTask") || IsInvoking("PerformWrongTask");
}

int32_t PhoneCallCheatsManager::FindCheatRecord(const std::vector<CheatsManager>& records, const std::string& text) {
    // Searches from the front, so of two records with the same code the earlier one wins.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].vehicleCode == text) return int32_t(i);
    return -1;
}

bool PhoneCallCheatsManager::DoesVehicleCodeExist(const std::string& text) {
    GameManager* hub = GameManager::Instance();
    // Every lookup overwrites the last hit, a miss with -1, so no stale record is left behind for
    // the later steps.
    matchedRecord = hub ? FindCheatRecord(hub->cheatManager, text) : -1;
    // The index is cast straight to the enum, so record 29 becomes the value 29. Whether there was
    // a match is read from matchedRecord, because index 41 would equal `none`.
    vehicleType = matchedRecord < 0 ? SpawnVehicleType::none : SpawnVehicleType(matchedRecord);
    return matchedRecord >= 0;
}

void PhoneCallCheatsManager::CallButtonPerson() {
    engine::InputField* field = ButtonInputField.Get();
    if (!field || field->GetText().empty()) return;
    // One call at a time: a second within the 3 s would spawn twice and close the phone twice.
    if (CallUnderWay()) {
        engine::Log::Info("PhoneCallCheatsManager: a call is under way; the number is not dialled");
        return;
    }
    // Kept as a copy, since the field is cleared before the code is looked up.
    const std::string text = field->GetText();
    if (engine::Text* calling = callingText.Get()) calling->SetText(text);
    field->SetText("");
    ShowScreen(CallingScreen);
    SetPhoneState(2);
    if (DoesVehicleCodeExist(text)) {
        engine::Log::Info("The text exists in either cheatManager.");
        if (KelmRemoteConfig::Inter_mobile_spwn) MyAdsScript::ShowInterstatialAd("Inter_mobile_spwn");
        ++adId;
        // For a code dialled at 0 s the vehicle comes at 3 s, the confirmation at 3.2 s and the
        // closing of the phone at 3.5 s.
        Invoke("PerformCorrectTask", CallTime);
    } else {
        engine::Log::Info("The text not exists in either cheatManager.");
        MyAdsScript::LogEvent("Wrong_Cheat_Code_Phone_Feature");
        Invoke("PerformWrongTask", CallTime);
    }
    PlaySound(callDialSound);
}

// --- a call's end

const CheatsManager* PhoneCallCheatsManager::MatchedRecord() const {
    GameManager* hub = GameManager::Instance();
    // The hub and its list are checked afresh on each use, since seconds can pass between the
    // lookup and this call. The returned pointer points into the hub's vector and should not be
    // kept across changes to it.
    if (!hub || matchedRecord < 0 || size_t(matchedRecord) >= hub->cheatManager.size()) return nullptr;
    return &hub->cheatManager[size_t(matchedRecord)];
}

glm::vec3 PhoneCallCheatsManager::SpawnPoint(int32_t record, const glm::vec3& position, const glm::vec3& forward) {
    // With the hero at (10, 0, 20) facing (0, 0, 1), the tank comes at (10, 3, 35), the shark at
    // (10, 0, 55) and any other record at (10, 0, 25).
    if (record == TankRecord) return position + glm::vec3(0.f, 3.f, 0.f) + 15.f * forward;
    if (record == SharkRecord) return position + 35.f * forward;
    return position + 5.f * forward;
}

glm::vec3 PhoneCallCheatsManager::FindSpawnPositionNextTo(const glm::vec3& center) const {
    // One slot is enough, as the search asks only whether anything overlaps, not what.
    std::array<engine::Collider*, 1> inTheWay{};
    for (int i = 0; i < SpawnSpotTries; ++i) {
        glm::vec3 spot = center + engine::Random::InsideUnitSphere() * SpawnSpotRange;
        // The random offset is taken in a sphere and then flattened, so the spot keeps the
        // centre's height.
        spot.y = center.y;
        if (engine::Physics::OverlapSphereNonAlloc(spot, SpawnSpotRadius, inTheWay, vehicleLayerMask) == 0) return spot;
    }
    return center;
}

void PhoneCallCheatsManager::PerformCorrectTask() {
    SetPhoneState(4);
    PlaySound(callEndSound);
    // Pending calls are dropped first so that a second run restarts both delays instead of adding
    // another closing and confirmation. They are scheduled before the record is checked, so the
    // phone closes even when the record is gone.
    CancelInvoke("ClosePhonePanel");
    CancelInvoke("CheatActivatedPanel");
    Invoke("ClosePhonePanel", CloseDelay);
    Invoke("CheatActivatedPanel", ConfirmDelay);
    const CheatsManager* record = MatchedRecord();
    if (!record) return;
    // The event name gets underscores for spaces: "Big Truck" is logged as "Big_Truck_Generated".
    // The record's own name is left as it is for the confirmation text.
    std::string name = record->vehicleName;
    for (char& c : name)
        if (c == ' ') c = '_';
    MyAdsScript::LogEvent(name + "_Generated");
    SpawnCheatVehicle();
    OpenButtonsPanel();
}

void PhoneCallCheatsManager::SpawnCheatVehicle() {
    GameManager* hub = GameManager::Instance();
    const CheatsManager* record = MatchedRecord();
    if (!hub || !record) return;
    const engine::Transform* hero = hub->Characters.Get();
    // Without a hero the vehicle is placed at the world's origin.
    const glm::vec3 at = hero ? SpawnPoint(matchedRecord, hero->Position(), hero->Forward()) : glm::vec3(0.f);
    engine::Log::Info("vehicleType" + std::string(engine::EnumName(vehicleType)));
    // The prefab is reached in steps, from the record's item object to its GameItemVehicle to
    // VehiclePrefab; a gap at any step ends in the warning below.
    engine::SceneObject* item = record->vehicleItemObject.Get();
    const GameItemVehicle* vehicleItem = item ? item->GetComponent<GameItemVehicle>() : nullptr;
    engine::SceneObject* prefab = vehicleItem ? vehicleItem->VehiclePrefab.Get() : nullptr;
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) {
        engine::Log::Warning("PhoneCallCheatsManager: the cheat \"" + record->vehicleName + "\" has no vehicle to call up");
        return;
    }
    // The quaternion is the identity (w first), so the vehicle does not turn with the hero.
    engine::SceneObject* copy = pool->GetFromPool(prefab, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!copy) return;
    // A boat starts out of the water: its sensor's first contact decides.
    if (const Boat* boat = copy->GetComponent<Boat>())
        if (BoatWaterSensor* sensor = boat->waterSensor.Get()) {
            sensor->InWater = false;
            sensor->temp = false;
        }
    // The pool may have set anything off; the hub is looked up again.
    hub = GameManager::Instance();
    // Only devices flagged as 2 GB keep the list; elsewhere cheat vehicles are neither tracked nor
    // capped.
    if (!hub || !CreateQualityChanger::twoGbRam) return;
    std::vector<engine::Ref<engine::SceneObject>>& kept = hub->cheatVehicles;
    // Vehicles gone back to the pool (or destroyed) are no longer ours to move.
    std::erase_if(kept, [](const engine::Ref<engine::SceneObject>& v) { return !v.Get() || !v->ActiveSelf(); });
    // Runs before the new vehicle is added: with five still active the first is taken out and the
    // new one becomes the fifth again.
    if (kept.size() >= CheatVehicleCap) {
        engine::SceneObject* oldest = kept.front().Get();
        kept.erase(kept.begin());
        // The pool may have handed out the very object at the front of the list; it must not be
        // sent away just after being placed.
        if (oldest && oldest != copy) {
            // A boat is switched off rather than moved to the parking point.
            if (oldest->GetComponent<Boat>()) oldest->SetActive(false);
            else oldest->GetTransform().SetPosition(ParkingPoint);
        }
    }
    // Added at the back, which keeps the list in order of age so that its front is the oldest.
    kept.emplace_back(copy);
}

void PhoneCallCheatsManager::CheatActivatedPanel() {
    GameManager* hub = GameManager::Instance();
    // Runs 0.2 s after PerformCorrectTask and looks the record up again, so the text names
    // whatever matchedRecord holds by then.
    const CheatsManager* record = MatchedRecord();
    engine::SceneObject* screen = hub ? hub->CheatActivatedScreen.Get() : nullptr;
    if (!screen || !record) return;
    if (auto* text = screen->GetComponentInChildren<engine::Text>(true)) text->SetText(record->vehicleName + " Generated");
    screen->SetActive(true);
}

void PhoneCallCheatsManager::PerformWrongTask() {
    SetPhoneState(3);
    engine::Log::Info("WrongCode");
    // Before the end sound, because opening the pad plays its own click.
    OpenButtonsPanel();
    PlaySound(callEndSound);
    ShowCheatsUnlockPanel();
}

void PhoneCallCheatsManager::ShowCheatsUnlockPanel() {
    // The offer's grant can also lead here, so the routine is started only while the phone is
    // active in the scene.
    if (!Owner().ActiveInHierarchy()) return;
    StartRoutine(WrongCodeRoutine());
}

engine::Routine PhoneCallCheatsManager::WrongCodeRoutine() {
    GameManager* hub = GameManager::Instance();
    engine::SceneObject* screen = hub ? hub->CheatActivatedScreen.Get() : nullptr;
    if (screen) {
        if (auto* text = screen->GetComponentInChildren<engine::Text>(true)) text->SetText("Wrong CheatCode");
        screen->SetActive(true);
    }
    // The raw pointer may dangle after the wait, so the screen is held by reference; an empty one
    // is simply skipped by Show.
    const engine::Ref<engine::SceneObject> shown(screen);
    co_await engine::WaitSeconds{WrongCodeShownFor};
    // Looked up again because the hub may have changed or gone during the 0.5 s wait.
    hub = GameManager::Instance();
    if (hub) {
        // With the code list already unlocked it opens directly; otherwise the popup offers to
        // unlock it.
        if (GamePrefs::MobileCheatUnlock()) hub->OpenCheatCodePanel_wrongCheat();
        else hub->HandleUniversalPopup(true, nullptr, RewardType::UnlockCheat);
    }
    Show(shown, false);
}

void PhoneCallCheatsManager::ClosePhonePanel() {
    GameManager* hub = GameManager::Instance();
    if (!hub) return;
    // Forced to true first, so that the toggle starts from the phone being out whatever the state
    // was.
    hub->phoneCallState = true;
    hub->PhoneCallToggle();
}

void PhoneCallCheatsManager::SpawnVehicleOnRewardedWatched(const std::string& code) {
    // The check also stores the match that PerformCorrectTask reads, so it cannot be left out even
    // for a code known to exist.
    if (!DoesVehicleCodeExist(code)) {
        engine::Log::Error(" VEHILCE CODE DOESNT EXIST");
        return;
    }
    PerformCorrectTask();
}

// --- body parts

void PhoneCallCheatsManager::ImplementBodyPart(const std::string& name) {
    GameManager* hub = GameManager::Instance();
    if (!hub) return;
    std::vector<engine::Ref<engine::SceneObject>>* items = nullptr;
    if (name == "Head") items = &hub->HeadHelmetCheatManager;
    else if (name == "LBracelet") items = &hub->braceletLeftCheatManager;
    else if (name == "RBracelet") items = &hub->braceletRightCheatManager;
    // An unknown part name leaves everything as it was, the shared position included.
    if (!items) return;
    const std::vector<engine::Ref<engine::SceneObject>> part = *items;
    for (const auto& o : part) Show(o, false);
    // Past the end nothing of the part is shown and the cycle starts over. With three items,
    // presses from 0 show items 0, 1 and 2, the fourth shows none and the fifth shows item 0. An
    // empty list also ends here.
    if (currentIndex < 0 || size_t(currentIndex) >= part.size()) {
        currentIndex = 0;
        return;
    }
    Show(part[size_t(currentIndex)], true);
    ++currentIndex;
}

}  // namespace game
