// The word layer: packing, product, division, Euclid's loop, sums and
// differences on strings of words in base R^k.
#include "kernel/words.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "kernel/per_radix.hpp"

// A build with LONGARITH_PLAIN_LOOPS compiles no vector copy at all.
#if defined(__SSE2__) && !defined(LONGARITH_PLAIN_LOOPS)
#define LONGARITH_SSE2 1
#include <emmintrin.h>
#endif

namespace kernel {

const word_base& base_for(unsigned radix) { return per_radix<word_base>(radix); }

int word_count(int n, const word_base& B) { return (n + B.digits - 1) / B.digits; }

int significant_words(const word* w, int n) {
  while (n > 0 && w[n - 1] == 0) --n;
  return n;
}

// A word is the sum of its digits times R^j: products independent of one
// another, not a chain of Horner steps.
int pack(const std::uint8_t* d, int n, word* w, const word_base& B) {
  const int k = B.digits;
  const int whole = n / k;  // words with all k digits
  int i = 0;
  if (k == 8 && std::endian::native == std::endian::little) {
    const std::uint64_t R = B.radix, R2 = R * R, R4 = R2 * R2;
#if defined(LONGARITH_SSE2)
    // Four words of eight digits at a time, joined pairwise by multiply-adds of
    // 16-bit lanes: digits into pairs, pairs into fours, fours into words (R^4 at
    // most 11^4 keeps every factor, pair and four below 2^15; a word fills its
    // 32-bit lane).
    const __m128i zero = _mm_setzero_si128();
    const __m128i by_R = _mm_set1_epi32(static_cast<int>(R << 16 | 1));
    const __m128i by_R2 = _mm_set1_epi32(static_cast<int>(R2 << 16 | 1));
    const __m128i by_R4 = _mm_set1_epi32(static_cast<int>(R4 << 16 | 1));
    for (; i + 4 <= whole; i += 4) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * k));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * k + 16));
      const __m128i pairs_a = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(a, zero), by_R),
                                              _mm_madd_epi16(_mm_unpackhi_epi8(a, zero), by_R));
      const __m128i pairs_b = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(b, zero), by_R),
                                              _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), by_R));
      const __m128i fours = _mm_packs_epi32(_mm_madd_epi16(pairs_a, by_R2), _mm_madd_epi16(pairs_b, by_R2));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w + i), _mm_madd_epi16(fours, by_R4));
    }
#endif
    // Eight digits in one register, joined pairwise: into pairs in 16-bit lanes,
    // fours in 32-bit lanes, then the word.
    constexpr std::uint64_t bytes = 0x00FF00FF00FF00FFULL, halves = 0x0000FFFF0000FFFFULL;
    for (; i < whole; ++i) {
      std::uint64_t v;
      std::memcpy(&v, d + i * k, 8);
      v = (v & bytes) + ((v >> 8) & bytes) * R;
      v = (v & halves) + ((v >> 16) & halves) * R2;
      w[i] = static_cast<word>((v & 0xFFFFFFFFULL) + (v >> 32) * R4);
    }
  }
  for (; i < whole; ++i) {
    const std::uint8_t* digits = d + i * k;
    std::uint32_t x = 0;
    for (int j = 0; j < k; ++j) x += digits[j] * B.power[j];
    w[i] = x;
  }
  const int nw = word_count(n, B);
  if (nw > whole) {
    std::uint32_t x = 0;
    for (int j = 0; whole * k + j < n; ++j) x += d[whole * k + j] * B.power[j];
    w[whole] = x;
  }
  return nw;
}

