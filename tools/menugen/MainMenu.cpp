/*
 * Fills one uigen Scene with the main menu: a corridor backdrop, a canvas carrying the
 * controllers, the note on the left and the choices on the right. The pieces are tied together by
 * string ids: the controllers refer to objects that later calls add, and the buttons send their
 * messages to the canvas. An id is therefore spelled out in two places, and both have to change
 * together. Nothing is written to disk here; the finished scene is returned by value, to be turned
 * into text elsewhere.
 */
#include "tools/menugen/Menus.h"

// The main menu: a lost-property note swings in with the player's name and an address, and beside
// it the own-name option, the difficulty and play. Escape (a phone's back key) goes back.
namespace menugen {
namespace {

using namespace uigen;

// Id of the canvas object. It is the parent of the top-level pieces and the target of this menu's
// buttons, so the controllers that answer the messages have to sit on it.
constexpr const char* kMenu = "menu";

// the random names: first names and surnames the note may carry
constexpr const char* kNames =
    "Ana,Lucas,Marta,Iván,Sofía,Pablo,Inés,Tomás,Clara,Mateo,Olga,Nikita,Beatriz,Hugo,Elena,Daniel";
// Kept as one string with bare commas and no spaces, and handed over whole in the `lastnames`
// field, just as the first names go into `names`.
constexpr const char* kLastNames =
    "Ruiz,Moreno,Sousa,Pereira,Ivanova,Orlov,Castro,Vidal,Romero,Lima,Serrano,Costa,Petrova,Navarro";

// Addresses by language: ";" between addresses, "," between the lines of one.
const std::pair<const char*, const char*> kStreets[] = {
    {"English",
     "14 Hollow Lane,Ashcombe,North Wold;3 Chapel Row,Little Marsh,Eastfen;27 Mill Street,Greyford,Westmoor"},
    {"Spanish",
     "Calle del Olmo 12,Villanueva del Prado,Soria;Plaza Mayor 3,San Esteban,Burgos;Camino Viejo "
     "8,Torremolina,Ávila"},
    {"Portuguese",
     "Rua das Flores 21,Vila Nova do Campo,Beira;Travessa do Poço 4,São Mamede,Minho;Largo da Igreja "
     "9,Aldeia Velha,Alentejo"},
    {"Russian",
     "ул. Садовая 7,пос. Тихий Бор,Ярославская обл.;пер. Школьный 3,д. Ольховка,Тверская обл.;ул. Лесная "
     "15,с. Заречье,Вологодская обл."},
};

// Adds the canvas with its three components. Ref takes an id, not the scene, so it can point to
// objects that Note and Choices have yet to add; a mistyped id would not stop the compiler.
void Controllers(Scene& scene) {
    // Turns the table into a JSON array of objects with `language` and `data`. The keys of an
    // ordered_json stay in the order of insertion, so swapping the two would change the text of
    // the generated file.
    ordered_json streets = ordered_json::array();
    for (const auto& [language, data] : kStreets)
        streets.push_back({{"language", language}, {"data", data}});
    // `streetTexts` lists street_1 to street_3, the ids that the loop in Note composes, and
    // `difficulties` gives the numbers 0, 1 and 2 to the three boxes made in Choices. A line or a
    // level added there needs its entry here as well.
    AddCanvas(scene, kMenu, "Main menu", 0,
              {Component("MenuManager",
                         {{"playButton", Ref("play")},
                          {"names", kNames},
                          {"lastnames", kLastNames},
                          {"nameTxt", Ref("note_name", "Text")},
                          {"ownNameCheckBox", Ref("own_name", "CustomCheckBoxBehaviour")},
                          {"inputOwnName", Ref("name_input", "InputField")},
                          {"nameSwitch", Ref("name_switch")},
                          {"continueButton", Ref("continue")},
                          {"levelsButtons", Ref("levels")},
                          {"streetTexts",
                           {Ref("street_1", "Text"), Ref("street_2", "Text"), Ref("street_3", "Text")}},
                          {"streetsByLanguages", streets},
                          {"noteAnimation", Ref("note")},
                          {"continueGameButton", Ref("continue_game")},
                          {"continueDayTxt", Ref("continue_game_day", "LocalizedText")},
                          {"savedGameRefusedText", Ref("saved_game_refused")}}),
               Component("DifficultyMenuManager",
                         {{"difficulties",
                           {{{"item", Ref("easy", "CustomCheckBoxBehaviour")}, {"id", 0}},
                            {{"item", Ref("normal", "CustomCheckBoxBehaviour")}, {"id", 1}},
                            {{"item", Ref("hard", "CustomCheckBoxBehaviour")}, {"id", 2}}}}}),
               Component("SceneExit")});
}

// the note, on the left: who it belongs to and where to send it
void Note(Scene& scene) {
    // The pivot is the centre of the paper, so x is the left margin of 90 plus half the width of
    // 820. The paper spans 90 to 910, the same columns as the saved game row below it.
    scene.Add("note", "Note", kMenu,
              {Rect({.anchor = {0, 0.5f}, .pivot = {0.5f, 0.5f}, .at = {90 + 410, 20}, .size = {820, 560}}),
               Image({.color = {1, 1, 1}, .sprite = "textures/note_paper.png"})});
    // Width shared by the lines on the note. They are centred and then moved right by 30, so on
    // the 820 wide paper they run from 410 + 30 - 330 = 110 to 770, leaving a wider margin on the
    // left.
    const float inner = 660;
    AddLabel(scene, {.id = "note_heading",
                     .name = "Heading",
                     .parent = "note",
                     .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {30, 50}, .size = {inner, 70}},
                     .text = {.term = "name_note",
                              .size = 40,
                              .color = palette::kInk,
                              .font = fonts::kSerif,
                              .alignment = "MiddleLeft"}});
    // Has neither text nor term here: MenuManager holds this label as `nameTxt`. Localization is
    // off because a person's name is not a term to look up.
    AddLabel(scene,
             {.id = "note_name",
              .name = "Name",
              .parent = "note",
              .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {30, 140}, .size = {inner, 130}},
              .text = {.size = 76,
                       .color = {0.1f, 0.12f, 0.3f},
                       .font = fonts::kHand,
                       .alignment = "MiddleLeft",
                       .localized = false}});
    // typing: the same place, a field that takes the thumb
    scene.Add("name_input", "NameInput", "note",
              {Rect({.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {30, 138}, .size = {inner + 20, kThumb}}),
               Image({.color = {0.1f, 0.12f, 0.3f, 0.08f}, .touches = true}),
               Component("InputField", {{"characterLimit", 18},
                                        {"textComponent", Ref("name_input_text", "Text")},
                                        {"placeholder", Ref("name_input_placeholder", "Text")}})},
              false);
    // Shows what is typed; the field's `textComponent` refers to it by this id. Its font and
    // colour match those of the name on the note, at 70 instead of 76.
    AddLabel(scene, {.id = "name_input_text",
                     .name = "Text",
                     .parent = "name_input",
                     .place = {.stretch = true, .inset = 12},
                     .text = {.size = 70,
                              .color = {0.1f, 0.12f, 0.3f},
                              .font = fonts::kHand,
                              .alignment = "MiddleLeft",
                              .localized = false}});
    // Fills the same inset area as the typed text, so the two overlap. This one is a localized
    // prompt, and it is smaller and partly transparent to look different from a name.
    AddLabel(scene, {.id = "name_input_placeholder",
                     .name = "Placeholder",
                     .parent = "name_input",
                     .place = {.stretch = true, .inset = 12},
                     .text = {.term = "type_name",
                              .size = 50,
                              .color = {0.3f, 0.28f, 0.3f, 0.7f},
                              .font = fonts::kHand,
                              .alignment = "MiddleLeft"}});
    // Three labels, because the addresses in kStreets have three comma-separated parts. The ids
    // count from 1 while i counts from 0. The tops are at 330, 402 and 474, and the last line ends
    // at 538, just inside the 560 high paper.
    for (int i = 0; i < 3; ++i) {
        AddLabel(scene, {.id = "street_" + std::to_string(i + 1),
                         .name = "Street",
                         .parent = "note",
                         .place = {.anchor = {0.5f, 0},
                                   .pivot = {0.5f, 0},
                                   .at = {30, 330 + 72 * static_cast<float>(i)},
                                   .size = {inner, 64}},
                         .text = {.size = 42,
                                  .color = palette::kInk,
                                  .font = fonts::kHand,
                                  .alignment = "MiddleLeft",
                                  .localized = false}});
    }
}

