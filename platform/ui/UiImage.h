#pragma once

#include <memory>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace compline {

// What an image without a sprite draws: its rectangle, or the circle inside it (joysticks).
enum class ImageShape { Rectangle, Circle };

template <>
struct EnumNames<ImageShape> {
    static constexpr std::pair<ImageShape, std::string_view> entries[] = {
        {ImageShape::Rectangle, "Rectangle"}, {ImageShape::Circle, "Circle"}};
};

// A picture filling its rectangle: a sprite (a PNG of the content folder, or a texture given in
// code) tinted by the colour, or a plain shape in the colour.
class UiImage final : public Graphic {
public:
    // set by scene files
    std::string sprite;  // relative to the content folder; empty draws the shape
    ImageShape shape = ImageShape::Rectangle;

    // a picture made in code, drawn instead of the sprite
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }

    // Graphic
    void Draw(const UiDrawContext& context) override;

private:
    std::shared_ptr<const Texture> PictureFor(UiSystem& ui);

    std::shared_ptr<const Texture> texture_;
    std::string loadedSprite_;  // the sprite path `spriteTexture_` was loaded from
    std::shared_ptr<const Texture> spriteTexture_;
};

}  // namespace compline
