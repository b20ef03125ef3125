/*
 * Holds the player's numbers in memory, one InfoItem per type, and mirrors them into BaseProfile.
 * OnCreate fills the items from the store; from then on SetInfoValue and ChangeInfoValue change an
 * item, store it when it is due and tell the listeners of its type. What the save steps held back
 * is written in bulk on scene unload, when the pause panel opens, and on app pause and quit. Two
 * listeners are the manager's own and feed the totals of received gems and money; they are added
 * again at each load of a tracked scene, because unloading one clears the listeners of all types.
 */
#include "game/progress/PlayerInfoManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/PlayerManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/UIGame.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerInfoManager, "PlayerInfoManager");

namespace {

// Loading and unloading share this test, so the listeners added for a scene are also the ones
// cleared with it.
bool IsTrackedScene(const engine::Scene& scene) { return scene.Name() == "Game" || scene.Name() == "Menu"; }

// A value outside the enum has no name, so its number stands in for it in log lines.
std::string TypeLabel(PlayerInfoType type) {
    const char* name = engine::EnumName(type);
    return name ? name : std::to_string(int32_t(type));
}

}  // namespace

// The arguments are start, minimum, maximum, VIP percent per level and save step. Money, for
// example, starts at 0, can't fall below 0 and is written once it has risen by 1000. The level
// starts at 1 and can't go lower, while TotalSpentMoney may become negative.
const std::map<PlayerInfoType, PlayerInfoManager::InfoItem>& PlayerInfoManager::ItemDefaultValues() {
    static const std::map<PlayerInfoType, InfoItem> table = {
        {PlayerInfoType::Money, InfoItem(0, 0, MoneyMaxValue, float(MoneyVipMultipler), 1000)},
        {PlayerInfoType::Gems, InfoItem(0, 0, UniversalMaxValue, 1.f, 1)},
        {PlayerInfoType::Experience, InfoItem(0, 0, UniversalMaxValue, float(ExpVipMultipler), 1000)},
        {PlayerInfoType::LvL, InfoItem(1, 1, LevelMaxValue, 1.f, 1)},
        {PlayerInfoType::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1.f, 1)},
        {PlayerInfoType::UpgradePoints, InfoItem(0, 0, UniversalMaxValue, 1.f, 1)},
        {PlayerInfoType::AllReceivedGems, InfoItem(0, 0, UniversalMaxValue, 1.f, 1)},
        {PlayerInfoType::TotalReceivedMoney, InfoItem(0, 0, UniversalMaxValue, 1.f, 1)},
        {PlayerInfoType::TotalSpentMoney, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0.f, 1000)},
        {PlayerInfoType::TotalTimeInGame, InfoItem(0, 0, UniversalMaxValue, 1.f, 1)},
    };
    return table;
}

// ClearPlayerInfo leaves the stored values of these types alone, so they run on across new games.
const std::vector<PlayerInfoType>& PlayerInfoManager::NotClearedInfo() {
    static const std::vector<PlayerInfoType> list = {PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney,
                                                     PlayerInfoType::TotalSpentMoney, PlayerInfoType::TotalTimeInGame};
    return list;
}

// The key is built from the enum member's name, so renaming a member cuts it off from the values
// already stored.
std::string PlayerInfoManager::SaveKey(PlayerInfoType type) { return TypeLabel(type) + SavedInfoSubstring; }

PlayerInfoManager* PlayerInfoManager::Instance() { return instance.Live(); }

// For callers that can't go on without the manager; throws instead of handing out null.
PlayerInfoManager& PlayerInfoManager::Checked() {
    if (PlayerInfoManager* live = instance.Live()) return *live;
    throw std::runtime_error("PlayerInfoManager is not initialized");
}

