// with_properties.cpp - a VetKit program discovered with ctest properties, extra arguments and a
// working directory: its tests check the environment and the directory they run in.
#include <listlab/vetkit.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace {

// What the program is discovered with (tests/discovery/CMakeLists.txt).
constexpr const char* PROPERTY_VARIABLE = "DISCOVERY_PROPERTY";
constexpr std::string_view WORKING_DIRECTORY_END = "/properties_work";

void test_property_environment(TestCase* tc) {
    const char* const value = std::getenv(PROPERTY_VARIABLE);
    assert_true(value != nullptr && std::strcmp(value, "1") == 0, tc,
                format_msg("%s=1 from the PROPERTIES", PROPERTY_VARIABLE), __FILE__, __LINE__);
    for (const char* sharding : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "TEST_TOTAL_SHARDS",
                                 "TEST_SHARD_INDEX"}) {
        assert_true(std::getenv(sharding) == nullptr, tc, format_msg("%s is unset", sharding),
                    __FILE__, __LINE__);
    }
}

void test_working_directory(TestCase* tc) {
    char path[4096];
    const bool known = getcwd(path, sizeof path) != nullptr;
    const std::string_view directory = known ? path : "";
    const bool in_it = directory.size() >= WORKING_DIRECTORY_END.size() &&
                       directory.substr(directory.size() - WORKING_DIRECTORY_END.size()) ==
                           WORKING_DIRECTORY_END;
    assert_true(in_it, tc,
                format_msg("runs in %s", known ? path : "(unknown)"), __FILE__, __LINE__);
}

} // namespace

int main(int argc, char** argv) {
    add_test(test_property_environment, "test_property_environment");
    add_test(test_working_directory, "test_working_directory");
    return vetkit_main(argc, argv);
}
