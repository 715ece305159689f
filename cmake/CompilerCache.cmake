# Compiles through ccache when it is installed (scripts/install-deps.sh installs it), so a
# rebuild, another build type's tree or a fresh clone in another folder reuses the objects
# already made. Paths below the checkout are hashed relative to it (base_dir) and the working
# folder is left out of the hash, so clones in different folders share one cache; the price
# is that debug information names source files relative to the checkout.
option(QV_CCACHE "Compile through ccache when it is installed" ON)
find_program(QV_CCACHE_PROGRAM ccache)
if(QV_CCACHE AND QV_CCACHE_PROGRAM)
  set(launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${QV_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
