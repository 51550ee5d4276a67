// The word layer: magnitudes as little-endian strings of 32-bit words in base
// B = R^k, the largest power of the radix R that is at most 2^28. A digit
// string packs into words k digits at a time and unpacks the same way, so both
// conversions are linear in every radix, and a power-of-two radix is a plain
// repack of bits. With B at most 2^28 a product of two words is below 2^56 and
// a column of up to 128 of them still fits in 63 bits, so products accumulate
// without carries and every carry is one multiplication by a reciprocal of B.
// Division steps on pairs of words (double words of base B^2 below 2^56), so
// that a long division has a quarter of the word products; each product of
// two double words is split by B^2 with a wide reciprocal.
//
// Every routine takes the base and its lengths as arguments and touches no
// module state; none allocates. Word strings of length n hold n words; zero
// words on top are allowed unless a routine says otherwise.
//
// Overlap: a routine's outputs overlap none of its inputs and none of each
// other; two inputs may be one string. A routine that works a string in place
// says so.
#pragma once

#include <bit>
#include <cstdint>

namespace kernel {

using word = std::uint32_t;
__extension__ typedef unsigned __int128 double_word;  // for 64 x 64-bit products

// Longest digit string the layer packs: a double-length product.
inline constexpr int max_digits = 512;
// Fewest digits per word: radices 129 to 256 get three (256^3 = 2^24).
inline constexpr int min_digits_per_word = 3;
// Longest word string: max_digits digits, plus one word of headroom.
inline constexpr int max_words = (max_digits + min_digits_per_word - 1) / min_digits_per_word + 1;
// Largest word base.
inline constexpr std::uint64_t max_base = std::uint64_t{1} << 28;

// x / d for every x below 2^63 and a fixed d from 1 to 2^63, as one 64 x 64-bit
// multiplication: m = ceil(2^S / d) with S = 63 + ceil(log2 d) is below 2^64,
// and x (m d - 2^S) < x d <= 2^S keeps the floor exact.
class divider {
 public:
  constexpr explicit divider(std::uint64_t d)
      : d_(d), m_(0), log_(static_cast<unsigned>(std::bit_width(d - 1))) {
    const double_word power = static_cast<double_word>(1) << (63 + log_);
    m_ = static_cast<std::uint64_t>((power + d - 1) / d);
  }
  // floor(x m / 2^S) as the high word of 2x times m, shifted by S - 63: the
  // shift stays inside one 64-bit word.
  std::uint64_t quotient(std::uint64_t x) const {
    return static_cast<std::uint64_t>((static_cast<double_word>(x << 1) * m_) >> 64) >> log_;
  }
  std::uint64_t divisor() const { return d_; }

 private:
  std::uint64_t d_;
  std::uint64_t m_;
  unsigned log_;  // ceil(log2 d), so S = 63 + log_
};

// t / d and t mod d for a fixed d from 128 to 2^56 and every t below
// 2^(56 + bits(d)), as one 64 x 64-bit multiplication and one correction: with
// a = bits(d) - 8, m = floor((2^(a+71) - 1) / d) is below 2^64, t >> a fits one
// word, and the estimate floor((t >> a) m / 2^71) falls short of the quotient
// by at most one.
class wide_divider {
 public:
  constexpr explicit wide_divider(std::uint64_t d)
      : d_(d), m_(0), shift_(static_cast<unsigned>(std::bit_width(d)) - 8) {
    const double_word power = static_cast<double_word>(1) << (shift_ + 71);
    m_ = static_cast<std::uint64_t>((power - 1) / d);
  }
  std::uint64_t quotient(double_word t, std::uint64_t& rest) const {
    const auto top = static_cast<std::uint64_t>(t >> shift_);
    std::uint64_t q = static_cast<std::uint64_t>((static_cast<double_word>(top) * m_) >> 64) >> 7;
    std::uint64_t r = static_cast<std::uint64_t>(t) - q * d_;  // below 2d
    const bool over = r >= d_;
    q += over;
    rest = r - (over ? d_ : 0);
    return q;
  }

