#pragma once
// A graphic set the loader takes but that holds nothing to draw.
#include <gtest/gtest.h>

#include <string>

// Writes set n into dir: a 1056-byte ground file of empty descriptors and
// vgagr<n>.dat of two small sections; a failure when they cannot be made.
::testing::AssertionResult WriteEmptySet(const std::string &dir, int n);