// The sum is formed in 64 bits and then limited: 2147483647 plus 1 stays 2147483647 instead of
// wrapping to a negative number.
int32_t PlayerInfoManager::AddSaturated(int32_t a, int64_t b) {
    const int64_t sum = int64_t(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

// ---------------------------------------------------------------- values

PlayerInfoManager::InfoItem& PlayerInfoManager::Item(PlayerInfoType type) {
    auto it = InfoItems.find(type);
    if (it != InfoItems.end()) return it->second;
    const auto& defaults = ItemDefaultValues();
    auto tmpl = defaults.find(type);
    // A missing item starts from its template, not from the store. References to map entries stay
    // valid when others are added, so callers may hold on to the result.
    return InfoItems.emplace(type, tmpl != defaults.end() ? tmpl->second : InfoItem()).first->second;
}

// Unlike Item, this never creates an entry, so the const getters can report a missing type.
const PlayerInfoManager::InfoItem* PlayerInfoManager::FindItem(PlayerInfoType type) const {
    auto it = InfoItems.find(type);
    return it != InfoItems.end() ? &it->second : nullptr;
}

int32_t PlayerInfoManager::GetInfoValue(PlayerInfoType type) const {
    if (const InfoItem* item = FindItem(type)) return item->Value();
    engine::Log::Error("PlayerInfoManager: no value of type " + TypeLabel(type) + "; 0 is used");
    return 0;
}

int32_t PlayerInfoManager::GetMaxValue(PlayerInfoType type) const {
    if (const InfoItem* item = FindItem(type)) return item->GetMaxValue();
    engine::Log::Error("PlayerInfoManager: no value of type " + TypeLabel(type) + "; 0 is used");
    return 0;
}

float PlayerInfoManager::GetVipMult(PlayerInfoType type) const {
    const InfoItem* item = FindItem(type);
    if (!item) {
        engine::Log::Error("PlayerInfoManager: no value of type " + TypeLabel(type) + "; 0 is used");
        return 0.f;
    }
    // The whole bonus in percent: a multiplier of 10 at VIP level 3 gives 30.
    return item->GetVipMult() * float(GetInfoValue(PlayerInfoType::VipLvL));
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int32_t value) {
    // Tested before Item is called, which would otherwise create an entry for the unknown type,
    // and SaveAllInfoValues would then store it.
    if (!engine::EnumName(type)) {
        engine::Log::Error("PlayerInfoManager: no value of type " + TypeLabel(type) + "; nothing is set");
        return;
    }
    Item(type).SetValue(value);
    CallChangeEvents(type);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType infoType, int32_t amount, bool useVipMultipler) {
    if (!engine::EnumName(infoType)) {
        engine::Log::Error("PlayerInfoManager: no value of type " + TypeLabel(infoType) + "; nothing is changed");
        return;
    }
    // Looked up only when asked for, since the lookup logs an error if the VIP level has no item.
    const int32_t vipLevel = useVipMultipler ? GetInfoValue(PlayerInfoType::VipLvL) : 0;
    Item(infoType).ChangeCurrentValue(int64_t(amount), useVipMultipler, vipLevel);
    CallChangeEvents(infoType);
}

void PlayerInfoManager::AddSpendMoney(int32_t money) { SetTotalSpentMoney(AddSaturated(TotalSpentMoney(), money)); }

// ---------------------------------------------------------------- saving and listeners

void PlayerInfoManager::CallChangeEvents(PlayerInfoType type) {
    // Saving comes first, so a value that is due is already stored when the listeners run.
    SaveItemInfoValue(type);
    auto it = infoEvents.find(type);
    if (it == infoEvents.end()) return;
    it->second.Invoke(Item(type).Value());
}

void PlayerInfoManager::SaveItemInfoValue(PlayerInfoType type) {
    InfoItem& item = Item(type);
    // Spending is written at once, whatever the step; otherwise a sudden end of the game could
    // bring the money back. With 5000 last saved, paying 200 stores 4800, and the next step save
    // is then due at 5800.
    const bool spent = (type == PlayerInfoType::Money || type == PlayerInfoType::Gems) && item.GetLastValueChange() < 0;
    if (!item.AvaibleToSave() && !spent) return;
    BaseProfile::StoreValue<int32_t>(item.Value(), SaveKey(type));
    item.OnValueSave();
}

// Writes the three values a level-up touches as one group and without asking for their save steps,
// so the store can't pair a new level with the old experience.
void PlayerInfoManager::SaveLevelValues() {
    BaseProfile::StoreTogether([this] {
        for (PlayerInfoType type : {PlayerInfoType::LvL, PlayerInfoType::Experience, PlayerInfoType::UpgradePoints}) {
            InfoItem& item = Item(type);
            BaseProfile::StoreValue<int32_t>(item.Value(), SaveKey(type));
            item.OnValueSave();
        }
    });
}

void PlayerInfoManager::SaveAllInfoValues() {
    // Only the registered manager may write; a duplicate turned away in OnCreate must not touch
    // the store.
    if (instance.Get() != this) return;
    // The last saved values stay as they are, so the steps go on counting from the last step save.
    for (const auto& [type, item] : InfoItems) BaseProfile::StoreValue<int32_t>(item.Value(), SaveKey(type));
}

// Listeners last only until the next unload of a tracked scene, whatever type they follow; one
// that is needed longer has to be added again after each load.
engine::EventHandle PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType infoType, OnInfoValueChanged onValueChanged) {
    return infoEvents[infoType].Add(std::move(onValueChanged));
}

engine::EventHandle PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType infoType, const engine::Object* owner,
                                                              OnInfoValueChanged onValueChanged) {
    return infoEvents[infoType].Add(owner, std::move(onValueChanged));
}

