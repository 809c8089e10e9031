#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshData.h"
#include "platform/render/Texture.h"

namespace compline {

class OcclusionPortal;

// Draws one procedural mesh at the object with a simple material: a colour, an optional texture,
// and an emission that glows without light (lamp shades, screens).
class MeshRenderer final : public Behaviour {
public:
    // shape
    MeshShape mesh = MeshShape::Box;
    Vector3 size{1.0f, 1.0f, 1.0f};  // metres before the object's scale; see MeshShape

    // material (colours are sRGB)
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string texture;              // PNG relative to the content folder; empty for none
    Vector2 textureSize{1.0f, 1.0f};  // metres covered by one copy of the texture
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    bool receiveFog = true;

    // a picture made in code (a sign's writing), drawn instead of `texture`; null goes back to it
    void SetPicture(std::shared_ptr<const Texture> picture) { picture_ = std::move(picture); }
    const std::shared_ptr<const Texture>& picture() const { return picture_; }

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void OnObjectParentChanged() override;

private:
    friend class Renderer;

    // The portal of the room this renderer belongs to, cached until the portals or the parents
    // change.
    std::shared_ptr<const Texture> picture_;
    Ref<OcclusionPortal> portal_;
    std::uint64_t portalGeneration_ = 0;  // 0: not looked up yet
};

}  // namespace compline
