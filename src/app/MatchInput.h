// What drives the human side of a simulated match: before every frame a source reports finger
// events, which go to the engine's input feed exactly as a touch screen's would.
#pragma once

#include <vector>

namespace discturf {

struct FingerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int finger = 0;
    float x = 0; // screen pixels, origin bottom left
    float y = 0;

    bool operator==(const FingerEvent&) const = default;
};

class MatchInput {
public:
    virtual ~MatchInput() = default;
    /// The finger events reported before frame `frame` (counted from 0) runs.
    virtual std::vector<FingerEvent> Next(long frame) = 0;
    /// The same into events (emptied first), whose storage a source may reuse from frame to frame.
    virtual void Next(long frame, std::vector<FingerEvent>& events) { events = Next(frame); }
};

/// Reports one finger event to the engine's input feed, as a touch screen would.
void FeedToInput(const FingerEvent& event);

/// Never touches the screen.
class IdleInput : public MatchInput {
public:
    using MatchInput::Next;
    std::vector<FingerEvent> Next(long) override { return {}; }
};

} // namespace discturf