// A word's digits one after the other, each by the radix's reciprocal; four
// words at a time, so that four independent chains fill the multiplier.
void unpack(const word* w, int nw, std::uint8_t* d, int n, const word_base& B) {
  const int k = B.digits;
  const std::uint64_t R = B.radix;
  const word_divider by_radix = B.by_power[1];
  auto next_digit = [&](std::uint64_t& x, std::uint8_t* digit) {
    const std::uint64_t q = by_radix.quotient(x);
    *digit = static_cast<std::uint8_t>(x - q * R);
    x = q;
  };
  const int whole = nw < n / k ? nw : n / k;  // words whose k digits all go out
  int i = 0;
  if (k == 8 && std::endian::native == std::endian::little) {
#if defined(LONGARITH_SSE2)
    // Four words at a time, each split as below but in vector lanes: into
    // halves by R^4 (32-bit products of the word reciprocal), the halves into
    // pairs by R^2 and the pairs into digits by R (16-bit multiplications).
    {
      const word_divider by_R4 = B.by_power[4];
      const __m128i m4 = _mm_set1_epi32(static_cast<int>(by_R4.m));
      const __m128i R4 = _mm_set1_epi32(static_cast<int>(R * R * R * R));
      const __m128i m2 = _mm_set1_epi16(static_cast<short>(B.lane_m2));
      const __m128i R2 = _mm_set1_epi16(static_cast<short>(R * R));
      const __m128i m1 = _mm_set1_epi16(static_cast<short>(B.lane_m1));
      const __m128i R1 = _mm_set1_epi16(static_cast<short>(R));
      const int shift4 = static_cast<int>(by_R4.shift), shift2 = static_cast<int>(B.lane_shift2) - 16;
      const int shift1 = static_cast<int>(B.lane_shift1);
      // 16-bit lanes t below R^2 into bytes t mod R, t div R.
      auto digit_pairs = [&](__m128i t) {
        const __m128i q = _mm_srli_epi16(_mm_mullo_epi16(t, m1), shift1);
        return _mm_or_si128(_mm_sub_epi16(t, _mm_mullo_epi16(q, R1)), _mm_slli_epi16(q, 8));
      };
      for (; i + 4 <= whole; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i));
        const __m128i even = _mm_srli_epi64(_mm_mul_epu32(x, m4), shift4);
        const __m128i odd = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(x, 32), m4), shift4);
        const __m128i high = _mm_or_si128(even, _mm_slli_epi64(odd, 32));
        const __m128i fours =
            _mm_or_si128(_mm_sub_epi32(x, _mm_madd_epi16(high, R4)), _mm_slli_epi32(high, 16));
        const __m128i q2 = _mm_srli_epi16(_mm_mulhi_epu16(fours, m2), shift2);
        const __m128i r2 = _mm_sub_epi16(fours, _mm_mullo_epi16(q2, R2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * k), digit_pairs(_mm_unpacklo_epi16(r2, q2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * k + 16), digit_pairs(_mm_unpackhi_epi16(r2, q2)));
      }
    }
#endif
    // Eight digits in one register: the word into two halves of four digits
    // (32-bit lanes), each into two pairs (16-bit lanes), each pair into its
    // two digits (bytes), every split one multiplication for all lanes.
    const std::uint64_t R2 = R * R, R4 = R2 * R2;
    const word_divider by_R4 = B.by_power[4];
    for (; i < whole; ++i) {
      const std::uint64_t x = w[i];
      const std::uint64_t high = by_R4.quotient(x);
      const std::uint64_t fours = (x - high * R4) | (high << 32);
      const std::uint64_t q2 = ((fours * B.lane_m2) >> B.lane_shift2) & 0x000000FF000000FFULL;
      const std::uint64_t pairs = (fours - q2 * R2) | (q2 << 16);
      const std::uint64_t q1 = ((pairs * B.lane_m1) >> B.lane_shift1) & 0x001F001F001F001FULL;
      const std::uint64_t eight = (pairs - q1 * R) | (q1 << 8);
      std::memcpy(d + i * k, &eight, 8);
    }
  }
  for (; i + 4 <= whole; i += 4) {
    std::uint64_t x0 = w[i], x1 = w[i + 1], x2 = w[i + 2], x3 = w[i + 3];
    std::uint8_t* out = d + i * k;
    for (int j = 0; j < k; ++j) {
      next_digit(x0, out + j);
      next_digit(x1, out + k + j);
      next_digit(x2, out + 2 * k + j);
      next_digit(x3, out + 3 * k + j);
    }
  }
  for (; i < nw && i * k < n; ++i) {
    std::uint64_t x = w[i];
    const int count = n - i * k < k ? n - i * k : k;
    for (int j = 0; j < count; ++j) next_digit(x, d + i * k + j);
  }
  // Words above nw are zero.
  if (i * k < n) std::memset(d + i * k, 0, static_cast<std::size_t>(n - i * k));
}

