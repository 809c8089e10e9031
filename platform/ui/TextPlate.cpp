/*
 * Paints an object's text onto the picture of its mesh. Each frame the text's settings are
 * compared with those last painted, and a difference triggers a repaint. The repaint sizes a pixel
 * buffer from the mesh, fills it with the background, blends in the writing rendered by the
 * interface's font library, and hands the resulting texture to the mesh.
 */
#include "platform/ui/TextPlate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace compline {
namespace {

constexpr int kLargestSide = 1024;  // pixels

std::uint8_t Byte(const float value) {
    // Clamped before the cast, so a colour above 1 gives 255 instead of wrapping round.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void TextPlate::LateUpdate() {
    const Text* const text = GetComponent<Text>();
    MeshRenderer* const mesh = GetComponent<MeshRenderer>();
    if (text == nullptr || mesh == nullptr) return;
    const Key now{text->text(), text->font, text->fontSize, text->color, static_cast<int>(text->alignment)};
    if (hasPainted_ && now == painted_) return;
    painted_ = now;
    hasPainted_ = true;
    Paint(*text, *mesh);
}

void TextPlate::Paint(const Text& text, MeshRenderer& mesh) {
    UiSystem* const ui = UiSystem::Of(world());
    if (ui == nullptr) return;
    // The scale drops below pixelsPerMetre when a side would pass kLargestSide: a 4 by 1 metre box
    // at 420 would be 1680 pixels wide, so it gets 256 and a 1024 by 256 picture. The 1e-3 floor
    // avoids dividing by zero.
    const float scale = std::min({pixelsPerMetre, kLargestSide / std::max(mesh.size.x, 1e-3f),
                                  kLargestSide / std::max(mesh.size.y, 1e-3f)});
    const int width = std::max(1, static_cast<int>(std::lround(mesh.size.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(mesh.size.y * scale)));
    const int inset = static_cast<int>(std::lround(margin * scale));
    // TextAlignment lists its rows in threes, in TextJustify's order, so the remainder is the
    // column and the quotient the row: MiddleRight is 5, column 2, row 1. Reordering either enum
    // breaks this.
    const auto justify = static_cast<TextJustify>(static_cast<int>(text.alignment) % 3);
    const std::shared_ptr<Texture> writing =
        ui->fonts().Render(text.text(), text.font, std::max(1, static_cast<int>(std::lround(text.fontSize))),
                           std::max(1, width - 2 * inset), justify);

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = Byte(background.r);
        pixels[i + 1] = Byte(background.g);
        pixels[i + 2] = Byte(background.b);
        pixels[i + 3] = 255;
    }
    // Null for an empty text, which leaves the plain background.
    if (writing) {
        const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
        // Column 0, 1 or 2 puts none, half or all of the spare width on the left: with width 400,
        // inset 20 and writing 200, left is 20, 100 or 180. Oversized writing makes the spare
        // space negative, hence the bounds checks below.
        const int left = inset + (width - 2 * inset - writing->width()) * column / 2;
        const int top = inset + (height - 2 * inset - writing->height()) * row / 2;
        const std::vector<std::uint8_t>& glyphs = writing->pixels();
        for (int y = 0; y < writing->height(); ++y) {
            const int ty = top + y;
            if (ty < 0 || ty >= height) continue;
            for (int x = 0; x < writing->width(); ++x) {
                const int tx = left + x;
                if (tx < 0 || tx >= width) continue;
                // The glyphs are white on transparent, so only their alpha matters, as coverage
                // for the ink.
                const float a = glyphs[static_cast<std::size_t>((y * writing->width() + x) * 4 + 3)] /
                                255.0f * text.color.a;
                std::uint8_t* const p = &pixels[static_cast<std::size_t>((ty * width + tx) * 4)];
                const float ink[3] = {text.color.r, text.color.g, text.color.b};
                for (int c = 0; c < 3; ++c)
                    p[c] = Byte((p[c] / 255.0f) * (1 - a) + ink[c] * a);
            }
        }
    }
    picture_ = Texture::FromPixels(width, height, std::move(pixels));
    mesh.SetPicture(picture_);
    mesh.textureSize = Vector2(mesh.size.x, mesh.size.y);
}

}  // namespace compline
