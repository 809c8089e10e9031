/*
 * Assembles the start menu scene: a corridor backdrop, a canvas with the controllers, the front
 * page, and two windows for the settings and the language. Buttons carry a target id and a message
 * name, and two objects receive them: the canvas for the front page and the settings window, and a
 * separate languages object for the language window. The controllers find their controls by id, so
 * the ids in the reference lists must agree with those given when the controls are added. The
 * result is a Scene returned by value.
 */
#include "tools/menugen/Menus.h"

// The start menu: the game's name over the night corridor, start, the settings (music, captions,
// language, graphics), the rating and community links and the privacy policy. Escape quits.
namespace menugen {
namespace {

using namespace uigen;

constexpr const char* kMenu = "menu";            // the canvas, with the menu's controllers on it
// Both controller objects are sent ShowWindow and HideWindow, so the target alone decides which
// window a button opens or closes.
constexpr const char* kLanguages = "languages";  // the language window's controller

// Adds the two objects that receive messages. The references are made from ids before the controls
// exist, so the functions that follow have to use exactly these ids.
void Controllers(Scene& scene) {
    // The addresses of the links are fields of StartMenuManager, while the buttons in Front carry
    // just a message. In `qualities`, the ids 0 to 2 go from low to high and must stay with the
    // right boxes of the settings window.
    AddCanvas(
        scene, kMenu, "Start menu", 0,
        {Component("StartMenuManager", {{"startButton", Ref("start")},
                                        {"versionTxt", Ref("version", "LocalizedText")},
                                        {"settingsWindow", Ref("settings_window")},
                                        {"musicCheckBox", Ref("music", "CustomCheckBoxBehaviour")},
                                        {"captionsCheckBox", Ref("captions", "CustomCheckBoxBehaviour")},
                                        {"discord", "https://compline-game.example/community/chat"},
                                        {"fb", "https://compline-game.example/community/page"},
                                        {"privacy", "https://compline-game.example/privacy"}}),
         Component("SettingsController"),
         Component("QualityMenuManager",
                   {{"qualities",
                     {{{"item", Ref("quality_low", "CustomCheckBoxBehaviour")}, {"id", 0}},
                      {{"item", Ref("quality_medium", "CustomCheckBoxBehaviour")}, {"id", 1}},
                      {{"item", Ref("quality_high", "CustomCheckBoxBehaviour")}, {"id", 2}}}}}),
         Component("MenuButton")});
    // the language window's controller on an object of its own, always on, so that it takes the
    // device's language when the menu opens
    scene.Add(
        kLanguages, "Languages", kMenu,
        {Component("LanguageUIController",
                   {{"languages",
                     {{{"item", Ref("english", "CustomCheckBoxBehaviour")}, {"language", "English"}},
                      {{"item", Ref("spanish", "CustomCheckBoxBehaviour")}, {"language", "Spanish"}},
                      {{"item", Ref("portuguese", "CustomCheckBoxBehaviour")}, {"language", "Portuguese"}},
                      {{"item", Ref("russian", "CustomCheckBoxBehaviour")}, {"language", "Russian"}}}},
                    {"window", Ref("language_window")}})});
}

// Lays out what is visible without a window. Each group is anchored to its own edge or corner, so
// the groups keep their margins, not their distances from one another, if the canvas changes its
// proportions.
void Front(Scene& scene) {
    // The title is literal text with localization off, so it reads the same in every language; the
    // tagline below it goes through a term instead.
    AddLabel(scene, {.id = "title",
                     .name = "Title",
                     .parent = kMenu,
                     .place = {.anchor = {0, 0}, .pivot = {0, 0}, .at = {110, 90}, .size = {1000, 190}},
                     .text = {.text = "COMPLINE",
                              .size = 150,
                              .color = {0.86f, 0.8f, 0.7f},
                              .font = fonts::kSerifBold,
                              .alignment = "MiddleLeft",
                              .localized = false}});
    AddLabel(scene, {.id = "tagline",
                     .name = "Tagline",
                     .parent = kMenu,
                     .place = {.anchor = {0, 0}, .pivot = {0, 0}, .at = {118, 285}, .size = {1000, 80}},
                     .text = {.term = "tagline",
                              .size = 46,
                              .color = palette::kDim,
                              .font = fonts::kSerif,
                              .alignment = "MiddleLeft"}});

    // the three choices under the right thumb, the first of them red
    const struct {
        // `start` is also the id behind `startButton` in Controllers. The settings button is
        // called `settings_button` to keep it apart from `settings_window`, the object it opens.
        const char* id;
        const char* name;
        // Sent to the canvas, so a component there has to answer to this name.
        const char* message;
        const char* term;
        // Offset of the button's centre from the middle of the screen's right edge; negative is
        // up. The first button, 190 high at -210, covers -305 to -115.
        float y;
        ButtonLook look;
    } choices[] = {{"start", "Start", "OnClickStart", "start", -210, ButtonLook::First},
                   {"settings_button", "Settings", "ShowWindow", "settings", 0, ButtonLook::Other},
                   {"rate", "Rate", "RateGame", "rate_game", 190, ButtonLook::Other}};
    for (const auto& c : choices) {
        // The look also decides the size: the first button is 190 high with a caption of 72, the
        // others are kThumb high with a caption of 52. Giving another row the look First would
        // enlarge it too, and the offsets would need another look.
        const bool first = c.look == ButtonLook::First;
        AddButton(scene, {.id = c.id,
                          .name = c.name,
                          .parent = kMenu,
                          .place = {.anchor = {1, 0.5f},
                                    .pivot = {1, 0.5f},
                                    .at = {-110, c.y},
                                    .size = {640, first ? 190.0f : kThumb}},
                          .target = kMenu,
                          .message = c.message,
                          .caption = {.term = c.term, .size = first ? 72.0f : 52.0f, .font = fonts::kBold},
                          .look = c.look});
    }

    // the links, quieter, along the bottom
    const struct {
        // The id `privacy` names the button. The field `privacy` of StartMenuManager is something
        // else, the address of the policy.
        const char* id;
        const char* name;
        const char* message;
        const char* term;
    } links[] = {{"community_chat", "CommunityChat", "OnClickOpenDiscord", "community_chat"},
                 {"community_page", "CommunityPage", "OnClickOpenFacebook", "community_page"},
                 {"privacy", "Privacy", "ShowPrivacy", "privacy_policy"}};
    // Left edge of the next link, starting at the same margin of 110 as the title.
    float x = 110;
    for (const auto& link : links) {
        AddButton(scene, {.id = link.id,
                          .name = link.name,
                          .parent = kMenu,
                          .place = {.anchor = {0, 1}, .pivot = {0, 1}, .at = {x, -70}, .size = {470, kThumb}},
                          .target = kMenu,
                          .message = link.message,
                          .caption = {.term = link.term, .size = 38, .color = palette::kDim},
                          .look = ButtonLook::Quiet});
        // A width of 470 plus a gap of 30. The links start at 110, 610 and 1110, and the last one
        // ends at 1580; a change to the width above has to be carried over to this step.
        x += 500;
    }
    // Shares the right margin of 110 and the width of 640 with the choices below it. It stays
    // localized, since StartMenuManager refers to its LocalizedText component.
    AddLabel(scene,
             {.id = "version",
              .name = "Version",
              .parent = kMenu,
              .place = {.anchor = {1, 0}, .pivot = {1, 0}, .at = {-110, 60}, .size = {640, 60}},
              .text = {.term = "version", .size = 34, .color = palette::kDim, .alignment = "MiddleRight"}});
}

// the settings: the switches and the language on the left, the graphics on the right
void SettingsWindow(Scene& scene) {
    // Two ids are in play: `settings_window` is the one the controller refers to, and the returned
    // one is the parent for the contents. Positions below are measured inside that panel.
    const std::string panel = AddWindow(scene, {.id = "settings_window",
                                                .name = "Settings window",
                                                .parent = kMenu,
                                                .size = {1700, 960},
                                                .titleTerm = "settings"});
    // The left column steps down by 170 from `top`, so its three controls start at 175, 345 and
    // 515.
    const float columnW = 760, left = 70, top = 175;
    // Music and captions are independent switches, hence the activation `Switch`. The quality and
    // language boxes, which are alternatives within a group, do not set it.
    AddCheckBox(scene,
                {.id = "music",
                 .name = "Music",
                 .parent = panel,
                 .place = {.anchor = {0, 0}, .pivot = {0, 0}, .at = {left, top}, .size = {columnW, kThumb}},
                 .type = "Music",
                 .activation = "Switch",
                 .caption = {.term = "music"}});
    AddCheckBox(
        scene,
        {.id = "captions",
         .name = "Captions",
         .parent = panel,
         .place = {.anchor = {0, 0}, .pivot = {0, 0}, .at = {left, top + 170}, .size = {columnW, kThumb}},
         .type = "Captions",
         .activation = "Switch",
         .caption = {.term = "captions"}});
    // Goes to the languages object. Sent to the canvas, the same message would reach the
    // controllers of the settings window instead.
    AddButton(
        scene,
        {.id = "language_button",
         .name = "Language",
         .parent = panel,
         .place = {.anchor = {0, 0}, .pivot = {0, 0}, .at = {left, top + 340}, .size = {columnW, kThumb}},
         .target = kLanguages,
         .message = "ShowWindow",
         .caption = {.term = "language", .size = 48, .font = fonts::kBold}});

    // Panel width less the margin and the column: 1700 - 70 - 760 = 870. The left column ends at
    // 830, which leaves a gap of 40. The 1700 repeats the size given to AddWindow, so the two must
    // change together.
    const float right = 1700 - 70 - columnW;
    // Moved in by 24 and made narrower by the same amount, so that its right edge still meets the
    // column's, at 1630.
    AddLabel(
        scene,
        {.id = "quality_title",
         .name = "Graphics",
         .parent = panel,
         .place = {.anchor = {0, 0}, .pivot = {0, 0}, .at = {right + 24, top}, .size = {columnW - 24, 70}},
         .text = {.term = "quality", .size = 46, .color = palette::kDim, .alignment = "MiddleLeft"}});
    // First the id, then the caption's term. They happen to be equal, but the id is tied to the
    // references in Controllers and the term to the translations.
    const std::pair<const char*, const char*> levels[] = {{"quality_low", "quality_low"},
                                                          {"quality_medium", "quality_medium"},
                                                          {"quality_high", "quality_high"}};
    // Runs parallel to `levels` and is read with the same index, so a level inserted or moved in
    // one array must be in the other too.
    const char* const names[] = {"QualityLow", "QualityMedium", "QualityHigh"};
    // The boxes start 80 below the title's top: at 255, 417 and 579.
    for (int i = 0; i < 3; ++i) {
        AddCheckBox(scene, {.id = levels[i].first,
                            .name = names[i],
                            .parent = panel,
                            .place = {.anchor = {0, 0},
                                      .pivot = {0, 0},
                                      .at = {right, top + 80 + 162 * static_cast<float>(i)},
                                      .size = {columnW, kThumb}},
                            .type = "Quality",
                            .caption = {.term = levels[i].second}});
    }
    // Anchored to the panel's bottom edge, unlike the controls above, so a change of the panel's
    // height moves this button but not them.
    AddButton(scene,
              {.id = "settings_close",
               .name = "SettingsClose",
               .parent = panel,
               .place = {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .at = {0, -50}, .size = {520, kThumb}},
               .target = kMenu,
               .message = "HideWindow",
               .caption = {.term = "close", .size = 52, .font = fonts::kBold},
               .look = ButtonLook::First});
}

// each language in its own name, so that anyone finds theirs
void LanguageWindow(Scene& scene) {
    // Its parent is the canvas, not the settings window it is opened from, so it does not depend
    // on that window staying active.
    const std::string panel = AddWindow(scene, {.id = "language_window",
                                                .name = "Language window",
                                                .parent = kMenu,
                                                .size = {1500, 720},
                                                .titleTerm = "language"});
    const struct {
        const char* id;
        const char* name;
        // Used as literal text with localization off; a term would translate all four names into
        // the current language.
        const char* own;
    } languages[] = {{"english", "English", "English"},
                     {"spanish", "Spanish", "Español"},
                     {"portuguese", "Portuguese", "Português"},
                     {"russian", "Russian", "Русский"}};
    // Fills a grid of two columns row by row: i % 2 picks the column, and the integer division i /
    // 2 the row. Russian, with i = 3, lands at x = 770 and y = 345. The second column ends at
    // 1430, which leaves the same margin of 70 as on the left.
    for (int i = 0; i < 4; ++i) {
        AddCheckBox(
            scene,
            {.id = languages[i].id,
             .name = languages[i].name,
             .parent = panel,
             .place = {.anchor = {0, 0},
                       .pivot = {0, 0},
                       .at = {70 + 700 * static_cast<float>(i % 2), 175 + 170 * static_cast<float>(i / 2)},
                       .size = {660, kThumb}},
             .type = "Language",
             .caption = {.text = languages[i].own, .localized = false}});
    }
    // Has to name the languages object as its target, as the button that opens this window does.
    AddButton(scene,
              {.id = "language_close",
               .name = "LanguageClose",
               .parent = panel,
               .place = {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .at = {0, -50}, .size = {520, kThumb}},
               .target = kLanguages,
               .message = "HideWindow",
               .caption = {.term = "close", .size = 52, .font = fonts::kBold},
               .look = ButtonLook::First});
}

}  // namespace

// Adds the canvas before the front page and the windows, which name it as their parent. The pose
// puts the camera at z = 0.8 and turns it by just -4 degrees, whereas the main menu looks from z =
// 11 with a yaw of 32, so the same corridor gives two different views.
Scene StartMenuScene() {
    Scene scene;
    AddCorridor(scene, {.x = 0.35f, .y = 1.45f, .z = 0.8f, .pitch = 2, .yaw = -4});
    Controllers(scene);
    Front(scene);
    SettingsWindow(scene);
    LanguageWindow(scene);
    return scene;
}

}  // namespace menugen
