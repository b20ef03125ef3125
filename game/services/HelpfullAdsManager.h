#pragma once
// The help offers: when the hero runs short (his vehicle about to be destroyed, stamina for a
// jump, ammunition, time on a mission, money), a yes/no question offers help for a rewarded
// video. The manager holds one help of each kind as its children. Yes plays the video (play
// stays paused meanwhile); a
// watched video grants the help and answers the caller true, a skipped or failed one answers
// false, and so does no. After each answer the offers rest for HelpTimerLength seconds of game
// time, so that a shortage asked about every step does not bring the question straight back.
// Gameplay reaches the manager through Instance(), which is none until one registers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/HelpfullAdsType.h"
#include "game/services/HelpfulAds.h"

namespace game {

// How a rewarded video ended.
enum class AdsResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

class HelpfullAdsManager : public engine::Component {
public:
    using HelpCallback = std::function<void(bool)>;
    // Play stays paused while the video of an accepted help runs.
    static constexpr const char* VideoPauseToken = "HelpfullAdsVideo";

    // Seconds of game time the offers rest after an answer.
    float HelpTimerLength = 0.f;
    // The helps, one per kind: the children, collected on creation.
    std::vector<engine::Ref<HelpfulAds>> helps;
    // Game time of the last answer.
    float lastHelpTime = 0.f;
    // The open offer: its caller's answer and its help.
    HelpCallback lastCallback;
    engine::Ref<HelpfulAds> lastHelpfulAds;
    // Off: every offer is answered false at once.
    bool IsReady = true;

    // The registered help manager, or none ("HelpfullAdsManager is not initialized" is logged
    // once until one registers).
    static HelpfullAdsManager* Instance();

    // Asks the player about a help of that kind; `helpCallback` (may be empty) hears the answer.
    virtual void OfferAssistance(HelpfullAdsType type, HelpCallback helpCallback);
    // The first help of that kind, or none.
    HelpfulAds* GetAdsByType(HelpfullAdsType type) const;
    // An answer given elsewhere than on the panel: no answers the open offer false.
    void SelectionChoosed(bool accepted);
    // The end of the help's video, from any thread: resolved on the main thread.
    void Callback(AdsResult result);
    // Whether the offers are resting after the last answer.
    bool Resting() const;
    // The video placement of a help of that kind ("Help_" and the kind's name).
    static std::string Placement(HelpfullAdsType type);

    void OnCreate() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("HelpTimerLength", &HelpfullAdsManager::HelpTimerLength);
        v.Field("IsReady", &HelpfullAdsManager::IsReady);
    }

private:
    // An accepted offer waiting for the end of its video.
    struct Accepted {
        engine::Ref<HelpfulAds> help;
        HelpCallback callback;
    };
    // Calls the callback once (it is taken first) and touches nothing of the manager after.
    static void Answer(HelpCallback& callback, bool value);
    void Accept();
    void Decline();
    void CallbackResolver(AdsResult result, Accepted accepted);
    // Answers an accepted offer whose video never reported back (another video took its place).
    void DropAccepted();
    // Takes the accepted offer out, giving back the pause of its video.
    Accepted TakeAccepted();

    static inline engine::Ref<HelpfullAdsManager> instance;
    static inline bool missingLogged = false;
    Accepted accepted;
    bool awaitingVideo = false;
    uint64_t videoSerial = 0;
    // The kinds asked for without a help, each logged once.
    uint32_t missingKinds = 0;
};

}  // namespace game
