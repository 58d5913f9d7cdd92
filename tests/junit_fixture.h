// junit_fixture.h - what the tests of vetkit-junit share: a work directory per test, a run of
// vetkit-junit with its XML read back by Python's expat-based parser (support/junit_summary.py).
#pragma once

#include "run_program.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace junit_fixture {

// vetkit-junit's exit status, standard output and standard error, and its XML.
struct JunitRun : ProgramResult {
    std::string summary; // its XML file as the foreign parser reads it
};

// A work directory of its own for each test, removed afterwards.
class VetkitJunit : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "vetkit_junit.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        for (const char* name : {"/out.xml", "/pid"}) {
            std::remove((dir_ + name).c_str());
        }
        rmdir(dir_.c_str());
    }

    // Runs vetkit-junit -o <file> (without -o when `with_output` is false) with `args` and `input`
    // on standard input, then reads the file.
    JunitRun run(const std::vector<std::string>& args, const std::string& input = "",
                 bool with_output = true) {
        const std::string xml_path = dir_ + "/out.xml";
        std::remove(xml_path.c_str());
        std::vector<std::string> all;
        if (with_output) {
            all.insert(all.end(), {"-o", xml_path});
        }
        all.insert(all.end(), args.begin(), args.end());

        return {run_program(VETKIT_JUNIT_PATH, all, {input, true}), summary_of(xml_path)};
    }

    // The XML file as junit_summary.py reads it; with `times`, its lines of times instead.
    std::string summary_of(const std::string& xml_path, bool times = false) const {
        return summary_of(xml_path, times ? "--times" : "");
    }

    // The XML file as junit_summary.py reads it in `mode` ("--times", "--places"; "": the
    // summary).
    std::string summary_of(const std::string& xml_path, const char* mode) const {
        std::vector<std::string> args = {JUNIT_SUMMARY_PATH, xml_path};
        if (*mode != '\0') {
            args.insert(args.begin() + 1, mode);
        }
        return run_program(PYTHON3_PATH, args).output;
    }

    std::string xml_path() const {
        return dir_ + "/out.xml";
    }

    std::string dir_;
};

// The lines of junit_summary.py for the test case of a run's own problems, which are the causes
// in `message`, one a line in its text.
inline std::string run_case(const std::string& message) {
    std::string text = message;
    for (std::size_t at = text.find("; "); at != std::string::npos; at = text.find("; ", at)) {
        text.replace(at, 2, "\\n");
    }
    return "case \"(run)\" error run\n  message \"" + message + "\"\n  text \"" + text + "\"\n";
}

} // namespace junit_fixture
