#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The pieces every part of the school generator writes with: JSON values, components, meshes,
// surfaces, the scene under construction and prefab objects.
namespace schoolgen {

using nlohmann::ordered_json;

// layers, as content/layers.json names them
inline constexpr int kDefaultLayer = 0, kPlayerLayer = 8, kNunLayer = 9, kCeilingLayer = 10;
inline constexpr int kElevatorLayer = 11, kTouchableLayer = 12, kInteractableLayer = 13, kHiddenLayer = 14;

// A layer set as scene files write it without the layer table: its bits.
inline ordered_json Layers(std::initializer_list<int> layers) {
    std::uint32_t mask = 0;
    for (const int layer : layers)
        mask |= 1u << layer;
    return mask;
}

// A scene file's reference to an object, or to one of its components by type.
inline ordered_json ObjectRef(const std::string& id) {
    return {{"object", id}};
}
inline ordered_json ObjectRef(const std::string& id, const std::string& component) {
    return {{"object", id}, {"component", component}};
}

// a number as the files keep it: to the thousandth
inline double Rounded(const float v) {
    return std::round(v * 1000.0) / 1000.0;
}

// A position or a size in metres, or a turn in degrees, about x, y and z.
struct Vec3 {
    float x, y, z;
};

// A colour, each channel from 0 to 1.
struct Rgb {
    float r, g, b;
};

inline ordered_json Vec(const float x, const float y, const float z) {
    return ordered_json::array({Rounded(x), Rounded(y), Rounded(z)});
}
inline ordered_json Vec(const Vec3 v) {
    return Vec(v.x, v.y, v.z);
}
inline ordered_json Vec(const Rgb c) {
    return Vec(c.r, c.g, c.b);
}

inline ordered_json Component(const std::string& type, ordered_json fields = ordered_json::object()) {
    ordered_json c;
    c["type"] = type;
    // Empty or null fields leave the key out altogether.
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

inline ordered_json BoxCollider(const Vec3 size) {
    return Component("BoxCollider", {{"size", Vec(size)}});
}

// a collider that only reports what enters it
inline ordered_json Trigger(const Vec3 size) {
    return Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(size)}});
}

// A surface texture from content/textures/, repeated every `tile` metres; a wall picture that runs
// from the ceiling to the floor (a dado, damp coming down) is `tall` metres high instead.
struct Surface {
    const char* texture;
    double tile;      // metres
    double tall = 0;  // metres down the picture; 0: as wide as it is high
};

inline ordered_json Textured(ordered_json mesh, const Surface surface) {
    mesh["fields"]["texture"] = std::string("textures/") + surface.texture;
    mesh["fields"]["textureSize"] = {surface.tile, surface.tall > 0 ? surface.tall : surface.tile};
    return mesh;
}

// Sets the texture of the first mesh of an object that Scene::Add made.
// Paints the object's own mesh; an object without one is a fault of the generator.
inline void ApplySurface(ordered_json& object, const Surface surface) {
    for (ordered_json& component : object["components"])
        if (component["type"] == "MeshRenderer") {
            component = Textured(component, surface);
            return;
        }
    throw std::logic_error("no mesh to paint on " + object["id"].get<std::string>());
}

