/*
 * Decides what the board says and which guest objects are switched on. Awake first matches the
 * names, which sets the flags, and then ConfigCardboard turns on the texts up to the day and calls
 * SetTexts. That writes one guest's line, or the greeting, on the labels that are on at that
 * moment, and ends with a trace of the result. Active states therefore have to be settled before
 * SetTexts runs, and the flags before either.
 */
#include "game/interface/CarboardController.h"

#include "game/flow/VariablesGlobales.h"
#include "game/interface/GuestNames.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"

namespace compline {
namespace {

// Only ever switches on; an object not set in the scene is passed over.
void SwitchOn(const Ref<GameObject>& object) {
    if (object) object->SetActive(true);
}

// A label counts only when it and its parent are both on.
bool IsShown(const LocalizedText& label) {
    // Looks at the label's own switch and its parent's, not further up: a grandparent that is off
    // does not make the label count as hidden.
    const GameObject& object = label.gameObject();
    const Transform* const parent = object.transform().parent();
    return object.activeSelf() && (parent == nullptr || parent->gameObject().activeSelf());
}

}  // namespace

CarboardController* CarboardController::instance = nullptr;

void CarboardController::Awake() {
    instance = this;
    TestGuestNames();
    ConfigCardboard(1);
}

void CarboardController::OnDestroy() {
    // A newer board may already have taken the pointer, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

// Each guest's name, in turn: the flag, and what the guest brings into the school.
void CarboardController::TestGuestNames() {
    // Without a child the flags are still set, and so is the pizza; only the items on the child
    // are passed over.
    MyController* const child =
        PlayersManager::instance != nullptr ? PlayersManager::instance->GetChild() : nullptr;
    const auto item = [&](Ref<GameObject> MyController::*field) {
        if (child != nullptr) SwitchOn(child->*field);
    };
    using namespace GuestNames;
    isTarvix = Matches(kTarvix);  // the flag alone: the guest's board sets the rest
    // The single = is meant: it stores the flag and tests it in one step. Each name is tested on
    // its own, with no early exit, so a flag that does not match is set to false.
    if ((isBrellow = Matches(kBrellow))) item(&MyController::hat);
    if ((quemsaBrin = Matches(kQuemsaBrin))) item(&MyController::quemsaItem);
    if ((onkaruMest = Matches(kOnkaruMest))) item(&MyController::onkaruMestItem);
    if ((isHalvekDorn = Matches(kHalvekDorn))) item(&MyController::halvekDornItem);
    if ((isLusomir = Matches(kLusomir))) {
        SwitchOn(pizzaLusomir);
        item(&MyController::lusomirItem);
    }
    if ((corrimel = Matches(kCorrimel))) item(&MyController::corrimelDoll);
    if ((isAstrune = Matches(kAstrune))) item(&MyController::astruneItem);
    if ((pobrek58 = Matches(kPobrek))) item(&MyController::pobrekItem);
    if ((imbrastkin = Matches(kImbrastkin))) item(&MyController::imbrastkinItem);
    isVesmund = Matches(kVesmund);
}

void CarboardController::ConfigCardboard(const int day) {
    const std::vector<Ref<GameObject>>* const groups[] = {&day1Texts, &day2Texts, &day3Texts, &day4Texts,
                                                          &day5Texts};
    for (int group = 0; group < 5; ++group) {
        // The groups add up: on day 3 the first three are on and the last two off. A day below 1
        // turns all five off, one above 5 leaves all five on.
        for (const Ref<GameObject>& text : *groups[group])
            if (text) text->SetActive(day >= group + 1);
    }
    // Set before SetTexts, which picks the line for isTarvix from it.
    current_day = day;
    SetTexts();
}

void CarboardController::SetTarvixText() {
    isTarvix = true;
    // Puts the board back to day 1 whatever day it showed, so the first of tarvixLines is written.
    ConfigCardboard(1);
}

// The first guest that applies writes its line, in this order; without a guest, the greeting.
void CarboardController::SetTexts() {
    // A guest whose flag has no branch here, such as quemsaBrin, gets the greeting as well as the
    // item.
    if (isTarvix) {
        const int line = current_day <= 2 ? 0 : current_day <= 4 ? 1 : current_day == 5 ? 2 : -1;
        if (line >= 0 && line < static_cast<int>(tarvixLines.size()))
            WriteGuestLine(tarvixLines[static_cast<std::size_t>(line)], normal_font);
    } else if (isBrellow) {
        WriteGuestLine(brellowLine, normal_font);
    } else if (isVesmund) {
        // An empty font name leaves each label's font as it is.
        WriteGuestLine(vesmundLine, "");
    } else if (onkaruMest) {
        WriteGuestLine(onkaruMestLine, normal_font);
    } else if (isHalvekDorn) {
        WriteGuestLine(halvekDornLine, normal_font);
    } else if (isLusomir) {
        std::size_t index = 0;
        for (const Ref<LocalizedText>& label : centerTexts) {
            if (!label) continue;
            if (!IsShown(*label)) {
                Log::Info("center text deactive!");
                continue;
            }
            label->SetEnabled(false);
            if (Text* const text = label->GetComponent<Text>()) {
                text->SetText(lusomirLines.empty() ? "" : lusomirLines[index % lusomirLines.size()]);
                text->SetFont(normal_font);
            }
            index = (index + 1) % 3;
        }
    } else if (corrimel) {
        WriteGuestLine(corrimelLine, normal_font);
    } else if (pobrek58) {
        WriteGuestLine(pobrekLine, russian_font);
    } else {
        WriteGreeting();
    }
    Trace();
}

std::vector<LocalizedText*> CarboardController::ShownLabels() const {
    // Gathered afresh on each call, because the active states change with the day.
    std::vector<LocalizedText*> shown;
    for (const Ref<LocalizedText>& label : centerTexts)
        if (label && IsShown(*label)) shown.push_back(label.get());
    return shown;
}

// A guest's line is the guest's own words: no language change rewrites it.
void CarboardController::WriteGuestLine(const std::string& line, const std::string& font) {
    for (LocalizedText* const label : ShownLabels()) {
        label->SetEnabled(false);
        Text* const text = label->GetComponent<Text>();
        if (text == nullptr) continue;
        text->SetText(line);
        if (!font.empty()) text->SetFont(font);
    }
}

void CarboardController::WriteGreeting() {
    const std::string& name =
        VariablesGlobales::ownName ? VariablesGlobales::playerOwnName : VariablesGlobales::randomName;
    // The name goes in as the argument of a term, so the words around it still come from the
    // localization.
    for (LocalizedText* const label : ShownLabels())
        label->SetTerm("cardboard_center", name);
}

void CarboardController::Trace() const {
    // Reports the first shown label only, so of several different lines just the first appears.
    // With no shown label, or no Text on it, the trace carries an empty text.
    const std::vector<LocalizedText*> shown = ShownLabels();
    const Text* const text = shown.empty() ? nullptr : shown.front()->GetComponent<Text>();
    world().trace().Emit("board", {{"text", text != nullptr ? text->text() : ""}});
}

}  // namespace compline
