#pragma once
// How a group of the project data block declares its fields: F(type, name) is a single field,
// A(type, name, upperBound) an array indexed 0..upperBound (held as std::array of
// upperBound + 1 elements).

#include <array>

#define OV_PROJECT_DATA_DECLARE_FIELD(type, name) type name{};
#define OV_PROJECT_DATA_DECLARE_ARRAY(type, name, upper) std::array<type, (upper) + 1> name{};
