#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace compline {

// Textures loaded once per path; a file that fails to load is reported once and then stays
// missing, so the renderer draws the plain colour without asking again. Mesh textures repeat so
// that they tile; interface pictures are clamped, so their edges never take texels from the far side.
class TextureLibrary {
public:
    enum class Wrap { Repeat, Clamp };

    explicit TextureLibrary(std::filesystem::path root, Wrap wrap = Wrap::Repeat)
        : root_(std::move(root)), wrap_(wrap) {}

    std::shared_ptr<const Texture> Get(const std::string& path);  // relative to the root; null when missing

private:
    std::filesystem::path root_;
    Wrap wrap_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
};

}  // namespace compline
