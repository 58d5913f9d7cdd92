// symbols.cpp - nm's listing of a library's functions and dladdr's name of a function.
#include "symbols.h"

#include "run_program.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

std::vector<std::string> defined_functions(const std::string& library) {
    const ProgramResult listing = run_program(NM_PATH, {"-C", "--defined-only", library},
                                              {.input = std::nullopt, .collect_errors = true});
    // A failed check does not stop the function; whatever nm printed is still parsed and returned.
    EXPECT_EQ(listing.exit_status, 0) << NM_PATH << " on " << library << ": " << listing.errors;
    std::vector<std::string> functions;
    std::istringstream lines(listing.output);
    // "<address> T <signature>": T marks code with external linkage.
    constexpr std::string_view CODE = " T ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t type = line.find(CODE);
        if (type != std::string::npos) {
            // In "0010 T f(int)" the marker is found at 4, so the signature starts at 4 + 3 = 7;
            // lines without it, such as local functions marked t, are dropped.
            functions.push_back(line.substr(type + CODE.size()));
        }
    }
    return functions;
}

std::string symbol_at(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) {
        return "";
    }
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    // An unmangled name such as main fails to demangle and is returned as it stands.
    return status == 0 ? demangled.get() : info.dli_sname;
}
