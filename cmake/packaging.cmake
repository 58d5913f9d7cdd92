# packaging.cmake - the package's names and version header, and (with LISTLAB_INSTALL) its install
# rules, the exported listlab:: package and the pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The public headers, as <listlab/NAME>: the one list that the install, the build tree's include
# folder, the consumer test and the README's table of headers follow. Every other header in src/
# is private to this project.
set(LISTLAB_PUBLIC_HEADERS
    vetkit.h
    vetkit_checks.h
    vetkit_values.h
    vetkit_format.h
    vetkit_tests.h
    allocator.h
    list_types.h
    list.h
    sorting_criteria.h
    stopwatch.h
    linear_search.h
    binary_search.h
    bubble_sort.h
    insertion_sort.h
    merge_sort.h
    quick_sort.h
    insertion_sort_binary_search.h
    sorting.h)

# The same names and the same <listlab/...> include style in this build tree as for an installed
# package, so a project that adds this one as a subdirectory needs no other spelling: a folder of
# links to the public headers alone. (Should the build tree hold a link of that name to a folder,
# it goes first, so that the links are not written through it into src/.)
add_library(listlab::vetkit ALIAS vetkit)
add_library(listlab::vetkit_main ALIAS vetkit_main)
add_library(listlab::intlist ALIAS intlist)
add_library(listlab::vetkit_new ALIAS listlab_vetkit_new)
set(LISTLAB_BUILD_INCLUDE ${PROJECT_BINARY_DIR}/include)
if(IS_SYMLINK ${LISTLAB_BUILD_INCLUDE}/listlab)
    file(REMOVE ${LISTLAB_BUILD_INCLUDE}/listlab)
endif()
file(MAKE_DIRECTORY ${LISTLAB_BUILD_INCLUDE}/listlab)
foreach(header IN LISTS LISTLAB_PUBLIC_HEADERS)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${header} ${LISTLAB_BUILD_INCLUDE}/listlab/${header}
         SYMBOLIC)
endforeach()
target_include_directories(vetkit PUBLIC $<BUILD_INTERFACE:${LISTLAB_BUILD_INCLUDE}>)
target_include_directories(intlist PUBLIC $<BUILD_INTERFACE:${LISTLAB_BUILD_INCLUDE}>)

# <listlab/version.h>, generated from the project's version beside (not inside) the linked source
# folder. The framework's banner and vetkit-junit's reader take the version from it, through the
# report's texts; no public header but itself includes it.
set(LISTLAB_GENERATED_INCLUDE ${PROJECT_BINARY_DIR}/generated/include)
configure_file(cmake/version.h.in ${LISTLAB_GENERATED_INCLUDE}/listlab/version.h @ONLY)
target_include_directories(vetkit PUBLIC $<BUILD_INTERFACE:${LISTLAB_GENERATED_INCLUDE}>)
target_include_directories(intlist PUBLIC $<BUILD_INTERFACE:${LISTLAB_GENERATED_INCLUDE}>)
target_include_directories(listlab_junit_objects PRIVATE ${LISTLAB_GENERATED_INCLUDE})

# Installed archives must link with any compiler and without sanitizer runtimes. GCC can keep real
# machine code beside its LTO bytecode; other compilers' LTO objects are bytecode only.
if(LISTLAB_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vetkit PRIVATE -ffat-lto-objects)
    target_compile_options(vetkit_main PRIVATE -ffat-lto-objects)
    target_compile_options(intlist PRIVATE -ffat-lto-objects)
    target_compile_options(listlab_junit_objects PRIVATE -ffat-lto-objects)
endif()

# Everything below is install rules: a guest build (LISTLAB_INSTALL off) installs nothing of ours.
if(NOT LISTLAB_INSTALL)
    return()
endif()

set(LISTLAB_INSTALL_REFUSAL "")
if(LISTLAB_SANITIZE)
    set(LISTLAB_INSTALL_REFUSAL "this tree is built with sanitizers")
elseif(LISTLAB_BUILD_FUZZ)
    set(LISTLAB_INSTALL_REFUSAL "this tree is instrumented for fuzzing")
elseif(LISTLAB_LTO AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(LISTLAB_INSTALL_REFUSAL "this tree holds link-time-optimisation bytecode")
endif()
if(LISTLAB_INSTALL_REFUSAL)
    install(CODE "message(FATAL_ERROR \"listlab: ${LISTLAB_INSTALL_REFUSAL}; install from a plain build \
(cmake --preset release)\")")
endif()

install(TARGETS vetkit vetkit_main intlist listlab_vetkit_new EXPORT listlabTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/listlab
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS test_driver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vetkit-junit EXPORT listlabTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(TRANSFORM LISTLAB_PUBLIC_HEADERS PREPEND src/ OUTPUT_VARIABLE LISTLAB_PUBLIC_HEADER_FILES)
install(FILES ${LISTLAB_PUBLIC_HEADER_FILES} ${LISTLAB_GENERATED_INCLUDE}/listlab/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/listlab)

set(LISTLAB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/listlab)
install(EXPORT listlabTargets NAMESPACE listlab:: DESTINATION ${LISTLAB_CMAKE_DIR})
configure_package_config_file(cmake/listlabConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/listlabConfig.cmake
                              INSTALL_DESTINATION ${LISTLAB_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/listlabConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/listlabConfig.cmake
              ${PROJECT_BINARY_DIR}/listlabConfigVersion.cmake
              cmake/VetKitAddTest.cmake
        DESTINATION ${LISTLAB_CMAKE_DIR})

# The .pc file finds its prefix from its own place, so `cmake --install --prefix` may move it.
file(RELATIVE_PATH LISTLAB_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" LISTLAB_PC_TO_PREFIX "${LISTLAB_PC_TO_PREFIX}")
configure_file(cmake/listlab.pc.in ${PROJECT_BINARY_DIR}/listlab.pc @ONLY)
configure_file(cmake/listlab-vetkit-main.pc.in ${PROJECT_BINARY_DIR}/listlab-vetkit-main.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/listlab.pc ${PROJECT_BINARY_DIR}/listlab-vetkit-main.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