// The type must be the one the listener was added for, since each type has its own event.
void PlayerInfoManager::RemoveOnValueChangedEvent(PlayerInfoType infoType, engine::EventHandle handle) {
    auto it = infoEvents.find(infoType);
    if (it != infoEvents.end()) it->second.Remove(handle);
}

// The argument is the new balance, so the gain is taken from the item's last change. Going from 10
// to 15 gems adds 5 to the total; going from 15 to 12 gives -3 and is ignored.
void PlayerInfoManager::SaveRecievedGems(int32_t) {
    const int32_t change = Item(PlayerInfoType::Gems).GetLastValueChange();
    if (change >= 1) SetAllRecievedGems(AddSaturated(AllRecievedGems(), change));
}

// Works like SaveRecievedGems, from the last change and not the balance, so a VIP bonus counts as
// received. A change of 0 also passes but leaves the total as it is.
void PlayerInfoManager::AddReceivedMoney(int32_t) {
    const int32_t change = Item(PlayerInfoType::Money).GetLastValueChange();
    if (change >= 0) SetTotalReceivedMoney(AddSaturated(TotalReceivedMoney(), change));
}

// ---------------------------------------------------------------- loading and the new game

void PlayerInfoManager::InitInfoDictionary() {
    const auto& defaults = ItemDefaultValues();
    // Goes through the enum and not the table, so a type without a template still gets an item and
    // the getters find it.
    for (const auto& member : engine::MembersOf<PlayerInfoType>()) {
        auto tmpl = defaults.find(member.value);
        const InfoItem& source = tmpl != defaults.end() ? tmpl->second : InfoItem();
        // Overwrites an existing item, so a second run starts again from the template and not from
        // the values in play.
        InfoItem& item = InfoItems.insert_or_assign(member.value, source).first->second;
        const int32_t stored = BaseProfile::ResolveValue<int32_t>(SaveKey(member.value), source.Value());
        // Going through a change applies the bounds: a stored level of 0 becomes 1. No listener is
        // told. The last saved value stays at the template's start, so with 5000 money loaded the
        // next change is written at once, being more than 1000 above 0.
        item.ChangeCurrentValue(int64_t(stored) - item.Value(), false, 0);
    }
}