namespace {

// column[0..na+nb-1] := the column sums of a[0..na-1] * b[0..nb-1], uncarried
// (each row one vectorisable loop). The caller keeps every sum below 2^64.
void column_sums(const word* a, int na, const word* b, int nb, std::uint64_t* column) {
  std::memset(column, 0, sizeof(std::uint64_t) * static_cast<std::size_t>(na + nb));
  for (int i = 0; i < na; ++i) {
    const std::uint64_t x = a[i];
    std::uint64_t* c = column + i;
    for (int j = 0; j < nb; ++j) c[j] += x * b[j];
  }
}

// The carry pass through column sums, each below 2^7 B^2, one column at a
// time: the word it leaves, for a value below B^n after n columns. Each column
// c = (c2 B + c1) B + c0 with c0, c1 below B is split apart from the carries;
// word K is then c0 of column K plus c1 of K - 1 plus c2 of K - 2 (below 2^7)
// plus a carry of at most 2, below 2B + 2^7 + 2 < 3B, so the carry out is at
// most 2 again and the chain through the columns is two compares long.
class column_carrier {
 public:
  explicit column_carrier(const word_base& B) : B_(B) {}
  word next(std::uint64_t column) {
    const std::uint64_t base = B_.base;
    const std::uint64_t high = B_.by_base.quotient(column);
    const std::uint64_t c0 = column - high * base;
    const std::uint64_t c2 = B_.by_base.quotient(high);
    const std::uint64_t c1 = high - c2 * base;
    std::uint64_t t = c0 + c1_below_ + c2_two_below_ + carry_;  // below 2B + 2^7 + 2
    c2_two_below_ = c2_below_;
    c2_below_ = c2;
    c1_below_ = c1;
    carry_ = (t >= base) + (t >= 2 * base);
    t -= carry_ * base;
    return static_cast<word>(t);
  }

 private:
  const word_base& B_;
  std::uint64_t c1_below_ = 0, c2_below_ = 0, c2_two_below_ = 0, carry_ = 0;
};

}  // namespace

// Column sums first, then one carry pass: a column holds at most max_words / 2
// products below 2^56.
void multiply(const word* a, int na, const word* b, int nb, word* p, const word_base& B) {
  const int n = na + nb;
  if (na == 0 || nb == 0) {
    std::memset(p, 0, sizeof(word) * static_cast<std::size_t>(n));
    return;
  }
  std::uint64_t column[max_words];
  column_sums(a, na, b, nb, column);
  column_carrier carrier(B);
  for (int K = 0; K < n; ++K) p[K] = carrier.next(column[K]);
}

// The middle term's columns are those of (a0 + a1)(b0 + b1) less those of the
// other two products: with word-wise sums below 2B no carry is formed, and in
// every base a column of the sums' product of 128 digits, n (2B - 2)^2, stays
// below 2^63; the middle term's columns, below 2n B^2, suit the carry pass.
void multiply_halves(const word* a0, const word* a1, const word* b0, const word* b1, int n, word* low,
                     word* high, word* middle, const word_base& B) {
  word sa[max_words], sb[max_words];
  for (int i = 0; i < n; ++i) {
    sa[i] = a0[i] + a1[i];
    sb[i] = b0[i] + b1[i];
  }
  std::uint64_t c_low[max_words], c_high[max_words], c_middle[max_words];
  column_sums(a0, n, b0, n, c_low);
  column_sums(a1, n, b1, n, c_high);
  column_sums(sa, n, sb, n, c_middle);
  // The three carry chains side by side, which the processor overlaps.
  column_carrier to_low(B), to_high(B), to_middle(B);
  for (int K = 0; K < 2 * n; ++K) {
    low[K] = to_low.next(c_low[K]);
    high[K] = to_high.next(c_high[K]);
    middle[K] = to_middle.next(c_middle[K] - c_low[K] - c_high[K]);
  }
  middle[2 * n] = to_middle.next(0);
}

