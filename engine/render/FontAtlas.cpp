/*
 * Bakes a font's characters into one bitmap and lays texts out as quads that sample it. Load fills
 * the bitmap, the line metrics and the glyph table, all at the baked height. Layout then reduces a
 * text to one Latin-1 byte per character with VisibleCharacters, measures rows with LineWidth, and
 * scales the baked metrics to the wanted size.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float pixelHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font \"" + path + "\" cannot be read");
        return nullptr;
    }
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // `info` points into `file`, so the bytes must outlive the metric calls below; the atlas
    // itself keeps none of them.
    stbtt_fontinfo info;
    // Finding the font reads a four-byte signature, so a shorter file is refused first. Index 0
    // takes the first font of a collection.
    const int offset = file.size() >= 4 ? stbtt_GetFontOffsetForIndex(file.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info, file.data(), offset)) {
        Log::Error("Font \"" + path + "\" is not a TrueType font");
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->bakedHeight_ = pixelHeight;
    std::vector<stbtt_bakedchar> baked(kCount);
    // Grow the bitmap until every character fits.
    for (int side = 256; side <= 4096; side *= 2) {
        atlas->pixels_.assign(size_t(side) * size_t(side), 0);
        const int rows = stbtt_BakeFontBitmap(file.data(), offset, pixelHeight, atlas->pixels_.data(), side, side,
                                              kFirst, kCount, baked.data());
        // Positive only when all characters fitted; otherwise the side doubles, from 256 up to
        // 4096. If none is enough, width_ stays 0, which the test below catches.
        if (rows > 0) {
            atlas->width_ = atlas->height_ = side;
            break;
        }
    }
    if (atlas->width_ == 0) {
        Log::Error("Font \"" + path + "\" does not fit a bitmap");
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    atlas->ascent_ = float(ascent) * scale;
    // `descent` is negative below the baseline, so subtracting it adds: ascent 800, descent -200
    // and gap 0 give 1000 font units before scaling.
    atlas->lineGap_ = float(ascent - descent + gap) * scale;
    atlas->glyphs_.reserve(kCount);
    // Kept in character order, because GlyphOf finds a glyph by its position.
    for (const stbtt_bakedchar& b : baked)
        atlas->glyphs_.push_back({float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff, b.xadvance});
    return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::LoadDefault() {
    static const char* const kPlaces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                          "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                          "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    for (const char* place : kPlaces) {
        // Skips absent files here, so that Load does not log an error for each; a file that is
        // there but fails to load still lets the next place be tried.
        if (!std::ifstream(place)) continue;
        if (auto atlas = Load(place)) return atlas;
    }
    Log::Warning("No font found (install fonts-dejavu-core): texts are not drawn");
    return nullptr;
}

// 'A' (65) is glyph 33 and 255 is the last, 223. Codes below 32 show '?'. The table must not be
// empty, which Layout checks first.
const FontAtlas::Glyph& FontAtlas::GlyphOf(unsigned char c) const {
    const int index = c < kFirst ? '?' - kFirst : c - kFirst;
    return glyphs_[size_t(index)];
}

std::string FontAtlas::VisibleCharacters(std::string_view text, bool richText) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Only the listed tags vanish: "<color=#ff0000>" and "</color>" both reduce to "color". An
        // unknown tag or a '<' without a '>' stays as text.
        if (richText && c == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                static constexpr std::string_view kTags[] = {"b", "i", "color", "size", "material", "quad"};
                const size_t nameEnd = std::min(tag.find('='), tag.size());
                if (std::find(std::begin(kTags), std::end(kTags), tag.substr(0, nameEnd)) != std::end(kTags)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // UTF-8: keep Latin-1, show anything beyond it (or broken) as '?'.
        uint32_t code = c;
        size_t length = 1;
        if (c >= 0x80) {
            // The lead byte gives the length and the top bits of the code. For C3 A9 the length is
            // 2, C3 & 1F is 3, and (3 << 6) | 29 is E9, 'é'.
            length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            code = length == 1 ? '?' : c & (0x3Fu >> (length - 1));
            for (size_t k = 1; k < length; ++k) {
                const unsigned char next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
                // A wrong or missing continuation byte ends the character as '?'. Only the bytes
                // before it are used up, so the byte that broke it is read afresh and no valid
                // character is swallowed.
                if ((next & 0xC0) != 0x80) {
                    code = '?';
                    length = k;
                    break;
                }
                code = (code << 6) | (next & 0x3Fu);
            }
        }
        // Control characters are dropped, 0x7F to 0x9F included, but '\n' stays for the line
        // breaks.
        if (code == '\n' || (code >= 32 && code != 127 && (code < 0x80 || code >= 0xA0)))
            out.push_back(code <= 0xFF ? char(code) : '?');
        i += length;
    }
    return out;
}

// Expects the output of VisibleCharacters, as each byte counts as one glyph. At size 16 on a font
// baked at 32, an advance of 18 adds 9 pixels.
float FontAtlas::LineWidth(std::string_view visible, float fontSize) const {
    const float scale = fontSize / bakedHeight_;
    float widest = 0, x = 0;
    for (char ch : visible) {
        if (ch == '\n') {
            x = 0;
            continue;
        }
        x += GlyphOf(static_cast<unsigned char>(ch)).advance * scale;
        widest = std::max(widest, x);
    }
    return widest;
}

void FontAtlas::Layout(std::string_view text, bool richText, float fontSize, BoxAnchor alignment, const Rect& box,
                       const Color& color, const Rect& clip, std::vector<InterfaceQuad>& out) const {
    if (glyphs_.empty() || fontSize <= 0) return;
    const std::string visible = VisibleCharacters(text, richText);
    const float scale = fontSize / bakedHeight_;
    const float lineHeight = lineGap_ * scale;
    const int lines = 1 + int(std::count(visible.begin(), visible.end(), '\n'));
    // The spare height is shared out by the anchor: a block of 40 in a box from 0 to 100 at
    // fraction 0.5 starts at 70 and ends at 30. A block taller than the box spills over; nothing
    // is shrunk or wrapped.
    const float blockHeight = lineHeight * float(lines);
    // The top of the first line, measured in screen pixels from the bottom.
    const float top = box.yMax() - (box.height - blockHeight) * AnchorFractionFromTop(alignment);
    const float invW = 1.f / float(width_), invH = 1.f / float(height_);
    size_t start = 0;
    for (int line = 0; line < lines; ++line) {
        size_t end = visible.find('\n', start);
        if (end == std::string::npos) end = visible.size();
        const std::string_view row(visible.data() + start, end - start);
        // Each row is aligned by its own width, not by the widest one.
        float x = box.x + (box.width - LineWidth(row, fontSize)) * AnchorFractionX(alignment);
        const float baseline = top - float(line) * lineHeight - ascent_ * scale;
        for (char ch : row) {
            const Glyph& g = GlyphOf(static_cast<unsigned char>(ch));
            // A space has no area in the bitmap: it gets no quad but still advances x.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                const float left = x + g.xoff * scale, right = left + (g.x1 - g.x0) * scale;
                // `yoff` counts downwards from the baseline and screen y upwards, hence the minus
                // signs.
                const float upper = baseline - g.yoff * scale, lower = upper - (g.y1 - g.y0) * scale;
                InterfaceQuad q;
                q.corners[0] = {left, lower};
                q.corners[1] = {left, upper};
                q.corners[2] = {right, upper};
                q.corners[3] = {right, lower};
                // The bitmap's first row is its top, so the lower corners take the larger y1.
                q.uv[0] = {g.x0 * invW, g.y1 * invH};
                q.uv[1] = {g.x0 * invW, g.y0 * invH};
                q.uv[2] = {g.x1 * invW, g.y0 * invH};
                q.uv[3] = {g.x1 * invW, g.y1 * invH};
                q.color = color;
                q.clip = clip;
                q.texture = QuadTexture::Font;
                out.push_back(q);
            }
            x += g.advance * scale;
        }
        // Steps over the '\n'. After the last row this lies past the end, but the loop is then
        // done.
        start = end + 1;
    }
}

}  // namespace engine
