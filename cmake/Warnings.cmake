# Every target of ours builds warning-free with these; third-party headers come in as system
# headers (Qt, Boost and GoogleTest are found through imported targets), so they do not count.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough
)