// Under the note, in the row of play: the game saved at the start of its last day, with that day, or
// a line saying that it could not be read. The menu shows one of them, or neither.
void SavedGameRow(Scene& scene) {
    // One rectangle for both the button and the refusal line. They would cover each other if shown
    // together, so both start inactive.
    const Place place = {.anchor = {0, 0}, .pivot = {0, 0}, .at = {90, 870}, .size = {820, kThumb}};
    // The button has to be added before its caption can be looked up under the id
    // `continue_game_caption`. The statement after it overwrites the caption's component 0 with a
    // new Rect, which relies on the rect being the first component there.
    AddButton(scene, {.id = "continue_game",
                      .name = "ContinueGame",
                      .parent = kMenu,
                      .place = place,
                      .target = kMenu,
                      .message = "OnClickContinue",
                      .caption = {.term = "continue", .size = 56, .font = fonts::kBold},
                      .active = false});
    // the caption over the day
    scene.Find("continue_game_caption")["components"][0] =
        Rect({.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {0, 14}, .size = {780, 76}});
    // Unlike the name and street labels, this one leaves localization on, because MenuManager
    // reaches it through its LocalizedText component. It hangs 18 above the button's bottom edge,
    // under the caption moved to the top.
    AddLabel(scene, {.id = "continue_game_day",
                     .name = "Day",
                     .parent = "continue_game",
                     .place = {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .at = {0, -18}, .size = {780, 48}},
                     .text = {.size = 38, .color = palette::kDim}});
    AddLabel(scene, {.id = "saved_game_refused",
                     .name = "SavedGameRefused",
                     .parent = kMenu,
                     .place = place,
                     .text = {.term = "saved_game_refused", .size = 38, .color = palette::kDim},
                     .active = false});
}

