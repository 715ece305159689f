# The help book is read from the folder "Help" beside the executable, so the build lays out
# every file under resources/Help there, keeping the book's own folder structure and copying
# a file again only when it changed. A file removed from the book is removed from the copy
# on the next configure, so the copy never shows a page the book no longer has.
set(QV_HELP_BOOK_SOURCE ${PROJECT_SOURCE_DIR}/resources/Help)
set(QV_HELP_BOOK_DIR ${QV_OUTPUT_DIR}/Help)
file(GLOB_RECURSE QV_HELP_BOOK_FILES CONFIGURE_DEPENDS LIST_DIRECTORIES false
     RELATIVE ${QV_HELP_BOOK_SOURCE} ${QV_HELP_BOOK_SOURCE}/*)

if(EXISTS ${QV_HELP_BOOK_DIR})
  file(GLOB_RECURSE stale LIST_DIRECTORIES false RELATIVE ${QV_HELP_BOOK_DIR}
       ${QV_HELP_BOOK_DIR}/*)
  foreach(name IN LISTS stale)
    if(NOT name IN_LIST QV_HELP_BOOK_FILES)
      file(REMOVE ${QV_HELP_BOOK_DIR}/${name})
    endif()
  endforeach()
endif()

set(QV_HELP_BOOK_COPIES)
foreach(name IN LISTS QV_HELP_BOOK_FILES)
  set(copy ${QV_HELP_BOOK_DIR}/${name})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QV_HELP_BOOK_SOURCE}/${name} ${copy}
    DEPENDS ${QV_HELP_BOOK_SOURCE}/${name}
    VERBATIM)
  list(APPEND QV_HELP_BOOK_COPIES ${copy})
endforeach()
add_custom_target(qv_help_book DEPENDS ${QV_HELP_BOOK_COPIES})
