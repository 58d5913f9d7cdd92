// vetkit_test_protocol.cpp - TESTBRIDGE_TEST_ONLY and TEST_PREMATURE_EXIT_FILE of a build
// system's test runner.
#include "vetkit_test_protocol.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* FILTER_VARIABLE = "TESTBRIDGE_TEST_ONLY";
constexpr const char* PREMATURE_EXIT_VARIABLE = "TEST_PREMATURE_EXIT_FILE";
constexpr const char* UNMADE_TEXT = "vetkit: %s=\"%s\": cannot create the file: %s\n";

} // namespace

namespace vetkit {

const char* build_system_filter() {
    return std::getenv(FILTER_VARIABLE);
}

PrematureExitFile::PrematureExitFile() : path_(std::getenv(PREMATURE_EXIT_VARIABLE)) {
    if (path_ == nullptr || path_[0] == '\0') {
        path_ = nullptr;
        return;
    }
    std::FILE* const file = std::fopen(path_, "w");
    if (file == nullptr) {
        // The run goes on: only the runner's view of an early exit is lost.
        std::fprintf(stderr, UNMADE_TEXT, PREMATURE_EXIT_VARIABLE, path_, std::strerror(errno));
        path_ = nullptr;
        return;
    }
    std::fclose(file);
}

void PrematureExitFile::finish() {
    if (path_ != nullptr) {
        std::remove(path_);
        path_ = nullptr;
    }
}

} // namespace vetkit
