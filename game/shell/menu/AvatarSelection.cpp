/*
 * Keeps avatar ownership and the current choice in GamePrefs and mirrors them on the panel's
 * buttons. A click goes to SelectAvatar, which passes an owned avatar straight to Choose and
 * otherwise leaves the unlocking to a rewarded video's callback; UnlockAllAvatar counts its videos
 * in the same way. Those callbacks may run after the panel is gone, so they hold an engine::Ref
 * and test it before touching any button.
 */
#include "game/shell/menu/AvatarSelection.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/menu/UIMenu.h"

ENGINE_REGISTER_COMPONENT(game::AvatarSelection, "AvatarSelection");

namespace game {

namespace {

// The child at `index` of a button's object, or none.
engine::SceneObject* ChildOf(engine::Button* button, size_t index) {
    if (!button) return nullptr;
    engine::Transform& t = button->GetTransform();
    engine::Transform* child = int(index) < t.ChildCount() ? t.Child(int(index)) : nullptr;
    return child ? &child->Owner() : nullptr;
}

}  // namespace

void AvatarSelection::OnCreate() {
    // A stored 1 means owned, and any other value counts as locked throughout this class.
    if (GamePrefs::GetAvatar(0) != 1) GamePrefs::SetAvatar(0, 1);
    if (engine::Button* all = unlockAll.Get()) all->Owner().SetActive(GamePrefs::UnlockAvatar() != GamePrefs::AllAvatarsUnlocked);
}

void AvatarSelection::OnStart() {
    const engine::Ref<AvatarSelection> self(this);
    auto bind = [&](engine::Button* button, auto&& action) {
        if (button) button->OnClick().AddListener(this, [self, action] {
            if (AvatarSelection* s = self.Get()) action(*s);
        });
    };
    bind(ok.Get(), [](AvatarSelection& s) { s.Ok(); });
    bind(close.Get(), [](AvatarSelection& s) { s.Owner().SetActive(false); });
    bind(unlockAll.Get(), [](AvatarSelection& s) { s.UnlockAllAvatar(); });
    // The index is captured by value, since the listener runs after the loop has ended.
    for (size_t i = 0; i < avatarBtns.size(); ++i)
        bind(avatarBtns[i].Get(), [i](AvatarSelection& s) { s.SelectAvatar(int32_t(i)); });
    // Restores the saved choice by the same path as a click, so a saved avatar that is not owned
    // would ask for a video at once. An index out of range only logs a warning.
    SelectAvatar(GamePrefs::PlayerAvatar());
    CheckAvatarUnlock();
}

void AvatarSelection::CheckAvatarUnlock() {
    for (size_t i = 0; i < avatarBtns.size(); ++i)
        if (engine::SceneObject* lock = ChildOf(avatarBtns[i].Get(), 1)) lock->SetActive(GamePrefs::GetAvatar(int32_t(i)) != 1);
}

void AvatarSelection::Choose(int32_t id) {
    GamePrefs::SetPlayerAvatar(id);
    // The image on the button's own object marks the choice, so every button is visited to clear
    // the previous one.
    for (size_t i = 0; i < avatarBtns.size(); ++i)
        if (engine::Button* b = avatarBtns[i].Get())
            if (auto* image = b->GetComponent<engine::Image>()) image->SetAlpha(int32_t(i) == id ? 1.f : 0.f);
    if (UIMenu* menu = UIMenu::Instance()) menu->CurrentAvatar(id);
}

void AvatarSelection::SelectAvatar(int32_t id) {
    if (id < 0 || size_t(id) >= avatarBtns.size()) {
        engine::Log::Warning("AvatarSelection: there is no avatar " + std::to_string(id));
        return;
    }
    if (GamePrefs::GetAvatar(id) == 1) {
        Choose(id);
        return;
    }
    const engine::Ref<AvatarSelection> self(this);
    // Nothing is chosen here: the current avatar stays as it is until the callback runs.
    MyAdsScript::ShowRewardedVideo(UnlockPlacement, [self, id] {
        GamePrefs::SetAvatarCounter(GamePrefs::AvatarCounter() + 1);
        AvatarSelection* s = self.Get();
        if (s && GamePrefs::AvatarCounter() == int32_t(s->avatarBtns.size())) {
            GamePrefs::SetUnlockAvatar(GamePrefs::AllAvatarsUnlocked);
            if (engine::Button* all = s->unlockAll.Get()) all->Owner().SetActive(false);
        }
        // Saved before the panel test, so the watched video still unlocks the avatar when the
        // panel no longer exists.
        GamePrefs::SetAvatar(id, 1);
        if (!s) return;
        // Must follow SetAvatar, because the locks are redrawn from the stored flags.
        s->CheckAvatarUnlock();
        s->Choose(id);
    });
}

void AvatarSelection::UnlockAllAvatar() {
    // The stored value doubles as the count of videos watched, and the button does nothing once it
    // reaches the full number.
    if (GamePrefs::UnlockAvatar() >= GamePrefs::AllAvatarsUnlocked) return;
    const engine::Ref<AvatarSelection> self(this);
    MyAdsScript::ShowRewardedVideo(UnlockPlacement, [self] {
        const int32_t watched = GamePrefs::UnlockAvatar() + 1;
        GamePrefs::SetUnlockAvatar(watched);
        AvatarSelection* s = self.Get();
        if (!s) return;
        // The first video shows "1/2" and returns below. The "/2" is fixed text, so it has to
        // change together with AllAvatarsUnlocked.
        if (engine::SceneObject* counter = ChildOf(s->unlockAll.Get(), 0))
            if (auto* text = counter->GetComponent<engine::Text>()) text->SetText(std::to_string(watched) + "/2");
        if (watched < GamePrefs::AllAvatarsUnlocked) return;
        if (engine::Button* all = s->unlockAll.Get()) all->Owner().SetActive(false);
        // SelectAvatar and CheckAvatarUnlock read the flag of each avatar, not the video count, so
        // each flag has to be set as well.
        for (size_t i = 0; i < s->avatarBtns.size(); ++i) GamePrefs::SetAvatar(int32_t(i), 1);
        s->CheckAvatarUnlock();
    });
}

void AvatarSelection::Ok() {
    if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
    MyAdsScript::HideMrecAD();
    if (KelmRemoteConfig::Inter_Avatar) MyAdsScript::ShowInterstatialAd("Inter_Avatar");
    MyAdsScript::LogEvent("Avatar_Selected");
    // Without a menu instance the panel still closes and the ad and log calls still run, but no
    // profile follows.
    if (UIMenu* menu = UIMenu::Instance()) menu->AdvanceFirstRun(1, [](UIMenu& m) { m.ShowProfile(); });
}

}  // namespace game
