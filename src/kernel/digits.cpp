// Digit strings: the loops under the integer module's records.
#include "kernel/digits.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>
// A build with LONGARITH_PLAIN_LOOPS compiles no vector copy at all.
#if defined(__SSE2__) && !defined(LONGARITH_PLAIN_LOOPS)
#define LONGARITH_SSE2 1
#include <emmintrin.h>
#endif

#include "kernel/per_radix.hpp"

namespace kernel {

// Every radix found its reciprocal (m stays 0 otherwise).
static_assert(std::ranges::all_of(per_radix_table<digit_reciprocal>, [](const auto& r) { return r.m != 0; }));

const digit_reciprocal& digit_reciprocal_for(unsigned R) { return per_radix<digit_reciprocal>(R); }

// True when a digit of d[0..n-1] is not below R (a vectorised scan).
bool any_digit_at_least(const std::uint8_t* d, int n, unsigned R) {
  std::uint8_t largest = 0;
  for (int i = 0; i < n; ++i) largest = d[i] > largest ? d[i] : largest;
  return largest >= R;
}

namespace {

// The addition and subtraction work on whole 64-bit words, eight digits at a
// time: no loop divides per digit or branches on a digit's value.

// Eight digits as one little-endian 64-bit word (digit i in byte i), and back.
std::uint64_t load_word(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
void store_word(std::uint8_t* p, std::uint64_t w) { std::memcpy(p, &w, 8); }

constexpr std::uint64_t byte_ones = 0x0101010101010101ULL;

// Which bytes of a word sum or difference carried (or borrowed) out, as a 1 in
// that byte: the carry into bit 8(j+1) of x + y + c is bit 8(j+1) of
// x ^ y ^ (x + y + c), and the word's own carry out belongs to byte 7.
std::uint64_t byte_carries(std::uint64_t x, std::uint64_t y, std::uint64_t r, unsigned word_carry) {
  return (((x ^ y ^ r) >> 8) & (byte_ones >> 8)) | (std::uint64_t{word_carry} << 56);
}

// Eight digit sums x + y + carry in radix R; carry becomes the carry out of
// the eighth. Each digit of x is raised by 256 - R first: a byte of the word
// sum then carries into the next byte exactly when the digits' sum reaches R,
// so the adder's own carry chain does the radix's. A byte that did not carry
// keeps the 256 - R, which is taken off again; no byte is below it, so nothing
// borrows across bytes.
std::uint64_t add_word(std::uint64_t x, std::uint64_t y, unsigned& carry, unsigned R) {
  x += (256 - R) * byte_ones;
  std::uint64_t t, r;
  const bool c1 = __builtin_add_overflow(x, y, &t);
  const bool c2 = __builtin_add_overflow(t, std::uint64_t{carry}, &r);
  carry = c1 | c2;
  return r - (byte_carries(x, y, r, carry) ^ byte_ones) * (256 - R);
}

// Eight digit differences x - y - borrow in radix R; borrow becomes the borrow
// out of the eighth. A byte that borrowed holds the difference plus 256;
// taking 256 - R off it leaves the difference plus R.
std::uint64_t subtract_word(std::uint64_t x, std::uint64_t y, unsigned& borrow, unsigned R) {
  std::uint64_t t, r;
  const bool b1 = __builtin_sub_overflow(x, y, &t);
  const bool b2 = __builtin_sub_overflow(t, std::uint64_t{borrow}, &r);
  borrow = b1 | b2;
  return r - byte_carries(x, y, r, borrow) * (256 - R);
}

}  // namespace

// s[0..n-1] := a[0..n-1] + b[0..n-1] + carry in radix R; returns the carry out
// of digit n - 1. s may be a or b. The last n mod 8 digits go one at a time.
unsigned add_digits(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* s, int n, unsigned R,
                    unsigned carry) {
  int i = 0;
  for (; i + 8 <= n; i += 8) store_word(s + i, add_word(load_word(a + i), load_word(b + i), carry, R));
  for (; i < n; ++i) {
    // A sum of digits below R is below 2R: one compare finds the carry.
    unsigned t = a[i] + b[i] + carry;
    carry = t >= R;
    t -= R & (0u - carry);
    s[i] = static_cast<std::uint8_t>(t);
  }
  return carry;
}

// d[0..n-1] := a[0..n-1] - b[0..n-1] - borrow in radix R; returns the borrow
// out of digit n - 1. d may be a or b. The last n mod 8 digits go one at a
// time.
unsigned subtract_digits(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* d, int n, unsigned R,
                         unsigned borrow) {
  int i = 0;
  for (; i + 8 <= n; i += 8) store_word(d + i, subtract_word(load_word(a + i), load_word(b + i), borrow, R));
  for (; i < n; ++i) {
    int t = a[i] - b[i] - static_cast<int>(borrow);
    borrow = t < 0;
    t += static_cast<int>(R & (0u - borrow));
    d[i] = static_cast<std::uint8_t>(t);
  }
  return borrow;
}

namespace {

// low[i] := f * v[i] mod R and high[i + 1] := f * v[i] div R for i < n, for a
// digit f. With SSE2 (every x86-64 processor) eight digits at a time in 16-bit
// lanes; the loop after it does the rest, and all digits elsewhere.
void split_digit_products(const std::uint8_t* v, int n, unsigned f, std::uint8_t* low, std::uint8_t* high,
                          unsigned R, const digit_reciprocal& by_radix) {
  int i = 0;
#if defined(LONGARITH_SSE2)
  const __m128i zero = _mm_setzero_si128();
  const __m128i f16 = _mm_set1_epi16(static_cast<short>(f));
  const __m128i R16 = _mm_set1_epi16(static_cast<short>(R));
  const __m128i m = _mm_set1_epi16(static_cast<short>(by_radix.m));
  const __m128i inc = _mm_set1_epi16(static_cast<short>(by_radix.inc));
  const __m128i k = _mm_cvtsi32_si128(static_cast<int>(by_radix.k));
  for (; i + 8 <= n; i += 8) {
    const __m128i digits = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + i)), zero);
    const __m128i t = _mm_mullo_epi16(digits, f16);
    const __m128i h = _mm_srl_epi16(_mm_mulhi_epu16(_mm_add_epi16(t, inc), m), k);
    const __m128i l = _mm_sub_epi16(t, _mm_mullo_epi16(h, R16));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(low + i), _mm_packus_epi16(l, zero));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(high + i + 1), _mm_packus_epi16(h, zero));
  }
