/*
 * Registers the portal with the world's renderer on enabling, unregisters it on disabling, and
 * does neither without a renderer.
 */
#include "platform/render/OcclusionPortal.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace compline {

void OcclusionPortal::OnEnable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Register(*this);
}

void OcclusionPortal::OnDisable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Unregister(*this);
}

}  // namespace compline
