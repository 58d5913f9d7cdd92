// vetkit_xml_output.h - private: the JUnit XML file that a build system's test runner asks for
// through XML_OUTPUT_FILE, written by a parent process around a child that runs the tests.
#pragma once

namespace vetkit {

// The file that XML_OUTPUT_FILE names, for this run to write; null when it is unset or empty,
// and when a reader of the runner's marks runs this program (vetkit-junit, or the parent that
// writes the file), which then runs its tests itself: that reader writes the XML.
const char* xml_output_file();

// Runs this program again (/proc/self/exe, with `argv`, XML_OUTPUT_FILE taken out of its
// environment) under vetkit-junit's pipeline: its report, marks taken out, on standard output,
// the run's JUnit XML in `path`, a note for each problem on standard error after `program`.
// SIGINT, SIGTERM and SIGHUP are passed on to the child; the file is written all the same, and
// then the process ends by that signal. Returns 0 when every test passed (or skipped itself), 1
// when a test failed, 2 when the run cannot be trusted (a test ended the child, the child died or
// its report is not whole) or the file cannot be written. With `colour` (this run's choice), the
// child's report on its pipe is in colour too.
int run_writing_xml(int argc, char** argv, const char* program, const char* path, bool colour);

} // namespace vetkit