// Each product x[i] f < B^2 is split into a high and a low word apart from the
// carries; word i is then the low word plus the high word below it plus a
// carry of at most 1.
word multiply_by_word(const word* x, int n, std::uint64_t f, word* r, const word_base& B) {
  const std::uint64_t base = B.base;
  std::uint64_t high_below = 0, carry = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t t = x[i] * f;
    const std::uint64_t high = B.by_base.quotient(t);
    std::uint64_t w = t - high * base + high_below + carry;  // below 2B
    high_below = high;
    carry = w >= base;
    w -= carry ? base : 0;
    r[i] = static_cast<word>(w);
  }
  return static_cast<word>(high_below + carry);
}

namespace {

// x[0..n-1] := x / f for a word f, from the top word down; returns the remainder.
std::uint64_t divide_by_word(word* x, int n, std::uint64_t f, std::uint64_t base) {
  const divider by_f(f);
  std::uint64_t rest = 0;
  for (int i = n - 1; i >= 0; --i) {
    const std::uint64_t t = rest * base + x[i];
    const std::uint64_t q = by_f.quotient(t);
    rest = t - q * f;
    x[i] = static_cast<word>(q);
  }
  return rest;
}

// Splitting a product f v of two words into its high and low words: by a shift
// when the base is a power of two (every power-of-two radix), else by the
// base's reciprocal; for double words of base B^2, by the wide reciprocal.
struct binary_split {
  unsigned bits;
  std::uint64_t high(std::uint64_t f, std::uint64_t v, std::uint64_t& low) const {
    const std::uint64_t t = f * v;
    low = t & ((std::uint64_t{1} << bits) - 1);
    return t >> bits;
  }
};
struct general_split {
  const divider& by_base;
  std::uint64_t high(std::uint64_t f, std::uint64_t v, std::uint64_t& low) const {
    const std::uint64_t t = f * v;
    const std::uint64_t h = by_base.quotient(t);
    low = t - h * by_base.divisor();
    return h;
  }
};
struct wide_split {
  const wide_divider& by_base;
  std::uint64_t high(std::uint64_t f, std::uint64_t v, std::uint64_t& low) const {
    return by_base.quotient(static_cast<double_word>(f) * v, low);
  }
};

// u[0..n] := u[0..n] - f * v[0..n-1] for a word f; returns true when that
// borrows out of u[n], and then u[n] holds no meaning: the divisions add the
// divisor back into u[0..n-1] and read u[n] no more, and `reduce` never
// subtracts too much. Each position's u[i] - (f v[i] mod B) - (f v[i-1] div
// B), from -2B to B - 1, is made a word and a borrow of 0, 1 or 2 apart from
// the chain; the chain then only takes the borrow from below off that word:
// one compare per position. Words are below 2^56, so every value stays inside
// 64 signed bits.
template <typename W, typename Split>
bool multiply_subtract(W* u, const W* v, int n, std::uint64_t f, std::uint64_t B, Split split) {
  const auto base = static_cast<std::int64_t>(B);
  std::int64_t borrow = 0;       // 0, 1 or 2
  std::uint64_t high_below = 0;  // f * v[i-1] div B
  for (int i = 0; i < n; ++i) {
    std::uint64_t low;
    const std::uint64_t high = split.high(f, v[i], low);
    std::int64_t x = static_cast<std::int64_t>(u[i]) - static_cast<std::int64_t>(low) -
                     static_cast<std::int64_t>(high_below);
    high_below = high;
    const std::int64_t own = (x < 0) + (x < -base);
    x += own * base;
    const std::int64_t under = x < borrow;
    u[i] = static_cast<W>(x - borrow + (-under & base));
    borrow = own + under;
  }
  const std::int64_t top = static_cast<std::int64_t>(u[n]) - static_cast<std::int64_t>(high_below) - borrow;
  u[n] = static_cast<W>(top);
  return top < 0;
}

}  // namespace

bool multiply_subtract(word* u, const word* v, int n, std::uint64_t f, const word_base& B) {
  if ((B.base & (B.base - 1)) == 0) {
    return multiply_subtract(u, v, n, f, B.base,
                             binary_split{static_cast<unsigned>(__builtin_ctzll(B.base))});
  }
  return multiply_subtract(u, v, n, f, B.base, general_split{B.by_base});
}

