#pragma once
// Text standing in the world (a label over a character): the characters, their font and size
// and colour, drawn centred on the object facing along its forward axis. It is data that the
// drawing layer reads as it is.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/math/Color.h"

namespace engine {

class TextMesh : public Component {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~TextMesh() override;

    std::string Text;
    std::string Font = "Default";
    int32_t FontSize = 14;
    // World units per font unit.
    float CharacterSize = 0.1f;
    Color TextColor = Color::white;

    const std::string& GetText() const { return Text; }
    void SetText(std::string text) { Text = std::move(text); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Text", &TextMesh::Text);
        v.Field("Font", &TextMesh::Font);
        v.Field("FontSize", &TextMesh::FontSize);
        v.Field("CharacterSize", &TextMesh::CharacterSize);
        v.Field("Color", &TextMesh::TextColor);
    }
};

}  // namespace engine
