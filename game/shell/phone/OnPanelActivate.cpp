/*
 * Plays a clip at each end of a panel's short stay and ends the stay with a delayed call to
 * DisablePanel.
 */
#include "game/shell/phone/OnPanelActivate.h"

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(game::OnPanelActivate, "OnPanelActivate");

namespace game {

namespace {

void Play(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipHandle& clip) {
    if (engine::AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip);
}

}  // namespace

void OnPanelActivate::OnEnable() {
    Play(audioSource, OnPanelEnableClip);
    // Drops a call left from an earlier showing, which would hide the panel before its full 3.5 s.
    CancelInvoke("DisablePanel");
    Invoke("DisablePanel", ShownFor);
}

void OnPanelActivate::DisablePanel() {
    Play(audioSource, OnPanelDisableClip);
    Owner().SetActive(false);
}

}  // namespace game
