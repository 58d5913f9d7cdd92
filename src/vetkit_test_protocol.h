// vetkit_test_protocol.h - private: what a build system's test runner (Bazel's test protocol)
// tells vetkit_main through the environment besides the shard: the filter and the file that
// shows a premature exit.
#pragma once

namespace vetkit {

// The filter that the runner gives, TESTBRIDGE_TEST_ONLY, for a command line without --filter;
// null when it is unset.
const char* build_system_filter();

// While one lives, the file that TEST_PREMATURE_EXIT_FILE names (when it is set) exists: made
// before the first test, taken away by finish(). A run that ends the process before then leaves
// it, which tells the runner that the program exited before its tests were done.
class PrematureExitFile {
  public:
    PrematureExitFile();
    PrematureExitFile(const PrematureExitFile&) = delete;
    PrematureExitFile& operator=(const PrematureExitFile&) = delete;
    ~PrematureExitFile() = default;

    // The run has ended normally: the file goes.
    void finish();

  private:
    const char* path_;
};

} // namespace vetkit
