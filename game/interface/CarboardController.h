#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class LocalizedText;

// The board in the school that greets the player by the name chosen in the main menu; a guest's
// name brings the guest's own line, and their item or object into the school.
class CarboardController final : public Behaviour {
public:
    static CarboardController* instance;  // the live one; the last created wins

    // scene fields
    std::vector<Ref<LocalizedText>> centerTexts;  // the board's labels
    std::string normal_font, russian_font;        // for the guests' lines
    std::vector<Ref<GameObject>> day1Texts, day2Texts, day3Texts, day4Texts,
        day5Texts;  // shown up to the day
    // which guest came, in the order of the name tests
    bool isTarvix = false, isBrellow = false, quemsaBrin = false, onkaruMest = false, isHalvekDorn = false,
         isLusomir = false, corrimel = false, pobrek58 = false, imbrastkin = false, isVesmund = false,
         isAstrune = false;
    Ref<GameObject> pizzaLusomir;  // the guest object of "lusomir482"
    int current_day = 1;           // the day the board shows
    // the guests' lines, by guest (the wording is content)
    std::vector<std::string> tarvixLines;  // days 1 and 2, 3 and 4, 5
    std::string brellowLine, vesmundLine, onkaruMestLine, halvekDornLine, corrimelLine, pobrekLine;
    std::vector<std::string> lusomirLines;  // three, over the labels in turn

    void ConfigCardboard(int day);
    void SetTexts();
    void SetTarvixText();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    void TestGuestNames();
    std::vector<LocalizedText*> ShownLabels() const;
    void WriteGuestLine(const std::string& line, const std::string& font);
    void WriteGreeting();
    void Trace() const;
};

}  // namespace compline
