/*
 * Draws a tinted, rotated quad over the image's rectangle, its texture chosen in order: one set in
 * code, the sprite, the shape.
 */
#include "platform/ui/UiImage.h"

#include "platform/ui/UiSystem.h"

namespace compline {

void UiImage::Draw(const UiDrawContext& context) {
    OverlayQuad quad;
    quad.x = context.rect.x;
    quad.y = context.rect.y;
    quad.width = context.rect.width;
    quad.height = context.rect.height;
    quad.color = DrawColor(context.groupAlpha);
    quad.texture = PictureFor(context.ui);
    quad.rotationDegrees = context.rotation;
    context.quads.push_back(std::move(quad));
}

std::shared_ptr<const Texture> UiImage::PictureFor(UiSystem& ui) {
    if (texture_) return texture_;
    if (!sprite.empty()) {
        // The path is remembered even when loading gives null, so a failed sprite is not requested
        // again until the path changes.
        if (sprite != loadedSprite_) {
            loadedSprite_ = sprite;
            spriteTexture_ = ui.Sprite(sprite);
        }
        if (spriteTexture_) return spriteTexture_;
    }
    return shape == ImageShape::Circle ? ui.CircleTexture() : nullptr;
}

}  // namespace compline
