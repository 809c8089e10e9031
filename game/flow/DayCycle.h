#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// The days of a game in the school, at most five. Day 1 starts a second after the school does; a
// capture ends the day, and on days 1 to 4 the next one starts three seconds later with the Nun and
// the child reset; the capture on the last day is the game over. The day itself is kept in
// ProgressManager; the head-up display shows the panels and texts this cycle asks for.
class DayCycle final : public Behaviour {
public:
    static constexpr float kFirstDayDelay = 1.0f;  // after the school's first frame
    static constexpr float kNextDayDelay = 3.0f;   // after the end of a day

    static DayCycle* instance;  // the live one; the last created wins

    // The capture is over: the day ends, and the next starts or the game is lost.
    void EndDay();
    // A day starts: the Nun, the child and what lies about the school are reset for it.
    void StartDay();

    int day() const;
    bool isLastDay() const;

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ResetForTheDay();
    void LoseTheGame();
};

}  // namespace compline
