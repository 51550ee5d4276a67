// Conversion between radices and positional expansion on the word layer.
#include "kernel/radix.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kernel {

namespace {

// dst := the digits of w[0..nw-1] in base B without zeros on top; returns
// their count (1 for zero), or -1 when it is above `capacity` (at least 1).
int unpack_significant(const word* w, int nw, const word_base& B, std::uint8_t* dst, int capacity) {
  nw = significant_words(w, nw);
  if (nw == 0) {
    dst[0] = 0;
    return 1;
  }
  int top = 1;  // digits of the top word
  while (top < B.digits && w[nw - 1] >= B.power[top]) ++top;
  const int n = (nw - 1) * B.digits + top;
  if (n > capacity) return -1;
  unpack(w, nw, dst, n, B);
  return n;
}

// out[0..n-1] := d[n-1], ..., d[0]: eight digits at a time by a byte swap.
void reverse_digits(const std::uint8_t* d, int n, std::uint8_t* out) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, d + n - 8 - i, 8);
    x = __builtin_bswap64(x);
    std::memcpy(out + i, &x, 8);
  }
  for (; i < n; ++i) out[i] = d[n - 1 - i];
}

void copy_words(word* dst, const word* src, int n) {
  std::memcpy(dst, src, sizeof(word) * static_cast<std::size_t>(n));
}

// Passes of the repeated division run side by side: each pass divides the
// quotient of the one before it from the top down, so pass j can take word i
// as soon as pass j - 1 has left it, one step behind. Their remainders are
// separate chains, which the processor overlaps.
constexpr int passes = 3;

// The passes of the repeated division of X[0..n-1] (double words of base a2)
// by T^2, `divide_t2`(t, rest) giving t / T^2 and rest = t mod T^2: out gets
// the result's words from the bottom; returns their count.
template <typename Divide>
int divide_passes(std::uint64_t* X, int n, std::uint64_t a2, word* out, Divide divide_t2,
                  const word_base& T) {
  auto step = [&](std::uint64_t& rest, std::uint64_t& x) {
    x = divide_t2(static_cast<double_word>(rest) * a2 + x, rest);
  };
  int nb = 0;
  while (n > 0) {
    std::uint64_t rest[passes] = {};
    // Pass j takes word i + j at step i; below step 0 the later passes finish.
    for (int i = n - 1; i >= 0; --i)
      for (int j = 0; j < passes; ++j) step(rest[j], X[i + j]);
    for (int i = -1; i > -passes; --i)
      for (int j = -i; j < passes; ++j) step(rest[j], X[i + j]);
    for (int j = 0; j < passes; ++j) {
      const std::uint64_t high = T.by_base.quotient(rest[j]);
      out[nb++] = static_cast<word>(rest[j] - high * T.base);
      out[nb++] = static_cast<word>(high);
    }
    while (n > 0 && X[n - 1] == 0) --n;
  }
  return nb;
}

// b := the significant words of out[0..nb-1]; returns their count.
int finish(int nb, const word* out, word* b) {
  nb = significant_words(out, nb);
  copy_words(b, out, nb);
  return nb;
}

}  // namespace

// Repeated division by T^2, the source taken in double words of base A^2: each
// pass over the source gives two words of the result from the bottom. Every
// step divides rest A^2 + X[i], below T^2 A^2 < 2^(56 + bits(T^2)), by the
// wide reciprocal of T^2 (by a shift for a binary target), so a pass costs one
// or two multiplications per source double word.
int convert_words(const word* a, int na, const word_base& A, word* b, const word_base& T) {
  na = significant_words(a, na);
  if (A.base == T.base) {
    copy_words(b, a, na);
    return na;
  }
  const std::uint64_t a2 = A.base * A.base, t2 = T.base * T.base;
  // Zero double words above the source for the later passes to start on.
  std::uint64_t X[max_words / 2 + passes] = {};
  int n = (na + 1) / 2;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t high = 2 * i + 1 < na ? a[2 * i + 1] : 0;
    X[i] = a[2 * i] + high * A.base;
  }
  word out[max_words + 2 * passes];
  if ((t2 & (t2 - 1)) == 0) {
    // A binary target: the division by T^2 is a shift.
    const unsigned bits = static_cast<unsigned>(std::countr_zero(t2));
    const std::uint64_t mask = t2 - 1;
    return finish(divide_passes(
                      X, n, a2, out,
                      [=](double_word t, std::uint64_t& rest) {
                        rest = static_cast<std::uint64_t>(t) & mask;
                        return static_cast<std::uint64_t>(t >> bits);
                      },
                      T),
                  out, b);
  }
  const wide_divider by_t2(t2);
  return finish(
      divide_passes(
          X, n, a2, out, [&](double_word t, std::uint64_t& rest) { return by_t2.quotient(t, rest); }, T),
      out, b);
}

