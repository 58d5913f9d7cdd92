// capture.cpp - standard-output capture through a temporary file behind descriptor 1.
#include "capture.h"

#include "files.h"

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

// Swaps descriptor 1 for a temporary file while the body runs, then restores it and reads the file
// back.
std::string capture_stdout(const std::function<void()>& body) {
    std::fflush(stdout);
    std::FILE* sink = std::tmpfile();
    if (sink == nullptr) {
        throw std::runtime_error("no temporary file for the capture");
    }
    const int saved = dup(STDOUT_FILENO);
    dup2(fileno(sink), STDOUT_FILENO);
    body();
    // Must precede the restore, or text still buffered would reach the real output instead.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);

    std::string text = read_from_start(sink);
    std::fclose(sink);
    return text;
}
