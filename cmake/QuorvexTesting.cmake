find_package(GTest REQUIRED)
include(GoogleTest)

# qv_add_test(<name> LABEL <area> SOURCES <files...> [LIBS <targets...>] [RESOURCES] [BUNDLES])
# One GoogleTest executable; each of its tests becomes a CTest test carrying the area label.
# GUI code runs headless on Qt's offscreen platform.
# RESOURCES: the test reads the program's pictures from the Resources folder the build lays out
# beside the program (QV_BUILT_RESOURCES names it), so it is laid out first.
# BUNDLES: the test loads the real plug-in bundles, so they are built first.
function(qv_add_test name)
  cmake_parse_arguments(T "RESOURCES;BUNDLES" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "qv_add_test(${name}): LABEL is required")
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE qv_test_main GTest::gtest GTest::gmock ${T_LIBS})
  qv_use_test_pch(${name})
  if(T_RESOURCES)
    add_dependencies(${name} qv_resources)
    target_compile_definitions(${name} PRIVATE QV_BUILT_RESOURCES="${QV_OUTPUT_DIR}/Resources")
  endif()
  if(T_BUNDLES)
    get_property(bundles GLOBAL PROPERTY QV_BUNDLES)
    add_dependencies(${name} ${bundles})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${T_LABEL}."
    # One variable only: gtest_discover_tests splits a list value into separate properties.
    # QV_TESTDATA is left to the caller's environment: unset, the tests read tests/data.
    PROPERTIES LABELS ${T_LABEL}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 120)
endfunction()
