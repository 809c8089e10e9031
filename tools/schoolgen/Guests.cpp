#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"

// The board on the start room's far wall that greets the player by name, and the guests' things:
// the items a guest's name leaves for the child to carry, and the objects it brings into the
// school. All of them wait switched off until the board has tested the name.
namespace schoolgen {
namespace {

constexpr float kBoardX = 3.0f, kBoardY = 1.75f, kBoardZ = 16.13f;  // on the south wall, facing the bed
constexpr float kBoardW = 1.8f, kBoardH = 1.0f;

// the guests' lines, in the language each guest wrote in
const std::vector<std::string> kTarvixLines = {"Bienvenido. Esta noche la escuela es nuestra.",
                                               "Ya van tres noches. Ella todavía te busca.",
                                               "Última noche. Corre cuando suene la campana."};
const std::vector<std::string> kLusomirLines = {"La pizza está en la mesa.", "No hagas ruido al comer.",
                                                "Ella también tiene hambre."};

void AddBoard(Scene& scene) {
    ordered_json days[5];
    for (int day = 1; day <= 5; ++day)
        days[day - 1] = ordered_json::array({ObjectRef("board_day" + std::to_string(day))});
    scene.Add(
        {.id = "cardboard", .name = "Cardboard", .at = {kBoardX, kBoardY, kBoardZ}},
        {Mesh({.size = {kBoardW, kBoardH, 0.02f}, .color = {0.55f, 0.42f, 0.28f}}),
         Component("CarboardController",
                   {{"centerTexts",
                     {ObjectRef("board_text1", "LocalizedText"), ObjectRef("board_text2", "LocalizedText"),
                      ObjectRef("board_text3", "LocalizedText"), ObjectRef("board_text4", "LocalizedText"),
                      ObjectRef("board_text5", "LocalizedText")}},
                    {"normal_font", "DejaVuSerif-BoldItalic.ttf"},
                    {"russian_font", "DejaVuSans-Bold.ttf"},
                    {"day1Texts", days[0]},
                    {"day2Texts", days[1]},
                    {"day3Texts", days[2]},
                    {"day4Texts", days[3]},
                    {"day5Texts", days[4]},
                    {"pizzaLusomir", ObjectRef("guest_pizza_box")},
                    {"tarvixLines", kTarvixLines},
                    {"brellowLine", "Hola. Te he dejado mi sombrero, úsalo."},
                    {"vesmundLine", "I was here before you. Keep to the shadows."},
                    {"onkaruMestLine", "Quiet feet, open eyes. You will make it."},
                    {"halvekDornLine", "The bell is a lie. Trust the doors."},
                    {"corrimelLine", "A boneca ficou com você. Cuide dela."},
                    {"pobrekLine", "Не шуми. Она всегда слушает."},
                    {"lusomirLines", kLusomirLines}})});
    // a candle's worth of light on it, so that it reads from the bed
    scene.Add({.id = "cardboard_light", .name = "Light", .at = {0, 0.55f, 0.8f}, .parent = "cardboard"},
              {PointLight({.color = {1.0f, 0.78f, 0.52f}, .intensity = 1.6, .range = 3.2})});
    // one group a day, each with its line of writing; the board shows the groups up to its day
    for (int day = 1; day <= 5; ++day) {
        const std::string n = std::to_string(day);
        const float y = day == 1 ? 0 : -0.3f + 0.12f * static_cast<float>(day - 2);
        scene.Add({.id = "board_day" + n, .name = "Day " + n, .at = {0, 0, 0}, .parent = "cardboard"});
        const Vec3 size = day == 1 ? Vec3{kBoardW - 0.1f, kBoardH - 0.1f, 0.004f} : Vec3{0.2f, 0.1f, 0.004f};
        scene.Add(
            {.id = "board_text" + n,
             .name = "Writing",
             .at = {day == 1 ? 0.0f : 0.62f, y, 0.013f},
             .parent = "board_day" + n},
            {Mesh({.size = size, .color = {1, 1, 1}}),
             Component("Text", {{"text", ""},
                                {"font", "DejaVuSerif-BoldItalic.ttf"},
                                {"fontSize", day == 1 ? 70 : 30},
                                {"color", {0.12f, 0.07f, 0.05f, 1}}}),
             Component("LocalizedText"), Component("TextPlate", {{"background", {0.55f, 0.42f, 0.28f, 1}}})});
    }
}

// What a guest leaves on the floor by the bed, for the child to pick up.
struct GuestItem {
    const char* field;  // the child's field that holds it
    const char* behaviour;
    const char* label;
    const char* mesh;
    Vec3 size;
    Rgb color;
};

const GuestItem kItems[] = {
    {"hat", "HatBehaviour", "label_hat", "Cylinder", {0.3f, 0.1f, 0.3f}, {0.22f, 0.16f, 0.1f}},
    {"corrimelDoll",
     "CorrimelItemBehaviour",
     "label_toy",
     "Capsule",
     {0.1f, 0.24f, 0.1f},
     {0.7f, 0.5f, 0.55f}},
    {"astruneItem",
     "AstruneItemBehaviour",
     "label_gift",
     "Sphere",
     {0.14f, 0.14f, 0.14f},
     {0.2f, 0.3f, 0.6f}},
    {"halvekDornItem",
     "HalvekDornItemBehaviour",
     "label_gift",
     nullptr,
     {0.16f, 0.12f, 0.16f},
     {0.45f, 0.1f, 0.1f}},
    {"quemsaItem", "", "label_hat", "Cylinder", {0.26f, 0.12f, 0.26f}, {0.15f, 0.3f, 0.2f}},
    {"onkaruMestItem", "", "label_hat", "Cylinder", {0.24f, 0.14f, 0.24f}, {0.5f, 0.45f, 0.2f}},
    {"lusomirItem",
     "LusomirItemBehaviour",
     "label_pizza",
     nullptr,
     {0.2f, 0.02f, 0.16f},
     {0.85f, 0.6f, 0.25f}},
    {"pobrekItem", "", "label_toy", "Cylinder", {0.1f, 0.18f, 0.1f}, {0.5f, 0.2f, 0.6f}},
    {"imbrastkinItem",
     "imbrastkinItemBehaviour",
     "label_toy",
     "Sphere",
     {0.16f, 0.16f, 0.16f},
     {0.3f, 0.55f, 0.35f}},
};

void AddGuestItems(Scene& scene) {
    // the child's controller holds them, to drop them again after a fall
    ordered_json* controller = nullptr;
    if (ordered_json* const child = scene.Find("Player"))
        for (ordered_json& c : (*child)["components"])
            if (c["type"] == "PlayerController") controller = &c;
    float x = 2.3f;
    for (const GuestItem& item : kItems) {
        const std::string id = std::string("guest_") + item.field;
        std::vector<ordered_json> parts = {Mesh({.mesh = item.mesh, .size = item.size, .color = item.color}),
                                           BoxCollider(item.size),
                                           Component("Rigidbody", {{"mass", 0.3}, {"isKinematic", true}})};
        if (*item.behaviour != '\0') {
            ordered_json fields = {{"labelName", item.label}, {"actionName", "action_take"}};
            if (std::string(item.behaviour) == "LusomirItemBehaviour") fields["key"] = "guest_pizza_message";
            parts.push_back(Component(item.behaviour, fields));
        }
        ordered_json& o = scene.Add({.id = id, .name = id, .at = {x, item.size.y / 2 + 0.01f, 23.3f}}, parts);
        o["active"] = false;
        o["layer"] = kTouchableLayer;
        o["tag"] = "Touchable";
        if (controller != nullptr) (*controller)["fields"][item.field] = ObjectRef(id);
        x += 0.2f;
    }
}

// The objects a guest's name brings into the school; they go away on the first frame otherwise.
void AddGuestObjects(Scene& scene) {
    scene.Add({.id = "guest_pizza_box", .name = "Pizza box", .at = {4.7f, 0.03f, 21.8f}, .yaw = 20},
              SolidMesh({.size = {0.4f, 0.05f, 0.4f}, .color = {0.75f, 0.65f, 0.5f}}))["active"] = false;
    const struct {
        const char* id;
        const char* behaviour;
        Vec3 at, size;
        Rgb color;
    } objects[] = {
        {"guest_ortolen_drawing",
         "OrtolenItemBehaviour",
         {5.93f, 1.5f, 20.2f},
         {0.02f, 0.4f, 0.3f},
         {0.85f, 0.82f, 0.7f}},
        {"guest_pobrek_candle",
         "Pobrek58ItemBehaviour",
         {0.4f, 0.55f, 18.0f},
         {0.05f, 0.2f, 0.05f},
         {0.9f, 0.85f, 0.7f}},
        {"guest_vesmund_mark",
         "VesmundBehaviour",
         {0.07f, 1.2f, 22.0f},
         {0.02f, 0.6f, 0.5f},
         {0.35f, 0.05f, 0.05f}},
    };
    for (const auto& o : objects)
        scene.Add({.id = o.id, .name = o.id, .at = o.at},
                  {Mesh({.size = o.size, .color = o.color}), Component(o.behaviour)});
    scene.Add({.id = "guest_tarvix", .name = "guest_tarvix", .at = {kBoardX + 0.95f, kBoardY - 0.3f, 16.12f}},
              {Mesh({.size = {0.25f, 0.25f, 0.01f}, .color = {0.8f, 0.78f, 0.72f}}),
               Component("TarvixBehaviour", {{"board", ObjectRef("cardboard", "CarboardController")}})});
}

}  // namespace

void AddGuests(Scene& scene) {
    AddGuestItems(scene);
    AddGuestObjects(scene);
    AddBoard(scene);
}

}  // namespace schoolgen