// the choices, on the right; they appear a moment after the note
void Choices(Scene& scene) {
    // The same width and margin as the note, mirrored: `right` is negative because it is measured
    // from the canvas's right edge.
    const float width = 820, right = -90;
    // Places a control in the right-hand column. Anchor and pivot are both the top right corner,
    // so y is the distance from the top to the control's upper edge, and the right edge stays 90
    // in whatever the width.
    const auto column = [&](const float y, const float height) {
        return Place{.anchor = {1, 0}, .pivot = {1, 0}, .at = {right, y}, .size = {width, height}};
    };
    // An object with no image that stretches over the whole canvas. Its children can go on using
    // column() with canvas coordinates, and MenuManager handles the group through the single
    // reference `nameSwitch`.
    scene.Add("name_switch", "NameSwitch", kMenu, {Rect({.stretch = true})}, false);
    AddCheckBox(scene, {.id = "own_name",
                        .name = "OwnName",
                        .parent = "name_switch",
                        .place = column(90, kThumb),
                        .type = "CustomName",
                        .caption = {.term = "use_own_name"}});

    scene.Add("levels", "Levels", kMenu, {Rect({.stretch = true})}, false);
    AddLabel(scene,
             {.id = "difficulty_title",
              .name = "Difficulty",
              .parent = "levels",
              .place = column(262, 70),
              .text = {.term = "difficulty", .size = 46, .color = palette::kDim, .alignment = "MiddleLeft"}});
    // The ids must match those in the `difficulties` of Controllers, which is where a box gets its
    // number; the order of the rows here only sets their place on screen.
    const struct {
        const char* id;
        const char* name;
        const char* term;
    } levels[] = {{"easy", "Easy", "difficulty_easy"},
                  {"normal", "Normal", "difficulty_normal"},
                  {"hard", "Hard", "difficulty_hard"}};
    // The rows start at 340, 500 and 660. A fourth would start at 820 and run into the play
    // button, which begins at 840.
    for (int i = 0; i < 3; ++i) {
        AddCheckBox(scene, {.id = levels[i].id,
                            .name = levels[i].name,
                            .parent = "levels",
                            .place = column(340 + 160 * static_cast<float>(i), kThumb),
                            .type = "GameDifficulty",
                            .caption = {.term = levels[i].term}});
    }

    // Another full-size group, known to MenuManager as `continueButton`. The button inside it is
    // referred to separately, as `playButton`.
    scene.Add("continue", "Continue", kMenu, {Rect({.stretch = true})}, false);
    AddButton(scene, {.id = "play",
                      .name = "Play",
                      .parent = "continue",
                      .place = column(840, 180),
                      .target = kMenu,
                      .message = "OnClickStart",
                      .caption = {.term = "play", .size = 76, .font = fonts::kBold},
                      .look = ButtonLook::First});

    // This row hangs on the canvas itself, not in one of the three groups above, so switching a
    // group on or off does not touch it.
    SavedGameRow(scene);

    AddButton(scene, {.id = "back",
                      .name = "Back",
                      .parent = kMenu,
                      .place = {.anchor = {0, 0}, .pivot = {0, 0}, .at = {90, 60}, .size = {340, kThumb}},
                      .target = kMenu,
                      .message = "BackToFirstMenu",
                      .caption = {.term = "back", .size = 50, .font = fonts::kBold}});
}

}  // namespace

// The canvas goes in before the pieces that name it as their parent. Dump writes the objects in
// the order in which the scene holds them, so reordering these calls can alter the committed file
// even when the menu looks the same.
Scene MainMenuScene() {
    Scene scene;
    AddCorridor(scene, {.x = -0.3f, .y = 1.35f, .z = 11.0f, .pitch = 4, .yaw = 32});
    Controllers(scene);
    Note(scene);
    Choices(scene);
    return scene;
}

}  // namespace menugen
