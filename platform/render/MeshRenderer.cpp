/*
 * Registers the mesh renderer with the world's renderer while enabled, and resets its portal
 * lookup on enabling and when its parents change.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/World.h"
#include "platform/render/OcclusionPortal.h"
#include "platform/render/Renderer.h"

namespace compline {

void MeshRenderer::OnEnable() {
    portalGeneration_ = 0;
    if (Renderer* renderer = Renderer::Of(world())) renderer->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Unregister(*this);
}

void MeshRenderer::OnObjectParentChanged() {
    portalGeneration_ = 0;
}

}  // namespace compline
