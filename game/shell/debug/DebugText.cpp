/*
 * Adds messages to the label's existing text, which grows with each one; without a live label they
 * are dropped.
 */
#include "game/shell/debug/DebugText.h"

#include <string>

namespace game::UITemplate::Debug {

void LogMessage(std::string_view message) {
    engine::Text* text = logText.Live();
    if (!text) return;
    text->SetText(text->GetText() + "\n" + std::string(message));
}

}  // namespace game::UITemplate::Debug
