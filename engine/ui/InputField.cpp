/*
 * Runs the editing of a text field from focus to submission. Each frame a focused field passes
 * typed characters through the content filter and the limit into one setter, which stores the
 * text, redraws it and then notifies. Focus and the event system's selection are kept in step from
 * both sides, so the focus flag is changed before any outside call to stop re-entry. Listeners may
 * destroy the field, so its id is checked before it is used again.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InterfaceEvents.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField, "UI.InputField");

bool InputField::Allows(char c) const {
    // The ctype functions need a non-negative value; bytes from 128 up are parts of UTF-8
    // characters and are let through where letters are.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32) return false;
    switch (ContentType) {
        case InputContentType::IntegerNumber:
            return std::isdigit(u) || (c == '-' && text_.empty());
        case InputContentType::DecimalNumber:
            return std::isdigit(u) || (c == '-' && text_.empty()) ||
                   ((c == '.' || c == ',') && text_.find_first_of(".,") == std::string::npos);
        case InputContentType::Pin:
            return std::isdigit(u);
        case InputContentType::Alphanumeric:
            return std::isalnum(u) || u >= 128;
        case InputContentType::Name:
            return std::isalpha(u) || u >= 128 || c == ' ' || c == '\'' || c == '-';
        case InputContentType::EmailAddress:
            return std::isalnum(u) || u >= 128 ||
                   std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(c) != std::string_view::npos;
        default:
            return true;
    }
}

void InputField::Set(std::string text, bool notify) {
    // Setting the same text again neither redraws nor notifies.
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = TextComponent.Get()) {
        const bool hidden = ContentType == InputContentType::Password || ContentType == InputContentType::Pin;
        t->SetText(hidden ? std::string(text_.size(), '*') : text_);
    }
    if (Graphic* p = Placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::TypeCharacter(char c) {
    if (!focused_ || ReadOnly) return;
    if (c == '\b') {
        if (text_.empty()) return;
        // Remove one whole UTF-8 character.
        size_t end = text_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
        // For "a" followed by a two-byte character, end steps back from 2 to 1 and "a" remains.
        Set(text_.substr(0, end), true);
        return;
    }
    if (c == '\n' || c == '\r') {
        EndEdit(true);
        return;
    }
    if (!Allows(c)) return;
    if (CharacterLimit > 0 && int32_t(text_.size()) >= CharacterLimit) return;
    Set(text_ + c, true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    // Set before the selection changes, so that an OnSelect arriving from SetSelected returns at
    // the check above.
    focused_ = true;
    InterfaceEvents& es = InterfaceEvents::Of(Owner().GetWorld());
    if (es.CurrentSelected() != &Owner()) es.SetSelected(&Owner());
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool deselect) {
    if (!focused_) return;
    // Cleared first, so a listener or OnDeselect that ends editing again does not send OnEndEdit
    // twice.
    focused_ = false;
    const ObjectId self = Id();
    onEndEdit_.Invoke(text_);
    if (!deselect || !Object::Resolve(self)) return;  // a listener may destroy the field
    // Clears the selection only while it is still this object, since a listener may have moved it.
    if (auto* es = Owner().GetWorld().GetSystem<InterfaceEvents>(); es && es->CurrentSelected() == &Owner())
        es->SetSelected(nullptr);
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { EndEdit(false); }

void InputField::OnFrame() {
    if (!focused_) return;
    const InputSystem& in = InputSystem::Of(Owner().GetWorld());
    if (in.GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    const ObjectId self = Id();
    for (char c : in.TypedText()) {
        TypeCharacter(c);
        if (!Object::Resolve(self) || !focused_) return;  // a listener may destroy the field
    }
    // Reached only if still focused, so a newline among the typed characters and the Return key in
    // one frame submit once.
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter)) EndEdit(true);
}

void InputField::OnDisable() {
    Control::OnDisable();
    EndEdit(false);
}

}  // namespace engine
