#pragma once
// A box (a question, warning or error) takes only the keys typed after it appeared. The keys
// typed before it are dropped, with one beep: those the gate keeps for the end of the work,
// those the program has not read yet, and those the window system still has on the way. What
// was typed before is judged by each key's own time against the window system's time once the
// box is on the screen, not by whether the program had read the key by then.

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;
class BoxOnScreenWatch;

// Lives while the box is shown and answered. On being made it drops the keys kept so far;
// while it lives, a key typed before the box was on the screen is dropped as the program
// reads it.
class KeysTypedBeforeBoxDropped {
public:
    explicit KeysTypedBeforeBoxDropped(QWidget& box);
    ~KeysTypedBeforeBoxDropped();
    KeysTypedBeforeBoxDropped(const KeysTypedBeforeBoxDropped&) = delete;
    KeysTypedBeforeBoxDropped& operator=(const KeysTypedBeforeBoxDropped&) = delete;

    // Whether the keys read now are judged by their time (the window system's clock can be
    // asked); the time the box was on the screen, none until it is.
    bool judging = false;
    std::optional<uint32_t> onScreenAt;
    bool beeped = false;

private:
    std::unique_ptr<BoxOnScreenWatch> watch_;
};

// Whether a key the window system sent at `time` (its own clock) was typed before the box on
// top was on the screen, and is dropped: until the box is on the screen every key read was
// typed before it. The first press dropped for a box beeps.
bool DropsKeyTypedBeforeBox(uint32_t time, bool press);
