// expected_report.cpp - reads tests/data/expected_report.txt, whose path the build passes in.
#include "expected_report.h"

#include "files.h"
#include "report_texts.h"

std::string expected_report() {
    return read_file(LISTLAB_EXPECTED_REPORT);
}

std::vector<std::string> expected_test_names(const std::string& prefix) {
    return report_texts::test_names(expected_report(), prefix);
}
