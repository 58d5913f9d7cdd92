# The refusal sweep over probes of code that mishandles running out of memory, and over the
# driver's own suites. The probes are compiled without the sanitizers, so that their faults are
# the processor's own signals rather than a sanitizer's report; the framework, the tracker and
# the operator new they run with keep the sanitizers of their tree.
listlab_scenario(sweep_probes SOURCES scenarios/sweep_probes.cpp LIBS vetkit intlist)
set_target_properties(listlab_sweep_probes PROPERTIES LISTLAB_UNINSTRUMENTED ON)
listlab_scenario(sweep_new_probes SOURCES scenarios/sweep_new_probes.cpp
                 LIBS vetkit listlab::vetkit_new)
set_target_properties(listlab_sweep_new_probes PROPERTIES LISTLAB_UNINSTRUMENTED ON)
listlab_scenario(registry_sweep SOURCES scenarios/registry_sweep.cpp LIBS listlab_suites)

listlab_gtest(sweep_test SOURCES sweep_test.cpp
              DEFINITIONS
                  PYTHON3_PATH="${LISTLAB_PYTHON3}"
                  JUNIT_SUMMARY_PATH="${CMAKE_CURRENT_SOURCE_DIR}/support/junit_summary.py"
              PROGRAMS VETKIT_JUNIT_PATH vetkit-junit SWEEP_PROBES_PATH listlab_sweep_probes
                       SWEEP_NEW_PROBES_PATH listlab_sweep_new_probes
                       REGISTRY_SWEEP_PATH listlab_registry_sweep)
