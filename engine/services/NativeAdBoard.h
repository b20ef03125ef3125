#pragma once
// A native-ad board standing in the world (a billboard by a street): when someone it waits
// for (an object of `TriggerTag`, any collider when empty) walks or drives into its trigger
// volume, it fetches an ad from the native-ads service and lays it out on its face: the
// headline, the line of text and the button's words on their text meshes, the ad's colour on
// the face. An ad put up counts one impression and raises OnAdImpression. After a fetch the
// board waits until ResetTriggerByColliderAdFetchCondition() before it fetches on an entry
// again; a fetch that brings no ad leaves the face as it was and waits for the next entry.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/NativeAds.h"

namespace engine {

class Collider;

class NativeAdBoard : public Component {
public:
    std::string adUnitId = "house-board";
    std::string TriggerTag = "Player";
    Ref<TextMesh> Headline;
    Ref<TextMesh> Body;
    Ref<TextMesh> CallToAction;
    Ref<Renderer> Face;

    // An ad went up on the board.
    Event<> OnAdImpression;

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
