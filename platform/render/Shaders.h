#pragma once

namespace compline::Shaders {

// Bodies without a #version line, written for both GLSL 3.30 core and GLSL ES 3.00.

// meshes, lit per pixel, with fog
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthFragment;  // with the lit vertex shader: depth alone

// additive billboards
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// the interface overlay, in framebuffer pixels
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace compline::Shaders
