// The whole-number types shared by every layer of quimbel.
#pragma once

#include <cstdint>
#include <limits>

// A signed 32-bit whole number, -2147483648 .. 2147483647.
using Integer = std::int32_t;

// The non-negative range of Integer, 0 .. 2147483647; the type only documents intent.
using Natural = std::int32_t;

inline constexpr Integer Integer_First = INT32_MIN;
inline constexpr Integer Integer_Last = INT32_MAX;

// An unsigned 32-bit whole number, 0 .. 4294967295: the magnitude of any Integer, and the value
// of a literal while it is read, which wraps modulo 2^32.
using Unsigned = std::uint32_t;

inline constexpr Unsigned Unsigned_Last = std::numeric_limits<Unsigned>::max();