#endif
  for (; i < n; ++i) {
    const auto t = static_cast<std::uint16_t>(f * v[i]);
    const std::uint16_t h = by_radix.divide(t);
    low[i] = static_cast<std::uint8_t>(t - h * R);
    high[i + 1] = static_cast<std::uint8_t>(h);
  }
}

// p[0..n] := f * v[0..n-1] in radix R for a digit f (p[n] the top digit): the
// digit products' low digits plus their carry digits moved up one position,
// as one addition.
}  // namespace

void multiply_by_digit(const std::uint8_t* v, int n, unsigned f, std::uint8_t* p, unsigned R,
                       const digit_reciprocal& by_radix) {
  // Room for the vector loop's whole blocks of eight past n.
  std::uint8_t low[max_digit_string + 8], high[max_digit_string + 8];
  high[0] = 0;
  split_digit_products(v, n, f, low, high, R, by_radix);
  const unsigned carry = add_digits(low, high, p, n, R, 0);
  p[n] = static_cast<std::uint8_t>(high[n] + carry);  // high[n] <= R - 2
}

namespace {

// u[0..n] := u[0..n] - f * v[0..n-1] in radix R for a digit f, in one pass
// over the digit products and one borrow chain; returns true when the product
// exceeds u[0..n], the digits then holding the difference plus R^(n+1).
// First, per position i, d = u[i] - (f * v[i] mod R) - (f * v[i-1] div R),
// from -(2R - 3) to R - 1, is split into r[i] = d mod R and c[i+1] = -(d div R)
// (0, 1 or 2); then r - c (c moved up one position) is one subtraction with a
// borrow of 0 or 1, as -2 - 1 never reaches below -R (R = 2 has c at most 1).
// With Vector and SSE2, sixteen positions at a time in two halves of 16-bit
// lanes, the carry digits of the positions below shifted in from a register;
// the plain loop after it does the rest (all of it without Vector). Compiled
// also for AVX2 (VEX encoding, fewer register copies); the copy is picked at
// start-up.
template <bool Vector>
__attribute__((always_inline)) inline bool multiply_subtract_body(std::uint8_t* u, const std::uint8_t* v,
                                                                  int n, unsigned f, unsigned R,
                                                                  const digit_reciprocal& by_radix) {
  // Room for the vector loop's whole blocks of sixteen past n + 1.
  std::uint8_t r[max_digit_string + 16], c[max_digit_string + 1 + 16];
  c[0] = 0;
  int i = 0;
#if defined(LONGARITH_SSE2)
  if constexpr (Vector) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i f16 = _mm_set1_epi16(static_cast<short>(f));
    const __m128i R16 = _mm_set1_epi16(static_cast<short>(R));
    const __m128i minus_R = _mm_set1_epi16(static_cast<short>(-static_cast<int>(R)));
    const __m128i m = _mm_set1_epi16(static_cast<short>(by_radix.m));
    const __m128i inc = _mm_set1_epi16(static_cast<short>(by_radix.inc));
    const __m128i k = _mm_cvtsi32_si128(static_cast<int>(by_radix.k));
    // f * v[j] div R (high) and mod R (low) in eight 16-bit lanes.
    auto split = [&](__m128i digits, __m128i& high, __m128i& low) {
      const __m128i t = _mm_mullo_epi16(digits, f16);
      high = _mm_srl_epi16(_mm_mulhi_epu16(_mm_add_epi16(t, inc), m), k);
      low = _mm_sub_epi16(t, _mm_mullo_epi16(high, R16));
    };
    // d as r (d mod R) and c (-(d div R)) from the window's digits, the low
    // digits and the high digits of the positions below.
    auto reduce = [&](__m128i window, __m128i low, __m128i high_below, __m128i& rd, __m128i& cd) {
      const __m128i d = _mm_sub_epi16(_mm_sub_epi16(window, low), high_below);
      // -(d < 0) - (d < -R), which is d div R
      const __m128i quotient = _mm_add_epi16(_mm_cmpgt_epi16(zero, d), _mm_cmpgt_epi16(minus_R, d));
      rd = _mm_sub_epi16(d, _mm_mullo_epi16(quotient, R16));
      cd = _mm_sub_epi16(zero, quotient);
    };
    __m128i previous_high = zero;  // f * v[i-8..i-1] div R
    for (; i + 16 <= n; i += 16) {
      const __m128i digits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i));
      const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
      __m128i h0, l0, h1, l1, r0, c0, r1, c1;
      split(_mm_unpacklo_epi8(digits, zero), h0, l0);
      split(_mm_unpackhi_epi8(digits, zero), h1, l1);
      reduce(_mm_unpacklo_epi8(window, zero), l0,
             _mm_or_si128(_mm_slli_si128(h0, 2), _mm_srli_si128(previous_high, 14)), r0, c0);
      reduce(_mm_unpackhi_epi8(window, zero), l1, _mm_or_si128(_mm_slli_si128(h1, 2), _mm_srli_si128(h0, 14)),
             r1, c1);
      previous_high = h1;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(r + i), _mm_packus_epi16(r0, r1));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(c + i + 1), _mm_packus_epi16(c0, c1));
    }
  }
