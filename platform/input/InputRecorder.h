#pragma once

#include <string>
#include <vector>

#include "platform/core/InputTimeline.h"
#include "platform/core/Math.h"

namespace compline {

// Writes what real input did as timeline events, so that playing the timeline back repeats the
// run: fingers become taps or drags when they lift, held keys and sticks become axis changes, other
// keys become key events. A timeline is ordered by time, so events wait here while a finger that
// landed before them is still down.
class InputRecorder {
public:
    void SetTarget(InputTimeline* timeline) { target_ = timeline; }
    bool active() const { return target_ != nullptr; }

    // what happened, at run time `t`; a frame lasts `frameSeconds`
    void FingerDown(int fingerId, Vector2 position, double t);
    void FingerUp(int fingerId, Vector2 position, double t, float frameSeconds);
    void Axes(Vector2 axes, double t);
    void Key(std::string name, double t);
    void Text(std::string typed, double t);  // what the keyboard typed into the field being edited
    void Background(bool background, double t);
    void Scripted(const TimelineEvent& event);  // a played event, written as it was

    // Hands every waiting event on; fingers still down are forgotten, so lift them first.
    void Flush();

private:
    struct OpenFinger {
        int fingerId;
        Vector2 from;
        double t;
    };

    void Add(TimelineEvent event);
    void HandOnSettled();  // the events older than every finger still down

    InputTimeline* target_ = nullptr;
    std::vector<OpenFinger> open_;
    std::vector<TimelineEvent> waiting_;  // ordered by t
    Vector2 lastAxes_{0.0f};
};

}  // namespace compline
