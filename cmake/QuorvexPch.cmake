# Precompiled headers: Qt's and GoogleTest's headers are most of what a source of ours
# compiles. Each set is compiled once by a target that owns it, and the targets that read it
# reuse that one file (REUSE_FROM), which needs the same compile flags and the same macros as
# the owner: the owners link what their users link (Qt Widgets; GoogleTest for the tests).
# -Winvalid-pch makes a header that cannot be used a warning, and so a failed build.
option(QV_PCH "Precompile Qt's and GoogleTest's headers" ON)

if(QV_PCH)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch>)

  add_library(qv_pch_program OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
  target_link_libraries(qv_pch_program PRIVATE Qt6::Widgets)
  target_precompile_headers(qv_pch_program PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/QtProgramPch.h>)
endif()

# qv_use_program_pch(<target>): the target's C++ sources read the program's precompiled set.
function(qv_use_program_pch target)
  if(QV_PCH)
    target_precompile_headers(${target} REUSE_FROM qv_pch_program)
  endif()
endfunction()

# qv_use_test_pch(<target>): the test's sources read the tests' precompiled set.
function(qv_use_test_pch target)
  if(QV_PCH)
    if(NOT TARGET qv_pch_tests)
      add_library(qv_pch_tests OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/Empty.cpp)
      target_include_directories(qv_pch_tests PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch)
      target_link_libraries(qv_pch_tests PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
      target_precompile_headers(qv_pch_tests PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/TestPch.h>)
    endif()
    target_precompile_headers(${target} REUSE_FROM qv_pch_tests)
  endif()
endfunction()
