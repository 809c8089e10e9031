/*
 * Draws a label as one textured quad. Draw converts the font size and wrap width to screen pixels,
 * lets RenderIfChanged refresh the cached picture, then places it in the rectangle by alignment.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiSystem.h"

namespace compline {

Text::Text() {
    raycastTarget = false;
}

void Text::Draw(const UiDrawContext& context) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * context.pixelScale.y)));
    // Zero tells the renderer not to wrap, so a wrapping label in a very narrow rectangle still
    // asks for one pixel.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(context.rect.width))) : 0;
    RenderIfChanged(context.ui, pixelSize, wrapWidth);
    if (!picture_) return;

    // The enumerators run row by row, three to a row: LowerCenter is 7, so column 1 and row 2.
    // Half of each index is the share of free space put before the picture: 0, 0.5 or 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const auto width = static_cast<float>(picture_->width());
    const auto height = static_cast<float>(picture_->height());
    const ScreenRect& rect = context.rect;
    OverlayQuad quad;
    // Whole pixels, so that the glyphs land on the screen's pixels one to one.
    quad.x = std::round(rect.x + (rect.width - width) * 0.5f * static_cast<float>(column));
    quad.y = std::round(rect.y + (rect.height - height) * 0.5f * static_cast<float>(row));
    quad.width = width;
    quad.height = height;
    quad.color = DrawColor(context.groupAlpha);
    quad.texture = picture_;
    quad.rotationDegrees = context.rotation;
    context.quads.push_back(std::move(quad));
}

void Text::RenderIfChanged(UiSystem& ui, const int pixelSize, const int wrapWidth) {
    const PictureKey& key = pictureKey_;
    // The flag, not picture_, tells whether a rendering was tried, so a null result for an empty
    // text or missing font is kept and not retried each frame.
    const bool same = rendered_ && key.text == text_ && key.font == font && key.pixelSize == pixelSize &&
                      key.wrapWidth == wrapWidth && key.alignment == alignment;
    if (same) return;  // compared in place: a label drawn unchanged copies no string
    rendered_ = true;
    pictureKey_ = PictureKey{text_, font, pixelSize, wrapWidth, alignment};
    // The column index matches the order of TextJustify: left, center, right.
    const auto justify = static_cast<TextJustify>(static_cast<int>(alignment) % 3);
    picture_ = ui.fonts().Render(text_, font, pixelSize, wrapWidth, justify);
}

}  // namespace compline
