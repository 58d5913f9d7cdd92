// xml_output_subject.cpp - a user's program on vetkit_main, linked with the vetkit library alone,
// whose tests pass, fail, crash, skip, end the process or hang, for the file that XML_OUTPUT_FILE
// names.
//
// Its tests run in registration order, so a --filter picks how the run ends: `exits` ends it by
// exit(3), `dies` by SIGKILL, `hangs` waits for a signal to its process.
#include "subject_tests.h"
#include "vetkit.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The crash guard turns it into a failure; the run goes on.
void crashes(TestCase*) {
    std::raise(SIGSEGV);
}

// The file is the parent's to write: neither this process nor a program that a test starts sees
// the variable.
void sees_no_xml_variable(TestCase* tc) {
    assert_true(std::getenv("XML_OUTPUT_FILE") == nullptr, tc, "XML_OUTPUT_FILE is set",
                "subject.cpp", 3);
}

void skips(TestCase*) {
    vetkit::skip_test("subject.cpp", 4, "not here");
}

void prints(TestCase*) {
    std::fputs("seed=386", stdout);
}

void exits(TestCase*) {
    std::fflush(stdout);
    std::exit(3);
}

void dies(TestCase*) {
    std::fflush(stdout);
    std::raise(SIGKILL);
}

void hangs(TestCase*) {
    std::fflush(stdout);
    for (;;) {
        pause();
    }
}

} // namespace

int main(int argc, char** argv) {
    add_test(subject_passes, "passes");
    add_test(subject_fails, "fails");
    add_test(crashes, "crashes");
    add_test(sees_no_xml_variable, "sees_no_xml_variable");
    add_test(prints, "prints");
    add_test(skips, "skips");
    add_test(exits, "exits");
    add_test(dies, "dies");
    add_test(hangs, "hangs");
    return vetkit_main(argc, argv);
}