namespace {

// u[0..n-1] := u[0..n-1] + v[0..n-1], the carry out dropped: after a step
// that subtracted one divisor too many, the window's top word, which that
// carry would clear, is not read again.
template <typename W>
void add_back(W* u, const W* v, int n, std::uint64_t base) {
  std::uint64_t carry = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t t = std::uint64_t{u[i]} + v[i] + carry;
    carry = t >= base;
    u[i] = static_cast<W>(t - (carry ? base : 0));
  }
}

using dword = std::uint64_t;  // a double word: two words in base B^2
constexpr int max_dwords = max_words / 2 + 2;

// out[0..(nw+1)/2-1] := w[0..nw-1] read as double words of base B^2; returns
// their count.
int pair_words(const word* w, int nw, dword* out, std::uint64_t base) {
  const int n = nw / 2;
  for (int i = 0; i < n; ++i) out[i] = w[2 * i] + dword{w[2 * i + 1]} * base;
  if (nw % 2) out[n] = w[nw - 1];
  return (nw + 1) / 2;
}

// w[0..nw-1] := the words of the double words x[0..(nw+1)/2-1]; a last odd
// word is the low half of its double word, whose high half is zero.
void unpair_words(const dword* x, word* w, int nw, const word_base& B) {
  for (int i = 0; i < nw; i += 2) {
    const dword high = B.by_base.quotient(x[i / 2]);
    w[i] = static_cast<word>(x[i / 2] - high * B.base);
    if (i + 1 < nw) w[i + 1] = static_cast<word>(high);
  }
}

// x[0..n] := x[0..n-1] * f for a factor f below B^2, in place. Each product is
// split apart from the carries, as in multiply_by_word.
void scale_dwords(dword* x, int n, std::uint64_t f, const word_base& B) {
  const std::uint64_t base2 = B.base * B.base;
  std::uint64_t high_below = 0, carry = 0;
  for (int i = 0; i < n; ++i) {
    std::uint64_t low;
    const std::uint64_t high = B.by_base2.quotient(static_cast<double_word>(f) * x[i], low);
    std::uint64_t w = low + high_below + carry;  // below 2 B^2
    high_below = high;
    carry = w >= base2;
    x[i] = w - (carry ? base2 : 0);
  }
  x[n] = high_below + carry;
}

// x[0..n-1] := x[0..n-1] / f from the top down, for a remainder known to be
// zero: rest B^2 + x[i] stays below f B^2, inside 63 bits for f below 2^7 and
// inside the wide reciprocal's range above.
void unscale_dwords(dword* x, int n, std::uint64_t f, const word_base& B) {
  const std::uint64_t base2 = B.base * B.base;
  std::uint64_t rest = 0;
  if (f < 128) {
    const divider by_f(f);
    for (int i = n - 1; i >= 0; --i) {
      const std::uint64_t t = rest * base2 + x[i];
      x[i] = by_f.quotient(t);
      rest = t - x[i] * f;
    }
    return;
  }
  const wide_divider by_f(f);
  for (int i = n - 1; i >= 0; --i) x[i] = by_f.quotient(static_cast<double_word>(rest) * base2 + x[i], rest);
}

// Knuth's Algorithm D in base B^2: Q[0..nU-n] := U / V and U[0..n-1] := U mod
// V, for U[0..nU] (its top double word below V's) and V[0..n-1] whose top
// double word is at least B^2 / 2. Each product of double words is split by
// the wide reciprocal of B^2. A divisor of one double word makes every
// estimate exact.
void divide_dwords(dword* U, int nU, const dword* V, int n, dword* Q, const word_base& B) {
  const std::uint64_t base2 = B.base * B.base;
  const wide_divider by_v1(V[n - 1]);
  const std::uint64_t v1 = V[n - 1], v2 = V[n > 1 ? n - 2 : 0];  // v2 unused when n = 1
  for (int j = nU - n; j >= 0; --j) {
    if (U[j + n] == 0 && U[j + n - 1] < v1) {
      Q[j] = 0;  // the window is below V
      continue;
    }
    // The estimate from the top two double words, refined by the next divisor double word.
    const double_word top = static_cast<double_word>(U[j + n]) * base2 + U[j + n - 1];
    std::uint64_t rhat;
    std::uint64_t qhat = by_v1.quotient(top, rhat);
    if (n == 1) {
      U[j + 1] = 0;
      U[j] = rhat;
      Q[j] = qhat;
      continue;
    }
    while (qhat >= base2 ||
           static_cast<double_word>(qhat) * v2 > static_cast<double_word>(rhat) * base2 + U[j + n - 2]) {
      --qhat;
      rhat += v1;
      if (rhat >= base2) break;
    }
    if (multiply_subtract(U + j, V, n, qhat, base2, wide_split{B.by_base2})) {
      --qhat;
      add_back(U + j, V, n, base2);
    }
    Q[j] = qhat;
  }
}

