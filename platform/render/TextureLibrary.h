#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace compline {

// The textures of mesh renderers, loaded once per path; a file that fails to load is reported
// once and then stays missing, so the renderer draws the plain colour without asking again.
class TextureLibrary {
public:
    explicit TextureLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    std::shared_ptr<const Texture> Get(const std::string& path);  // relative to the root; null when missing

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
};

}  // namespace compline
