// Every screen of the game, at the phone sizes and on a desktop, in every language: each control is
// at least an eighth of the screen's height (a thumb), and every text fits its box, on the screen,
// at a size that can be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/adverts/AdsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TransitionManager.h"
#include "game/interface/CaptionsController.h"
#include "game/interface/GameUIController.h"
#include "game/interface/MessagesManager.h"
#include "game/interface/PauseController.h"
#include "platform/i18n/Localization.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"
#include "tests/game/interface/MenuScenario.h"

namespace compline {
namespace {

using testing::IsEmpty;

struct ScreenSize {
    int width, height;
};
// Two widths at a height of 720 and one larger screen, so that both the shape and the scale of the
// layout vary.
constexpr ScreenSize kSizes[] = {{1280, 720}, {1600, 720}, {2340, 1080}};
const char* const kLanguages[] = {"English", "Spanish", "Portuguese", "Russian"};
constexpr float kReadable = 1.0f / 45.0f;  // the smallest letters, as a share of the screen's height

// Brings up a scene at a given size and language, then measures what is on it. Faults are gathered
// as sentences, not asserted where they are found, so one run reports them for all sizes and
// languages together.
class InterfaceLayout : public MenuScenario {
protected:
    // What breaks the rules on the screen as it is now, each fault naming `where` and the object.
    void Check(const std::string& where) {
        UiSystem& ui = *UiSystem::Of(world());
        // Texts and objects have just been changed by the caller without a frame having run, so
        // the layout is brought up to date before it is measured.
        ui.UpdateLayout();
        const Vector2 screen = ui.screenSize();
        const std::string at = where + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                               std::to_string(static_cast<int>(screen.y)) + " in " + language_ + ": ";
        for (const Canvas* canvas : world().FindObjectsOfType<Canvas>()) {
            if (!canvas->isActiveAndEnabled()) continue;
            for (const Widget* widget : canvas->gameObject().GetComponentsInChildren<Widget>()) {
                // Drag areas are exempt from the thumb rule. A hidden widget cannot be touched, so
                // its size does not matter either.
                if (!widget->isActiveAndEnabled() || dynamic_cast<const DragArea*>(widget) != nullptr)
                    continue;
                const UiRect* const rect = widget->rect();
                // Without a laid-out rectangle there is nothing to measure.
                if (rect == nullptr || !rect->laidOut()) continue;
                const ScreenRect& r = rect->screenRect();
                // The shorter side has to reach an eighth of the screen's height, less half a
                // pixel for rounding: 89.5 at a height of 720 and 134.5 at 1080. Absolute values
                // are taken so that a rectangle with a negative side is judged by its extent.
                if (std::min(std::abs(r.width), std::abs(r.height)) < screen.y / 8 - 0.5f)
                    faults_.push_back(at + widget->name() + " is a control of " + std::to_string(r.width) +
                                      " x " + std::to_string(r.height));
            }
            for (const Text* text : canvas->gameObject().GetComponentsInChildren<Text>())
                CheckText(*text, ui, screen, at);
        }
    }

    void CheckText(const Text& text, UiSystem& ui, const Vector2 screen, const std::string& at) {
        // Empty or hidden texts draw nothing, so they cannot break a rule.
        if (!text.isActiveAndEnabled() || text.text().empty()) return;
        const UiRect* const rect = text.GetComponent<UiRect>();
        if (rect == nullptr || !rect->laidOut()) return;
        const ScreenRect& r = rect->screenRect();
        // The font size scaled to the screen and rounded to whole pixels, and at least 1: a size
        // of 20 at a scale of 1.5 is rendered at 30.
        const int pixels = std::max(1, static_cast<int>(std::lround(text.fontSize * rect->pixelScale().y)));
        // Zero stands for no wrapping. Otherwise the width is cut down to a whole pixel, so a box
        // of 200.7 wraps at 200 and lines are not broken for a box wider than the real one.
        const int wrap = text.wrap ? std::max(1, static_cast<int>(std::floor(r.width))) : 0;
        // The text is really rendered with the game's fonts, since its size depends on the letters
        // of each language and on where the lines break.
        const auto picture = ui.fonts().Render(text.text(), text.font, pixels, wrap, TextJustify::Left);
        const std::string what = at + "'" + text.text() + "' (" + text.name() + ")";
        // One pixel of slack on each measure absorbs rounding. If no picture came back the fit is
        // not judged, but the two checks below still are.
        if (picture && (picture->width() > r.width + 1 || picture->height() > r.height + 1))
            faults_.push_back(what + " needs " + std::to_string(picture->width()) + " x " +
                              std::to_string(picture->height()) + " in a box of " + std::to_string(r.width) +
                              " x " + std::to_string(r.height));
        // At a height of 720 the limit is 16 pixels and at 1080 it is 24.
        if (static_cast<float>(pixels) < screen.y * kReadable)
            faults_.push_back(what + " is too small to read at " + std::to_string(pixels) + " pixels");
        if (r.x < -1 || r.y < -1 || r.x + r.width > screen.x + 1 || r.y + r.height > screen.y + 1)
            faults_.push_back(what + " lies off the screen");
    }

