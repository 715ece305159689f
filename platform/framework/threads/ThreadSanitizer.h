#pragma once
// Internal to the cooperative threads: whether the build runs under ThreadSanitizer, told in
// one place for the headers that speak to it (SanitizerSwitch.h, HandOver.h). The build
// defines QV_TSAN when it asks for the sanitizer; a compiler told to use it directly defines
// __SANITIZE_THREAD__. Under the sanitizer QV_THREAD_SANITIZER is defined and its interface
// included.

#if defined(QV_TSAN) || defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define QV_THREAD_SANITIZER 1
#endif
