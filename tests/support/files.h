// files.h - whole files and temporary files read back into a string, the one file reader of the
// tests.
#pragma once

#include <cstdio>
#include <string>

// The bytes of the file at `path`; throws std::runtime_error when it cannot be opened.
std::string read_file(const std::string& path);

// The bytes of the open `file` from its start, as a temporary file holds them after it was written.
std::string read_from_start(std::FILE* file);
