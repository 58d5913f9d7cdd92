# The installed package seen from outside: a plain build of this project installed into a
# temporary prefix and a consumer project built against it with find_package and pkg-config.
# It builds the project once more, so it takes a lock that other nested builds can share.
add_test(NAME Packaging.ConsumerBuildsAgainstInstalledPackage
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/consumer_test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CXX_COMPILER} ${LISTLAB_PUBLIC_HEADERS})
set_tests_properties(Packaging.ConsumerBuildsAgainstInstalledPackage PROPERTIES
    TIMEOUT 900
    RESOURCE_LOCK listlab_nested_build
    LABELS packaging)

# The generated <listlab/version.h> against VetKit's banner.
listlab_gtest(version_test SOURCES version_test.cpp LIBS vetkit)

# This project as a guest: tests/guest adds it with add_subdirectory and sees only its own tests,
# targets, install and public headers. It builds the project once more, under the same lock.
add_test(NAME Packaging.GuestBuildLeavesTheHostItsOwn
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/guest_test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CXX_COMPILER} ${LISTLAB_PUBLIC_HEADERS})
set_tests_properties(Packaging.GuestBuildLeavesTheHostItsOwn PROPERTIES
    TIMEOUT 900
    RESOURCE_LOCK listlab_nested_build
    LABELS packaging)

# The README's table of public headers follows the package's list of them.
add_test(NAME Packaging.ReadmeTableListsThePublicHeaders
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/readme_headers_test.sh ${PROJECT_SOURCE_DIR}/README.md
                 ${LISTLAB_PUBLIC_HEADERS})
