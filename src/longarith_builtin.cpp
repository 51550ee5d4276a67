// longarith: Integer and Fraction values meeting C++'s built-in numbers:
// built-in integers in and out, doubles in and out, hashing and reading from
// a stream.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <istream>
#include <limits>
#include <stdexcept>
#include <string>

#include "longarith.hpp"
#include "longarith_private.hpp"

namespace longarith {

using aritunit::EGESZSZAM;
using aritunit::NEG;
using aritunit::POZ;

int detail::to_limbs(const EGESZSZAM& x, limb* limbs) {
  __extension__ typedef unsigned __int128 wide;
  const auto R = static_cast<limb>(int{x.SZAMRENDSZER});
  int n = 0;
  for (int i = x.HOSSZ; i >= 0; --i) {
    limb carry = x.JEGY[i];
    for (int j = 0; j < n; ++j) {
      const wide t = static_cast<wide>(limbs[j]) * R + carry;
      limbs[j] = static_cast<limb>(t);
      carry = static_cast<limb>(t >> 64);
    }
    if (carry != 0) limbs[n++] = carry;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Built-in integers

Integer Integer::from_builtin(bool negative, unsigned long long magnitude, int radix) {
  detail::check_radix(radix);
  EGESZSZAM x{};
  x.SZAMRENDSZER = radix;
  x.ELOJEL = negative ? NEG : POZ;
  const auto R = static_cast<unsigned>(radix);
  int n = 0;
  do {
    x.JEGY[n++] = static_cast<std::uint8_t>(magnitude % R);
    magnitude /= R;
  } while (magnitude != 0);
  x.HOSSZ = n - 1;
  return Integer(x, Trusted{});
}

bool Integer::magnitude(unsigned long long& m) const {
  m = 0;
  const auto R = static_cast<unsigned long long>(radix());
  for (int i = record_.HOSSZ; i >= 0; --i)
    if (__builtin_mul_overflow(m, R, &m) || __builtin_add_overflow(m, record_.JEGY[i], &m)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Doubles

namespace {

using detail::limb;
__extension__ typedef unsigned __int128 wide;

// Room for a magnitude of up to 2048 bits moved up by up to 57 bits.
constexpr int work_limbs = detail::max_limbs + 2;

// Significant bits of x[0..n).
int bit_count(const limb* x, int n) { return n == 0 ? 0 : (n - 1) * 64 + std::bit_width(x[n - 1]); }

// out[0..work_limbs) := x[0..n) shifted up by `shift` bits.
void shifted_up(const limb* x, int n, int shift, limb* out) {
  std::fill(out, out + work_limbs, limb{0});
  const int words = shift / 64, bits = shift % 64;
  for (int i = 0; i < n; ++i) {
    out[i + words] |= x[i] << bits;
    if (bits != 0) out[i + words + 1] |= x[i] >> (64 - bits);
  }
}

// x >= y over work_limbs limbs.
bool at_least(const limb* x, const limb* y) {
  for (int i = work_limbs - 1; i >= 0; --i)
    if (x[i] != y[i]) return x[i] > y[i];
  return true;
}

// The double nearest to P / Q (both magnitudes, Q non-zero), ties to even,
// negated when `negative`; std::overflow_error beyond double's range.
//
// With a = bits(P) and b = bits(Q), P / Q lies in [2^(a-b-1), 2^(a-b+1)), so
// with s = 56 - (a - b) the quotient N = floor(P 2^s / Q) has 56 or 57 bits;
// N and whether a remainder is left decide the rounding to 53 bits, or fewer
// below double's normal range.
double nearest_double(const limb* P, int np, const limb* Q, int nq, bool negative) {
  if (np == 0) return 0.0;
  const int s = 56 - (bit_count(P, np) - bit_count(Q, nq));
  limb X[work_limbs], T[work_limbs];
  shifted_up(P, np, s > 0 ? s : 0, X);
  // T := Q 2^max(-s, 0) 2^56, halved at each quotient bit (restoring division).
  shifted_up(Q, nq, (s < 0 ? -s : 0) + 56, T);
  std::uint64_t N = 0;
  for (int i = 56; i >= 0; --i) {
    if (at_least(X, T)) {
      limb borrow = 0;
      for (int j = 0; j < work_limbs; ++j) {
        const wide d = static_cast<wide>(X[j]) - T[j] - borrow;
        X[j] = static_cast<limb>(d);
        borrow = static_cast<limb>(d >> 64) & 1;
      }
      N |= std::uint64_t{1} << i;
    }
    for (int j = 0; j < work_limbs; ++j) T[j] = (T[j] >> 1) | (j + 1 < work_limbs ? T[j + 1] << 63 : 0);
  }
  const bool sticky = std::any_of(X, X + work_limbs, [](limb x) { return x != 0; });

  // The value is N 2^-s (and a little more when sticky), in [2^E, 2^(E+1)).
  const int E = std::bit_width(N) - 1 - s;
  if (E > std::numeric_limits<double>::max_exponent - 1)
    throw std::overflow_error("to_double: the value is beyond double's range");
  // The unit of the last place kept: 2^(E-52), or 2^-1074 below the normal range.
  constexpr int lowest_unit = std::numeric_limits<double>::min_exponent - std::numeric_limits<double>::digits;
  const int unit = std::max(E - (std::numeric_limits<double>::digits - 1), lowest_unit);
  const int drop = unit + s;  // bits of N below the unit: at least 3
  double r = 0.0;
  if (drop < 64) {
    std::uint64_t m = N >> drop;
    const std::uint64_t rest = N & ((std::uint64_t{1} << drop) - 1), half = std::uint64_t{1} << (drop - 1);
    m += rest > half || (rest == half && (sticky || (m & 1) != 0));
    r = std::ldexp(static_cast<double>(m), unit);
    if (std::isinf(r)) throw std::overflow_error("to_double: the value is beyond double's range");
  }  // else below half the least subnormal: 0
  return negative ? -r : r;
}

}  // namespace

double Integer::to_double() const {
  limb p[detail::max_limbs];
  const limb one = 1;
  const int np = detail::to_limbs(record_, p);
  return nearest_double(p, np, &one, 1, sign() < 0);
}

double Fraction::to_double() const {
  limb p[detail::max_limbs], q[detail::max_limbs];
  const int np = detail::to_limbs(numerator_.record(), p);
  const int nq = detail::to_limbs(denominator_.record(), q);
  return nearest_double(p, np, q, nq, numerator_.sign() < 0);
}

Fraction Fraction::from_double(double value, int radix) {
  detail::check_radix(radix);
  if (!std::isfinite(value)) throw std::domain_error("from_double: not a finite number");
  if (value == 0) return Fraction(Integer(0, radix));
  // value = m 2^e with m odd.
  int e = 0;
  const double f = std::frexp(std::fabs(value), &e);
  auto m = static_cast<std::uint64_t>(std::ldexp(f, std::numeric_limits<double>::digits));
  e -= std::numeric_limits<double>::digits;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  try {
    const Integer numerator = Integer::from_builtin(value < 0, m, radix);
    const Integer power = pow(Integer(2, radix), static_cast<unsigned>(e < 0 ? -e : e));
    if (e >= 0) return Fraction(numerator * power);
    return Fraction(numerator, power);
  } catch (const std::overflow_error&) {
    throw std::overflow_error("from_double: the value needs more than 256 digits in radix " +
                              std::to_string(radix));
  }
}

// ---------------------------------------------------------------------------
// Hashing

namespace {

// Values hash by their residue modulo the prime M = 2^61 - 1, which depends on
// the value alone: an integer by |x| mod M, a fraction p/q by p / q mod M (the
// same for every form of it), negated for a negative value.
constexpr std::uint64_t prime = (std::uint64_t{1} << 61) - 1;

std::uint64_t times_mod(std::uint64_t a, std::uint64_t b) {
  const wide t = static_cast<wide>(a) * b;
  std::uint64_t r = (static_cast<std::uint64_t>(t) & prime) + static_cast<std::uint64_t>(t >> 61);
  r = (r & prime) + (r >> 61);
  return r >= prime ? r - prime : r;
}

// |x| mod M, by Horner's rule over the digits.
std::uint64_t residue(const EGESZSZAM& x) {
  const auto R = static_cast<std::uint64_t>(int{x.SZAMRENDSZER});
  std::uint64_t h = 0;
  for (int i = x.HOSSZ; i >= 0; --i) {
    h = times_mod(h, R) + x.JEGY[i];
    h = h >= prime ? h - prime : h;
  }
  return h;
}

std::size_t signed_residue(std::uint64_t h, int sign) { return sign < 0 && h != 0 ? prime - h : h; }

}  // namespace

}  // namespace longarith

std::size_t std::hash<longarith::Integer>::operator()(const longarith::Integer& a) const noexcept {
  return longarith::signed_residue(longarith::residue(a.record()), a.sign());
}

std::size_t std::hash<longarith::Fraction>::operator()(const longarith::Fraction& a) const noexcept {
  using namespace longarith;
  std::uint64_t p = residue(a.numerator().record()), q = residue(a.denominator().record());
  if (q == 0) {
    // M divides q: then it divides the denominator of every form of the value
    // but it may not divide p; in lowest terms it divides q alone, and those
    // are one for every form, so they decide.
    const Fraction lowest = a.reduced();
    p = residue(lowest.numerator().record());
    q = residue(lowest.denominator().record());
    if (q == 0) return signed_residue(p, a.numerator().sign()) ^ 0x9e3779b97f4a7c15ULL;
  }
  // p / q = p q^(M-2) mod M (Fermat).
  std::uint64_t inverse = 1, power = q;
  for (std::uint64_t e = prime - 2; e != 0; e >>= 1) {
    if (e & 1) inverse = times_mod(inverse, power);
    power = times_mod(power, power);
  }
  return signed_residue(times_mod(p, inverse), a.numerator().sign());
}

namespace longarith {

// ---------------------------------------------------------------------------
// Reading from a stream

namespace {

// Reads one token into `a` by `parse`; failbit and `a` unchanged on bad text.
template <typename Value>
std::istream& read(std::istream& in, Value& a) {
  std::string token;
  if (!(in >> token)) return in;
  try {
    a = Value::parse(token, a.radix());
  } catch (const std::invalid_argument&) {
    in.setstate(std::ios_base::failbit);
  } catch (const std::overflow_error&) {
    in.setstate(std::ios_base::failbit);
  } catch (const std::domain_error&) {
    in.setstate(std::ios_base::failbit);
  }
  return in;
}

}  // namespace

std::istream& operator>>(std::istream& in, Integer& a) { return read(in, a); }

std::istream& operator>>(std::istream& in, Fraction& a) { return read(in, a); }

}  // namespace longarith
