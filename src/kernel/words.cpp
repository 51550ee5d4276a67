// The word layer: packing, product, division, Euclid's loop, sums and
// differences on strings of words in base R^k.
#include "kernel/words.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "kernel/per_radix.hpp"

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
    // Eight digits in one register, joined pairwise: into pairs in 16-bit lanes,
    // fours in 32-bit lanes, then the word.
    const std::uint64_t R = B.radix, R2 = R * R, R4 = R2 * R2;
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

// Algorithm D on pairs of words: q[0..nu-nv] := un / vn and un[0..nv-1] :=
// un mod vn, for un[0..nu] and vn[0..nv-1] already scaled so that vn's top
// word is at least B / 2, and nv >= 2. Two words make one double word of base
// B^2 < 2^56, so each step works on half as many positions and a division has
// a quarter of the steps' word products; each product of double words is
// split by the wide reciprocal of B^2. When nv is odd both strings move up one
// word (a zero word below them), so that the divisor's top double word holds
// two words and is at least B^2 / 2, as the estimate needs. A divisor of one
// double word (nv = 2) makes every estimate exact.
void divide_pairs(word* un, int nu, const word* vn, int nv, word* q, const word_base& B) {
  using dword = std::uint64_t;
  const std::uint64_t base = B.base, base2 = base * base;
  const int up = nv % 2;                    // words moved up
  const int n = (nv + up) / 2;              // divisor double words
  const int m = (nu - nv + 1 + 1) / 2 - 1;  // quotient double words - 1
  dword U[max_words / 2 + 2], V[max_words / 2 + 1], Q[max_words / 2 + 1];
  auto pair = [&](const word* w, int nw, dword* out, int nout) {
    for (int i = 0; i < nout; ++i) {
      const int lo = 2 * i - up, hi = lo + 1;
      const dword l = lo >= 0 && lo < nw ? w[lo] : 0, h = hi >= 0 && hi < nw ? w[hi] : 0;
      out[i] = l + h * base;
    }
  };
  pair(un, nu + 1, U, m + n + 1);
  pair(vn, nv, V, n);
  const wide_divider& by_base2 = B.by_base2;
  const wide_divider by_v1(V[n - 1]);
  const std::uint64_t v1 = V[n - 1], v2 = V[n > 1 ? n - 2 : 0];  // v2 unused when n = 1
  for (int j = m; j >= 0; --j) {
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
    if (multiply_subtract(U + j, V, n, qhat, base2, wide_split{by_base2})) {
      --qhat;
      add_back(U + j, V, n, base2);
    }
    Q[j] = qhat;
  }
  // Back to words: the quotient's words above nu - nv are zero.
  for (int i = 0; i <= nu - nv; ++i) {
    const dword x = Q[i / 2];
    const dword high = B.by_base.quotient(x);
    q[i] = static_cast<word>(i % 2 ? high : x - high * base);
  }
  for (int i = 0; i < nv; ++i) {
    const int at = i + up;
    const dword x = U[at / 2];
    const dword high = B.by_base.quotient(x);
    un[i] = static_cast<word>(at % 2 ? high : x - high * base);
  }
}

}  // namespace

// Knuth's Algorithm D in base B, its steps on double words.
void divide(const word* u, int nu, const word* v, int nv, word* q, word* r, const word_base& B) {
  const std::uint64_t base = B.base;
  if (nv == 1) {
    std::memcpy(q, u, sizeof(word) * static_cast<std::size_t>(nu));
    r[0] = static_cast<word>(divide_by_word(q, nu, v[0], base));
    return;
  }
  // D1 normalize: scale both by d so that the divisor's top word is at least B / 2.
  const std::uint64_t d = base / (std::uint64_t{v[nv - 1]} + 1);
  word un[max_words], vn[max_words];
  // A divisor already scaled is copied (a factor 1 changes nothing).
  if (d == 1) {
    std::memcpy(un, u, sizeof(word) * static_cast<std::size_t>(nu));
    un[nu] = 0;
    std::memcpy(vn, v, sizeof(word) * static_cast<std::size_t>(nv));
  } else {
    un[nu] = multiply_by_word(u, nu, d, un, B);
    multiply_by_word(v, nv, d, vn, B);
  }
  divide_pairs(un, nu, vn, nv, q, B);
  // D8 unnormalize.
  if (d > 1) divide_by_word(un, nv, d, base);
  std::memcpy(r, un, sizeof(word) * static_cast<std::size_t>(nv));
}

namespace {

// |x| >= |y| for significant lengths nx and ny.
bool not_smaller(const word* x, int nx, const word* y, int ny) {
  if (nx != ny) return nx > ny;
  int i = nx - 1;
  while (i > 0 && x[i] == y[i]) --i;
  return nx == 0 || x[i] >= y[i];
}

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
