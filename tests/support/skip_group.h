#pragma once
// A test that this machine cannot run (a printer is present, no namespace or small mount can
// be made, no /dev/full) skips as one of a named group and says why. Each such skip adds a
// line "group: why (test)" to the file CORVALE_SKIPPED_LOG names, from which the test command
// lists the groups that did not run; with CORVALE_REQUIRE_ALL=1 (set by CI, which is meant to
// run every group) the skip is a failure instead, so that no machine can pass it unseen.
// Usage, in a test body or SetUp: SKIP_GROUP("printer", "this machine has a printer");

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace testskip {

inline bool AllGroupsRequired() {
    const char* required = std::getenv("CORVALE_REQUIRE_ALL");
    return required && std::strcmp(required, "1") == 0;
}

// Notes the skip in the log; one short append, so that parallel tests do not mix lines.
inline void NoteSkippedGroup(const char* group, const std::string& why) {
    const char* path = std::getenv("CORVALE_SKIPPED_LOG");
    if (!path || !*path)
        return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string line = std::string(group) + ": " + why;
    if (test)
        line += std::string(" (") + test->test_suite_name() + '.' + test->name() + ')';
    line += '\n';
    if (std::FILE* log = std::fopen(path, "a")) {
        std::fwrite(line.data(), 1, line.size(), log);
        std::fclose(log);
    }
}

} // namespace testskip

#define SKIP_GROUP(group, why)                                                                     \
    do {                                                                                           \
        const std::string skipWhy_ = (why);                                                        \
        testskip::NoteSkippedGroup(group, skipWhy_);                                               \
        if (testskip::AllGroupsRequired())                                                         \
            FAIL() << "the group \"" << (group) << "\" must run here (CORVALE_REQUIRE_ALL=1) "     \
                   << "but cannot: " << skipWhy_;                                                  \
        GTEST_SKIP() << (group) << ": " << skipWhy_;                                               \
    } while (false)
