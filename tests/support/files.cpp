// files.cpp - reading a file, by path or an open one from its start, in chunks.
#include "files.h"

#include <stdexcept>

std::string read_from_start(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    return text;
}

std::string read_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw std::runtime_error("cannot read " + path);
    }
    std::string text = read_from_start(file);
    std::fclose(file);
    return text;
}
