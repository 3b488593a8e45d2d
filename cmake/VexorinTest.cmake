# vexorin_add_test(NAME SOURCES... [LIBS ...] LABELS ...)
# One GoogleTest executable under CTest. Tests run on Qt's offscreen platform
# and read the shared test data, when present, from VEXORIN_TESTDATA.
# LABELS say what kind of test it is, so that one kind runs alone (ctest -L gui):
#   unit     no window; gui  drives windows; jet  reads the shared Jet files;
#   install  installs the program into a folder.
# A run whose GoogleTest summary ends with the list of skipped tests, nothing
# failed after them, shows as skipped in ctest's summary. (A failed test's list
# comes after that one, so a run with a failure still fails.)
set(VEXORIN_TESTDATA "${CMAKE_SOURCE_DIR}/../shared/testdata" CACHE PATH "Folder of the shared test data")

function(vexorin_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT ARG_LABELS)
        message(FATAL_ERROR "vexorin_add_test(${name}): LABELS missing (unit, gui, jet, install)")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vexorin_test_support GTest::gtest GTest::gmock)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 600
        LABELS "${ARG_LABELS}"
        SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*$"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VEXORIN_TESTDATA=${VEXORIN_TESTDATA};VEXORIN_BIN_DIR=${CMAKE_BINARY_DIR}/bin;VEXORIN_SLOW_DRIVE=$<TARGET_FILE:vexorin_slow_drive>")
    add_dependencies(${name} vexorin_slow_drive)
endfunction()
