/*
 * Takes digits from a keypad, shows them and, on accept, compares them with currentCode. The
 * digits lie in pressed with the newest first, and the display, the code string and the save all
 * depend on that order. A right code sets the door's state and touches it; a short or wrong one
 * buzzes, which also reports a noise. SetCode has to come after Start, since Start puts the
 * placeholder back.
 */
#include "game/world/RoomCodeBehaviour.h"

#include "game/audio/AudioManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/nun/Noises.h"
#include "game/world/OpenCloseBehaviour.h"
#include "game/world/Puzzle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace compline {

namespace {

constexpr float kBuzzHeard = 80;  // a wrong code carries through the school
constexpr const char* kNoCodeYet = "XXXX";

enum CodeCheck : std::int32_t { kWrong = 0, kRight = 1, kShort = 2 };

}  // namespace

void RoomCodeBehaviour::Start() {
    pressed.clear();
    currentCode = kNoCodeYet;
}

void RoomCodeBehaviour::SetCode(std::string code) {
    currentCode = std::move(code);
}

void RoomCodeBehaviour::OnPressButton(const std::int32_t digit) {
    AudioManager::Play("codeButton");
    // A full entry ignores further digits, though the button still clicks, until it is removed or
    // refused.
    if (static_cast<int>(pressed.size()) >= kCodeLength) return;
    pressed.insert(pressed.begin(), digit);
    UpdateDisplay();
}

void RoomCodeBehaviour::OnPressRemoveButton() {
    AudioManager::Play("codeButton");
    pressed.clear();
    UpdateDisplay();
}

void RoomCodeBehaviour::OnPressAcceptButton() {
    AudioManager::Play("codeButton");
    const std::string entered = GetCodeString();
    switch (CompareWithRoomCode(entered)) {
        case kRight:
            puzzle::Say("correct_code");
            puzzle::Trace(*this, "correct_code", {{"code", entered}});
            if (door) {
                // Set before the touch, so the touch meets a door that is merely closed, not one
                // in a locked state.
                door->state = OpenCloseBehaviour::openState::CLOSED;
                door->Touched(true, false);
            }
            return;
        case kShort:
            // The digits stay, so the player can go on typing; a wrong code is wiped.
            Buzz();
            Log::Info("The code is not finished...");
            puzzle::Say("incomplete_code");
            puzzle::Trace(*this, "incomplete_code", {{"code", entered}});
            return;
        default:
            Buzz();
            Log::Info("The code is not correct message");
            puzzle::Say("incorrect_code");
            puzzle::Trace(*this, "incorrect_code", {{"code", entered}});
            pressed.clear();
            UpdateDisplay();
            return;
    }
}

void RoomCodeBehaviour::Buzz() {
    if (source) source->Play();
    Noises::Report(world(), transform().position(), kBuzzHeard);
}

std::string RoomCodeBehaviour::GetCodeString() const {
    std::string code;
    // Read backwards to get typing order: keys 1, 2, 3 lie as 3, 2, 1 and give "123".
    for (auto digit = pressed.rbegin(); digit != pressed.rend(); ++digit)
        code += std::to_string(*digit);
    return code;
}

std::int32_t RoomCodeBehaviour::CompareWithRoomCode(const std::string& entered) const {
    // entered is built from numbers, so it cannot equal the placeholder while no code is set.
    if (entered == currentCode) return kRight;
    if (static_cast<int>(entered.size()) < kCodeLength) return kShort;
    return kWrong;
}

// From the right: the newest digit in the last cell, the one before it in the cell before, and
// blank cells in front of them.
void RoomCodeBehaviour::UpdateDisplay() {
    const std::size_t cells = text.size();
    for (std::size_t i = 0; i < cells; ++i) {
        // With four cells and keys 1, 2 typed, pressed is 2, 1: cell 3 takes index 0 and shows 2,
        // cell 2 takes index 1 and shows 1, cells 0 and 1 go blank.
        const std::size_t fromRight = cells - 1 - i;
        const std::string shown = fromRight < pressed.size() ? std::to_string(pressed[fromRight]) : "";
        if (text[i]) text[i]->SetText(shown);
    }
}

void RoomCodeBehaviour::ClearDisplay() {
    pressed.clear();
}

// saving

void RoomCodeBehaviour::Save(SaveWriter& out) const {
    out.Text("code", currentCode);
    out.Ints("entry", std::vector<int>(pressed.begin(), pressed.end()));
}

SaveRestore RoomCodeBehaviour::Load(const SaveReader& in) {
    const std::string code = in.Text("code", kCodeLength);
    const std::vector<int> entry = in.Ints("entry", 0, 9, kCodeLength);
    if (!in.ok()) return {};
    return [this, code, entry] {
        currentCode = code;
        pressed.assign(entry.begin(), entry.end());
        UpdateDisplay();
    };
}

}  // namespace compline
