#pragma once
// The phone the hero takes out: a main screen and ten others (dial pad, calling, contacts,
// e-mail, gallery, outfits, train, cars, rare cheats, weather) and the map button. A code
// dialled on the pad that matches one of the hub's cheat records calls up that record's
// vehicle from the pool in front of the hero 3 s later; any other code offers the list of
// codes (for a watched video while it is locked). The outfits, the rare cheats and the map
// open for the rest of the run after one watched video. The helmet and bracelet cheats show
// the next item of their part on each press, all parts sharing one position.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/shell/phone/SpawnVehicleType.h"

namespace game {

class CheatsManager;

class PhoneCallCheatsManager : public engine::Component {
public:
    // The record index whose vehicle comes 15 ahead and 3 up, and the one 35 ahead.
    static constexpr int32_t TankRecord = 29;
    static constexpr int32_t SharkRecord = 40;
    static constexpr float CallTime = 3.f;
    static constexpr float CloseDelay = 0.5f;
    static constexpr float ConfirmDelay = 0.2f;
    static constexpr float WrongCodeShownFor = 0.5f;
    // On a 2 GB device at most this many cheat vehicles stay about; the oldest goes to the
    // parking point.
    static constexpr size_t CheatVehicleCap = 5;
    static constexpr glm::vec3 ParkingPoint{-3663.f, -13.f, -3620.f};
    // The spawn-spot search: a free sphere of this radius within this distance, tried at
    // most this many times.
    static constexpr float SpawnSpotRange = 5.f;
    static constexpr float SpawnSpotRadius = 2.f;
    static constexpr int SpawnSpotTries = 16;

    // Opened by a watched video (or a direct open) for the rest of the run; never stored.
    static inline bool IsOutfitScreenUnlocked = false;
    static inline bool IsRareCheatsScreenUnlocked = false;
    static inline bool IsMapScreenUnlocked = false;

    // --- fields, in declaration order
    engine::Ref<engine::SceneObject> ContactsScreen;
    engine::Ref<engine::SceneObject> EmailScreen;
    engine::Ref<engine::SceneObject> GalleryScreen;
    engine::Ref<engine::SceneObject> outfitScreen;
    // The video badges on the locked buttons.
    engine::Ref<engine::SceneObject> OutfitBtnRwd_Icon;
    engine::Ref<engine::SceneObject> trainScreen;
    engine::Ref<engine::SceneObject> MainScreen;
    engine::Ref<engine::SceneObject> CarsScreen;
    engine::Ref<engine::SceneObject> RareCheatsScreen;
    engine::Ref<engine::SceneObject> RareCheatsBtnRwd_Icon;
    engine::Ref<engine::SceneObject> WeatherScreen;
    // The dial pad and its digits.
    engine::Ref<engine::SceneObject> ButtonsScreen;
    engine::Ref<engine::InputField> ButtonInputField;
    engine::Ref<engine::SceneObject> CallingScreen;
    // The number being called.
    engine::Ref<engine::Text> callingText;
    engine::AudioClipHandle callDialSound;
    engine::AudioClipHandle btnClickSound;
    engine::AudioClipHandle callEndSound;
    // HUD objects hidden while the phone is out.
    std::vector<engine::Ref<engine::SceneObject>> objsToOff;
    // The record the last dialled code matched.
    SpawnVehicleType vehicleType = SpawnVehicleType::none;
    // The phone's own sound source, taken at start.
    engine::Ref<engine::AudioSource> audioSource;
    int32_t adId = 0;
    // The hint that an ad follows a dialled cheat.
    engine::Ref<engine::Text> adText;
    engine::Ref<engine::SceneObject> currentRagdoll;
    int32_t boatCounter = 0;
    // Where the spawn-spot search finds vehicles in the way.
    uint32_t vehicleLayerMask = 0;
    // The position in the helmet and bracelet cycles, shared by all three.
    int32_t currentIndex = 0;
    engine::Ref<engine::SceneObject> MinimapBtnRwd_Icon;

