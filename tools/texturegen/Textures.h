#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/texturegen/Paint.h"

namespace texturegen {

// One file texturegen writes: its size in pixels and what paints it (with alpha or without).
struct Texture {
    std::string file;
    int width = 256, height = 256;
    Shader shader;
    ShaderWithAlpha withAlpha;
};

// The tiling surfaces of walls, floors and furniture.
std::vector<Texture> SurfaceTextures();
Rgb PlainPlaster(float u, float v);  // the walls' plaster, 2 m square

// The fronts of furniture, each laid once over a box's face: doors, drawers, dials.
std::vector<Texture> FurnitureTextures();

// The pictures that do not tile: blood on the lens and on a wall.
std::vector<Texture> PictureTextures();

// The interface's pictures: check boxes, the switch, the note of the main menu, the tip card.
std::vector<Texture> InterfaceTextures();

// The signs over the doors and at the turns of the corridors, and the hidden logo; their letters
// come from the fonts in `fonts`. Empty, with a message naming the font, when one cannot be read.
std::vector<Texture> LetteredTextures(const std::filesystem::path& fonts, std::string& error);

}  // namespace texturegen