 private:
  std::uint64_t d_;
  std::uint64_t m_;
  unsigned shift_;  // a
};

// Most digits per word: radix 2 gets 28.
inline constexpr int max_digits_per_word = 28;

// x / d for every x below 2^28 (a word) and a fixed d from 1 to 2^28, in 64-bit
// arithmetic: m = ceil(2^S / d) with S = 28 + ceil(log2 d) is below 2^30, and
// x (m d - 2^S) < x d <= 2^S keeps the floor exact.
struct word_divider {
  std::uint64_t m = 0;
  unsigned shift = 0;
  constexpr word_divider() = default;
  constexpr explicit word_divider(std::uint64_t d) {
    unsigned log = 0;  // ceil(log2 d)
    while ((std::uint64_t{1} << log) < d) ++log;
    shift = 28 + log;
    m = ((std::uint64_t{1} << shift) + d - 1) / d;
  }
  std::uint64_t quotient(std::uint64_t x) const { return (x * m) >> shift; }
};

// A radix's word base: B = R^k, the largest power of R at most 2^28.
struct word_base {
  constexpr explicit word_base(unsigned radix);
  unsigned radix;                                  // R, 2..256
  int digits;                                      // k, digits per word
  std::uint64_t base;                              // B = R^k
  divider by_base;                                 // x / B
  wide_divider by_base2;                           // t / B^2, for the division's double words
  divider by_radix;                                // x / R
  std::uint32_t power[max_digits_per_word];        // R^j for j < k
  word_divider by_power[max_digits_per_word + 1];  // w / R^j for j <= k and a word w
  // For words of eight digits (radices 9 to 11), unpacked in one register: y / R^2
  // for y below 2^14 and t / R for t below 2^7, each as (y m) >> shift, the
  // products staying inside 32-bit and 16-bit lanes.
  std::uint64_t lane_m2 = 0, lane_m1 = 0;
  unsigned lane_shift2 = 0, lane_shift1 = 0;
};

constexpr word_base::word_base(unsigned r)
    : radix(r), digits(1), base(r), by_base(1), by_base2(128), by_radix(r), power{} {
  while (base * r <= max_base) {
    base *= r;
    ++digits;
  }
  by_base = divider(base);
  by_base2 = wide_divider(base * base);
  // m = ceil(2^S / d) with S = bits + ceil(log2 d) divides every x below 2^bits exactly.
  auto lane_divider = [](std::uint64_t d, unsigned bits, std::uint64_t& m, unsigned& shift) {
    unsigned log = 0;
    while ((std::uint64_t{1} << log) < d) ++log;
    shift = bits + log;
    m = ((std::uint64_t{1} << shift) + d - 1) / d;
  };
  lane_divider(std::uint64_t{r} * r, 14, lane_m2, lane_shift2);
  lane_divider(r, 7, lane_m1, lane_shift1);
  std::uint64_t p = 1;
  for (int j = 0; j <= digits; ++j) {
    if (j < digits) power[j] = static_cast<std::uint32_t>(p);
    by_power[j] = word_divider(p);
    p *= r;
  }
}

// The word base of each radix from 2 to 256, from a table built by the compiler.
const word_base& base_for(unsigned radix);

// Number of words that n digits pack into: ceil(n / k).
int word_count(int n, const word_base& B);

// n less the zero words on top of w[0..n-1]: 0 for a zero value.
int significant_words(const word* w, int n);

// w[0..word_count(n)-1] := the digits d[0..n-1] (least significant first). Digits
// must be below R. Returns the word count.
int pack(const std::uint8_t* d, int n, word* w, const word_base& B);

// d[0..n-1] := the lowest n digits of w[0..nw-1] (words above nw count as zero).
void unpack(const word* w, int nw, std::uint8_t* d, int n, const word_base& B);

// x >= y for magnitudes of significant lengths nx and ny.
bool not_smaller(const word* x, int nx, const word* y, int ny);

// p[0..na+nb-1] := a[0..na-1] * b[0..nb-1]. na + nb at most max_words.
void multiply(const word* a, int na, const word* b, int nb, word* p, const word_base& B);

// low[0..2n-1] := a0 b0, high[0..2n-1] := a1 b1 and middle[0..2n] := a0 b1 +
// a1 b0, for strings of n >= 1 words that pack at most 128 digits each, as
// three products of n words (Karatsuba's middle term).
void multiply_halves(const word* a0, const word* a1, const word* b0, const word* b1, int n, word* low,
                     word* high, word* middle, const word_base& B);

// r[0..n-1] := x[0..n-1] * f for a factor f below B; returns the carry out of
// the top word. r may be x.
word multiply_by_word(const word* x, int n, std::uint64_t f, word* r, const word_base& B);

// u[0..n] := u[0..n] - f * v[0..n-1] for a factor f below B; returns true when
// that borrows out of u[n], and u[n] then holds no meaning (u[0..n-1] hold the
// difference plus B^n; the divisions add the divisor back there and read u[n]
// no more). u and v do not overlap.
bool multiply_subtract(word* u, const word* v, int n, std::uint64_t f, const word_base& B);

// q[0..nu-nv] := u / v and r[0..nv-1] := u mod v, for nu >= nv >= 1 and a
// non-zero top word v[nv-1]; r may be null when only the quotient is wanted.
// nu at most max_words - 1.
void divide(const word* u, int nu, const word* v, int nv, word* q, word* r, const word_base& B);

// q[0..nu-nv] := u / v for a multiple u of v (nu >= nv >= 1, a non-zero top
// word v[nv-1], nu at most max_words - 1), from the top m + 1 words of v and
// u's words at the same places, m = nu - nv + 1 the quotient's word count.
void divide_exact(const word* u, int nu, const word* v, int nv, word* q, const word_base& B);

// x[0..nx-1] := x mod y in place, for a non-zero top word y[ny-1]; returns
// the remainder's significant length. x needs room for max(nx, ny) + 1 words.
// Made for Euclid's small quotients: each round subtracts a multiple of y
// estimated from the top words, never too large.
int reduce(word* x, int nx, const word* y, int ny, const word_base& B);

// Euclid's loop on magnitudes: while a and b are both non-zero, the larger of
// them (a when they are equal) becomes its remainder modulo the other. Returns
// the number of steps. na and nb become the significant lengths (one of them
// 0 after a step); `last` (with `nlast`) receives the value the operand that
// ended at zero held before its last step, and is left alone when no step
// ran. a and b are worked in place and need room for max(na, nb) + 1 words.
int euclid(word* a, int& na, word* b, int& nb, word* last, int& nlast, const word_base& B);

// s[0..nx] := x[0..nx-1] + y[0..ny-1], for nx >= ny. s may be x or y.
void add_words(const word* x, int nx, const word* y, int ny, word* s, const word_base& B);

// d[0..nx-1] := x[0..nx-1] - y[0..ny-1], for nx >= ny and x not below y. d may
// be x or y.
void subtract_words(const word* x, int nx, const word* y, int ny, word* d, const word_base& B);

}  // namespace kernel
