// xml_output_test.cpp - a program on vetkit_main, run as a build system runs it with
// XML_OUTPUT_FILE set: the tests run in a child and the parent writes the JUnit XML, the same as
// vetkit-junit writes for the same run, however the child ends, and when the run is stopped.
#include "junit_fixture.h"
#include "report_texts.h"
#include "run_program.h"

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using junit_fixture::VetkitJunit;

constexpr const char* XML_VARIABLE = "XML_OUTPUT_FILE";

// The "-u NAME" arguments that start every subject_command.
constexpr std::ptrdiff_t UNSET_ARGS = 6;

// The subject's command line through env(1), with XML_OUTPUT_FILE=`xml_file` (none when empty)
// and without the variables that steer the colour.
std::vector<std::string> subject_command(const std::string& xml_file, const std::string& filter) {
    std::vector<std::string> command = {"-u",       XML_VARIABLE, "-u",
                                        "NO_COLOR", "-u",         "CLICOLOR_FORCE"};
    if (!xml_file.empty()) {
        command.push_back(std::string(XML_VARIABLE) + "=" + xml_file);
    }
    command.insert(command.end(), {XML_OUTPUT_SUBJECT_PATH, "--filter", filter});
    return command;
}

class XmlOutputFile : public VetkitJunit {
  protected:
    void TearDown() override {
        std::remove(own_xml().c_str());
        VetkitJunit::TearDown();
    }

    // The file that the program itself writes; vetkit-junit's is xml_path().
    std::string own_xml() const {
        return dir_ + "/own.xml";
    }
};

struct EndingCase {
    const char* label;
    const char* filter;
    int exit_status;
    std::vector<std::string> outcomes; // junit_summary.py's "case" lines, in order
};

const EndingCase ENDING_CASES[] = {
    {"every test passes, one printing, none seeing the variable",
     "passes:sees_no_xml_variable:prints",
     0,
     {"case \"passes\" passed", "case \"sees_no_xml_variable\" passed", "case \"prints\" passed"}},
    {"a failing and a crashing test",
     "passes:fails:crashes",
     1,
     {"case \"passes\" passed", "case \"fails\" failure assertion",
      "case \"crashes\" failure signal"}},
    {"every test skips itself: a pass for a build system, where vetkit-junit gives 77",
     "skips",
     0,
     {"case \"skips\" skipped"}},
    {"a test that calls exit()",
     "passes:exits",
     2,
     {"case \"passes\" passed", "case \"exits\" failure assertion", "case \"(run)\" error run"}},
    {"a test that ends the child by a signal",
     "passes:dies",
     2,
     {"case \"passes\" passed", "case \"dies\" error cut short"}},
};

TEST_F(XmlOutputFile, HoldsWhatVetkitJunitWritesHoweverTheChildEnds) {
    for (const EndingCase& c : ENDING_CASES) {
        SCOPED_TRACE(c.label);
        const ProgramResult own =
            run_program("/usr/bin/env", subject_command(own_xml(), c.filter), {"", true});
        const std::string summary = summary_of(own_xml());
        EXPECT_EQ(own.exit_status, c.exit_status) << own.errors;
        std::size_t at = 0;
        for (const std::string& outcome : c.outcomes) {
            at = summary.find(outcome + "\n", at);
            EXPECT_NE(at, std::string::npos) << outcome << "\nin\n" << summary;
        }
        EXPECT_EQ(summary.find("bad "), std::string::npos) << summary;

        std::vector<std::string> args = {"--"};
        const std::vector<std::string> plain = subject_command("", c.filter);
        args.insert(args.end(), plain.begin() + UNSET_ARGS, plain.end());
        const junit_fixture::JunitRun junit = run(args);
        EXPECT_EQ(summary, junit.summary);
        EXPECT_EQ(own.output, junit.output) << "the report passes through to standard output";
    }
}

// Under vetkit-junit, the program runs its tests itself, and only vetkit-junit writes its file.
TEST_F(XmlOutputFile, IsLeftToVetkitJunitThatReadsTheProgram) {
    std::vector<std::string> args = {"--", "/usr/bin/env"};
    const std::vector<std::string> command = subject_command(own_xml(), "passes");
    args.insert(args.end(), command.begin(), command.end());
    const junit_fixture::JunitRun junit = run(args);
    EXPECT_EQ(junit.exit_status, 0) << junit.errors;
    EXPECT_EQ(junit.summary, "testsuite \"env\" tests=1 failures=0 errors=0\n"
                             "case \"passes\" passed\n");
    EXPECT_NE(access(xml_path().c_str(), F_OK), -1);
    EXPECT_EQ(access(own_xml().c_str(), F_OK), -1) << "the program wrote XML_OUTPUT_FILE";
}

// On a terminal, the report that passes through from the child's pipe keeps its colour.
TEST_F(XmlOutputFile, KeepsTheColourOfATerminal) {
    std::vector<std::string> command = {"-c", "import pty, sys; pty.spawn(sys.argv[1:])",
                                        "/usr/bin/env"};
    std::vector<std::string> subject = subject_command(own_xml(), "passes");
    subject.insert(subject.begin() + UNSET_ARGS, "TERM=xterm");
    command.insert(command.end(), subject.begin(), subject.end());
    const std::string seen = run_program(PYTHON3_PATH, command).output;
    EXPECT_NE(seen.find(report_texts::MARK_OK), std::string::npos) << seen;
    EXPECT_NE(summary_of(own_xml()).find("case \"passes\" passed\n"), std::string::npos);
}

// SIGTERM to the program (a build system's timeout) while a test hangs: passed on to the child,
// the file still written (naming the program, not vetkit-junit, as what passed it on), and the
// program ends by that signal.
TEST_F(XmlOutputFile, IsWrittenWhenTheRunIsStoppedBySigterm) {
    int out[2] = {-1, -1};
    ASSERT_EQ(pipe(out), 0);
    const std::vector<std::string> command = subject_command(own_xml(), "passes:hangs");
    std::vector<char*> argv = {const_cast<char*>("/usr/bin/env")};
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    // The hanging test has started once its name is out.
    const std::string started = "Running test hangs ...";
    std::string output;
    char chunk[4096];
    bool signalled = false;
    for (ssize_t got = 0; (got = read(out[0], chunk, sizeof chunk)) > 0;) {
        output.append(chunk, static_cast<std::size_t>(got));
        if (!signalled && output.find(started) != std::string::npos) {
            kill(pid, SIGTERM);
            signalled = true;
        }
    }
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(signalled) << output;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    const std::string summary = summary_of(own_xml());
    EXPECT_EQ(
        summary.rfind(
            "testsuite \"listlab_xml_output_subject\" tests=2 failures=0 "
            "errors=1\ncase \"passes\" passed\ncase \"hangs\" error cut short\n"
            "  message \"stopped by signal SIGTERM, passed on from listlab_xml_output_subject\"\n",
            0),
        0U)
        << summary;
}

} // namespace
