#pragma once

#include <memory>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/i18n/TextTarget.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace compline {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<TextAlignment, std::string_view> entries[] = {
        {TextAlignment::UpperLeft, "UpperLeft"},       {TextAlignment::UpperCenter, "UpperCenter"},
        {TextAlignment::UpperRight, "UpperRight"},     {TextAlignment::MiddleLeft, "MiddleLeft"},
        {TextAlignment::MiddleCenter, "MiddleCenter"}, {TextAlignment::MiddleRight, "MiddleRight"},
        {TextAlignment::LowerLeft, "LowerLeft"},       {TextAlignment::LowerCenter, "LowerCenter"},
        {TextAlignment::LowerRight, "LowerRight"}};
};

// A label: UTF-8 text drawn with a TrueType font at a size in reference pixels, wrapped to its
// rectangle's width and aligned in it. A LocalizedText on the same object writes its term here.
// Labels catch no touches unless raycastTarget is set, so a caption never hides what is under it.
// The text's picture is made again only when the text, the font, the size or the width changes.
class Text final : public Graphic, public TextTarget {
public:
    Text();

    // set by scene files (and "text")
    std::string font = "DejaVuSans.ttf";  // a file name or a path (see FontLibrary)
    float fontSize = 32.0f;               // reference pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;  // break lines at the rectangle's width

    // the text
    void SetText(std::string text) override { text_ = std::move(text); }
    const std::string& text() const override { return text_; }
    void SetFont(std::string newFont) { font = std::move(newFont); }

    // the latest picture, white on transparent; the colour tints it when drawn
    const std::shared_ptr<Texture>& picture() const { return picture_; }

    // Graphic
    void Draw(const UiDrawContext& context) override;

private:
    struct PictureKey {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAlignment alignment = TextAlignment::MiddleCenter;
    };

    void RenderIfChanged(UiSystem& ui, int pixelSize, int wrapWidth);

    std::string text_;
    std::shared_ptr<Texture> picture_;
    PictureKey pictureKey_;
    bool rendered_ = false;
};

}  // namespace compline
