# qv_add_bundle(<name> SOURCES <files...>)
# A plug-in bundle as the program loads it: a MODULE library named <name>.so (no "lib"
# prefix; the file name up to its first point is the bundle's name) in Plugins/ beside the
# executable, exporting only its entry. Each bundle carries its own copy of the
# picture-access unit (plugins/common) and links nothing of the program.
include_guard(GLOBAL)

function(qv_add_bundle name)
  cmake_parse_arguments(B "" "" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${B_SOURCES} ${PROJECT_SOURCE_DIR}/plugins/common/EBitmap.cpp)
  target_include_directories(${name} PRIVATE
    ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/plugins ${PROJECT_SOURCE_DIR}/plugins/common)
  target_link_libraries(${name} PRIVATE Threads::Threads)
  set_target_properties(${name} PROPERTIES
    PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${QV_OUTPUT_DIR}/Plugins
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY QV_BUNDLES ${name})
endfunction()
