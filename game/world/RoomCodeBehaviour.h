#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/SavedPart.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioSource;
class OpenCloseBehaviour;
class Text;

// The code door's keypad: up to four digits, shown from the right; accept opens the door when they
// are the code the Nun's prayer wrote on her note. Wrong or short entries buzz, loud enough for her.
class RoomCodeBehaviour final : public Behaviour, public SavedPart {
public:
    static constexpr int kCodeLength = 4;

    // scene fields
    std::vector<std::int32_t> pressed;  // the digits entered, the newest first
    std::vector<Ref<Text>> text;        // the display's cells; the last one shows the newest digit
    Ref<OpenCloseBehaviour> door;
    std::string currentCode;  // "XXXX" until the Nun prays: no entry matches it
    Ref<AudioSource> source;  // the error buzz

    void SetCode(std::string code);

    // the keys
    void OnPressButton(std::int32_t digit);
    void OnPressRemoveButton();  // the whole entry goes
    void OnPressAcceptButton();

    std::string GetCodeString() const;  // in the order pressed
    // 1 the code, 2 shorter than the code, 0 wrong
    std::int32_t CompareWithRoomCode(const std::string& entered) const;
    void UpdateDisplay();
    void ClearDisplay();  // empties the entry without redrawing

    // lifecycle
    void Start() override;

    // SavedPart: the code it opens to and the digits on its display
    std::string_view SavedKind() const override { return "keypad"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    void Buzz();
};

}  // namespace compline
