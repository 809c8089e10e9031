/*
 * Measures and rasterises lines of UTF-8 text with stb_truetype, whose implementation is compiled
 * here. Font::Open reads the whole file and hands back a Font only once the parser has accepted
 * it, so Width and Draw can rely on a ready font. Both decode the text with CodePoints and move
 * along it by the same scaled advances and kerning, which is why Draw can size its box from Width
 * before placing a glyph.
 */
#include "tools/texturegen/Lettering.h"

#include <cmath>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace texturegen {

// The parser's info keeps a pointer into bytes, so the buffer must stay unchanged for as long as
// info is used.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

Font::Font() : data_(std::make_unique<Data>()) {}
// Defined here, where Data is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Open(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + file.string();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->data_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* const bytes = font->data_->bytes.data();
    // The empty test must come first: the offset lookup reads the header through the pointer.
    if (font->data_->bytes.empty() ||
        stbtt_InitFont(&font->data_->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) == 0) {
        error = "the font " + file.string() + " is not a TrueType font";
        return nullptr;
    }
    return font;
}

std::vector<char32_t> CodePoints(const std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 0;
        // A byte that cannot lead, or a sequence cut short by the end of the text, costs one byte
        // and gives one U+FFFD, so decoding always moves forward.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            points.push_back(0xfffd);
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead: 0x1f for two bytes, 0x0f for three,
        // 0x07 for four. For 0xc3 0x91 the lead gives 3, and 3 << 6 | 0x11 is 0xd1, the letter Ñ.
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3f);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

float Font::Width(const std::string_view text, const float pixels) const {
    const stbtt_fontinfo& info = data_->info;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixels);
    const std::vector<char32_t> points = CodePoints(text);
    float width = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(points[i]), &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        // Kerning belongs to a pair, so the last code point has none.
        if (i + 1 < points.size())
            width += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(points[i]),
                                                                      static_cast<int>(points[i + 1]))) *
                     scale;
    }
    return width;
}

Coverage Font::Draw(const std::string_view text, const float pixels) const {
    const stbtt_fontinfo& info = data_->info;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    Coverage line;
    line.baseline = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    // The font's descent is negative below the baseline, hence the sign change.
    line.height = line.baseline + static_cast<int>(std::ceil(static_cast<float>(-descent) * scale)) + 1;
    // The two extra columns leave one on each side, since the pen starts at 1.
    line.width = static_cast<int>(std::ceil(Width(text, pixels))) + 2;
    line.amount.assign(static_cast<std::size_t>(line.width * line.height), 0.0f);
    const std::vector<char32_t> points = CodePoints(text);
    float pen = 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int point = static_cast<int>(points[i]);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, point, &advance, &bearing);
        // The fraction of the pen goes into the rasteriser and its whole part into `left`: at
        // 10.25 the glyph is drawn shifted by 0.25 and placed from column 10.
        const float shift = pen - std::floor(pen);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&info, point, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box; it draws nothing but still moves the pen below.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<std::size_t>(w * h));
            stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), w, h, w, scale, scale, shift, 0, point);
            const int left = static_cast<int>(std::floor(pen)) + x0, top = line.baseline + y0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int px = left + x, py = top + y;
                    if (px < 0 || py < 0 || px >= line.width || py >= line.height) continue;
                    float& cell = line.amount[static_cast<std::size_t>(py * line.width + px)];
                    // Neighbouring glyphs may share a pixel, so their coverage adds up, capped at
                    // full.
                    cell = std::min(
                        1.0f, cell + static_cast<float>(glyph[static_cast<std::size_t>(y * w + x)]) / 255.0f);
                }
            }
        }
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < points.size())
            pen += static_cast<float>(
                       stbtt_GetCodepointKernAdvance(&info, point, static_cast<int>(points[i + 1]))) *
                   scale;
    }
    return line;
}

}  // namespace texturegen
