#include "platform/render/TextureLibrary.h"

namespace compline {

std::shared_ptr<const Texture> TextureLibrary::Get(const std::string& path) {
    const auto known = textures_.find(path);
    if (known != textures_.end()) return known->second;
    std::shared_ptr<Texture> loaded = Texture::Load(root_ / path);
    if (loaded) {
        loaded->SetRepeat(wrap_ == Wrap::Repeat);
        loaded->SetDrawnOnly(true);  // kept here, and drawn by the renderer alone
    }
    return textures_.emplace(path, std::move(loaded)).first->second;
}

}  // namespace compline
