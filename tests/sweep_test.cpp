// sweep_test.cpp - the refusal sweep's reports.
#include "report_texts.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(RefusalSweep, Placeholder) {
    const ProgramResult probes = run_program(SWEEP_PROBES_PATH, {"--refusal-sweep"});
    std::printf("%s", probes.output.c_str());
    const ProgramResult news = run_program(SWEEP_NEW_PROBES_PATH, {"--refusal-sweep"});
    std::printf("%s", news.output.c_str());
}

} // namespace
