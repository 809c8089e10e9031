#pragma once

namespace compline {

// Something with an opacity that a tween can fade: images, texts, canvas groups. Implementers
// are behaviours, so a fade stops when its target is destroyed.
class Fadeable {
public:
    virtual ~Fadeable();

    virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace compline
