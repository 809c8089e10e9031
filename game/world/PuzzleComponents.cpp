// The puzzles' components for scene files: the dealt items and their containers, the generator,
// the keypad and the safe, the ritual and the library, trap doors, boards and the small things.
#include <optional>

#include "game/GameComponents.h"
#include "game/flow/EasyModeColliderBehaviour.h"
#include "game/world/BloodDecalsBehaviour.h"
#include "game/world/BookBlockingBehaviour.h"
#include "game/world/ChainBehaviour.h"
#include "game/world/ClavoBehaviour.h"
#include "game/world/ElevatorBlockerBehaviour.h"
#include "game/world/ItemPositionBehaviour.h"
#include "game/world/ItemsContainerBehaviour.h"
#include "game/world/ItemsManager.h"
#include "game/world/LightSwitchBehaviour.h"
#include "game/world/LockerCodeBehaviour.h"
#include "game/world/MagicLibraryBehaviour.h"
#include "game/world/ManequinActionBehaviour.h"
#include "game/world/ManequinBehaviour.h"
#include "game/world/NunKeyBehaviour.h"
#include "game/world/PersianaElevatorBehaviour.h"
#include "game/world/RadioBehaviour.h"
#include "game/world/RoomCodeBehaviour.h"
#include "game/world/RoomCodeButtonBehaviour.h"
#include "game/world/SkeletonBehaviour.h"
#include "game/world/SkeletonLightBehaviour.h"
#include "game/world/SkullBehaviour.h"
#include "game/world/StrongBoxBehaviour.h"
#include "game/world/TrapDoorBehaviour.h"
#include "game/world/TrapDoorBlockerBehaviour.h"
#include "game/world/WorldLabelBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/FieldCodec.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"

namespace compline {

namespace {

// A record of a scene file, {"key": value, ...}: every key optional, none unknown.
class RecordReader {
public:
    // Holds references only, so the json, the context and the error text must outlive the reader;
    // the codecs below make one for a single Read call.
    RecordReader(const nlohmann::json& json, FieldContext& context, std::string& error)
        : json_(json), context_(context), error_(error) {}

    // Has to come before any Read. On a value that is not an object, json's find returns end, so
    // Read would take each key as absent and a bare number or string would pass as a record full
    // of defaults.
    bool Check(const char* what, std::initializer_list<std::string_view> keys) {
        if (!json_.is_object()) {
            error_ = Expected(what, json_);
            return false;
        }
        // An absent key is no error in Read, so a misspelt one would go unnoticed there. With the
        // keys type and item, {"itm": ...} stops here with "unknown key 'itm'".
        if (const std::optional<std::string> unknown = FindUnknownKey(json_, keys)) {
            error_ = "unknown key '" + *unknown + "'";
            return false;
        }
        return true;
    }

