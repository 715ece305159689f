# qv_add_bundle(<name> SOURCES <files...>)
# A plug-in bundle as the program loads it: the target qv_<name>, a MODULE library written as
# <name>.so (no "lib" prefix; the file name up to its first point is the bundle's name) in
# Plugins/ beside the executable, exporting only its entry. Each bundle carries its own copy
# of the picture-access unit (plugins/common) and links nothing of the program. The global
# property QV_BUNDLES lists the bundles' targets.
include_guard(GLOBAL)

function(qv_add_bundle name)
  cmake_parse_arguments(B "" "" "SOURCES" ${ARGN})
  set(target qv_${name})
  add_library(${target} MODULE ${B_SOURCES} ${PROJECT_SOURCE_DIR}/plugins/common/EBitmap.cpp)
  target_include_directories(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/plugins ${PROJECT_SOURCE_DIR}/plugins/common)
  target_link_libraries(${target} PRIVATE Threads::Threads)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${QV_OUTPUT_DIR}/Plugins
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY QV_BUNDLES ${target})
endfunction()
