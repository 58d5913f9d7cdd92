// version_test.cpp - the generated version header agrees with itself and with VetKit's banner.
#include <listlab/version.h>
#include <listlab/vetkit.h>

#include <gtest/gtest.h>
#include <string>

// The numbers must work where a user's code tests them: in the preprocessor.
#if !defined(LISTLAB_VERSION_MAJOR) || LISTLAB_VERSION_MAJOR < 1
#error "listlab/version.h gives no usable LISTLAB_VERSION_MAJOR"
#endif

namespace {

TEST(VersionHeader, TextIsTheThreeNumbers) {
    const std::string numbers = std::to_string(LISTLAB_VERSION_MAJOR) + "." +
                                std::to_string(LISTLAB_VERSION_MINOR) + "." +
                                std::to_string(LISTLAB_VERSION_PATCH);
    EXPECT_EQ(numbers, LISTLAB_VERSION_STRING);
}

// VetKit's own text, the report's banner, must name the package's version.
TEST(VersionHeader, IsTheVersionThatVetKitNames) {
    EXPECT_EQ(std::string(version()), std::string("VetKit v. ") + LISTLAB_VERSION_STRING);
}

} // namespace
