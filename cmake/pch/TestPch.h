// What every test reads: the program's common headers and GoogleTest; precompiled once per
// build (cmake/QuorvexPch.cmake).
#include "QtProgramPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