    template <typename V>
    bool Read(const char* key, V& value) {
        const auto found = json_.find(key);
        // Absent: value stays as the caller had it, which in the codecs below is the member's
        // default.
        if (found == json_.end()) return true;
        std::string detail;
        if (FieldCodec<V>::Read(*found, value, context_, detail)) return true;
        // The key goes in front of the nested codec's own text, so a failure inside a piece's item
        // reads "item: " and then the detail.
        error_ = std::string(key) + ": " + detail;
        return false;
    }

private:
    const nlohmann::json& json_;
    FieldContext& context_;
    std::string& error_;
};

}  // namespace

// {"type": "CABLE", "item": {"object": "Cable"}}
template <>
struct FieldCodec<ItemPositionData> {
    // The checks are chained with ||, so the first failure ends the chain and its message is the
    // one that stays in error.
    static bool Read(const nlohmann::json& json, ItemPositionData& out, FieldContext& context,
                     std::string& error) {
        RecordReader record(json, context, error);
        ItemPositionData read;
        if (!record.Check("an item {type, item}", {"type", "item"}) || !record.Read("type", read.type) ||
            !record.Read("item", read.item))
            return false;
        // Assigned only after the last read succeeded; on failure out keeps what it held, with no
        // half-read record in it.
        out = std::move(read);
        return true;
    }
};

// {"name": "head", "validID": 71, "item": {"object": "skeleton_head"}, "isSet": false}
template <>
struct FieldCodec<SkeletonPiece> {
    // Works as the codec above, for four keys. A key must stand in the list for Check and have its
    // own Read: without the first it is refused as unknown, without the second it is accepted and
    // dropped. {"name": "head", "validID": 71} is valid and leaves isSet and item at their
    // defaults.
    static bool Read(const nlohmann::json& json, SkeletonPiece& out, FieldContext& context,
                     std::string& error) {
        RecordReader record(json, context, error);
        SkeletonPiece read;
        if (!record.Check("a piece {name, isSet, validID, item}", {"name", "isSet", "validID", "item"}) ||
            !record.Read("name", read.name) || !record.Read("isSet", read.isSet) ||
            !record.Read("validID", read.validID) || !record.Read("item", read.item))
            return false;
        out = std::move(read);
        return true;
    }
};

namespace {

// Each string is the name a scene file uses and the member pointer beside it the place the value
// goes, so renaming a string breaks existing scenes while the compiler notices nothing. The codec
// specialisations above must stay ahead of any registration that uses them, as C++ wants a
// specialisation declared before the use that would instantiate it.
void RegisterItems(ComponentRegistry& registry) {
    registry.Register<ItemPositionBehaviour>("ItemPositionBehaviour")
        .Field("type", &ItemPositionBehaviour::type);
    registry.Register<ItemsContainerBehaviour>("ItemsContainerBehaviour");
    registry.Register<ItemsManager>("ItemsManager")
        .Field("reorderableItems", &ItemsManager::reorderableItems);
}

// Lists for each class only what it adds itself; Base names the type it builds on.
// LightSwitchBehaviour and StrongBoxBehaviour thus repeat none of the lock, motion and sound
// fields of OpenCloseBehaviour. Base is a string as well, so it has to follow the C++ base by hand
// when the hierarchy changes.
void RegisterLocks(ComponentRegistry& registry) {
    using L = LightSwitchBehaviour;
    registry.Register<L>("LightSwitchBehaviour")
        .Base("OpenCloseBehaviour")
        .Field("l", &L::l)
        .Field("hasItem", &L::hasItem)
        .Field("itemParent", &L::itemParent)
        .Field("validIds", &L::validIds)
        .Field("cable", &L::cable)
        .Field("skl", &L::skl);
    registry.Register<SkeletonLightBehaviour>("SkeletonLightBehaviour")
        .Field("l", &SkeletonLightBehaviour::l);
    using R = RoomCodeBehaviour;
    registry.Register<R>("RoomCodeBehaviour")
        .Field("text", &R::text)
        .Field("door", &R::door)
        .Field("source", &R::source);
    registry.Register<RoomCodeButtonBehaviour>("RoomCodeButtonBehaviour")
        .Base("TouchableElement")
        .Field("number", &RoomCodeButtonBehaviour::number);
    registry.Register<LockerCodeBehaviour>("LockerCodeBehaviour").Base("TakeableObject");
    using S = StrongBoxBehaviour;
    registry.Register<S>("StrongBoxBehaviour")
        .Base("OpenCloseBehaviour")
        .Field("manivela", &S::manivela)
        .Field("key", &S::key)
        .Field("keyTapa", &S::keyTapa)
        .Field("opened", &S::opened);
}

void RegisterRitual(ComponentRegistry& registry) {
    registry.Register<SkeletonBehaviour>("SkeletonBehaviour")
        .Base("TouchableElement")
        .Field("pieces", &SkeletonBehaviour::pieces);
    // No field of its own, but it still needs an entry to tie its name to the class.
    registry.Register<SkullBehaviour>("SkullBehaviour").Base("TouchableElement");
    using M = MagicLibraryBehaviour;
    registry.Register<M>("MagicLibraryBehaviour")
        .Base("TouchableElement")
        .Field("bookParent", &M::bookParent)
        .Field("blocker", &M::blocker)
        .Field("usedPositionY", &M::usedPositionY);
    registry.Register<BookBlockingBehaviour>("BookBlockingBehaviour")
        .Base("TakeableObject")
        .Field("blocking", &BookBlockingBehaviour::blocking)
        .Field("pedestal", &BookBlockingBehaviour::pedestal);
}

// NailedBoard is registered here for its clavos, and the two blockers name it as their Base
// instead of repeating that field.
void RegisterPassages(ComponentRegistry& registry) {
    using T = TrapDoorBehaviour;
    registry.Register<T>("TrapDoorBehaviour")
        .Base("OpenCloseBehaviour")
        .Field("trigger", &T::trigger)
        .Field("nunEntranceTrigger", &T::nunEntranceTrigger)
        .Field("seeCollider", &T::seeCollider);
    registry.Register<NailedBoard>("NailedBoard")
        .Base("TouchableElement")
        .Field("clavos", &NailedBoard::clavos);
    registry.Register<TrapDoorBlockerBehaviour>("TrapDoorBlockerBehaviour")
        .Base("NailedBoard")
        .Field("nunEntranceTrigger", &TrapDoorBlockerBehaviour::nunEntranceTrigger)
        .Field("seeCollider", &TrapDoorBlockerBehaviour::seeCollider)
        .Field("torque", &TrapDoorBlockerBehaviour::torque);
    registry.Register<ElevatorBlockerBehaviour>("ElevatorBlockerBehaviour")
        .Base("NailedBoard")
        .Field("persiana", &ElevatorBlockerBehaviour::persiana);
    // The class adds nothing to OpenCloseBehaviour; the entry gives it a name of its own for scene
    // files.
    registry.Register<PersianaElevatorBehaviour>("PersianaElevatorBehaviour").Base("OpenCloseBehaviour");
    registry.Register<ClavoBehaviour>("ClavoBehaviour")
        .Base("TouchableElement")
        .Field("blocker", &ClavoBehaviour::blocker)
        .Field("persianaBlocker", &ClavoBehaviour::persianaBlocker);
}

void RegisterSmallThings(ComponentRegistry& registry) {
    registry.Register<ManequinActionBehaviour>("ManequinActionBehaviour")
        .Base("TouchableElement")
        .Field("manequin", &ManequinActionBehaviour::manequin)
        .Field("rope", &ManequinActionBehaviour::rope);
    registry.Register<ManequinBehaviour>("ManequinBehaviour")
        .Field("manequin", &ManequinBehaviour::manequin)
        .Field("items", &ManequinBehaviour::items);
    registry.Register<NunKeyBehaviour>("NunKeyBehaviour")
        .Base("TakeableObject")
        .Field("hasNun", &NunKeyBehaviour::hasNun);
    // tries is no field here, so a scene cannot preset it through this entry and the count starts
    // from the member's 0.
    registry.Register<RadioBehaviour>("RadioBehaviour")
        .Base("TouchableElement")
        .Field("source", &RadioBehaviour::source)
        .Field("noisePosition", &RadioBehaviour::noisePosition);
    registry.Register<ChainBehaviour>("ChainBehaviour");
    registry.Register<BloodDecalsBehaviour>("BloodDecalsBehaviour");
    using W = WorldLabelBehaviour;
    registry.Register<W>("WorldLabelBehaviour")
        .Field("target", &W::target)
        .Field("referenceDistance", &W::referenceDistance)
        .Field("maxDistance", &W::maxDistance)
        .Field("occluders", &W::occluders);
}

}  // namespace

// The one way into the groups above, which are local to this source. A new component goes into one
// of them; a new group does nothing until it is called here.
void RegisterPuzzleComponents(ComponentRegistry& registry) {
    RegisterItems(registry);
    RegisterLocks(registry);
    RegisterRitual(registry);
    RegisterPassages(registry);
    RegisterSmallThings(registry);
}

}  // namespace compline
