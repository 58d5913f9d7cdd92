# The JUnit XML that vetkit_main writes to XML_OUTPUT_FILE, beside vetkit-junit's for the same run,
# from a program that links the vetkit library alone.
listlab_scenario(xml_output_subject SOURCES scenarios/xml_output_subject.cpp LIBS vetkit)
listlab_gtest(xml_output_test SOURCES xml_output_test.cpp
    DEFINITIONS
        PYTHON3_PATH="${LISTLAB_PYTHON3}"
        JUNIT_SUMMARY_PATH="${CMAKE_CURRENT_SOURCE_DIR}/support/junit_summary.py"
    PROGRAMS
        VETKIT_JUNIT_PATH vetkit-junit
        XML_OUTPUT_SUBJECT_PATH listlab_xml_output_subject)