int convert(const std::uint8_t* src, int n, unsigned from, std::uint8_t* dst, int capacity, unsigned to) {
  while (n > 1 && src[n - 1] == 0) --n;
  if (from == to) {
    if (n > capacity) return -1;
    std::memcpy(dst, src, static_cast<std::size_t>(n));
    return n;
  }
  const word_base& A = base_for(from);
  const word_base& T = base_for(to);
  word a[max_words], b[max_words];
  const int na = pack(src, n, a, A);
  const int nb = convert_words(a, na, A, b, T);
  return unpack_significant(b, nb, T, dst, capacity);
}

// Everything is worked in the output radix's base: p and q are converted once,
// a block's power S^n is then a word S^j shifted, and a block's quotient
// unpacks straight into its digits.
expansion::expansion(const std::uint8_t* p, int np, const std::uint8_t* q, int nq, unsigned R, unsigned S)
    : T_(base_for(S)) {
  const word_base& A = base_for(R);
  word packed[max_words];
  nr_ = convert_words(packed, pack(p, np, packed, A), A, r_, T_);
  nq_ = convert_words(packed, pack(q, nq, packed, A), A, q_, T_);
  // x S^n has at most nx + n div k + 1 words, and the division takes at most
  // max_words - 1.
  first_block_ = std::min((max_words - 2 - std::max(nr_, nq_)) * T_.digits, max_text_digits);
  block_ = std::min((max_words - 2 - nq_) * T_.digits, max_text_digits);
}

int expansion::divide_scaled(const word* x, int nx, int n, word* quotient, bool remainder) {
  // x S^n: x times the word S^(n mod k), n div k words up.
  const int shift = n / T_.digits;
  const word top = T_.power[n % T_.digits];
  word product[max_words];
  std::memset(product, 0, sizeof(word) * static_cast<std::size_t>(shift));
  if (top == 1) {
    copy_words(product + shift, x, nx);
    product[shift + nx] = 0;
  } else {
    multiply(&top, 1, x, nx, product + shift, T_);  // one row of nx column sums
  }
  const int nproduct = significant_words(product, shift + nx + 1);
  if (nproduct < nq_) {
    copy_words(r_, product, nproduct);
    nr_ = nproduct;
    return 0;
  }
  divide(product, nproduct, q_, nq_, quotient, remainder ? r_ : nullptr, T_);
  nr_ = remainder ? significant_words(r_, nq_) : 0;
  return nproduct - nq_ + 1;
}

int expansion::start(std::uint8_t* whole, int capacity, std::uint8_t* out, int n, bool more) {
  word quotient[max_words];
  const int nquotient = nr_ == 0 ? 0 : divide_scaled(r_, nr_, n, quotient, more);
  // The quotient's low n digits are those past the point, the rest the integer part.
  std::uint8_t digits[max_unpacked_digits];
  const int ndigits = std::max(significant_words(quotient, nquotient) * T_.digits, n + 1);
  unpack(quotient, nquotient, digits, ndigits, T_);
  reverse_digits(digits, n, out);
  int m = ndigits - n;
  while (m > 1 && digits[n + m - 1] == 0) --m;
  if (m > capacity) return -1;
  std::memcpy(whole, digits + n, static_cast<std::size_t>(m));
  return m;
}

void expansion::next(std::uint8_t* out, int n) {
  if (nr_ == 0) {
    std::memset(out, 0, static_cast<std::size_t>(n));
    return;
  }
  word quotient[max_words];
  const int nquotient = divide_scaled(r_, nr_, n, quotient);
  std::uint8_t digits[max_unpacked_digits];
  unpack(quotient, nquotient, digits, n, T_);
  reverse_digits(digits, n, out);
}

int expansion::remainder_length() const {
  if (nr_ == 0) return 0;
  int top = 1;
  while (top < T_.digits && r_[nr_ - 1] >= T_.power[top]) ++top;
  return (nr_ - 1) * T_.digits + top;
}

int expansion::remainder_against_half() const {
  // 2r word by word, from the top, against q.
  word twice[max_words];
  std::uint64_t carry = 0;
  for (int i = 0; i < nr_; ++i) {
    const std::uint64_t t = 2 * std::uint64_t{r_[i]} + carry;
    carry = t >= T_.base;
    twice[i] = static_cast<word>(t - (carry ? T_.base : 0));
  }
  int n = nr_;
  if (carry) twice[n++] = 1;
  if (n != nq_) return n < nq_ ? -1 : 1;
  for (int i = n - 1; i >= 0; --i)
    if (twice[i] != q_[i]) return twice[i] < q_[i] ? -1 : 1;
  return 0;
}

}  // namespace kernel
