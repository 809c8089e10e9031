#pragma once

#include <string>
#include <string_view>

#include "game/player/TouchableElement.h"
#include "platform/core/Ref.h"

namespace compline {

class CarboardController;

// A guest's item that lies in the school for the child to carry: touched, it goes into the child's
// pocket (and out of sight); the child drops it again when it falls at a capture. It knocks when
// it lands.
class GuestItemBehaviour : public TouchableElement {
public:
    // TouchableElement
    void Touched(bool byPlayer, bool trapPlayer) override;

    // lifecycle
    void OnCollisionEnter(const Collision& collision) override;
};

class CorrimelItemBehaviour final : public GuestItemBehaviour {};
class AstruneItemBehaviour final : public GuestItemBehaviour {};
class HalvekDornItemBehaviour final : public GuestItemBehaviour {};
class imbrastkinItemBehaviour final : public GuestItemBehaviour {};
class HatBehaviour final : public GuestItemBehaviour {};

// The pizza's slice: it says something when it is picked up.
class LusomirItemBehaviour final : public GuestItemBehaviour {
public:
    std::string key;  // term of the message

    void Touched(bool byPlayer, bool trapPlayer) override;
};

// A guest's object that is there only when its guest came: it goes away on its first frame else.
class GuestObjectBehaviour : public Behaviour {
public:
    void Start() override;

protected:
    explicit GuestObjectBehaviour(const std::string_view guest) : guest_(guest) {}

private:
    std::string_view guest_;
};

class OrtolenItemBehaviour final : public GuestObjectBehaviour {
public:
    OrtolenItemBehaviour();
};
class Pobrek58ItemBehaviour final : public GuestObjectBehaviour {
public:
    Pobrek58ItemBehaviour();
};
class VesmundBehaviour final : public GuestObjectBehaviour {
public:
    VesmundBehaviour();
};

// The guest whose board is their own: it writes their lines on the board, or goes away.
class TarvixBehaviour final : public Behaviour {
public:
    Ref<CarboardController> board;

    void Start() override;
};

}  // namespace compline
