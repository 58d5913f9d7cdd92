// error_output.h - gives each test of a parsed report the part of the program's standard error
// that it wrote, by the runner's marks there.
#pragma once

#include "report_parser.h"

#include <string_view>
#include <vector>

namespace vetkit_junit {

// Splits `errors` (standard error, its marks taken out and given in `marks`) by its test marks:
// what stands after the n-th test's start mark, up to its end mark or the next start mark, goes
// to the n-th test of `parsed` as its error_output, one piece per line; the rest, before, between
// and after the tests, goes to parsed.error_output. Views into `errors`.
void assign_error_output(std::string_view errors, const std::vector<Mark>& marks,
                         ParsedReport& parsed);

} // namespace vetkit_junit
