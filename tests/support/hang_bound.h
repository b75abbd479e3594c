#pragma once

// The one bound on every wait of the tests for something that must come: a server, a window,
// a box, a process. Only a fault (a hang) runs such a wait to its end, so the bound is set by
// what shows a hang, not by a guess of how fast the machine is: a loaded machine only makes
// the wait end later. The number is set once in tests/CMakeLists.txt, which also hands it to
// the tests written as scripts (CORVALE_TEST_HANG_SECONDS).
namespace testsupport {

constexpr int kHangBoundSeconds = CORVALE_TEST_HANG_SECONDS;
constexpr int kHangBoundMs = kHangBoundSeconds * 1000;

} // namespace testsupport
