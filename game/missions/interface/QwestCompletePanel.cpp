/*
 * Fills and shows the mission completion panel and keeps play paused until it is closed.
 * ShowCompletedQwestInfo clears the old lines, adds one for each reward part it can show, and
 * pauses. OnFrame renews the pause while `rewardShow` is set, and HideQwestInfo, bound to the
 * close button, gives it back. Lines come from the object pool and return to it at the next
 * showing, not on closing.
 */
#include "game/missions/interface/QwestCompletePanel.h"

#include <stdexcept>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/input/panels/PanelButtons.h"
#include "game/missions/interface/QwestCompleteLineContent.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::QwestCompletePanel, "QwestCompletePanel");

namespace game {

QwestCompletePanel& QwestCompletePanel::Instance() {
    QwestCompletePanel* live = instance.Live();
    if (!live) throw std::runtime_error("Qwest Complete Panel Not Find");
    return *live;
}

void QwestCompletePanel::OnCreate() { instance.Reset(this); }

void QwestCompletePanel::OnStart() {
    // A second start must not add a second listener to the button.
    if (bound) return;
    bound = true;
    if (engine::Button* close = CloseButton.Get()) close->OnClick().AddListener(this, [this] { HideQwestInfo(); });
}

void QwestCompletePanel::OnDestroy() {
    // A panel destroyed while showing gives back its pause, or play would stay stopped under this
    // token.
    if (timeWasFreezed) GameplayUtils::ResumeGame(PauseToken);
    timeWasFreezed = false;
}

engine::SceneObject* QwestCompletePanel::AddLine(engine::SceneObject* sample) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* container = ContentContainer.Get();
    // A missing pool, sample or container gives null, and the callers then leave that line out.
    if (!pool || !sample || !container) return nullptr;
    engine::SceneObject* line = pool->GetFromPool(sample);
    if (!line) return nullptr;
    line->GetTransform().SetParent(&container->GetTransform(), false);
    // Parenting or earlier use may have left another scale on a pooled line.
    line->GetTransform().SetLocalScale(glm::vec3(1.f));
    return line;
}

void QwestCompletePanel::AddText(const std::string& text, const engine::Color& color) {
    engine::SceneObject* line = AddLine(LineWithTextSample.Get());
    engine::Text* widget = line ? QwestCompleteLineContent::TextOf(*line) : nullptr;
    if (!widget) return;
    widget->SetText(text);
    widget->SetColor(color);
}

void QwestCompletePanel::ShowCompletedQwestInfo(const std::string& headerMessage, const UniversalReward& reward) {
    // Without a reward nothing opens and nothing is paused.
    if (!reward.IsHaveReward()) return;
    if (engine::SceneObject* panel = MissionCompletePanel.Get()) panel->SetActive(true);
    BackButton::ChangeBackButtonsStatus(false);
    if (engine::Text* header = HeaderText.Get()) header->SetText(headerMessage);
    if (engine::SceneObject* container = ContentContainer.Get()) {
        // Collected before any is returned, since returning a line may take it out of the
        // container and change the list being walked.
        std::vector<engine::Ref<engine::SceneObject>> lines;
        for (engine::Transform* child : container->GetTransform().Children()) lines.emplace_back(&child->Owner());
        PoolManager* pool = PoolManager::InstanceOrNull();
        for (const auto& line : lines)
            if (engine::SceneObject* o = line.Get()) {
                // Lines the pool doesn't take back are hidden instead, so old rewards don't stay
                // among the new.
                if (!pool || !pool->ReturnToPool(o)) o->SetActive(false);
            }
    }

    PlayerInfoManager* info = PlayerInfoManager::Instance();
    const bool vip = info && info->GetInfoValue(PlayerInfoType::VipLvL) > 0;
    PlayerManager* players = PlayerManager::Instance();
    const Human* hero = players ? players->Hero() : nullptr;
    const bool transformer = hero && hero->IsTransformer;
    if (reward.MoneyReward > 0) {
        const std::string amount = UniversalReward::AmountText(reward.MoneyReward, PlayerInfoType::Money);
        // An ordinary hero sees money, or gems with the plain number: 100 gives "+100 gems!". A
        // transformer sees the money amount as experience if his VIP level is above 0, and
        // otherwise gets no line for it.
        if (!transformer)
            AddText(reward.RewardInGems ? "+" + std::to_string(reward.MoneyReward) + " gems!" : "+" + amount + " $!",
                    engine::Color::white);
        else if (vip)
            AddText("+" + amount + " EXP!", engine::Color::white);
    }
    if (reward.ExperienceReward > 0)
        AddText("+" + UniversalReward::AmountText(reward.ExperienceReward, PlayerInfoType::Experience) + " EXP!",
                engine::Color::white);
    ItemsManager* items = ItemsManager::Instance();
    // An ID that yields no item adds no line.
    if (GameItem* item = items ? items->GetItem(reward.ItemRewardID) : nullptr) {
        engine::SceneObject* line = AddLine(LineWithImageSample.Get());
        if (engine::Image* image = line ? QwestCompleteLineContent::ImageOf(*line) : nullptr)
            image->SetSprite(item->ShopVariables.ItemIcon);
    }
    for (const FactionRelationReward& change : reward.RelationRewards) {
        const std::string faction = engine::EnumName(change.Faction);
        // The sign alone picks text and colour, and the size isn't shown: 5 and 0.5 both give a
        // green "+" line, while 0 gives none.
        if (change.ChangeRelationValue > 0.f) AddText("+" + faction + " respect", engine::Color::green);
        else if (change.ChangeRelationValue < 0.f) AddText("-" + faction + " respect", engine::Color::red);
    }

    // A second reward shown while the panel is open finds this token's pause in place and doesn't
    // ask for it again.
    if (!GameplayUtils::IsPausedBy(PauseToken)) GameplayUtils::PauseGame(PauseToken);
    timeWasFreezed = true;
    rewardShow = true;
}

void QwestCompletePanel::OnFrame() {
    // Play stays paused while the panel shows, whoever else resumes.
    if (rewardShow && !GameplayUtils::IsPausedBy(PauseToken)) {
        GameplayUtils::PauseGame(PauseToken);
        timeWasFreezed = true;
    }
}

void QwestCompletePanel::HideQwestInfo() {
    if (timeWasFreezed) GameplayUtils::ResumeGame(PauseToken);
    timeWasFreezed = false;
    BackButton::ChangeBackButtonsStatus(true);
    if (engine::SceneObject* panel = MissionCompletePanel.Get()) panel->SetActive(false);
    // Until this is cleared, OnFrame would pause play again on its next run.
    rewardShow = false;
}

// Waits frame by frame until the canvas group is gone or its alpha is at most 0.5, and changes
// nothing itself. Panel and group are looked up again after each wait, because either may have
// gone meanwhile.
engine::Routine QwestCompletePanel::HideEnumerator() {
    const engine::Ref<QwestCompletePanel> self(this);
    for (;;) {
        const QwestCompletePanel* panel = self.Get();
        const engine::CanvasGroup* group = panel ? panel->CanvasGroup.Get() : nullptr;
        if (!group || group->Alpha <= 0.5f) co_return;
        co_await engine::EndOfFrame{};
    }
}

}  // namespace game
