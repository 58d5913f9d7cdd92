// capture.h - runs a piece of code with standard output redirected and returns what it printed.
#pragma once

#include <functional>
#include <string>

// Flushes stdio, points file descriptor 1 at a temporary file around `body` and returns the
// bytes written, also those written by stdio.
std::string capture_stdout(const std::function<void()>& body);
