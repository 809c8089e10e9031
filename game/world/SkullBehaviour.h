#pragma once

#include "game/player/TouchableElement.h"

namespace compline {

// Marks a skull object of the ritual, for the registry of places that moves it onto its ritual
// point. It never becomes usable by itself: its first frame leaves it as the scene made it.
class SkullBehaviour final : public TouchableElement {
public:
    void Start() override {}
};

}  // namespace compline