// Both operands are read into double words and scaled there, by D = B^2 /
// (V's top double word + 1), so that V's top double word is at least B^2 / 2
// (D = 1 for a divisor of one double word, whose steps are exact); then
// Q := u div v and U[0..n-1] := (u mod v) D. Returns n, V's double words.
int divide_scaled(const word* u, int nu, const word* v, int nv, dword* U, dword* Q, std::uint64_t& D,
                  const word_base& B) {
  dword V[max_dwords];
  const int nU = pair_words(u, nu, U, B.base);
  const int n = pair_words(v, nv, V, B.base);
  D = n == 1 ? 1 : B.base * B.base / (V[n - 1] + 1);
  if (D > 1) {
    scale_dwords(U, nU, D, B);
    scale_dwords(V, n, D, B);
  } else {
    U[nU] = 0;
  }
  divide_dwords(U, nU, V, n, Q, B);
  return n;
}

}  // namespace

void divide(const word* u, int nu, const word* v, int nv, word* q, word* r, const word_base& B) {
  if (nv == 1) {
    std::memcpy(q, u, sizeof(word) * static_cast<std::size_t>(nu));
    const std::uint64_t rest = divide_by_word(q, nu, v[0], B.base);
    if (r) r[0] = static_cast<word>(rest);
    return;
  }
  dword U[max_dwords], Q[max_dwords];
  std::uint64_t D;
  const int m = nu - nv + 1;  // quotient words
  if (!r && nv > m + 3) {
    // Only the quotient, of a divisor longer than it: from the top t = m + 3
    // words of v and u's words at the same places, u = u' B^s + u_low and
    // v = v' B^s + v_low, the quotient q' = u' div v' leaves r' = u' - q' v',
    // and u - q' v lies between (r' - q') B^s and (r' + 1) B^s <= v. So q' is
    // the quotient when r' >= B^m > q'. With n = ceil(t / 2) double words,
    // r' D >= U[n-1] B^(2n-2), and a non-zero U[n-1] shows it: for an even m
    // 2n - 2 = m + 2 and D < B^2; for an odd m 2n - 2 = m + 1, and D < B, as
    // the top double word of v' then holds two words. It fails about once in
    // B^2 / 2; then the whole division.
    const int s = nv - (m + 3);
    const int n = divide_scaled(u + s, nu - s, v + s, nv - s, U, Q, D, B);
    if (U[n - 1] != 0) {
      unpair_words(Q, q, m, B);
      return;
    }
  }
  const int n = divide_scaled(u, nu, v, nv, U, Q, D, B);
  unpair_words(Q, q, m, B);
  if (!r) return;
  if (D > 1) unscale_dwords(U, n, D, B);
  unpair_words(U, r, nv, B);
}

// With u = q v, v = v' B^s + v_low and u' = u div B^s = q v' + e, where
// e = (q v_low) div B^s is below q: q < B^m <= v' makes e / v' below 1, so
// u' div v' is q.
void divide_exact(const word* u, int nu, const word* v, int nv, word* q, const word_base& B) {
  const int s = std::max(nv - (nu - nv + 2), 0);
  divide(u + s, nu - s, v + s, nv - s, q, nullptr, B);
}

bool not_smaller(const word* x, int nx, const word* y, int ny) {
  if (nx != ny) return nx > ny;
  int i = nx - 1;
  while (i > 0 && x[i] == y[i]) --i;
  return nx == 0 || x[i] >= y[i];
}

