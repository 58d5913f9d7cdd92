# The value assertions and checks: their texts in this process, their runs in checks_scenarios,
# and a refusal sweep whose refused runs fail a check, with every operator new watched.
listlab_scenario(checks_scenarios SOURCES scenarios/checks_scenarios.cpp LIBS vetkit)
listlab_scenario(checks_sweep SOURCES scenarios/checks_sweep.cpp LIBS vetkit listlab::vetkit_new)
listlab_gtest(vetkit_checks_test SOURCES vetkit_checks_test.cpp LIBS vetkit
              PROGRAMS CHECKS_SCENARIOS_PATH listlab_checks_scenarios
                       CHECKS_SWEEP_PATH listlab_checks_sweep)
listlab_gtest(wide_integer_test SOURCES wide_integer_test.cpp LIBS vetkit)
set_target_properties(listlab_wide_integer_test PROPERTIES CXX_EXTENSIONS ON)

# What must not compile, each refused for its own reason, beside a control that compiles: one
# compiler run each over scenarios/check_refusals.cpp.
set(refusals ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/check_refusals.cpp)
function(listlab_check_refusal name definitions reason)
    add_test(NAME Checks.${name}
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Werror
                     -I${PROJECT_SOURCE_DIR}/src ${definitions} ${refusals})
    if(reason)
        set_tests_properties(Checks.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${reason}")
    endif()
endfunction()
listlab_check_refusal(CompileBesideTheRefusals "" "")
listlab_check_refusal(CompileWithoutShortNames "-DVETKIT_NO_SHORT_NAMES;-DREFUSE_TAKEN_SHORT_NAME"
                      "")
listlab_check_refusal(RefuseAFormatValueOfTheWrongType -DREFUSE_FORMAT_TYPE
                      "printf_value_does_not_fit_its_conversion")
listlab_check_refusal(RefuseTooFewFormatValues -DREFUSE_FORMAT_COUNT
                      "printf_format_has_too_few_values")
listlab_check_refusal(RefuseAFormatEndingInPercent -DREFUSE_TRAILING_PERCENT
                      "printf_format_holds_an_unknown_or_refused_conversion")
listlab_check_refusal(RefuseAPointerAndAnInt -DREFUSE_POINTER_AND_INT
                      "no matching function for call to ([^a-z]*assert_equals\\(const int\\*|'assert_equals')")
listlab_check_refusal(RefuseATextAndAnInt -DREFUSE_TEXT_AND_INT
                      "no matching function for call to ([^a-z]*assert_equals\\(const char \\[2\\], int\\)|'assert_equals')")
listlab_check_refusal(RefuseATakenShortName -DREFUSE_TAKEN_SHORT_NAME
                      "#error \"CHECK is defined already: define VETKIT_NO_SHORT_NAMES")
