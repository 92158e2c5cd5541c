#include "console/literal_scan.h"

#include "base/digits.h"
#include "console/integer_field.h"
#include "console/literal_accumulator.h"

namespace console {
namespace {

// The limits of integer_field.h in the accumulator's type.
constexpr Unsigned Unsigned_Decimal_Base = static_cast<Unsigned>(Decimal_Base);
constexpr Unsigned Unsigned_Min_Base = static_cast<Unsigned>(Min_Base);
constexpr Unsigned Unsigned_Max_Base = static_cast<Unsigned>(Max_Base);

// The magnitude of Integer_First, the one value of 2^31 and above that a literal may have.
constexpr Unsigned Magnitude_Of_First = static_cast<Unsigned>(Integer_Last) + 1;

// Exponent digits are taken in only while the exponent is at most this: 10 * X + 9 stays an Integer.
constexpr Integer Exponent_Cap = (Integer_Last - 9) / 10;

constexpr bool Is_Based_Delimiter(char c) { return c == '#' || c == ':'; }
constexpr bool Is_Exponent_Mark(char c) { return c == 'E' || c == 'e'; }

struct Scan_State {
  std::string_view text;
  std::size_t p;  // scan position
  Accumulator u{};
  Unsigned base = Unsigned_Decimal_Base;
  bool negative = false;

  bool At_End(std::size_t q) const { return q >= text.size(); }
  bool Is_Last(std::size_t q) const { return q + 1 == text.size(); }
};

// Each stage consumes its part of the text and returns false when the scan fails.

bool Scan_Sign(Scan_State& s) {
  if (s.At_End(s.p)) return false;  // nothing was loaded
  const char c = s.text[s.p];
  if (c != '+' && c != '-') return true;
  s.negative = c == '-';
  s.p += 1;
  return !s.At_End(s.p);  // a sign must be followed by something
}

bool Scan_Decimal_Part(Scan_State& s) {
  if (!Is_Digit(s.text[s.p])) return false;
  for (;;) {
    s.u = Add_Digit(s.u, Unsigned_Decimal_Base, Extended_Digit_Value(s.text[s.p]));
    s.p += 1;
    if (s.At_End(s.p)) return true;
    if (s.text[s.p] == '_') {
      s.p += 1;
      if (s.At_End(s.p) || !Is_Digit(s.text[s.p])) return false;
    } else if (!Is_Digit(s.text[s.p])) {
      return true;
    }
  }
}

// The digits between the delimiters. When a character is found that is not an extended digit,
// the text was not a based literal: the value goes back to the base as written and the scan
// position stays on the opening delimiter.
bool Scan_Based_Part(Scan_State& s) {
  if (s.At_End(s.p) || s.Is_Last(s.p) || !Is_Based_Delimiter(s.text[s.p])) return true;
  const char delimiter = s.text[s.p];
  const Unsigned written_base = s.u.value;
  Accumulator u{0, s.u.overflow};
  Unsigned base = written_base;
  if (base < Unsigned_Min_Base || base > Unsigned_Max_Base) {
    u.overflow = true;
    base = Unsigned_Max_Base;  // carries on with a base that keeps the arithmetic sound
  }
  std::size_t q = s.p + 1;
  for (;;) {
    if (!Is_Extended_Digit(s.text[q])) {
      s.u = {written_base, u.overflow};
      return true;
    }
    const Unsigned digit = Extended_Digit_Value(s.text[q]);
    u = digit >= base ? Accumulator{u.value, true} : Add_Digit(u, base, digit);
    q += 1;
    if (s.At_End(q)) return false;  // no closing delimiter
    if (s.text[q] == delimiter) {
      s.p = q + 1;
      s.u = u;
      s.base = base;
      return true;
    }
    if (s.text[q] == '_') {
      q += 1;
      if (s.At_End(q) || !Is_Extended_Digit(s.text[q])) return false;
    }
  }
}

// U times base, exponent times; false when a product would pass Unsigned_Last. With U at least 1
// and the base at least 2 that happens within 32 steps, so the loop is short whatever the exponent.
bool Apply_Exponent(Accumulator& u, Unsigned base, Integer exponent) {
  if (u.value == 0) return true;
  for (Integer i = 0; i < exponent; ++i) {
    if (u.value > Unsigned_Last / base) return false;
    u.value *= base;
  }
  return true;
}

// An 'E' that is not followed by an optional '+' and a digit (a '-' included) is no exponent:
// the scan position stays on the 'E'.
bool Scan_Exponent(Scan_State& s) {
  if (s.At_End(s.p) || s.Is_Last(s.p) || !Is_Exponent_Mark(s.text[s.p])) return true;
  std::size_t q = s.p + 1;
  if (s.text[q] == '-') return true;
  if (s.text[q] == '+') q += 1;
  if (s.At_End(q) || !Is_Digit(s.text[q])) return true;
  Integer exponent = 0;
  for (;;) {
    if (exponent <= Exponent_Cap) exponent = 10 * exponent + static_cast<Integer>(Extended_Digit_Value(s.text[q]));
    q += 1;
    if (s.At_End(q)) break;
    if (s.text[q] == '_') {
      q += 1;
      if (s.At_End(q) || !Is_Digit(s.text[q])) return false;
    } else if (!Is_Digit(s.text[q])) {
      break;
    }
  }
  s.p = q;
  return Apply_Exponent(s.u, s.base, exponent);
}

Scan_Result Scan_Value(const Scan_State& s) {
  const Scan_Result failed{false, 0, s.p};
  if (s.u.overflow) return failed;
  if (s.u.value >= Magnitude_Of_First) {
    if (s.negative && s.u.value == Magnitude_Of_First) return {true, Integer_First, s.p};
    return failed;
  }
  const Integer magnitude = static_cast<Integer>(s.u.value);
  return {true, s.negative ? -magnitude : magnitude, s.p};
}

}  // namespace

Scan_Result Scan_Integer(std::string_view text, std::size_t position) {
  Scan_State s{text, position};
  if (!Scan_Sign(s) || !Scan_Decimal_Part(s) || !Scan_Based_Part(s) || !Scan_Exponent(s)) {
    return {false, 0, s.p};
  }
  return Scan_Value(s);
}

}  // namespace console
