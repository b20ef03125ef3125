#pragma once
// A choice among options: the caption shows the chosen option's text (and picture); a click
// opens or closes the option list (its `ListTemplate` object shown and hidden), and choosing
// an option by code (SetValue) closes it. The list's own items are the scene's to lay out.

#include <string>
#include <vector>

#include "engine/core/RefCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Control.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

struct DropdownOption {
    std::string Text;
    SpritePtr Picture;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Text", &DropdownOption::Text);
        v.Field("Image", &DropdownOption::Picture);
    }
};

class Dropdown : public Control, public PointerClickHandler {
public:
    std::vector<DropdownOption> Options;
    Ref<Text> CaptionText;
    Ref<Image> CaptionImage;
    Ref<SceneObject> ListTemplate;

    int32_t Value() const { return value_; }
    // Clamped to the options; notifies when it changes; closes the list.
    void SetValue(int32_t index) { Set(index, true); }
    void SetValueWithoutNotify(int32_t index) { Set(index, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return expanded_; }
    EventList<int32_t>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEvent& e) override;
    void OnCreate() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        Control::DescribeFields(v);
        v.Field("Options", &Dropdown::Options);
        v.Field("Value", &Dropdown::value_);
        v.Field("CaptionText", &Dropdown::CaptionText);
        v.Field("CaptionImage", &Dropdown::CaptionImage);
        v.Field("Template", &Dropdown::ListTemplate);
        v.Field("OnValueChanged", &Dropdown::onValueChanged_);
    }

private:
    void Set(int32_t index, bool notify);
    int32_t value_ = 0;
    bool expanded_ = false;
    EventList<int32_t> onValueChanged_;
};

}  // namespace engine