#endif
  unsigned high_below = i > 0 ? by_radix.divide(static_cast<std::uint16_t>(f * v[i - 1])) : 0;
  for (; i <= n; ++i) {
    const auto t = static_cast<std::uint16_t>(i < n ? f * v[i] : 0);
    const unsigned high = by_radix.divide(t);
    int d = int{u[i]} - static_cast<int>(t - high * R) - static_cast<int>(high_below);
    high_below = high;
    const int carry = (d < 0) + (d < -static_cast<int>(R));
    d += carry * static_cast<int>(R);
    r[i] = static_cast<std::uint8_t>(d);
    c[i + 1] = static_cast<std::uint8_t>(carry);
  }
  const unsigned borrow = subtract_digits(r, c, u, n + 1, R, 0);
  return (borrow | c[n + 1]) != 0;
}

// Four columns at a time run over one range of I that covers all four, in
// blocks of 16 terms: a term outside a column's own range meets a zero of one
// string or the other. Sums stay below 256 * 2^16, inside 32 bits in every
// radix.
__attribute__((always_inline)) inline void column_sums_body(const std::int16_t* a16,
                                                            const std::int16_t* b_reversed, int HA, int HB,
                                                            int highest, std::uint32_t* column) {
  constexpr int block = 16;
  for (int K = 0; K <= highest; K += 4) {
    const int first = K > HB ? K - HB : 0;     // the lowest I of column K
    const int last = K + 3 < HA ? K + 3 : HA;  // the highest I of column K + 3
    const std::int16_t* a_i = a16 + first;
    // The term of column K + c at I = first + i is a_i[i] * b0[i - c].
    const std::int16_t* b0 = b_reversed + column_pad + HB - K + first;
    const int terms = (last - first + block) / block * block;  // rounded up to whole blocks
    std::int32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int i = 0; i < terms; ++i) {
      const int x = a_i[i];
      s0 += x * b0[i];
      s1 += x * b0[i - 1];
      s2 += x * b0[i - 2];
      s3 += x * b0[i - 3];
    }
    column[K] = static_cast<std::uint32_t>(s0);
    column[K + 1] = static_cast<std::uint32_t>(s1);
    column[K + 2] = static_cast<std::uint32_t>(s2);
    column[K + 3] = static_cast<std::uint32_t>(s3);
  }
}