    // --- screens: each plays the key sound and shows its screen alone
    void OpenMainPanel();
    void OpenButtonsPanel();
    void OpenCallingPanel();
    void OpenContactsPanel();
    void OpenEmailPanel();
    void OpenGalleryPanel();
    void OpenTrainPanel();
    void OpenCarsPanel();
    void OpenWeatherPanel();
    void OpenOutfitPanel();
    void OpenRareCheatsPanel();
    // Unlocks the map and switches the map between its small and full-screen sizes.
    void OpenMapPanel();
    // At once when unlocked, else after a watched video.
    void OpenOutfitPanel_rwd();
    void OpenRareCheatsPanel_rwd();
    void OpenMapPanel_rwd();
    // Each badge shows exactly while its screen is locked.
    void RefreshAdBtns();

    // --- the dial pad
    void PressDigitButton(const std::string& text);
    void RemoveDigitButtonField();
    // Dials the input. While a call is under way (its 3 s not yet out) another is refused.
    void CallButtonPerson();
    // The index of the first record whose code is exactly the text (case and every
    // character), or -1.
    static int32_t FindCheatRecord(const std::vector<CheatsManager>& records, const std::string& text);
    // Looks the text up in the hub's records: `vehicleType` becomes the match's index, or
    // `none`. Every record can match, the 42nd (whose index is `none`'s) and later ones too.
    bool DoesVehicleCodeExist(const std::string& text);
    // Where a record's vehicle comes: 5 ahead of the hero, the tank's 15 ahead and 3 up, the
    // shark's 35 ahead.
    static glm::vec3 SpawnPoint(int32_t record, const glm::vec3& position, const glm::vec3& forward);
    // A random free spot within 5 of `center` (a sphere test on vehicleLayerMask), tried a
    // bounded number of times; `center` itself when none is found.
    glm::vec3 FindSpawnPositionNextTo(const glm::vec3& center) const;

