#pragma once
// A native-ad board standing in the world (a billboard by a street): when someone it waits
// for (an object of `TriggerTag`, any collider when empty) walks or drives into its trigger
// volume, it fetches an ad from the native-ads service and lays it out on its face: the
// headline, the line of text and the button's words on the texts of its world-space canvas,
// the ad's colour on the face. The texts show only within `TextDistance` metres of the main
// camera, where they can be read (drawn over the world, they would show through the city). An ad put up counts one impression and raises OnAdImpression. After a fetch the
// board waits until ResetTriggerByColliderAdFetchCondition() before it fetches on an entry
// again; a fetch that brings no ad leaves the face as it was and waits for the next entry.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/services/NativeAds.h"

namespace engine {

class Collider;

class NativeAdBoard : public Component {
public:
    std::string adUnitId = "house-board";
    std::string TriggerTag = "Player";
    Ref<Text> Headline;
    Ref<Text> Body;
    Ref<Text> CallToAction;
    Ref<Renderer> Face;
    // The canvas of the texts.
    Ref<SceneObject> Texts;
    float TextDistance = 35.f;

    // An ad went up on the board.
    Event<> OnAdImpression;

    void OnFrame() override;
    void OnTriggerBegin(Collider& other) override;

    // Lets the next entry fetch a fresh ad.
    void ResetTriggerByColliderAdFetchCondition() { fetchOnEntry_ = true; }
    bool FetchesOnEntry() const { return fetchOnEntry_; }
    // The ad on the board, once one went up.
    const NativeAd* Shown() const { return shown_ ? &ad_ : nullptr; }
    // Asks the service for an ad now.
    void FetchAd();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("adUnitId", &NativeAdBoard::adUnitId);
        v.Field("TriggerTag", &NativeAdBoard::TriggerTag);
        v.Field("Headline", &NativeAdBoard::Headline);
        v.Field("Body", &NativeAdBoard::Body);
        v.Field("CallToAction", &NativeAdBoard::CallToAction);
        v.Field("Face", &NativeAdBoard::Face);
        v.Field("Texts", &NativeAdBoard::Texts);
        v.Field("TextDistance", &NativeAdBoard::TextDistance);
        v.Method("ResetTriggerByColliderAdFetchCondition", &NativeAdBoard::ResetTriggerByColliderAdFetchCondition);
    }

private:
    void PutUp(const NativeAd& ad);

    bool fetchOnEntry_ = true;
    bool fetching_ = false;
    bool shown_ = false;
    NativeAd ad_;
};

}  // namespace engine
