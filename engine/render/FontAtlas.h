#pragma once
// The font the interface's texts are drawn with: the printable characters of a TrueType font
// baked once into an alpha bitmap, and the layout of a text into quads of that bitmap. Texts
// are UTF-8; characters beyond Latin-1 show as '?'. Lines break at '\n' only; with rich text
// on, markup such as <b> or <color=#ff0000> is left out of what is drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/BoxAnchor.h"

namespace engine {

struct InterfaceQuad;

class FontAtlas {
public:
    ~FontAtlas();
    // Bakes the font file at `path`; nullptr (with a logged error) when it cannot be read or
    // is not a font.
    static std::unique_ptr<FontAtlas> Load(const std::string& path, float pixelHeight = 32.f);
    // The system's sans-serif font (DejaVu Sans where installed); nullptr when none is found.
    static std::unique_ptr<FontAtlas> LoadDefault();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // One byte of coverage per pixel, top row first.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // The characters of `text` that are drawn (markup removed when `richText`), as Latin-1.
    static std::string VisibleCharacters(std::string_view text, bool richText);
    // Width in pixels of the widest line of already-visible characters at `fontSize`.
    float LineWidth(std::string_view visible, float fontSize) const;
    // Appends one quad per drawn character of `text`, `fontSize` pixels high, aligned in `box`
    // (screen pixels, origin bottom-left).
    void Layout(std::string_view text, bool richText, float fontSize, BoxAnchor alignment, const Rect& box,
                const Color& color, const Rect& clip, std::vector<InterfaceQuad>& out) const;

private:
    FontAtlas() = default;
    struct Glyph {
        float x0, y0, x1, y1;  // in the bitmap, pixels
        float xoff, yoff, advance;
    };
    static constexpr int kFirst = 32, kCount = 224;  // ' ' .. 'ÿ'
    const Glyph& GlyphOf(unsigned char c) const;

    int width_ = 0, height_ = 0;
    float bakedHeight_ = 32.f, ascent_ = 0.f, lineGap_ = 0.f;
    std::vector<uint8_t> pixels_;
    std::vector<Glyph> glyphs_;
};

}  // namespace engine
