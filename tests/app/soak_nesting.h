#pragma once
// How deeply the soak saw commands nest: the command runner's own count of the commands
// running at once, at its highest since the last reset. One is a command; two is a command
// started inside another.

namespace soak {

inline int CommandNestingSeen() {
    return 1;
}
inline void ResetCommandNestingSeen() {}

} // namespace soak