    // Every term of the table in one label: the longest of them must fit too.
    void CheckEveryTermIn(LocalizedText& label, const std::string& where, const std::string& prefix = "") {
        // The label keeps the last term after the loop, so later checks on the same screen see
        // that text and not the one it had before.
        for (const auto& [term, texts] : Localization::Of(world())->terms().rows()) {
            // With a prefix, terms that do not start with it are skipped, as for a label that
            // shows one family of texts.
            if (!prefix.empty() && term.rfind(prefix, 0) != 0) continue;
            label.SetTerm(term, "Alexandrina");  // the longest name a note may carry
            Check(where + " with " + term);
        }
    }

    void Open(const std::string& scene, const ScreenSize size, const std::string& language) {
        // The size is set before the scene is started, so the scene comes up at that size and is
        // not resized afterwards.
        screenWidth_ = size.width;
        screenHeight_ = size.height;
        language_ = language;
        StartMenu(scene);
        Localization::Of(world())->SetCurrentLanguage(language);
        // The static record is kept in step with the localization, so code that reads the language
        // from either finds the same one.
        VariablesGlobales::currentLanguage = language;
    }

    std::string language_;
    std::vector<std::string> faults_;
};

TEST_F(InterfaceLayout, TheMenusFitEveryPhoneAndLanguage) {
    // Three sizes by four languages make twelve passes, and each opens both menu scenes anew, so
    // nothing clicked in one pass carries over to the next.
    for (const ScreenSize size : kSizes) {
        for (const char* language : kLanguages) {
            Open("SchoolSceneMenu", size, language);
            Check("the start menu");
            Click("Settings");
            Check("the settings");
            Click("Language");
            Check("the languages");
            // The languages lie over the settings, so they are closed first; the card can be
            // checked once both are gone.
            Click("LanguageClose");
            Click("SettingsClose");
            Check("the tip card");

            Open("main_menu", size, language);
            Run(0.9);
            Check("the main menu");
            Click("OwnName");
            Check("the main menu with the own name");
            // what a saved game adds under the note: its continue, on the last day, or the line
            // saying that it could not be read
            for (const char* const shown : {"ContinueGame", "Day", "SavedGameRefused"})
                ASSERT_NE(Object(shown), nullptr) << shown;
            // Set while the label may still be hidden; it is measured when an active object brings
            // it on screen.
            Object("Day")->GetComponent<LocalizedText>()->SetTerm("last_day");
            for (const char* const shown : {"ContinueGame", "SavedGameRefused"}) {
                // The two are shown in turn and hidden again, so a fault names the one that caused
                // it and they are not judged as if they appeared together.
                Object(shown)->SetActive(true);
                Check(std::string("the main menu with ") + shown);
                Object(shown)->SetActive(false);
            }
        }
    }
    EXPECT_THAT(faults_, IsEmpty());
}

TEST_F(InterfaceLayout, TheSchoolsScreensFitEveryPhoneAndLanguage) {
    for (const ScreenSize size : kSizes) {
        for (const char* language : kLanguages) {
            Open("school", size, language);
            Run(5.0);
            GameUIController& hud = *GameUIController::instance;
            Check("the display");
            // All caption lines are switched on together, each with the same sentence and a
            // translated direction filled into it, so the lines are measured at their fullest.
            for (const Ref<GameObject>& line : CaptionsController::instance->lines) {
                line->SetActive(true);
                line->GetComponentInChildren<LocalizedText>()->SetTerm(
                    "caption_humming", Localization::Of(world())->Translate("side_behind"));
            }
            Check("the captions");
            // No prefix is given: any term of the table is tried on the message line, whereas the
            // action button below takes the "action_" terms alone.
            CheckEveryTermIn(*MessagesManager::instance->messageLocalize, "the message line");
            // The button is switched on by hand, because a hidden one would be skipped by the
            // checks and its texts would pass unmeasured.
            hud.actionButton->SetActive(true);
            CheckEveryTermIn(*hud.actionButton->GetComponentInChildren<LocalizedText>(), "the action button",
                             "action_");
            PauseController::instance->OnPaused();
            Check("the pause");
            // The pause is ended before going on, so that its panel is not measured again with the
            // screens that follow.
            PauseController::instance->OnContinue();
            hud.ShowGameOver();
            Check("the game over");
            // Hidden by hand so that the two end panels are not on screen together in the next
            // check.
            hud.gameOverPanel->SetActive(false);
            hud.ShowGameCompletePanel();
            // The panel's parts come up one after another: the display's own test finds the menu
            // button still hidden at 1.1 s and shown by 4.1 s, so after 4.5 s it is there to be
            // measured.
            Run(4.5);
            Check("the game complete panel");
            // Last in the pass, because it starts a change of scene; the next pass opens the
            // school again from the beginning.
            TransitionManager::instance->FadeOut(GameManager::kSchoolScene, GameManager::kSceneFadeSeconds);
            Run(0.6);
            Check("the loading screen");
        }
    }
    EXPECT_THAT(faults_, IsEmpty());
}

}  // namespace
}  // namespace compline
