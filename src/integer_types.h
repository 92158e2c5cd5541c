// The whole-number types shared by every layer of quimbel.
#pragma once

#include <cstdint>

// A signed 32-bit whole number, -2147483648 .. 2147483647.
using Integer = std::int32_t;

// The non-negative range of Integer, 0 .. 2147483647; the type only documents intent.
using Natural = std::int32_t;

inline constexpr Integer Integer_First = INT32_MIN;
inline constexpr Integer Integer_Last = INT32_MAX;
