/*
 * An offer moves through two stages: the question being asked, held in lastHelpfulAds and
 * lastCallback, and the accepted help waiting for its video, held in `accepted` while
 * awaitingVideo is set. Accept moves the first into the second and pauses play; the video's end,
 * by reward or by an AdController event, reaches Callback, which empties the slot and resolves the
 * result on the main thread. Answers may run code that destroys this manager, so state is taken
 * out before an answer is given.
 */
#include "game/services/HelpfullAdsManager.h"

#include <string>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/MainThreadExecuter.h"
#include "game/services/AdController.h"
#include "game/services/AdsManager.h"
#include "game/shell/UniversalYesNoPanel.h"

ENGINE_REGISTER_COMPONENT(game::HelpfullAdsManager, "HelpfullAdsManager");

namespace game {

namespace {

float Now() { return float(engine::Time::GameTime()); }

std::string KindName(HelpfullAdsType type) { return std::string(engine::EnumName(type)); }

}  // namespace

HelpfullAdsManager* HelpfullAdsManager::Instance() {
    if (HelpfullAdsManager* live = instance.Live()) return live;
    // Logged once per absence, as callers may ask every second; OnCreate arms the message again.
    if (!missingLogged) {
        missingLogged = true;
        engine::Log::Info("HelpfullAdsManager is not initialized");
    }
    return nullptr;
}

std::string HelpfullAdsManager::Placement(HelpfullAdsType type) { return "Help_" + KindName(type); }

void HelpfullAdsManager::OnCreate() {
    instance.Reset(this);
    missingLogged = false;
    helps.clear();
    for (HelpfulAds* help : GetComponentsInChildren<HelpfulAds>(true)) helps.emplace_back(help);
    // Makes the first offer possible at once: created at 5 with a rest of 60, the last help counts
    // as -55, and 5 < 5 is false, so Resting is false.
    lastHelpTime = Now() - HelpTimerLength;
    // A video that ends unwatched, or that could not be shown, answers the accepted offer false.
    AdController::cancelRewardedAdMethod.Add(this, [this] {
        if (awaitingVideo) Callback(AdsResult::Skipped);
    });
    AdController::noRewardedVideoMethod.Add(this, [this] {
        if (awaitingVideo) Callback(AdsResult::Failed);
    });
}

void HelpfullAdsManager::OnDestroy() {
    // Nobody else would give back the pause held for the video.
    if (awaitingVideo) GameplayUtils::ResumeGame(VideoPauseToken);
    awaitingVideo = false;
    // A newer manager may already have registered itself; its entry must stay.
    if (instance.Get() == this) instance.Reset();
}

bool HelpfullAdsManager::Resting() const { return Now() < lastHelpTime + HelpTimerLength; }

HelpfulAds* HelpfullAdsManager::GetAdsByType(HelpfullAdsType type) const {
    for (const engine::Ref<HelpfulAds>& help : helps)
        if (HelpfulAds* h = help.Live(); h && h->HelpType() == type) return h;
    return nullptr;
}

void HelpfullAdsManager::Answer(HelpCallback& callback, bool value) {
    // Taken first: each caller hears its answer once, and the answer may destroy anything.
    HelpCallback answer = std::move(callback);
    // A moved-from callback isn't sure to be empty, so it is cleared explicitly.
    callback = nullptr;
    if (answer) answer(value);
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType type, HelpCallback helpCallback) {
    // Refusals in this method leave lastHelpTime alone, so they don't lengthen the rest.
    if (!IsReady || Resting()) {
        Answer(helpCallback, false);
        return;
    }
    lastHelpfulAds.Reset();
    HelpfulAds* help = GetAdsByType(type);
    if (!help) {
        // One bit per kind keeps the error to one line for each: type 3 uses bit value 8. The mask
        // keeps the shift within 32 bits.
        const auto bit = uint32_t(1) << (uint32_t(type) & 31u);
        if (!(missingKinds & bit)) {
            missingKinds |= bit;
            engine::Log::Error("HelpfullAds for " + KindName(type) + " type not found!");
        }
        Answer(helpCallback, false);
        return;
    }
    UniversalYesNoPanel* panel = UniversalYesNoPanel::Instance();
    if (!panel) {
        engine::Log::Warning("HelpfullAdsManager: no yes/no panel in the scene; the " + KindName(type) + " help is not offered");
        Answer(helpCallback, false);
        return;
    }
    lastHelpfulAds.Reset(help);
    lastCallback = std::move(helpCallback);
    // The panel may outlive this manager, so its buttons hold a checked reference instead of
    // `this`.
    const engine::Ref<HelpfullAdsManager> self(this);
    panel->DisplayOffer(std::string(), help->Message,
                        [self] {
                            if (HelpfullAdsManager* m = self.Get()) m->Accept();
                        },
                        [self] {
                            if (HelpfullAdsManager* m = self.Get()) m->Decline();
                        },
                        false);
}

void HelpfullAdsManager::Accept() {
    // The rest starts when the question is answered, whether with yes or no, not when the video
    // ends.
    lastHelpTime = Now();
    const engine::Ref<HelpfullAdsManager> self(this);
    // An earlier accepted help still waiting for its video hears false first; its answer may
    // take anything away, this manager included.
    DropAccepted();
    if (!self.Get()) return;
    HelpfulAds* help = lastHelpfulAds.Live();
    if (!help) {
        Answer(lastCallback, false);
        return;
    }
    accepted.help.Reset(help);
    accepted.callback = std::move(lastCallback);
    lastCallback = nullptr;
    // Set before the video is requested, so a failure reported from inside that call is still
    // taken as this offer's answer.
    awaitingVideo = true;
    GameplayUtils::PauseGame(VideoPauseToken);
    // Each video has its own number. If video 1 reports its end after video 2 has begun, 1 no
    // longer matches and the report is ignored.
    const uint64_t video = ++videoSerial;
    MyAdsScript::ShowRewardedVideo(Placement(help->HelpType()), [self, video] {
        HelpfullAdsManager* m = self.Get();
        if (m && m->awaitingVideo && m->videoSerial == video) m->Callback(AdsResult::Finished);
    });
}

void HelpfullAdsManager::Decline() {
    lastHelpTime = Now();
    Answer(lastCallback, false);
}

void HelpfullAdsManager::SelectionChoosed(bool accepted) {
    // A yes only restarts the rest here; the callback stays in lastCallback, where Callback finds
    // it when no video is awaited.
    lastHelpTime = Now();
    if (!accepted) Answer(lastCallback, false);
}

// Empties the slot, clears the flag and lifts the pause together, so that the caller can answer
// with the manager already free for another offer.
HelpfullAdsManager::Accepted HelpfullAdsManager::TakeAccepted() {
    Accepted taken = std::move(accepted);
    accepted = Accepted{};
    awaitingVideo = false;
    GameplayUtils::ResumeGame(VideoPauseToken);
    return taken;
}

void HelpfullAdsManager::DropAccepted() {
    if (!awaitingVideo) return;
    Accepted dropped = TakeAccepted();
    Answer(dropped.callback, false);
}

void HelpfullAdsManager::Callback(AdsResult result) {
    Accepted taken;
    if (awaitingVideo) {
        taken = TakeAccepted();
    } else {
        // No video was accepted through the panel, so the result belongs to the offer still held
        // from the question.
        taken.help = lastHelpfulAds;
        taken.callback = std::move(lastCallback);
        lastCallback = nullptr;
    }
    const engine::Ref<HelpfullAdsManager> self(this);
    // The taken offer travels inside the task, so a new offer made before it runs can't replace
    // it. The lambda is mutable because it moves that offer out again.
    auto resolve = [self, result, taken = std::move(taken)]() mutable {
        if (HelpfullAdsManager* m = self.Get()) m->CallbackResolver(result, std::move(taken));
    };
    // Without an executer in the scene the result is resolved at once, on the calling thread.
    if (MainThreadExecuter::Instance())
        MainThreadExecuter::Run(std::move(resolve));
    else
        resolve();
}

void HelpfullAdsManager::CallbackResolver(AdsResult result, Accepted taken) {
    if (result != AdsResult::Finished) {
        Answer(taken.callback, false);
        return;
    }
    HelpfulAds* help = taken.help.Live();
    if (!help) {
        // The help went with its object before the video ended: nothing was granted.
        Answer(taken.callback, false);
        return;
    }
    // The grant comes before the answer, so a caller hearing true already finds the help given. No
    // member is used after the answer.
    help->HelpAccepted();
    Answer(taken.callback, true);
}

}  // namespace game
