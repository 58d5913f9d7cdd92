# The package seen from outside: installed, added as a guest, and as the README lists it.

# listlab_nested_build_test(<name> <script>): tests/<script>, which builds this project once more
# in a work directory of its own, given the source tree, the compiler and the public headers. The
# nested builds share one lock, so that no two of them run at once.
function(listlab_nested_build_test name script)
    add_test(NAME ${name}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${PROJECT_SOURCE_DIR}
                     ${CMAKE_CXX_COMPILER} ${LISTLAB_PUBLIC_HEADERS})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 900
        RESOURCE_LOCK listlab_nested_build
        LABELS packaging)
endfunction()

# A plain build of this project installed into a temporary prefix and a consumer project built
# against it with find_package and pkg-config.
listlab_nested_build_test(Packaging.ConsumerBuildsAgainstInstalledPackage consumer_test.sh)

# The generated <listlab/version.h> against VetKit's banner.
listlab_gtest(version_test SOURCES version_test.cpp LIBS vetkit)

# This project as a guest: tests/guest adds it with add_subdirectory and sees only its own tests,
# targets, install and public headers.
listlab_nested_build_test(Packaging.GuestBuildLeavesTheHostItsOwn guest_test.sh)

# The README's table of public headers follows the package's list of them.
add_test(NAME Packaging.ReadmeTableListsThePublicHeaders
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/readme_headers_test.sh
                 ${PROJECT_SOURCE_DIR}/README.md ${LISTLAB_PUBLIC_HEADERS})

# A user's own program on vetkit_main with tests of every outcome, run from this tree.
listlab_scenario(user_suite SOURCES scenarios/user_suite.cpp LIBS vetkit)
listlab_gtest(user_suite_test SOURCES user_suite_test.cpp
              PROGRAMS USER_SUITE_PATH listlab_user_suite)

# That program and one with a hanging test, in a project of their own on the installed package,
# reach ctest through vetkit_discover_tests: one ctest test per VetKit test.
listlab_nested_build_test(Packaging.DiscoveryGivesOneCtestTestPerVetkitTest discovery_test.sh)

# A TIMEOUT given both as vetkit_discover_tests' option and in its PROPERTIES stops the configure.
add_test(NAME Discovery.TimeoutBothAsOptionAndPropertyStopsTheConfigure
         COMMAND ${CMAKE_COMMAND}
                 -DVETKIT_ADD_TEST_MODULE=${PROJECT_SOURCE_DIR}/cmake/VetKitAddTest.cmake -P ${CMAKE_CURRENT_SOURCE_DIR}/discovery/timeout_twice.cmake)
set_tests_properties(Discovery.TimeoutBothAsOptionAndPropertyStopsTheConfigure PROPERTIES
    PASS_REGULAR_EXPRESSION "TIMEOUT is given both as an option")
