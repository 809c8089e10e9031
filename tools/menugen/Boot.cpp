/*
 * Assembles the boot scene as a list of JSON objects. BootScene creates an empty Scene, passes it
 * to Title, SceneFlow and Adverts in turn, adds the sound player and the settings itself, and
 * returns it. Three canvases are stacked by sort order: the title at 0, the fade at 1000 and the
 * tip card at 2000. Parents, references and button messages are plain id strings that nothing here
 * checks, so renaming an object means changing each string that names it.
 */
#include "tools/menugen/Menus.h"

// The boot scene: what lives for the whole run. The scene flow with its fade to black and the
// texts shown while the school loads, the sound and music players, the settings, and the adverts
// with the tip card the game ships instead of an advertiser's.
namespace menugen {
namespace {

using namespace uigen;

void Title(Scene& scene) {
    scene.Add("camera", "Boot camera", "",
              {Component("Camera", {{"clearColor", {0, 0, 0}}, {"farClipPlane", 1}})})["tag"] = "MainCamera";
    AddCanvas(scene, "title_canvas", "Title", 0);
    // With no term and localized off, TextComponents adds no LocalizedText, so the title stays the
    // same in every language.
    AddLabel(scene, {.id = "title",
                     .name = "Title text",
                     .parent = "title_canvas",
                     .place = {.size = {1600, 220}},
                     .text = {.text = "COMPLINE",
                              .size = 150,
                              .color = {0.78f, 0.72f, 0.62f},
                              .font = fonts::kSerifBold,
                              .localized = false}});
}

// the fade over every change of scene, and under it the texts of the school's loading
void SceneFlow(Scene& scene) {
    // Ref only writes an id, so the manager can point at fade objects that are added further down.
    scene.Add(
        "game_manager", "GameManager", "",
        {Component("GameManager"),
         Component("TransitionManager", {{"fadeBackground", Ref("fade_background", "Image")},
                                         {"mCanvas", Ref("fade_canvas", "Canvas")},
                                         {"content", Ref("fade_content", "CanvasGroup")},
                                         {"informationTexts", {Ref("loading_text"), Ref("loading_tip")}}})});
    ordered_json& canvas = scene.Add(
        "fade_canvas", "Fade", "game_manager",
        {Component("Canvas",
                   {{"referenceResolution", {kReferenceWidth, kReferenceHeight}}, {"sortOrder", 1000}})});
    // Canvas is component 0 because Add keeps the given order. The component is switched off, not
    // the object. The reference has to be used before the next Add, which may move the array's
    // elements.
    canvas["components"][0]["enabled"] = false;
    scene.Add("fade_background", "Black", "fade_canvas",
              {Rect({.stretch = true}), Image({.color = {0, 0, 0, 0}})});
    scene.Add("fade_content", "Information", "fade_canvas",
              {Rect({.stretch = true}), Component("CanvasGroup", {{"alpha", 0}, {"blocksRaycasts", false}})});
    AddLabel(scene, {.id = "loading_text",
                     .name = "Loading",
                     .parent = "fade_content",
                     .place = {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .at = {0, -250}, .size = {1500, 100}},
                     .text = {.term = "loading", .size = 64, .font = fonts::kSerif},
                     .active = false});
    // Offsets run downwards, so negative ones lift a label from the bottom edge: the tip covers
    // 110 to 230 above it and the loading text starts at 250, leaving 20 between them.
    AddLabel(scene, {.id = "loading_tip",
                     .name = "Tip",
                     .parent = "fade_content",
                     .place = {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .at = {0, -110}, .size = {1600, 120}},
                     .text = {.term = "tip_noise", .size = 44, .color = palette::kDim},
                     .active = false});
}

// The tip card: over everything, the fade included, until a tap closes it or its time is up.
void Adverts(Scene& scene) {
    AddCanvas(
        scene, "adverts", "Adverts", 2000,
        {Component("AdsManager"),
         Component("AdvertCard",
                   {{"card", Ref("advert_card")},
                    {"tipLabel", Ref("advert_tip", "LocalizedText")},
                    {"tips", {"tip_noise", "tip_hide", "tip_days", "tip_throw", "tip_doll", "tip_look"}},
                    {"minimumInterval", 90},
                    {"showSeconds", 4}})});
    // Only the card starts inactive. Close goes to the canvas object, which holds the AdvertCard
    // component and stays active while the card is hidden.
    scene.Add("advert_card", "AdvertCard", "adverts",
              {Rect({.stretch = true}), Image({.color = {0.01f, 0.01f, 0.015f, 0.97f}, .touches = true}),
               Component("Button", {{"onClick", Message("adverts", "Close")}})},
              false);
    // The board's image is no touch target, so a tap on it is left to the full-screen button
    // behind.
    scene.Add("advert_board", "Board", "advert_card",
              {Rect({.size = {1600, 900}}), Image({.color = {1, 1, 1}, .sprite = "textures/tip_card.png"})});
    AddLabel(
        scene,
        {.id = "advert_heading",
         .name = "Heading",
         .parent = "advert_board",
         .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {0, 90}, .size = {1300, 130}},
         .text = {
             .term = "tip_title", .size = 84, .color = {0.9f, 0.89f, 0.84f}, .font = fonts::kSerifBold}});
    // On the 900 high board the heading ends at 220, the tip runs from 300 to 660 and the button
    // starts at 680, so a taller tip would run into the button.
    AddLabel(
        scene,
        {.id = "advert_tip",
         .name = "Tip",
         .parent = "advert_board",
         .place = {.at = {0, 30}, .size = {1280, 360}},
         .text = {.term = "tip_noise", .size = 62, .color = {0.86f, 0.85f, 0.8f}, .font = fonts::kSerif}});
    AddButton(scene,
              {.id = "advert_close",
               .name = "AdvertClose",
               .parent = "advert_board",
               .place = {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .at = {0, -70}, .size = {460, kThumb}},
               .target = "adverts",
               .message = "Close",
               .caption = {.term = "close", .size = 50, .font = fonts::kBold}});
}

}  // namespace

Scene BootScene() {
    Scene scene;
    Title(scene);
    SceneFlow(scene);
    // Add writes a components list even when it is empty, and it is dropped here because the
    // object names a prefab instead. erase returns a count, not the object, so the next line has
    // to find it again.
    scene.Add("sound_player", "SoundPlayer", "", {}).erase("components");
    scene.Find("sound_player")["prefab"] = "sound_player";
    scene.Add("settings", "Settings", "", {Component("SettingsController")});
    Adverts(scene);
    return scene;
}

}  // namespace menugen
