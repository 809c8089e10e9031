#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace compline {

class MeshRenderer;
class Text;
class Texture;

// Writing on a thing of the world (a sign, a board): the object's Text, painted in its colour on a
// background onto the front of the object's box, which it covers once. The text is laid out as a
// label lays it out in its rectangle, with the box's width and height for the rectangle; its size
// is in pixels of the painted picture. The picture is painted again only when the text changes.
class TextPlate final : public Behaviour {
public:
    // set by scene files
    Color background{0.55f, 0.42f, 0.28f, 1.0f};  // the board's own colour under the writing
    float pixelsPerMetre = 420.0f;
    float margin = 0.06f;  // metres kept clear at every edge

    // the latest picture; null before the first frame or without an interface to draw text with
    const std::shared_ptr<Texture>& picture() const { return picture_; }

    // lifecycle
    void LateUpdate() override;

private:
    struct Key {
        std::string text, font;
        float size = 0;
        Color ink{};
        int alignment = 0;
        bool operator==(const Key&) const = default;
    };

    void Paint(const Text& text, MeshRenderer& mesh);

    std::shared_ptr<Texture> picture_;
    Key painted_;
    bool hasPainted_ = false;
};

}  // namespace compline
