/*
 * Keeps the chosen index, the caption and the list's visibility in step. The methods that change
 * the index or add options finish doing so before RefreshShownValue reads them, and expanded_
 * makes a repeated Show or Hide do nothing.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Dropdown, "UI.Dropdown");

void Dropdown::Set(int32_t index, bool notify) {
    // With three options an index of 7 becomes 2. An empty list is handled apart, since std::clamp
    // must not get an upper bound below its lower one.
    const int32_t next = Options.empty() ? 0 : std::clamp(index, int32_t(0), int32_t(Options.size()) - 1);
    // Comes before the equality test, so choosing the current option again still closes the list.
    Hide();
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) Options.push_back(DropdownOption{t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    Options.insert(Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    Options.clear();
    // Goes back to the first index without telling the listeners.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Options can be edited directly, so the index may be out of range here; the caption is then
    // blank.
    const DropdownOption* o = value_ >= 0 && value_ < int32_t(Options.size()) ? &Options[size_t(value_)] : nullptr;
    if (Text* t = CaptionText.Get()) t->SetText(o ? o->Text : std::string());
    if (Image* i = CaptionImage.Get()) {
        i->SetSprite(o ? o->Picture : nullptr);
        i->SetEnabled(o && o->Picture);
    }
}

void Dropdown::Show() {
    if (!IsInteractable() || expanded_) return;
    expanded_ = true;
    if (SceneObject* list = ListTemplate.Get()) list->SetActive(true);
}

void Dropdown::Hide() {
    if (!expanded_) return;
    expanded_ = false;
    if (SceneObject* list = ListTemplate.Get()) list->SetActive(false);
}

void Dropdown::OnPointerClick(PointerEvent& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::OnCreate() {
    // Hidden directly, because expanded_ starts false and Hide would return at once.
    if (SceneObject* list = ListTemplate.Get()) list->SetActive(false);
    value_ = Options.empty() ? 0 : std::clamp(value_, int32_t(0), int32_t(Options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    Hide();
}

}  // namespace engine
