// symbols.h - the functions that a static library defines, as nm lists them, and the name of the
// function at an address in the running program, so that a test can hold a table to the code.
#pragma once

#include <string>
#include <vector>

// The demangled signatures ("name(parameters)") of the functions with external linkage that the
// static library at `library` defines, in nm's order; a failed nm fails the calling test.
std::vector<std::string> defined_functions(const std::string& library);

// The demangled signature of the function at `address` by the program's own symbol table, or ""
// when it has none. The program must export its symbols (ENABLE_EXPORTS).
std::string symbol_at(const void* address);

// symbol_at for a function pointer.
template <typename Function> std::string function_symbol(Function* function) {
    // A function pointer and an object pointer share their representation on this platform.
    return symbol_at(reinterpret_cast<const void*>(function));
}
