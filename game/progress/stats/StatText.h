#pragma once
// A stat shown as a whole number in the text on the same object.

#include "engine/core/RefCodec.h"
#include "engine/ui/Text.h"
#include "game/progress/stats/CharacterStatDisplay.h"

namespace game {

class StatText : public CharacterStatDisplay {
public:
    engine::Ref<engine::Text> text;

    // The text on the same object, looked up once; without one the error "Can't find Text"
    // is logged and the display switches itself off.
    engine::Text* Text();

    // `current` rounded to a whole number (99.6 shows "100").
    void UpdateDisplayValue() override;
    void OnChanged(float amount) override { (void)amount; }

    template <class V>
    static void DescribeFields(V& v) {
        CharacterStatDisplay::DescribeFields(v);
        v.Field("text", &StatText::text);
    }

private:
    bool textLookedUp = false;
};

}  // namespace game