    // Puts the phone away through the hub.
    void ClosePhonePanel();
    // The vehicle of the car list's code, without the call; " VEHILCE CODE DOESNT EXIST"
    // for a code no record has.
    void SpawnVehicleOnRewardedWatched(const std::string& code);
    // The wrong code's confirmation and then the code list or its unlock offer; the offer's
    // grant calls it again.
    void ShowCheatsUnlockPanel();
    // The next helmet ("Head"), left bracelet ("LBracelet") or right bracelet ("RBracelet").
    void ImplementBodyPart(const std::string& name);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ContactsScreen", &PhoneCallCheatsManager::ContactsScreen);
        v.Field("EmailScreen", &PhoneCallCheatsManager::EmailScreen);
        v.Field("GalleryScreen", &PhoneCallCheatsManager::GalleryScreen);
        v.Field("outfitScreen", &PhoneCallCheatsManager::outfitScreen);
        v.Field("OutfitBtnRwd_Icon", &PhoneCallCheatsManager::OutfitBtnRwd_Icon);
        v.Field("trainScreen", &PhoneCallCheatsManager::trainScreen);
        v.Field("MainScreen", &PhoneCallCheatsManager::MainScreen);
        v.Field("CarsScreen", &PhoneCallCheatsManager::CarsScreen);
        v.Field("RareCheatsScreen", &PhoneCallCheatsManager::RareCheatsScreen);
        v.Field("RareCheatsBtnRwd_Icon", &PhoneCallCheatsManager::RareCheatsBtnRwd_Icon);
        v.Field("WeatherScreen", &PhoneCallCheatsManager::WeatherScreen);
        v.Field("ButtonsScreen", &PhoneCallCheatsManager::ButtonsScreen);
        v.Field("ButtonInputField", &PhoneCallCheatsManager::ButtonInputField);
        v.Field("CallingScreen", &PhoneCallCheatsManager::CallingScreen);
        v.Field("callingText", &PhoneCallCheatsManager::callingText);
        v.Field("callDialSound", &PhoneCallCheatsManager::callDialSound);
        v.Field("btnClickSound", &PhoneCallCheatsManager::btnClickSound);
        v.Field("callEndSound", &PhoneCallCheatsManager::callEndSound);
        v.Field("objsToOff", &PhoneCallCheatsManager::objsToOff);
        v.Field("vehicleType", &PhoneCallCheatsManager::vehicleType);
        v.Field("audioSource", &PhoneCallCheatsManager::audioSource);
        v.Field("adId", &PhoneCallCheatsManager::adId);
        v.Field("adText", &PhoneCallCheatsManager::adText);
        v.Field("currentRagdoll", &PhoneCallCheatsManager::currentRagdoll);
        v.Field("boatCounter", &PhoneCallCheatsManager::boatCounter);
        v.Field("vehicleLayerMask", &PhoneCallCheatsManager::vehicleLayerMask);
        v.Field("currentIndex", &PhoneCallCheatsManager::currentIndex);
        v.Field("MinimapBtnRwd_Icon", &PhoneCallCheatsManager::MinimapBtnRwd_Icon);
        v.Method("OpenMainPanel", &PhoneCallCheatsManager::OpenMainPanel);
        v.Method("OpenButtonsPanel", &PhoneCallCheatsManager::OpenButtonsPanel);
        v.Method("OpenCallingPanel", &PhoneCallCheatsManager::OpenCallingPanel);
        v.Method("OpenContactsPanel", &PhoneCallCheatsManager::OpenContactsPanel);
        v.Method("OpenEmailPanel", &PhoneCallCheatsManager::OpenEmailPanel);
        v.Method("OpenGalleryPanel", &PhoneCallCheatsManager::OpenGalleryPanel);
        v.Method("OpenTrainPanel", &PhoneCallCheatsManager::OpenTrainPanel);
        v.Method("OpenCarsPanel", &PhoneCallCheatsManager::OpenCarsPanel);
        v.Method("OpenWeatherPanel", &PhoneCallCheatsManager::OpenWeatherPanel);
        v.Method("OpenOutfitPanel", &PhoneCallCheatsManager::OpenOutfitPanel);
        v.Method("OpenRareCheatsPanel", &PhoneCallCheatsManager::OpenRareCheatsPanel);
        v.Method("OpenMapPanel", &PhoneCallCheatsManager::OpenMapPanel);
        v.Method("OpenOutfitPanel_rwd", &PhoneCallCheatsManager::OpenOutfitPanel_rwd);
        v.Method("OpenRareCheatsPanel_rwd", &PhoneCallCheatsManager::OpenRareCheatsPanel_rwd);
        v.Method("OpenMapPanel_rwd", &PhoneCallCheatsManager::OpenMapPanel_rwd);
        v.Method("RemoveDigitButtonField", &PhoneCallCheatsManager::RemoveDigitButtonField);
        v.Method("CallButtonPerson", &PhoneCallCheatsManager::CallButtonPerson);
        v.Method("ClosePhonePanel", &PhoneCallCheatsManager::ClosePhonePanel);
        v.Method("ShowCheatsUnlockPanel", &PhoneCallCheatsManager::ShowCheatsUnlockPanel);
        v.Method("PerformCorrectTask", &PhoneCallCheatsManager::PerformCorrectTask);
        v.Method("PerformWrongTask", &PhoneCallCheatsManager::PerformWrongTask);
        v.Method("CheatActivatedPanel", &PhoneCallCheatsManager::CheatActivatedPanel);
    }

private:
    // The steps a call ends in, 3 s after dialling.
    void PerformCorrectTask();
    void PerformWrongTask();
    // The matched record's name and " Generated" on the hub's confirmation screen.
    void CheatActivatedPanel();
    // The vehicle of `vehicleType` in front of the hero, kept among the cheat vehicles.
    void SpawnCheatVehicle();
    engine::Routine WrongCodeRoutine();
    // Shows `screen` and hides every other screen.
    void ShowScreen(const engine::Ref<engine::SceneObject>& screen);
    void PlaySound(const engine::AudioClipHandle& clip);
    void SetPhoneState(int32_t state);
    const CheatsManager* MatchedRecord() const;
    bool CallUnderWay() const;
    // The record the last code matched, or -1.
    int32_t matchedRecord = -1;
    engine::EventHandle cheatsUnlocked;
};

}  // namespace game