namespace {

// u[0..n] := u[0..n] - v[0..n-1], for u not below v.
void subtract(word* u, const word* v, int n, std::uint64_t base) {
  std::uint64_t borrow = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t t = std::uint64_t{u[i]} - v[i] - borrow;
    borrow = t >> 63;
    u[i] = static_cast<word>(t + (borrow ? base : 0));
  }
  u[n] = static_cast<word>(u[n] - borrow);
}

// The value of w[from..n-1] as a double (words below `from` ignored).
double top_value(const word* w, int n, int from, double base) {
  double x = 0;
  for (int i = n - 1; i >= from; --i) x = x * base + w[i];
  return x;
}

}  // namespace

int reduce(word* x, int nx, const word* y, int ny, const word_base& B) {
  nx = significant_words(x, nx);
  const double base = static_cast<double>(B.base);
  while (not_smaller(x, nx, y, ny)) {
    // x / (y + 1) from the top three words of x, and y's words at the same
    // places, in doubles (53 bits against at most 84): their error is far
    // below one, so one less than the floor is never too large.
    const int from = nx > 3 ? nx - 3 : 0;
    const double estimate =
        nx > ny + 1 ? base : top_value(x, nx, from, base) / (top_value(y, ny, from, base) + 1);
    if (estimate >= base) {
      // A quotient of a word or more: divide once.
      word q[max_words], r[max_words];
      divide(x, nx, y, ny, q, r, B);
      std::memcpy(x, r, sizeof(word) * static_cast<std::size_t>(ny));
      return significant_words(x, ny);
    }
    // With nx = ny the word x[ny] is not x's; it only takes the subtraction's
    // top word, which is not read: what is left is below x and fits ny words.
    if (estimate >= 2) {
      multiply_subtract(x, y, ny, static_cast<std::uint64_t>(estimate) - 1, B);
    } else {
      subtract(x, y, ny, B.base);
    }
    nx = significant_words(x, nx);
  }
  return nx;
}

namespace {

// Lehmer's simulation of Euclid's steps on the top 62 bits of x (n >= 2
// words; all of it when it has two) and y's bits at the same places: while
// Jebelean's condition holds, each quotient of the short values is the one
// the full values give. After the `steps` steps it vouches for, the pair
// (r_s, r_s+1) of the remainder sequence that starts from (x, y) is
// (u0 x - v0 y, v1 y - u1 x) for an even number of simulated steps plus one,
// and the negatives of both otherwise. Cofactors stay below the word base, so
// the update's products stay below 2^56.
struct cosequence {
  std::uint64_t u0 = 0, u1 = 1, v0 = 0, v1 = 0;
  bool even = false;
  int steps = 0;
};

cosequence simulate(const word* x, int n, const word* y, int ny, std::uint64_t base) {
  // The top three words (below 2^84; two when n is 2) of each, cut by the same
  // shift.
  auto top = [&](const word* w, int nw) {
    double_word t = 0;
    for (int i = n - 1; i >= n - 3 && i >= 0; --i) t = t * base + (i < nw ? w[i] : 0);
    return t;
  };
  const double_word X = top(x, n), Y = top(y, ny);
  const auto high = static_cast<std::uint64_t>(X >> 64);
  const int bits = high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(X));
  const int shift = bits > 62 ? bits - 62 : 0;
  std::uint64_t a1 = static_cast<std::uint64_t>(X >> shift);
  std::uint64_t a2 = static_cast<std::uint64_t>(Y >> shift);
  cosequence c;
  std::uint64_t u2 = 0, v2 = 1;
  int iterations = 0;
  while (a2 >= v2 && a1 - a2 >= c.v1 + v2 && u2 < base && v2 < base) {
    const std::uint64_t q = a1 / a2, r = a1 - q * a2;
    a1 = a2;
    a2 = r;
    const std::uint64_t u = c.u1 + q * u2, v = c.v1 + q * v2;
    c.u0 = c.u1;
    c.u1 = u2;
    u2 = u;
    c.v0 = c.v1;
    c.v1 = v2;
    v2 = v;
    c.even = !c.even;
    ++iterations;
  }
  // The last iteration is not vouched for.
  c.steps = iterations > 0 ? iterations - 1 : 0;
  return c;
}

