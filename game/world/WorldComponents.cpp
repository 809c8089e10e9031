/*
 * Binds the world behaviours to the type and field names that scene files spell, through one chain
 * of calls per type on the registry. Plain members are given as member pointers. The two easing
 * curves take a longer way: the codec here reads a JSON key list into a local CurveKeys, and a
 * setter then builds the AnimationCurve from it. The quoted names belong to the scene format, so a
 * member can be renamed in C++ without touching scenes as long as its string stays the same.
 */
#include "game/GameComponents.h"
#include "game/world/DoorsManager.h"
#include "game/world/OpenCloseBehaviour.h"
#include "game/world/OpenPositionBehaviour.h"
#include "game/world/PersianaCustomAnimationBehaviour.h"
#include "game/world/PersianaEntranceBehaviour.h"
#include "game/world/WindowBehaviour.h"
#include "game/world/WindowMessageTrigger.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"
#include "platform/nav/NavmeshCut.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/OcclusionPortal.h"

namespace compline {

namespace {

// An easing curve in a scene file: a list of keys, each [time, value] or
// {"time": t, "value": v, "inTangent": a, "outTangent": b}.
struct CurveKeys {
    std::vector<Keyframe> keys;
};

}  // namespace

template <>
struct FieldCodec<CurveKeys> {
    // Fills a local list and hands it over only after the last key was accepted, so a failure in
    // the third key leaves out as it was. Both key forms may be mixed in one list: [[0, 0],
    // {"time": 1, "value": 1}] gives two keys. An empty list is accepted and gives no keys.
    static bool Read(const nlohmann::json& json, CurveKeys& out, FieldContext& /*context*/,
                     std::string& error) {
        if (!json.is_array()) {
            error = Expected("a list of keys", json);
            return false;
        }
        CurveKeys read;
        for (const nlohmann::json& key : json) {
            Keyframe frame;
            if (key.is_array()) {
                // The short form sets time and value only; both tangents keep the defaults of
                // Keyframe.
                float pair[2] = {};
                if (!ReadFloats(key, pair, 2, error)) return false;
                frame.time = pair[0];
                frame.value = pair[1];
            } else if (key.is_object()) {
                // slots and names run in parallel, the member at index i being filled from the
                // name at index i. A further key member needs an entry in both, at the same place,
                // and a higher loop bound.
                float* const slots[] = {&frame.time, &frame.value, &frame.inTangent, &frame.outTangent};
                const char* const names[] = {"time", "value", "inTangent", "outTangent"};
                for (int i = 0; i < 4; ++i) {
                    const auto found = key.find(names[i]);
                    // Every name is optional: {"time": 0.5, "value": 1} leaves the tangents at
                    // their defaults, and even a key without a time is accepted with the default
                    // one.
                    if (found == key.end()) continue;
                    double number = 0;
                    if (!ReadFiniteNumber(*found, number, error)) return false;
                    *slots[i] = static_cast<float>(number);
                }
            } else {
                error = Expected("a key [time, value] or {\"time\", \"value\", ...}", key);
                return false;
            }
            read.keys.push_back(frame);
        }
        out = std::move(read);
        return true;
    }
};

void RegisterWorldComponents(ComponentRegistry& registry) {
    using O = OpenCloseBehaviour;
    // openCurve and closeCurve are properties, not fields, because the file holds a key list while
    // the member is a curve that must be built from it.
    registry.Register<O>("OpenCloseBehaviour")
        .Base("TouchableElement")
        .Field("place", &O::place)
        .Field("type", &O::type)
        .Field("state", &O::state)
        .Field("trans", &O::trans)
        .Field("rotationOpened", &O::rotationOpened)
        .Field("rotationClosed", &O::rotationClosed)
        .Field("openedHeight", &O::openedHeight)
        .Field("closedHeight", &O::closedHeight)
        .Field("needObjectToOpen", &O::needObjectToOpen)
        .Field("neededObjectID", &O::neededObjectID)
        .Field("needObjectKeyMessage", &O::needObjectKeyMessage)
        .Field("startingState", &O::startingState)
        .Field("canStartClosedByKey", &O::canStartClosedByKey)
        .Field("audioOpen", &O::audioOpen)
        .Field("audioClose", &O::audioClose)
        .Field("closeSoundOnStart", &O::closeSoundOnStart)
        .Field("actionTime", &O::actionTime)
        .Field("closeTime", &O::closeTime)
        .Field("minHearDistance", &O::minHearDistance)
        .Field("maxHearDistance", &O::maxHearDistance)
        .Field("openPositionForEnemie", &O::openPositionForEnemie)
        .Field("linkedDoors", &O::linkedDoors)
        .Field("multipleDoors", &O::multipleDoors)
        .Field("portal", &O::portal)
        .Field("colliders", &O::colliders)
        .Field("source", &O::source)
        .Field("noisePos", &O::noisePos)
        .Property<CurveKeys>("openCurve",
                             [](O& o, const CurveKeys& c) { o.openCurve = AnimationCurve(c.keys); })
        .Property<CurveKeys>("closeCurve",
                             [](O& o, const CurveKeys& c) { o.closeCurve = AnimationCurve(c.keys); });
    // The base is given by its registered name, so this string has to match the one used for
    // OpenCloseBehaviour above.
    registry.Register<WindowBehaviour>("WindowBehaviour")
        .Base("OpenCloseBehaviour")
        .Field("camPosition", &WindowBehaviour::camPosition)
        .Field("isInside", &WindowBehaviour::isInside);
    registry.Register<PersianaEntranceBehaviour>("PersianaEntranceBehaviour")
        .Base("OpenCloseBehaviour")
        .Field("opened", &PersianaEntranceBehaviour::opened)
        .Field("button", &PersianaEntranceBehaviour::button);
    // Its base is TouchableElement, unlike the entrance variant above, so the OpenCloseBehaviour
    // chain is not its base and it names its own opened and key_message.
    registry.Register<PersianaCustomAnimationBehaviour>("PersianaCustomAnimationBehaviour")
        .Base("TouchableElement")
        .Field("anim", &PersianaCustomAnimationBehaviour::anim)
        .Field("opened", &PersianaCustomAnimationBehaviour::opened)
        .Field("col", &PersianaCustomAnimationBehaviour::col)
        .Field("n", &PersianaCustomAnimationBehaviour::n)
        .Field("key_message", &PersianaCustomAnimationBehaviour::key_message)
        .Field("doNoise", &PersianaCustomAnimationBehaviour::doNoise);
    // With used set to true in the scene, the trigger starts spent and OnTriggerEnter returns at
    // once.
    registry.Register<WindowMessageTrigger>("WindowMessageTrigger")
        .Field("used", &WindowMessageTrigger::used);
    registry.Register<DoorsManager>("DoorsManager").Field("doors", &DoorsManager::doors);
    // Has no fields to set; the entry makes the type name known to the registry.
    registry.Register<OpenPositionBehaviour>("OpenPositionBehaviour");
}

}  // namespace compline
