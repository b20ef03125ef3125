/*
 * Runs the daily bonus from the saved cycle position to the paid reward. Creation loads the
 * position and last collection day, and start opens the calendar if a bonus is due. Opening builds
 * one button per day and selects the current one, which in turn fills the reward list through
 * BonusLines. Collecting pays the day, stores the next position together with today's date, and
 * hides the panel. Calls out to other systems may destroy this component, so the longer methods
 * hold a Ref to themselves and test it before touching members again.
 */
#include "game/shell/store/DailyBonusesManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/runtime/TimeManager.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::DailyBonusesManager, "DailyBonusesManager");
ENGINE_REGISTER_COMPONENT(game::DailyBonusUIButton, "DailyBonusUIButton");
ENGINE_REGISTER_COMPONENT(game::BonusInfoPrimitive, "BonusInfoPrimitive");

namespace game {

DailyBonusesManager* DailyBonusesManager::Instance() { return FindSceneInstance(instance); }

void DailyBonusesManager::OnCreate() {
    instance.Reset(this);
    // The saved state has to be loaded here because OnStart decides from inited and
    // bonusReceivingTime whether to open the calendar.
    Init();
}

void DailyBonusesManager::OnDestroy() {
    // Only the registered instance clears the reference; if another manager has registered itself
    // since, its registration stays.
    if (instance.Get() == this) instance.Reset();
}

void DailyBonusesManager::Init() {
    // The flag makes repeated calls harmless: a later one would otherwise overwrite the positions
    // in memory with the stored ones.
    if (inited) return;
    inited = true;
    // With 5 days, a stored 4 is kept, while 5 or -1 falls back to 0. A stored 0 passes even for
    // an empty cycle, so that case logs no warning.
    int32_t stored = BaseProfile::ResolveValue<int32_t>(BonusIndexKey, 0);
    // A cycle shortened since the index was stored starts again at its first day.
    if (stored < 0 || (stored > 0 && size_t(stored) >= Bonuses.size())) {
        engine::Log::Warning("DailyBonusesManager: the stored \"BonusIndex\" " + std::to_string(stored) +
                             " is outside the cycle of " + std::to_string(Bonuses.size()) + " days; the cycle starts again");
        stored = 0;
    }
    currentBonusIndex = todayBonusIndex = stored;
    bonusReceivingTime = BaseProfile::ResolveValue<int64_t>(BonusReceivingKey, 0);
}

void DailyBonusesManager::OnStart() {
    if (inited && !Bonuses.empty() && SomeBonusAvailable()) ShowBonusesPanel();
}

bool DailyBonusesManager::SomeBonusAvailable() const { return TimeManager::AnotherDay(bonusReceivingTime); }

// The result points into Bonuses, so it must not be kept across code that could change the vector
// or destroy this component.
const DailyBonus* DailyBonusesManager::GetTodayBonus() const {
    if (todayBonusIndex < 0 || size_t(todayBonusIndex) >= Bonuses.size()) return nullptr;
    return &Bonuses[size_t(todayBonusIndex)];
}

// The panel is not a field of its own: it is reached as the parent of the scroll list, so moving
// the list in the scene changes what is shown and hidden.
engine::SceneObject* DailyBonusesManager::Calendar() const {
    const engine::ScrollContent* list = BonusListRect.Get();
    const engine::Transform* parent = list ? list->GetTransform().Parent() : nullptr;
    return parent ? &parent->Owner() : nullptr;
}

engine::Transform* DailyBonusesManager::ListContent() const {
    const engine::ScrollContent* list = BonusListRect.Get();
    engine::RectLayout* content = list ? list->Content.Get() : nullptr;
    return content ? &content->GetTransform() : nullptr;
}

void DailyBonusesManager::ShowBonusesPanel() {
    engine::SceneObject* calendar = Calendar();
    if (!calendar) {
        engine::Log::Warning("DailyBonusesManager: no calendar panel to show");
        return;
    }
    calendar->SetActive(true);
    GenerateBonusList();
}

void DailyBonusesManager::HideBonusesPanel() {
    if (engine::SceneObject* calendar = Calendar()) calendar->SetActive(false);
}

void DailyBonusesManager::GenerateBonusList() {
    const engine::SceneObject* prefab = EmptyBonus.Get();
    engine::Transform* content = ListContent();
    if (!prefab || !content) {
        engine::Log::Warning("DailyBonusesManager: the calendar has no day button template or list content");
        return;
    }
    const engine::Ref<DailyBonusesManager> self(this);
    engine::World& world = Owner().GetWorld();
    for (size_t i = 0; i < Bonuses.size(); ++i) {
        // Template and manager are looked up again on each pass, because creating or activating a
        // copy may run component code that removes either of them.
        const engine::SceneObject* original = EmptyBonus.Get();
        if (!original || !self.Get()) return;
        engine::SceneObject& copy = world.Instantiate(*original, content);
        copy.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
        copy.SetActive(true);
        if (!self.Get()) return;
        DailyBonusUIButton* button = copy.GetComponent<DailyBonusUIButton>();
        // A copy without the button component stays in the row but gets no day number and no
        // picture.
        if (!button) continue;
        button->BonusID = int32_t(i);
        const DailyBonus& day = Bonuses[i];
        // With currentBonusIndex 2, days 0 and 1 get the received picture and day 2 onward the
        // normal one. Once the cycle has wrapped to 0, no day is marked as received.
        if (engine::Image* image = button->Image.Get())
            image->SetSprite(int32_t(i) < currentBonusIndex ? day.ReceivedIcon : day.Icon);
    }
    // If there is no button at that index this passes null, which drops the old highlight and
    // leaves the reward list as it was.
    SelectBonusUIButton(BonusButtonByIndex(currentBonusIndex));
}

// The search goes by the child's place in the list content, not by BonusID, so the order of the
// children matters.
DailyBonusUIButton* DailyBonusesManager::BonusButtonByIndex(int32_t index) const {
    const engine::Transform* content = ListContent();
    if (!content || index < 0 || index >= content->ChildCount()) return nullptr;
    return content->Child(index)->Owner().GetComponent<DailyBonusUIButton>();
}

void DailyBonusesManager::SelectBonusUIButton(DailyBonusUIButton* bonusButton) {
    // The old button shrinks before the new one grows; in the reverse order, selecting the same
    // button twice would leave it at normal size.
    if (DailyBonusUIButton* previous = currentSelected.Get()) previous->GetTransform().SetLocalScale({1.f, 1.f, 1.f});
    currentSelected.Reset(bonusButton);
    if (!bonusButton) return;
    bonusButton->GetTransform().SetLocalScale({SelectedScale, SelectedScale, 1.f});
    ShowBonusInfo(bonusButton->BonusID);
}

// Gems come first, then money, then the item, and a zero amount gives no line: 5 gems, no money
// and no item yield just "Gems: 5". Without a shop the amounts are still listed, with a null
// picture. An index outside the cycle gives an empty list.
std::vector<std::pair<std::string, engine::SpritePtr>> DailyBonusesManager::BonusLines(int32_t bonusID) const {
    std::vector<std::pair<std::string, engine::SpritePtr>> lines;
    if (bonusID < 0 || size_t(bonusID) >= Bonuses.size()) return lines;
    const DailyBonus& day = Bonuses[size_t(bonusID)];
    const ShopManager* shop = ShopManager::Instance();
    if (day.Gems != 0) lines.emplace_back("Gems: " + std::to_string(day.Gems), shop ? shop->ShopIcons.Gems : nullptr);
    if (day.Money != 0) lines.emplace_back("Money: " + std::to_string(day.Money), shop ? shop->ShopIcons.Money : nullptr);
    if (const GameItem* item = day.Item.Get()) lines.emplace_back(item->ShopVariables.Name, item->ShopVariables.ItemIcon);
    return lines;
}

void DailyBonusesManager::ShowBonusInfo(int32_t bonusID) {
    // The old lines go first, even when a missing container or prefab means that no new ones can
    // follow.
    ClearRewardContainer();
    engine::SceneObject* container = ContentContainer.Get();
    if (!container || !InfoPrimitivePrefab.Get()) return;
    const engine::Ref<DailyBonusesManager> self(this);
    // BonusLines returns its own vector, which lives until the loop ends, so the texts and
    // pictures stay valid even if the manager is destroyed midway.
    for (const auto& [text, sprite] : BonusLines(bonusID)) {
        engine::SceneObject* prefab = InfoPrimitivePrefab.Get();
        engine::SceneObject* parent = ContentContainer.Get();
        if (!self.Get() || !prefab || !parent) return;
        PoolManager* pools = PoolManager::InstanceOrNull();
        engine::SceneObject* line = pools ? pools->GetFromPool(prefab) : nullptr;
        // Without a pool, or when the pool hands out nothing, a fresh copy is made;
        // ClearRewardContainer copes with both kinds.
        if (!line) line = &Owner().GetWorld().Instantiate(*prefab);
        line->GetTransform().SetParent(&parent->GetTransform(), false);
        line->GetTransform().SetLocalScale({1.f, 1.f, 1.f});
        line->SetActive(true);
        if (BonusInfoPrimitive* primitive = line->GetComponent<BonusInfoPrimitive>()) {
            if (engine::Text* t = primitive->InfoText.Get()) t->SetText(text);
            if (engine::Image* i = primitive->IconImage.Get()) i->SetSprite(sprite);
        }
    }
}

void DailyBonusesManager::ClearRewardContainer() {
    engine::SceneObject* container = ContentContainer.Get();
    if (!container) return;
    // The children are gathered before any is removed, since detaching one shifts the indices of
    // the rest and a direct loop would skip lines.
    std::vector<engine::Ref<engine::SceneObject>> lines;
    for (int i = 0; i < container->GetTransform().ChildCount(); ++i) lines.emplace_back(&container->GetTransform().Child(i)->Owner());
    PoolManager* pools = PoolManager::InstanceOrNull();
    for (const engine::Ref<engine::SceneObject>& each : lines) {
        engine::SceneObject* line = each.Get();
        if (!line) continue;
        if (pools && pools->ReturnToPool(line)) continue;
        // Not from the pool: it goes, and leaves the list at once.
        line->SetActive(false);
        line->GetTransform().SetParent(nullptr, false);
        Owner().GetWorld().Destroy(line);
    }
}

void DailyBonusesManager::ProceedBonus(const DailyBonus& bonus) {
    if (PlayerInfoManager::Instance()) {
        // AddSaturated takes the place of a plain sum, which could overflow on a very large
        // balance. A day without money or gems simply adds 0.
        PlayerInfoManager::SetMoney(PlayerInfoManager::AddSaturated(PlayerInfoManager::Money(), bonus.Money));
        PlayerInfoManager::SetGems(PlayerInfoManager::AddSaturated(PlayerInfoManager::Gems(), bonus.Gems));
    }
    if (GameItem* item = bonus.Item.Get()) ShopManager::Give(*item, false);
}

void DailyBonusesManager::ProceedCurrentBonus() {
    const engine::Ref<DailyBonusesManager> self(this);
    // The calendar's button may be pressed twice, or the calendar shown again the same day:
    // a day pays once.
    if (!SomeBonusAvailable()) {
        engine::Log::Info("DailyBonusesManager: today's bonus was collected already");
        HideBonusesPanel();
        return;
    }
    const int32_t days = int32_t(Bonuses.size());
    // The payment and both stored values share one block, so that a reward is not saved apart from
    // the mark that its day was collected.
    BaseProfile::StoreTogether([&] {
        if (const DailyBonus* bonus = GetTodayBonus()) {
            // The day is copied because paying may destroy this component, and Bonuses with it,
            // which would leave the pointer dangling during the payment.
            const DailyBonus paid = *bonus;
            ProceedBonus(paid);
        }
        if (!self.Get()) return;
        // In a cycle of 7 days, index 2 moves to 3 and index 6 to (6 + 1) % 7 = 0. The test for
        // zero days avoids a division by zero.
        currentBonusIndex = days == 0 ? 0 : (todayBonusIndex + 1) % days;
        bonusReceivingTime = TimeManager::Today();
        BaseProfile::StoreValue<int32_t>(currentBonusIndex, BonusIndexKey);
        BaseProfile::StoreValue<int64_t>(bonusReceivingTime, BonusReceivingKey);
    });
    if (self.Get()) HideBonusesPanel();
}

}  // namespace game