// out[0..n-1] := p * P[0..n-1] - q * Q[0..n-1] for cofactors p, q below the
// word base and a result known to be neither negative nor longer than n words.
void combine(word* out, std::uint64_t p, const word* P, std::uint64_t q, const word* Q, int n,
             const word_base& B) {
  // t + K B is positive for every t here (|t| < 2^57 < K B = 2^31 B).
  const std::uint64_t K = std::uint64_t{1} << 31, offset = K * B.base;
  std::int64_t carry = 0;
  for (int i = 0; i < n; ++i) {
    const std::int64_t t = static_cast<std::int64_t>(p * P[i]) - static_cast<std::int64_t>(q * Q[i]) + carry;
    const std::uint64_t shifted = static_cast<std::uint64_t>(t) + offset;
    const std::uint64_t high = B.by_base.quotient(shifted);
    out[i] = static_cast<word>(shifted - high * B.base);
    carry = static_cast<std::int64_t>(high) - static_cast<std::int64_t>(K);
  }
}

}  // namespace

int euclid(word* a, int& na, word* b, int& nb, word* last, int& nlast, const word_base& B) {
  na = significant_words(a, na);
  nb = significant_words(b, nb);
  int steps = 0;
  while (na > 0 && nb > 0) {
    // x is the operand the next step reduces: the larger, a when they are equal.
    const bool a_first = not_smaller(a, na, b, nb);
    word* x = a_first ? a : b;
    word* y = a_first ? b : a;
    int& nx = a_first ? na : nb;
    int& ny = a_first ? nb : na;
    if (nx >= 2 && ny >= 1) {
      const cosequence c = simulate(x, nx, y, ny, B.base);
      if (c.steps > 0) {
        // The steps write r_2, r_3, ... into x, y, x, ...: r_s+1 lands in x
        // after an odd number of steps, r_s in the other.
        const int n = nx;
        std::memset(y + ny, 0, sizeof(word) * static_cast<std::size_t>(n - ny));
        word earlier[max_words], later[max_words];  // r_s, r_s+1
        if (c.even) {
          combine(earlier, c.u0, x, c.v0, y, n, B);
          combine(later, c.v1, y, c.u1, x, n, B);
        } else {
          combine(earlier, c.v0, y, c.u0, x, n, B);
          combine(later, c.u1, x, c.v1, y, n, B);
        }
        const bool odd = c.steps % 2 != 0;
        std::memcpy(odd ? x : y, later, sizeof(word) * static_cast<std::size_t>(n));
        std::memcpy(odd ? y : x, earlier, sizeof(word) * static_cast<std::size_t>(n));
        nx = significant_words(x, n);
        ny = significant_words(y, n);
        steps += c.steps;
        continue;
      }
    }
    // One plain step: x := x mod y, keeping x's old value in `last`.
    std::memcpy(last, x, sizeof(word) * static_cast<std::size_t>(nx));
    nlast = nx;
    nx = reduce(x, nx, y, ny, B);
    ++steps;
  }
  return steps;
}

// Word by word through x, y's words above ny counting as zero.
void add_words(const word* x, int nx, const word* y, int ny, word* s, const word_base& B) {
  const std::uint64_t base = B.base;
  std::uint64_t carry = 0;
  for (int i = 0; i < nx; ++i) {
    const std::uint64_t t = std::uint64_t{x[i]} + (i < ny ? y[i] : 0) + carry;
    carry = t >= base;
    s[i] = static_cast<word>(t - (carry ? base : 0));
  }
  s[nx] = static_cast<word>(carry);
}

void subtract_words(const word* x, int nx, const word* y, int ny, word* d, const word_base& B) {
  const std::uint64_t base = B.base;
  std::uint64_t borrow = 0;
  for (int i = 0; i < nx; ++i) {
    const std::uint64_t t = std::uint64_t{x[i]} - (i < ny ? y[i] : 0) - borrow;
    borrow = t >> 63;
    d[i] = static_cast<word>(t + (borrow ? base : 0));
  }
}

}  // namespace kernel
