// vetkit_type_name.cpp - a thrown value's type by its readable name.
#include "vetkit_type_name.h"

#include <cxxabi.h>

namespace {

constexpr const char* UNKNOWN_TYPE_TEXT = "an exception of unknown type";

} // namespace

namespace vetkit {

TypeName::TypeName(const std::type_info* type) : text_(UNKNOWN_TYPE_TEXT) {
    if (type == nullptr) {
        return;
    }
    int status = 0;
    demangled_.reset(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status));
    text_ = demangled_ != nullptr ? demangled_.get() : type->name();
}

} // namespace vetkit
