/*
 * Writes the stat's current value as text without decimals, finding its label on first use.
 */
#include "game/progress/stats/StatText.h"

#include "engine/core/ComponentType.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::StatText, "StatText");

namespace game {

engine::Text* StatText::Text() {
    if (!textLookedUp) {
        // Marked before the search, so a missing label is reported once and not searched for at
        // each refresh.
        textLookedUp = true;
        text.Reset(GetComponent<engine::Text>());
        if (!text.Live()) {
            engine::Log::Error("Can't find Text");
            SetEnabled(false);
        }
    }
    return text.Live();
}

void StatText::UpdateDisplayValue() {
    if (engine::Text* label = Text()) label->SetText(engine::FixedNumberText(current, 0));
}

}  // namespace game
