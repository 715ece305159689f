# cmake -DSOURCE_DIR=<checkout> -P cmake/CheckLayers.cmake
#
# Fails when a file includes a header of a layer above its own. The libraries already link
# only downwards; this catches the include that would compile (every folder shares the one
# include root) but make the next link depend on a higher layer.
#
# Each folder lists, after "|" and separated by commas, the include roots ("core/",
# "framework/", ...) its files may name. A root that is not listed for a folder is a higher
# layer, or a layer beside it that it must not know (a bundle naming the program's code, the
# PDF layer naming the engine, the help naming the engine or a window).
#
# Every include a compiler would follow is read: quoted and angle-bracket ones alike (a
# bundle's include path holds platform/, so <framework/app/Window.h> compiles there), in
# every header, source and included fragment (.h, .cpp, .c, .inc) of the folder and its
# sub-folders. An include by a relative path ("../../core/modGlobals.h") is first resolved
# from the including file's folder and named from its include root, so it cannot slip past
# the roots it spells differently.

set(QV_LAYERS
  # folder               may include
  "platform/framework|framework/"
  "platform/os|framework/,os/"
  "platform/pdf|framework/,pdf/"
  "core|framework/,os/,core/"
  "engine|framework/,os/,pdf/,core/,engine/"
  "controls|framework/,os/,core/,engine/,controls/"
  "help|framework/,os/,core/,help/"
  "about|framework/,os/,core/,controls/,about/"
  # The application object and the windows call each other, one library over the others.
  "app|framework/,os/,core/,engine/,controls/,help/,about/,app/,viewer/,controller/"
  "viewer|framework/,os/,core/,engine/,controls/,help/,about/,app/,viewer/,controller/"
  "controller|framework/,os/,core/,engine/,controls/,help/,about/,app/,viewer/,controller/"
  # Bundles name only the plug-in contract and each other's published headers.
  "plugins|framework/plugins/,imagefx/,mixer/,comparer/"
)
# Every root a folder could name; an include starting with none of them is a file of
# the folder itself or a third-party header.
set(QV_ROOTS framework/ os/ pdf/ core/ engine/ app/ controls/ viewer/ controller/ help/ about/
             imagefx/ mixer/ comparer/)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<checkout>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# qv_name_from_root(<out> <including folder> <relative include>): the header a relative
# include reaches, named as from an include root (the checkout, platform/ or plugins/);
# unchanged when it leads outside the checkout.
function(qv_name_from_root out from header)
  get_filename_component(target "${header}" ABSOLUTE BASE_DIR "${from}")
  file(RELATIVE_PATH named "${SOURCE_DIR}" "${target}")
  if(named MATCHES "^\\.\\./")
    set(named "${header}")
  else()
    string(REGEX REPLACE "^(platform|plugins)/" "" named "${named}")
  endif()
  set(${out} "${named}" PARENT_SCOPE)
endfunction()

# qv_includes_of(<out> <file>): every header the file includes, quoted or in angle brackets,
# each named as its include names it, or from its include root when the include is relative.
function(qv_includes_of out file)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  get_filename_component(file_dir "${file}" DIRECTORY)
  set(headers "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
    if(header MATCHES "^\\.\\.?/")
      qv_name_from_root(header "${file_dir}" "${header}")
    endif()
    list(APPEND headers "${header}")
  endforeach()
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(layer IN LISTS QV_LAYERS)
  string(REPLACE "|" ";" parts "${layer}")
  string(REPLACE "," ";" parts "${parts}")
  list(GET parts 0 folder)
  list(SUBLIST parts 1 -1 allowed)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp"
                          "${SOURCE_DIR}/${folder}/*.c" "${SOURCE_DIR}/${folder}/*.inc")
  foreach(file IN LISTS files)
    qv_includes_of(includes "${file}")
    foreach(header IN LISTS includes)
      set(root "")
      foreach(candidate IN LISTS QV_ROOTS)
        string(FIND "${header}" "${candidate}" at)
        if(at EQUAL 0)
          set(root "${candidate}")
          break()
        endif()
      endforeach()
      if(root STREQUAL "")
        continue()
      endif()
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
          break()
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
        string(APPEND violations "  ${where} includes \"${header}\" (a layer above ${folder}/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that point up a layer:\n${violations}")
endif()
message(STATUS "Every include points to its own layer or one below it.")

# Internal headers: headers of a folder that only the folder itself and its own tests may
# include, so what they wrap (MuPDF, for the PDF layer) stays behind the folder's public
# classes. Each row is a folder, its tests and its internal headers by file name, separated
# by blanks (an include names them from the folder's include root: "pdf/MuPdfCalls.h"). Every
# file of every folder at the top of the checkout that has a CMakeLists.txt is read (the
# program, the bundles, the tests, the benchmarks; a build folder has none), its includes
# named as the layer check names them, relative ones from their include root.
set(QV_INTERNAL_HEADERS
  # folder     its tests  its internal headers
  "platform/pdf|tests/pdf|MuPdfCalls.h MuPdfContext.h PageGeometry.h PageRasterizer.h
                          PdfDocumentHandle.h"
)

file(GLOB qv_top_entries LIST_DIRECTORIES true "${SOURCE_DIR}/*")
set(qv_code_files "")
foreach(entry IN LISTS qv_top_entries)
  if(IS_DIRECTORY "${entry}" AND EXISTS "${entry}/CMakeLists.txt")
    file(GLOB_RECURSE found "${entry}/*.h" "${entry}/*.cpp" "${entry}/*.inc" "${entry}/*.c")
    list(APPEND qv_code_files ${found})
  endif()
endforeach()

set(qv_internal_violations "")
foreach(code_file IN LISTS qv_code_files)
  file(RELATIVE_PATH code_where "${SOURCE_DIR}" "${code_file}")
  qv_includes_of(code_named "${code_file}")
  foreach(internal IN LISTS QV_INTERNAL_HEADERS)
    string(REPLACE "|" ";" internal_parts "${internal}")
    list(GET internal_parts 0 internal_owner)
    list(GET internal_parts 1 internal_tests)
    list(GET internal_parts 2 internal_names)
    string(FIND "${code_where}" "${internal_owner}/" in_owner)
    string(FIND "${code_where}" "${internal_tests}/" in_tests)
    if(in_owner EQUAL 0 OR in_tests EQUAL 0)
      continue()
    endif()
    string(REGEX MATCHALL "[^ \t\n]+" internal_names "${internal_names}")
    foreach(internal_name IN LISTS internal_names)
      qv_name_from_root(internal_header "${SOURCE_DIR}" "${internal_owner}/${internal_name}")
      list(FIND code_named "${internal_header}" at)
      if(NOT at EQUAL -1)
        string(APPEND qv_internal_violations
               "  ${code_where} includes \"${internal_header}\" (internal to ${internal_owner}/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(qv_internal_violations)
  message(FATAL_ERROR "Includes of a header internal to another folder:\n${qv_internal_violations}")
endif()
message(STATUS "No include names a header internal to another folder.")
