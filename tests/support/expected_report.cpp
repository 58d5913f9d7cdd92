// expected_report.cpp - reads tests/data/expected_report.txt, whose path the build passes in.
#include "expected_report.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string expected_report() {
    std::ifstream in(LISTLAB_EXPECTED_REPORT, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " LISTLAB_EXPECTED_REPORT);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> expected_test_names(const std::string& prefix) {
    static const std::string running = "Running test ";
    static const std::string dots = " ...";
    std::vector<std::string> names;
    std::istringstream lines(expected_report());
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(running + prefix, 0) != 0) {
            continue;
        }
        const std::size_t end = line.find(dots, running.size());
        if (end != std::string::npos) {
            names.push_back(line.substr(running.size(), end - running.size()));
        }
    }
    return names;
}
