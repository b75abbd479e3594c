#include "filing/ecr_build.h"

#include <utility>

namespace {
EcrFilesHandoff& Handoff() {
    static EcrFilesHandoff handoff;
    return handoff;
}
EcrBuildRunner& TestRunner() {
    static EcrBuildRunner runner;
    return runner;
}
} // namespace

EcrFilesHandoff SetEcrFilesHandoff(EcrFilesHandoff handoff) {
    return std::exchange(Handoff(), std::move(handoff));
}

EcrBuildRunner SetEcrBuildRunnerForTest(EcrBuildRunner runner) {
    return std::exchange(TestRunner(), std::move(runner));
}

void BuildECR() {
    if (TestRunner()) {
        TestRunner()();
        return;
    }
}
