# The installed package seen from outside: a plain build of this project installed into a
# temporary prefix and a consumer project built against it with find_package and pkg-config.
# It builds the project once more, so it takes a lock that other nested builds can share.
add_test(NAME Packaging.ConsumerBuildsAgainstInstalledPackage
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/consumer_test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CXX_COMPILER})
set_tests_properties(Packaging.ConsumerBuildsAgainstInstalledPackage PROPERTIES
    TIMEOUT 900
    RESOURCE_LOCK listlab_nested_build
    LABELS packaging)

# The generated <listlab/version.h> against VetKit's banner.
listlab_gtest(version_test SOURCES version_test.cpp LIBS vetkit)

# This project as a guest: tests/guest adds it with add_subdirectory and sees only its own tests,
# targets and install. It builds the project once more, under the same lock.
add_test(NAME Packaging.GuestBuildLeavesTheHostItsOwn
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/guest_test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CXX_COMPILER})
set_tests_properties(Packaging.GuestBuildLeavesTheHostItsOwn PROPERTIES
    TIMEOUT 900
    RESOURCE_LOCK listlab_nested_build
    LABELS packaging)

# A user's own program on vetkit_main with tests of every outcome, run from this tree.
listlab_scenario(user_suite SOURCES scenarios/user_suite.cpp LIBS vetkit)
listlab_gtest(user_suite_test SOURCES user_suite_test.cpp
              PROGRAMS USER_SUITE_PATH listlab_user_suite)

# That program and one with a hanging test, in a project of their own on the installed package,
# reach ctest through vetkit_discover_tests: one ctest test per VetKit test. It builds the project
# once more, under the same lock.
add_test(NAME Packaging.DiscoveryGivesOneCtestTestPerVetkitTest
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/discovery_test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CXX_COMPILER})
set_tests_properties(Packaging.DiscoveryGivesOneCtestTestPerVetkitTest PROPERTIES
    TIMEOUT 900
    RESOURCE_LOCK listlab_nested_build
    LABELS packaging)
