#pragma once

namespace compline {

// Something with a volume that a tween can fade: audio sources, mixer groups. Implementers are
// behaviours, so a fade stops when its target is destroyed.
class VolumeControl {
public:
    virtual ~VolumeControl();

    virtual float volume() const = 0;
    virtual void SetVolume(float volume) = 0;
};

}  // namespace compline
