# The program reads its pictures from the "Resources" folder beside its executable, so the
# build lays out the committed resources there, copying a file again only when it changed.
# Only the files at the top of resources/ are the program's resources.
file(GLOB QV_RESOURCE_FILES CONFIGURE_DEPENDS LIST_DIRECTORIES false
     ${PROJECT_SOURCE_DIR}/resources/*)
set(QV_RESOURCE_COPIES)
foreach(source IN LISTS QV_RESOURCE_FILES)
  get_filename_component(name ${source} NAME)
  set(copy ${QV_OUTPUT_DIR}/Resources/${name})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${copy}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND QV_RESOURCE_COPIES ${copy})
endforeach()
add_custom_target(qv_resources DEPENDS ${QV_RESOURCE_COPIES})