constexpr Surface kPlaster{"plaster.png", 2.0};
constexpr Surface kLinoleum{"linoleum.png", 1.2};
constexpr Surface kBoards{"floorboards.png", 1.6};
constexpr Surface kGymBoards{"floorboards.png", 1.2};
constexpr Surface kCeilingTiles{"ceiling_tiles.png", 1.2};
constexpr Surface kWood{"wood.png", 1.0};
constexpr Surface kTiles{"bath_tiles.png", 1.2};
constexpr Surface kMetal{"metal.png", 0.8};
constexpr Surface kBlackboard{"blackboard.png", 1.5};
constexpr Surface kShutterSlats{"shutter.png", 1.0};
constexpr Surface kCork{"cork.png", 1.2};
constexpr Surface kBooks{"books.png", 1.0};
constexpr Surface kWallBars{"wallbars.png", 1.0};
// the worn surfaces of the wings and rooms; the ceiling-to-floor ones are painted for a 3 m wall
constexpr Surface kDado{"wall_dado.png", 2.0, 3.0};
constexpr Surface kDadoBand{"wall_dado_band.png", 2.0, 1.0};  // the wall under a window, 1 m high
constexpr Surface kDampPlaster{"plaster_damp.png", 2.0, 3.0};
constexpr Surface kDirtyTiles{"tiles_dirty.png", 2.4, 3.0};
constexpr Surface kDirtyFloorTiles{"floor_tiles_dirty.png", 1.2};
constexpr Surface kPaintedBrick{"brick_painted.png", 1.5};
constexpr Surface kWallpaper{"wallpaper.png", 1.0};
constexpr Surface kTerrazzo{"terrazzo.png", 1.2};
constexpr Surface kQuarryTiles{"quarry_tiles.png", 0.9};
constexpr Surface kSheetLinoleum{"sheet_linoleum.png", 2.0};
constexpr Surface kConcrete{"plaster.png", 2.5};

// What a mesh looks like.
struct Look {
    const char* mesh = nullptr;  // "Sphere", "Cylinder", "Capsule", "Plane", "Quad"; null for a box
    Vec3 size;
    Rgb color;
    Rgb emission{};  // the light it gives off; none when black
    std::optional<Surface> surface{};
};

inline ordered_json Mesh(const Look& look) {
    ordered_json fields;
    if (look.mesh != nullptr) fields["mesh"] = look.mesh;
    fields["size"] = Vec(look.size);
    fields["color"] = Vec(look.color);
    if (look.emission.r > 0 || look.emission.g > 0 || look.emission.b > 0)
        fields["emission"] = Vec(look.emission);
    const ordered_json mesh = Component("MeshRenderer", fields);
    return look.surface ? Textured(mesh, *look.surface) : mesh;
}

// a mesh and a collider of its size
inline std::vector<ordered_json> SolidMesh(const Look& look) {
    return {Mesh(look), BoxCollider(look.size)};
}

// A point light. Its numbers are written as given: a whole number stays one.
struct Light {
    Rgb color;
    ordered_json intensity;
    ordered_json range;  // metres
};

inline ordered_json PointLight(const Light& light) {
    return Component("Light", {{"type", "Point"},
                               {"color", Vec(light.color)},
                               {"intensity", light.intensity},
                               {"range", light.range}});
}

// An object of the scene: where it stands (in its parent's frame when it has a parent) and its yaw.
struct Node {
    std::string id;
    std::string name;
    Vec3 at{};
    float pitch = 0, yaw = 0, roll = 0;  // degrees
    std::string parent{};
};

// A solid box: its mesh, its collider and, unless `nav` is false, an obstacle to the Nun's paths.
struct Block {
    std::string id;
    std::string name;
    Vec3 at;  // the centre
    Vec3 size;
    Rgb color;
    bool nav = true;
};

class Scene {
public:
    ordered_json& Add(const Node& node, std::vector<ordered_json> components = {}) {
        ordered_json o;
        o["id"] = node.id;
        o["name"] = node.name;
        ordered_json t;
        t["position"] = Vec(node.at);
        if (node.pitch != 0 || node.yaw != 0 || node.roll != 0)
            t["rotation"] = Vec(node.pitch, node.yaw, node.roll);
        o["transform"] = t;
        if (!node.parent.empty()) o["parent"] = node.parent;
        o["components"] = std::move(components);
        objects_.push_back(std::move(o));
        return objects_.back();
    }
    // an object with no components: a point that other objects refer to
    ordered_json& Point(const Node& node) {
        ordered_json& o = Add(node);
        o.erase("components");
        return o;
    }
    // an object made from a prefab
    ordered_json& Instance(const Node& node, const std::string& prefab) {
        ordered_json& o = Point(node);
        o["prefab"] = prefab;
        return o;
    }
    std::string Unique(const std::string& base) {
        const int n = counters_[base]++;
        return n == 0 ? base : base + "_" + std::to_string(n);
    }
    ordered_json& Solid(const Block& block) {
        ordered_json& o = Add({.id = block.id, .name = block.name, .at = block.at});
        o["components"].push_back(Mesh({.size = block.size, .color = block.color}));
        o["components"].push_back(Component("BoxCollider", {{"size", Vec(block.size)}}));
        if (block.nav) o["components"].push_back(Component("NavMeshSource", {{"size", Vec(block.size)}}));
        return o;
    }
    // an object added earlier, by id: null when there is none, or a stop when the caller needs it
    ordered_json* Find(const std::string& id) {
        for (ordered_json& o : objects_)
            if (o["id"] == id) return &o;
        return nullptr;
    }
    ordered_json& Require(const std::string& id) {
        if (ordered_json* const o = Find(id)) return *o;
        throw std::runtime_error("schoolgen: the school has no object '" + id + "'");
    }
    ordered_json objects_ = ordered_json::array();

private:
    std::map<std::string, int> counters_;
};

