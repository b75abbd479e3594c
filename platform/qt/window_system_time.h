#pragma once
// The window system's own clock (X11: the server's time, in milliseconds, as the input events
// carry it). The program's reading of its events lags behind the user: a key typed before
// something appeared may be read only after it, and its time is what tells.

#include <cstdint>
#include <optional>

// Whether the window system's time can be asked (the xcb platform).
bool CanAskWindowSystemTime();

// The window system's time now, asked of it directly; none where it cannot be asked.
std::optional<uint32_t> WindowSystemTimeNow();

// The time of the last key the user typed or mouse button pressed that the program has read
// (noted by the filter of the window system's keys, platform/qt/window_system_keys.h); 0, the
// window system's "now", before any.
uint32_t LastUserInputTime();
void NoteUserInputTime(uint32_t time);

// Whether an event of the window system at `time` came before `since` (the clock wraps).
constexpr bool CameBefore(uint32_t time, uint32_t since) {
    return static_cast<int32_t>(time - since) < 0;
}