#if defined(__x86_64__)
#define LONGARITH_AVX2 __attribute__((target("avx2")))
#else
#define LONGARITH_AVX2
#endif

bool multiply_subtract_plain(std::uint8_t* u, const std::uint8_t* v, int n, unsigned f, unsigned R,
                             const digit_reciprocal& by_radix) {
  return multiply_subtract_body<false>(u, v, n, f, R, by_radix);
}
bool multiply_subtract_sse2(std::uint8_t* u, const std::uint8_t* v, int n, unsigned f, unsigned R,
                            const digit_reciprocal& by_radix) {
  return multiply_subtract_body<true>(u, v, n, f, R, by_radix);
}
LONGARITH_AVX2 bool multiply_subtract_avx2(std::uint8_t* u, const std::uint8_t* v, int n, unsigned f,
                                           unsigned R, const digit_reciprocal& by_radix) {
  return multiply_subtract_body<true>(u, v, n, f, R, by_radix);
}
// The column sums are written without vector instructions: the plain and the
// SSE2 copy are this one.
void column_sums_plain(const std::int16_t* a16, const std::int16_t* b_reversed, int HA, int HB, int highest,
                       std::uint32_t* column) {
  column_sums_body(a16, b_reversed, HA, HB, highest, column);
}
LONGARITH_AVX2 void column_sums_avx2(const std::int16_t* a16, const std::int16_t* b_reversed, int HA, int HB,
                                     int highest, std::uint32_t* column) {
  column_sums_body(a16, b_reversed, HA, HB, highest, column);
}

// The copy in use; set once at start-up, changed only by tests. Atomic, so
// that threads that read it while a test sets it see one copy or the other.
std::atomic<digit_path> current{best_digit_path()};

}  // namespace

bool digit_path_available(digit_path path) {
  switch (path) {
    case digit_path::plain:
      return true;
    case digit_path::sse2:
#if defined(LONGARITH_SSE2)
      return true;
#else
      return false;
#endif
    case digit_path::avx2:
#if defined(LONGARITH_SSE2) && defined(__x86_64__)
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
  }
  return false;
}

digit_path best_digit_path() {
  for (digit_path path : {digit_path::avx2, digit_path::sse2})
    if (digit_path_available(path)) return path;
  return digit_path::plain;
}

void use_digit_path(digit_path path) { current = digit_path_available(path) ? path : digit_path::plain; }

bool multiply_subtract_digits(std::uint8_t* u, const std::uint8_t* v, int n, unsigned f, unsigned R,
                              const digit_reciprocal& by_radix) {
  switch (current.load(std::memory_order_relaxed)) {
    case digit_path::avx2:
      return multiply_subtract_avx2(u, v, n, f, R, by_radix);
    case digit_path::sse2:
      return multiply_subtract_sse2(u, v, n, f, R, by_radix);
    case digit_path::plain:
      break;
  }
  return multiply_subtract_plain(u, v, n, f, R, by_radix);
}

void column_sums(const std::int16_t* a16, const std::int16_t* b_reversed, int HA, int HB, int highest,
                 std::uint32_t* column) {
  if (current.load(std::memory_order_relaxed) == digit_path::avx2) {
    column_sums_avx2(a16, b_reversed, HA, HB, highest, column);
  } else {
    column_sums_plain(a16, b_reversed, HA, HB, highest, column);
  }
}

}  // namespace kernel
