// Digit strings: little-endian arrays of one-byte digits in a radix R from 2
// to 256, passed to every routine. These are the loops under the integer
// module's records: addition and subtraction eight digits per 64-bit word, the
// product's column sums, and the division step's multiply-and-subtract, with
// the radix's reciprocals that keep every loop free of divisions. Two of them
// come in copies: plain loops, the SSE2 copy that x86-64 always has, and an
// AVX2 copy taken when the processor has it; tests may force each.
//
// Overlap as in the word layer: outputs overlap no input and no other output,
// two inputs may be one string, and a routine that may write over an input
// says so.
#pragma once

#include <cstdint>

namespace kernel {

// Longest digit string a record's loops handle: positions 0..257 (a scaled
// dividend of 257 digits has one more).
inline constexpr int max_digit_string = 258;

// n / d for every n below 2^25 and d from 2 to 256, as (n * m) >> 33 with
// m = ceil(2^33 / d): the error n * (m - 2^33 / d) / 2^33 stays below 1 / d, so
// the floor is exact.
struct radix_reciprocal {
  std::uint64_t m;
  explicit radix_reciprocal(unsigned d) : m(((std::uint64_t{1} << 33) + d - 1) / d) {}
  unsigned divide(std::uint64_t n) const { return static_cast<unsigned>((n * m) >> 33); }
};

// t / R for every product t of two digits (t <= (R - 1)^2 < 2^16) in 16-bit
// arithmetic, which loops vectorise 16 lanes at a time: the high half of
// (t + inc) * m, shifted right by k. With S = 16 + k, either m = ceil(2^S / R)
// and inc = 0, exact when (R - 1)^2 * (m R - 2^S) < 2^S, or m = floor(2^S / R)
// and inc = 1, exact when ((R - 1)^2 + 1) * (2^S - m R) <= 2^S; for every
// radix from 2 to 256 one of them holds with m below 2^16 for some k.
struct digit_reciprocal {
  std::uint16_t m = 0;
  unsigned k = 0;
  std::uint16_t inc = 0;
  constexpr explicit digit_reciprocal(unsigned R) {
    const std::uint64_t largest = std::uint64_t{R - 1} * (R - 1);
    for (k = 0; k <= 16; ++k) {
      const std::uint64_t S = std::uint64_t{1} << (16 + k);
      const std::uint64_t up = (S + R - 1) / R, down = S / R;
      if (up < 65536 && largest * (up * R - S) < S) {
        m = static_cast<std::uint16_t>(up);
        inc = 0;
        return;
      }
      if (down < 65536 && down * R < S && (largest + 1) * (S - down * R) <= S) {
        m = static_cast<std::uint16_t>(down);
        inc = 1;
        return;
      }
    }
  }
  std::uint16_t divide(std::uint16_t t) const {
    return static_cast<std::uint16_t>((std::uint32_t{static_cast<std::uint16_t>(t + inc)} * m) >> 16) >> k;
  }
};

// The reciprocal of each radix from 2 to 256, from a table built by the compiler.
const digit_reciprocal& digit_reciprocal_for(unsigned R);

// True when a digit of d[0..n-1] is not below R.
bool any_digit_at_least(const std::uint8_t* d, int n, unsigned R);

// s[0..n-1] := a[0..n-1] + b[0..n-1] + carry (0 or 1); returns the carry out.
// s may be a or b (no partial overlap). Digits below R.
unsigned add_digits(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* s, int n, unsigned R,
                    unsigned carry);

// d[0..n-1] := a[0..n-1] - b[0..n-1] - borrow (0 or 1); returns the borrow out.
// d may be a or b (no partial overlap). Digits below R.
unsigned subtract_digits(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* d, int n, unsigned R,
                         unsigned borrow);

// p[0..n] := f * v[0..n-1] for a digit f; n at most max_digit_string.
void multiply_by_digit(const std::uint8_t* v, int n, unsigned f, std::uint8_t* p, unsigned R,
                       const digit_reciprocal& by_radix);

// u[0..n] := u[0..n] - f * v[0..n-1] for a digit f; returns true when the
// product exceeds u[0..n] (the digits then hold the difference plus R^(n+1)).
// u is worked in place; n at most max_digit_string - 1.
bool multiply_subtract_digits(std::uint8_t* u, const std::uint8_t* v, int n, unsigned f, unsigned R,
                              const digit_reciprocal& by_radix);

// Zeros kept on either side of the product's digit strings, so that the column
// sums run over whole blocks.
inline constexpr int column_pad = 32;

// column[K] := the sum of a[I] * b[K - I] over the terms of column K, for K
// from 0 to `highest`, given a16[I] = a[I] for I <= HA and b_reversed[column_pad
// + J] = b[HB - J] for J <= HB, both zero elsewhere (a16 for column_pad places
// past HA, b_reversed for column_pad places on either side). column needs room
// for highest + 4 sums.
void column_sums(const std::int16_t* a16, const std::int16_t* b_reversed, int HA, int HB, int highest,
                 std::uint32_t* column);

// The copies of the loops picked at run time: `plain`, C++ loops with no
// vector instructions written out (the reference the others are held to,
// and what a processor without SSE2 runs); `sse2`, the same with blocks of
// SSE2 instructions (x86-64 only); `avx2`, that copy compiled for AVX2.
enum class digit_path { plain, sse2, avx2 };

// True when this build and processor can run `path`. A build configured with
// LONGARITH_PLAIN_LOOPS runs only the plain loops.
bool digit_path_available(digit_path path);

// The copy the loops take: the widest one available.
digit_path best_digit_path();

// Makes the loops take `path`, or the plain loops when it is not available;
// for tests.
void use_digit_path(digit_path path);

}  // namespace kernel
