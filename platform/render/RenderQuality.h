#pragma once

namespace compline {

// What a graphics quality level draws (Application::qualityLevel, which the game sets from its
// settings). Lower levels are faster and plainer: the 3D picture drawn smaller and scaled up to the
// screen, as phones do (the interface stays sharp), and fewer lamps lighting each object one by one.
struct RenderQuality {
    float renderScale = 1.0f;    // of the 3D picture, across and down
    int lightsPerObject = 8;     // the brightest on it; the rest light it evenly, as ambient light
    int multisamples = 1;        // per pixel, against jagged edges
    bool blendedMipmaps = true;  // textures far away blend two sizes of themselves, not just the nearest

    //   0 low     the picture at half size; 4 lamps per object
    //   1 medium  at three quarters; 6 lamps per object
    //   2 high    at full size, 4x multisampled, blended mipmaps; 8 lamps per object
    static RenderQuality ForLevel(int level);  // levels out of range take the nearest
};

}  // namespace compline
