#pragma once
// A one-line text field. Pressing it focuses it (it becomes the event system's selection);
// while focused it takes the frame's typed characters: a backspace deletes the last
// character, a newline (or the Return key) submits, Escape gives up editing. Characters its
// content type does not allow, and those past `CharacterLimit` (0: no limit), are dropped.
// OnValueChanged gets every change, OnEndEdit the text when editing ends. The text shows in
// `TextComponent` (as '*' for passwords and pins); the placeholder shows while it is empty.

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Control.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Text.h"

namespace engine {

enum class InputContentType : int32_t {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8
};
inline constexpr EnumEntry<InputContentType> kInputContentTypeNames[] = {
    {InputContentType::Standard, "Standard"},
    {InputContentType::Autocorrected, "Autocorrected"},
    {InputContentType::IntegerNumber, "IntegerNumber"},
    {InputContentType::DecimalNumber, "DecimalNumber"},
    {InputContentType::Alphanumeric, "Alphanumeric"},
    {InputContentType::Name, "Name"},
    {InputContentType::EmailAddress, "EmailAddress"},
    {InputContentType::Password, "Password"},
    {InputContentType::Pin, "Pin"}};
constexpr std::span<const EnumEntry<InputContentType>> EnumMembers(InputContentType) { return kInputContentTypeNames; }

class InputField : public Control, public SelectHandler, public DeselectHandler {
public:
    int32_t CharacterLimit = 0;
    InputContentType ContentType = InputContentType::Standard;
    bool ReadOnly = false;
    Ref<Text> TextComponent;
    Ref<Graphic> Placeholder;

    const std::string& GetText() const { return text_; }
    // Sets the text as it is (no content check) and notifies when it changes.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing (OnEndEdit gets the text).
    void DeactivateInputField();
    // Types one character as the keyboard would.
    void TypeCharacter(char c);

    EventList<std::string>& OnValueChanged() { return onValueChanged_; }
    EventList<std::string>& OnEndEdit() { return onEndEdit_; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnCreate() override { Refresh(); }
    void OnFrame() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        Control::DescribeFields(v);
        v.Field("Text", &InputField::text_);
        v.Field("CharacterLimit", &InputField::CharacterLimit);
        v.Field("ContentType", &InputField::ContentType);
        v.Field("ReadOnly", &InputField::ReadOnly);
        v.Field("TextComponent", &InputField::TextComponent);
        v.Field("Placeholder", &InputField::Placeholder);
        v.Field("OnValueChanged", &InputField::onValueChanged_);
        v.Field("OnEndEdit", &InputField::onEndEdit_);
    }

private:
    bool Allows(char c) const;
    void Set(std::string text, bool notify);
    void Refresh();
    void EndEdit(bool deselect);

    std::string text_;
    bool focused_ = false;
    EventList<std::string> onValueChanged_;
    EventList<std::string> onEndEdit_;
};

}  // namespace engine