inline ordered_json Prefab(std::vector<ordered_json> objects) {
    ordered_json p;
    p["objects"] = ordered_json::array();
    for (auto& o : objects)
        p["objects"].push_back(std::move(o));
    return p;
}

// The root object of a prefab, which has no transform of its own.
inline ordered_json PrefabRoot(const std::string& name, std::vector<ordered_json> components = {}) {
    ordered_json o;
    o["id"] = "root";
    o["name"] = name;
    if (!components.empty()) o["components"] = std::move(components);
    return o;
}

// Any other object of a prefab.
struct PrefabNode {
    std::string id;
    std::string name;
    Vec3 at{};
    float yaw = 0;
    std::string parent = "root";
    std::vector<ordered_json> components{};
    int layer = 0;
    std::string tag{};
};

inline ordered_json Obj(PrefabNode node) {
    ordered_json o;
    o["id"] = node.id;
    o["name"] = node.name;
    o["transform"] = {{"position", Vec(node.at)}};
    if (node.yaw != 0) o["transform"]["rotation"] = Vec(0, node.yaw, 0);
    o["parent"] = node.parent;
    if (!node.components.empty()) o["components"] = std::move(node.components);
    if (node.layer != 0) o["layer"] = node.layer;
    if (!node.tag.empty()) o["tag"] = node.tag;
    return o;
}

// A clip file: keyed position and rotation curves per child path ("" is the animated object
// itself), events by function name, a length and a wrap mode. Times are kept to the millisecond.
struct ClipKey {
    float time;
    float x, y, z;
};

class ClipFile {
public:
    ClipFile(const float length, const char* wrap) {
        json_["length"] = Seconds(length);
        json_["wrapMode"] = wrap;
        json_["curves"] = ordered_json::object();
    }
    ClipFile& Move(const std::string& path, const std::vector<ClipKey>& keys) {
        return Curve(path, "position", keys);
    }
    ClipFile& Rotate(const std::string& path, const std::vector<ClipKey>& keys) {
        return Curve(path, "rotation", keys);
    }
    ClipFile& Event(const float time, const char* function) {
        // The first event turns the missing entry into an array, so a clip without events has no
        // "events" key.
        json_["events"].push_back({{"time", Seconds(time)}, {"function", function}});
        return *this;
    }
    // The reference lives only as long as the ClipFile; copy the JSON when the builder is a
    // temporary.
    const ordered_json& json() const { return json_; }

private:
    static double Seconds(const float time) { return std::round(time * 1000.0) / 1000.0; }
    ClipFile& Curve(const std::string& path, const char* property, const std::vector<ClipKey>& keys) {
        ordered_json list = ordered_json::array();
        for (const ClipKey& k : keys)
            list.push_back({{"time", Seconds(k.time)}, {"value", Vec(k.x, k.y, k.z)}});
        // Move and Rotate on one path sit side by side, but a second Move on that path replaces
        // the first one's keys. Keys are written in the order given, without sorting by time.
        json_["curves"][path][property] = list;
        return *this;
    }
    ordered_json json_;
};

}  // namespace schoolgen
