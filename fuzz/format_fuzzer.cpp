// format_fuzzer.cpp - format_msg against snprintf on formats of text and int conversions: the
// framework's own path for plain text and %d, and vsnprintf for the rest, must both write
// exactly what snprintf writes, cut at the same place.
#include "vetkit.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Every format takes at most this many int arguments; format_msg is handed all of them.
constexpr int MAX_CONVERSIONS = 8;
constexpr std::size_t MESSAGE_BUFFER_SIZE = 1024;
// A run of literal text is at most this long, so that a few runs reach the buffer's end.
constexpr std::size_t MAX_RUN = 600;

// Pieces a format is made of; the int conversions other than %d go to vsnprintf.
constexpr const char* CONVERSIONS[] = {"%d", "%d", "%d", "%5d", "%-3d", "%u", "%x", "%%"};

// Both take a format made at run time, which the format attribute cannot check.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string formatted(const std::string& format, const int (&args)[MAX_CONVERSIONS]) {
    return format_msg(format.c_str(), args[0], args[1], args[2], args[3], args[4], args[5], args[6],
                      args[7]);
}
std::string expected(const std::string& format, const int (&args)[MAX_CONVERSIONS]) {
    char text[MESSAGE_BUFFER_SIZE];
    std::snprintf(text, sizeof text, format.c_str(), args[0], args[1], args[2], args[3], args[4],
                  args[5], args[6], args[7]);
    return text;
}
#pragma GCC diagnostic pop

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    int args[MAX_CONVERSIONS] = {};
    for (int& arg : args) {
        arg = input.ConsumeIntegral<int>();
    }
    std::string format;
    int conversions = 0;
    while (input.remaining_bytes() > 0) {
        if (input.ConsumeBool() && conversions < MAX_CONVERSIONS) {
            const char* conversion = input.PickValueInArray(CONVERSIONS);
            format += conversion;
            conversions += std::strcmp(conversion, "%%") != 0 ? 1 : 0;
            continue;
        }
        // Literal text: no '%' and no terminating zero inside it.
        std::string run = input.ConsumeRandomLengthString(MAX_RUN);
        for (char& c : run) {
            if (c == '%' || c == '\0') {
                c = '_';
            }
        }
        if (input.ConsumeBool()) {
            run.append(static_cast<std::size_t>(input.ConsumeIntegralInRange(0, 1100)), 'p');
        }
        format += run;
    }
    if (formatted(format, args) != expected(format, args)) {
        std::fprintf(stderr, "format_msg differs from snprintf on a format of %zu characters\n",
                     format.size());
        std::abort();
    }
    return 0;
}
