/*
 * Turns an entry into the board's trigger into an ad request, and the answer into texts, a face
 * colour and a reported impression. Two flags steer this: one says whether the next entry may
 * fetch, the other that an answer is still due. Separately, each frame switches the texts on or
 * off by camera distance.
 */
#include "engine/services/NativeAdBoard.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/services/OutsideServices.h"

ENGINE_REGISTER_COMPONENT(engine::NativeAdBoard, "NativeAdBoard");

namespace engine {

void NativeAdBoard::OnFrame() {
    SceneObject* texts = Texts.Get();
    if (!texts) return;
    const Camera* camera = Camera::Main();
    // Without a main camera this is false, so the texts are hidden; at exactly TextDistance they
    // still show.
    const bool near = camera && glm::length(camera->GetTransform().Position() - GetTransform().Position()) <= TextDistance;
    if (texts->ActiveSelf() != near) texts->SetActive(near);
}

void NativeAdBoard::OnTriggerBegin(Collider& other) {
    if (!fetchOnEntry_ || fetching_) return;
    if (!TriggerTag.empty() && !other.Owner().CompareTag(TriggerTag)) return;
    FetchAd();
}

void NativeAdBoard::FetchAd() {
    fetchOnEntry_ = false;
    // Set before Load, since a service may answer inside the call and the answer clears it.
    fetching_ = true;
    // The answer finds the board again: it may have gone meanwhile.
    OutsideServices::Of(Owner().GetWorld()).NativeAds().Load(adUnitId, [self = Ref<NativeAdBoard>(this)](std::optional<NativeAd> ad) {
        NativeAdBoard* board = self.Get();
        if (!board) return;
        board->fetching_ = false;
        if (!ad) {
            board->fetchOnEntry_ = true;
            return;
        }
        board->PutUp(*ad);
    });
}

void NativeAdBoard::PutUp(const NativeAd& ad) {
    ad_ = ad;
    shown_ = true;
    if (Text* t = Headline.Get()) t->SetText(ad.headline);
    if (Text* t = Body.Get()) t->SetText(ad.body);
    if (Text* t = CallToAction.Get()) t->SetText(ad.callToAction);
    if (Renderer* face = Face.Get())
        if (Material* m = face->GetMaterial()) m->SetColor(ad.colour);
    OutsideServices::Of(Owner().GetWorld()).NativeAds().RecordImpression(adUnitId, ad);
    OnAdImpression.Invoke();
}

}  // namespace engine
