/*
 * Counts a mission's time down on physics steps and fails the mission when it runs out. Starting
 * sets the value, the owner and the text together, and ending clears them together, so a shown
 * text goes with a running countdown. The calls made during a step can end the countdown, extend
 * it or remove the manager, which is why the step checks its state again after them.
 */
#include "game/missions/interface/QwestTimerManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/missions/GameEventManager.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/shell/InGameLogManager.h"

ENGINE_REGISTER_COMPONENT(game::QwestTimerManager, "QwestTimerManager");

namespace game {

QwestTimerManager& QwestTimerManager::Instance() {
    QwestTimerManager* live = instance.Live();
    if (!live) throw std::runtime_error("Qwest Timer Manager not found!");
    return *live;
}

void QwestTimerManager::OnCreate() { instance.Reset(this); }

void QwestTimerManager::StartCountdown(float timerValue, Qwest* qwest) {
    currentTimerValue = maxTimerValue = timerValue;
    countdown = true;
    currentQwest = qwest;
    // The text shows from the start, whatever was shown last.
    displayedMin = displayedSec = -1.f;
    RefreshText();
    ShowText(true);
}

void QwestTimerManager::EndCountdown() {
    countdown = false;
    if (engine::Text* text = TimerText.Get()) text->SetText("");
    currentQwest = nullptr;
    currentTimerValue = displayedMin = displayedSec = 0.f;
    ShowText(false);
}

void QwestTimerManager::AddAdditionalTime(float value) { currentTimerValue += value; }

void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float procent) {
    // With a start value of 50, a share of 0.25 adds 12.5 seconds and logs "12". The start value
    // itself stays as it was, so later shares are taken from the same base.
    const float added = maxTimerValue * procent;
    currentTimerValue += added;
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog())
        log->RegisterNewMessage(MessageType::AddQuestTime, std::to_string(int32_t(std::trunc(added))));
}

void QwestTimerManager::QwestCanceled(Qwest* qwest) {
    if (countdown && currentQwest == qwest) EndCountdown();
}

void QwestTimerManager::OnPhysicsStep() {
    if (!countdown) return;
    const engine::Ref<QwestTimerManager> self(this);
    // A countdown started at zero or less skips this part and fails on its first step.
    if (currentTimerValue > 0.f) {
        currentTimerValue -= engine::Time::DeltaTime();
        if (currentTimerValue < HelpOfferSeconds)
            if (HelpfullAdsManager* help = HelpfullAdsManager::Instance()) help->OfferAssistance(HelpfullAdsType::Time, nullptr);
        if (!self) return;
        RefreshText();
    }
    // Both are tested again because the help offer may have ended the countdown or added time.
    if (countdown && currentTimerValue <= 0.f) {
        Qwest* failed = currentQwest;
        if (GameEventManager* events = GameEventManager::InstanceOrNull()) events->QwestFailed(failed);
        if (self) EndCountdown();
    }
}

void QwestTimerManager::RefreshText() {
    // The last step can overshoot below zero, which shows as 00:00. A value of 125.7 gives 2
    // minutes and 5 seconds, "02:05".
    const float t = std::max(currentTimerValue, 0.f);
    const float minutes = std::floor(t / 60.f), seconds = std::floor(std::fmod(t, 60.f));
    // The text is rebuilt only when a whole second changes; the -1 set at the start matches no
    // time and so forces the first one.
    if (minutes == displayedMin && seconds == displayedSec) return;
    displayedMin = minutes;
    displayedSec = seconds;
    if (engine::Text* text = TimerText.Get())
        text->SetText(engine::PaddedNumberText(minutes, 2) + ":" + engine::PaddedNumberText(seconds, 2));
}

void QwestTimerManager::ShowText(bool show) {
    if (engine::Text* text = TimerText.Get()) text->Owner().SetActive(show);
}

}  // namespace game
