#pragma once
// A text element: its content, font, size, colour and alignment. Nothing is drawn yet; the
// content is what the game writes and tests read.

#include <string>

#include "engine/render/BoxAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~Text() override;
    std::string Content;
    std::string Font = "Default";
    int32_t FontSize = 14;
    BoxAnchor Alignment = BoxAnchor::UpperLeft;
    bool RichText = true;

    const std::string& GetText() const { return Content; }
    void SetText(std::string text) { Content = std::move(text); }

    template <class V>
    static void DescribeFields(V& v) {
        Graphic::DescribeFields(v);
        v.Field("Text", &Text::Content);
        v.Field("Font", &Text::Font);
        v.Field("FontSize", &Text::FontSize);
        v.Field("Alignment", &Text::Alignment);
        v.Field("RichText", &Text::RichText);
    }
};

}  // namespace engine
