// vetkit_type_name.h - private: the readable name of a thrown value's type, for the failure lines
// that say what a test threw.
#pragma once

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace vetkit {

// The name of `type` as C++ writes it ("std::runtime_error", "int"); its mangled name when it
// cannot be demangled (no memory left), and "an exception of unknown type" for null.
class TypeName {
  public:
    explicit TypeName(const std::type_info* type);

    // The name, valid as long as this object.
    const char* text() const {
        return text_;
    }

  private:
    struct FreeDeleter {
        void operator()(char* text) const {
            std::free(text);
        }
    };

    std::unique_ptr<char, FreeDeleter> demangled_;
    const char* text_;
};

} // namespace vetkit
