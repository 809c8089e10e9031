// texturegen: paints the school's textures into content/textures/.
//
//   texturegen --out DIR [--fonts DIR]
//
// The surfaces tile and stay near white, for the renderer multiplies them by the mesh colour; the
// furniture fronts, signs and pictures are painted once each, the interface's with alpha. Every file comes
// out the same on every run. The letters of the signs come from the DejaVu fonts the game itself draws its
// texts with.

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/texturegen/Textures.h"

int main(int argc, char** argv) {
    using namespace texturegen;
    std::filesystem::path out, fonts = "/usr/share/fonts/truetype/dejavu";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--fonts")
            fonts = argv[i + 1];
    }
    if (out.empty() || argc % 2 == 0) {
        std::cerr << "usage: texturegen --out DIR [--fonts DIR]\n";
        return 2;
    }
    std::string error;
    std::vector<Texture> textures = LetteredTextures(fonts, error);
    if (!error.empty()) {
        std::cerr << "texturegen: " << error << "\n";
        return 1;
    }
    std::filesystem::create_directories(out);
    bool ok = true;
    for (std::vector<Texture> group : {SurfaceTextures(), FurnitureTextures(), PictureTextures(),
                                       InterfaceTextures(), std::move(textures)}) {
        for (const Texture& texture : group) {
            const std::filesystem::path file = out / texture.file;
            ok = (texture.shader
                      ? WritePng(file, texture.width, texture.height, texture.shader)
                      : WritePngWithAlpha(file, texture.width, texture.height, texture.withAlpha)) &&
                 ok;
        }
    }
    return ok ? 0 : 1;
}
