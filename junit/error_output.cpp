// error_output.cpp - standard error cut at the runner's test marks and split into lines.
#include "error_output.h"

namespace vetkit_junit {

namespace {

// Appends the lines of `text` to `lines`, each without its line feed.
void add_lines(std::string_view text, std::vector<std::string_view>& lines) {
    while (!text.empty()) {
        const std::size_t line_end = text.find('\n');
        lines.push_back(text.substr(0, line_end));
        text = line_end == std::string_view::npos ? std::string_view{} : text.substr(line_end + 1);
    }
}

} // namespace

void assign_error_output(std::string_view errors, const std::vector<Mark>& marks,
                         ParsedReport& parsed) {
    using vetkit::MarkKind;
    std::size_t from = 0;
    std::size_t started = 0; // test start marks seen so far
    std::vector<std::string_view>* into = &parsed.error_output;
    for (const Mark& mark : marks) {
        if (mark.kind != MarkKind::TEST_START && mark.kind != MarkKind::TEST_END) {
            continue;
        }
        const std::size_t at = std::min(mark.offset, errors.size());
        add_lines(errors.substr(from, at - from), *into);
        from = at;
        if (mark.kind == MarkKind::TEST_END || started == parsed.tests.size()) {
            into = &parsed.error_output;
        } else {
            into = &parsed.tests[started].error_output;
        }
        started += mark.kind == MarkKind::TEST_START ? 1 : 0;
    }
    add_lines(errors.substr(from), *into);
}

} // namespace vetkit_junit