void PlayerInfoManager::ClearPlayerInfo() {
    const auto& kept = NotClearedInfo();
    for (const auto& member : engine::MembersOf<PlayerInfoType>()) {
        if (std::find(kept.begin(), kept.end(), member.value) != kept.end()) continue;
        BaseProfile::ClearValue(SaveKey(member.value));
    }
    // Gems are handed back for the new game: if 40 were ever received and 12 are left, it starts
    // with 40. This has to follow the loop, which clears the stored gems.
    const int32_t received = BaseProfile::ResolveValue<int32_t>(SaveKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue<int32_t>(received, SaveKey(PlayerInfoType::Gems));
    // Without the reload, the live manager's next save would write the old values over the cleared
    // ones.
    if (PlayerInfoManager* live = Instance()) live->InitInfoDictionary();
}

// ---------------------------------------------------------------- life

void PlayerInfoManager::OnCreate() {
    engine::World& world = Owner().GetWorld();
    // A manager from an earlier scene stays in charge. The newcomer goes before it registers,
    // loads or subscribes to anything.
    if (PlayerInfoManager* existing = instance.Live(); existing && existing != this) {
        world.Destroy(&Owner());
        return;
    }
    instance.Reset(this);
    engine::Ref<PlayerInfoManager> self(this);
    // Both leave with this manager.
    world.sceneUnloaded.Add(this, [self](engine::Scene& scene) {
        if (PlayerInfoManager* m = self.Live()) m->OnSceneUnload(scene);
    });
    world.sceneLoaded.Add(this, [self](engine::Scene& scene) {
        if (PlayerInfoManager* m = self.Live()) m->OnSceneLoad(scene);
    });
    InitInfoDictionary();
    // The values in memory outlive the scene, which is why the listeners are renewed by scene
    // events and not by OnCreate.
    world.KeepAcrossScenes(Owner());
}

void PlayerInfoManager::OnSceneLoad(engine::Scene& scene) {
    if (!IsTrackedScene(scene)) return;
    // These rely on the clearing in OnSceneUnload: added twice, they would count each gain twice.
    AddOnValueChangedEvent(PlayerInfoType::Gems, this, [this](int32_t v) { SaveRecievedGems(v); });
    AddOnValueChangedEvent(PlayerInfoType::Money, this, [this](int32_t v) { AddReceivedMoney(v); });
    if (scene.Name() != "Game") return;
    if (UIGame* ui = UIGame::Instance()) ui->OnPausePanelOpen.Add(this, &PlayerInfoManager::OnPausePanelOpen);
    else engine::Log::Error("PlayerInfoManager: the game scene has no UIGame; the pause panel won't save the values");
}

void PlayerInfoManager::OnSceneUnload(engine::Scene& scene) {
    if (!IsTrackedScene(scene)) return;
    // Drops the listeners of every owner, not just the manager's own two.
    for (auto& [type, listeners] : infoEvents) listeners.Clear();
    SaveAllInfoValues();
}

void PlayerInfoManager::OnPausePanelOpen() { SaveAllInfoValues(); }

void PlayerInfoManager::OnAppPause(bool paused) {
    // On mobile systems a paused app can be ended without a quit call, so the values are written
    // now.
    if (paused) SaveAllInfoValues();
}

// The gun in the default hero's hand goes away first: its magazine's rounds return to the
// reserve, which is saved with it.
void PlayerInfoManager::OnAppQuit() {
    // Putting the weapon away runs other code, so the reference is tested afterwards in case this
    // manager is gone by then.
    const engine::Ref<PlayerInfoManager> self(this);
    if (const PlayerManager* players = PlayerManager::Instance())
        if (WeaponController* weapons = players->DefaultWeaponController()) weapons->Deinitialization();
    if (self) SaveAllInfoValues();
}

}  // namespace game
