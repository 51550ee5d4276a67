// longarith: division in one call and number theory on Integer and Fraction
// values. Divisions, products and gcds go to the modules within one session;
// the rest is value arithmetic.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "kernel/words.hpp"
#include "longarith.hpp"
#include "longarith_private.hpp"
#include "raciona5.hpp"
#include "raciona5_private.hpp"

namespace longarith {

using aritunit::EGESZSZAM;
using aritunit::POZ;

namespace {

// x with its sign dropped.
EGESZSZAM magnitude_of(const Integer& x) {
  EGESZSZAM m = x.record();
  m.ELOJEL = POZ;
  return m;
}

// {a / b truncated, a % b}, by one OSZT.
std::pair<Integer, Integer> truncated(const Integer& a, const Integer& b, const char* what) {
  detail::check_same_radix(a.radix(), b.radix(), what);
  if (b.sign() == 0) throw std::domain_error(std::string(what) + ": division by zero");
  detail::Session s;
  EGESZSZAM q{}, r{};
  aritunit::OSZT(a.record(), b.record(), q, r);
  s.check_overflow(what);
  return {Integer(q), Integer(r)};
}

}  // namespace

Integer abs(const Integer& a) { return a.sign() < 0 ? -a : a; }

Fraction abs(const Fraction& a) { return a.numerator().sign() < 0 ? -a : a; }

Integer pow(const Integer& base, unsigned exponent) {
  detail::Session s;
  EGESZSZAM result = Integer(1, base.radix()).record();
  // From the top bit down, so that every partial power divides the result and
  // none overflows unless the result does.
  for (int bit = std::bit_width(exponent) - 1; bit >= 0; --bit) {
    aritunit::SZOROZ(result, result, result);
    if ((exponent >> bit) & 1U) aritunit::SZOROZ(result, base.record(), result);
    s.check_overflow("pow");
  }
  return Integer(result);
}

Fraction pow(const Fraction& base, int exponent) {
  Fraction x = base;
  if (exponent < 0) {
    if (base.numerator().sign() == 0) throw std::domain_error("pow: 0 to a negative power");
    x = Fraction(Integer(1, base.radix())) / base;
  }
  // The magnitude of the exponent, also of the lowest int.
  const unsigned n = exponent < 0 ? 0U - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
  Fraction result(Integer(1, base.radix()));
  for (int bit = std::bit_width(n) - 1; bit >= 0; --bit) {
    result *= result;
    if ((n >> bit) & 1U) result *= x;
  }
  return result;
}

Integer isqrt(const Integer& a) {
  if (a.sign() < 0) throw std::domain_error("isqrt: " + a.to_string() + " is negative");
  if (a.sign() == 0) return a;
  // R^k with 2k at least the digit count is above the root; each step
  // x := (x + a / x) / 2 goes down until it stops at floor(sqrt(a)).
  const int R = a.radix();
  Integer x = pow(Integer(R, R), static_cast<unsigned>(a.record().HOSSZ + 2) / 2);
  while (true) {
    const Integer y = (x + a / x) / 2;
    if (y >= x) return x;
    x = y;
  }
}

Integer gcd(const Integer& a, const Integer& b) {
  detail::check_same_radix(a.radix(), b.radix(), "gcd");
  if (a.sign() == 0) return abs(b);
  if (b.sign() == 0) return abs(a);
  detail::Session s;
  EGESZSZAM g{}, a1{}, b1{};
  raciona5::LNKO(magnitude_of(a), magnitude_of(b), g, a1, b1);
  g.ELOJEL = POZ;
  return Integer(g);
}

Integer lcm(const Integer& a, const Integer& b) {
  detail::check_same_radix(a.radix(), b.radix(), "lcm");
  if (a.sign() == 0 || b.sign() == 0) return Integer(0, a.radix());
  detail::Session s;
  // |a| / g from the gcd itself, then times |b|.
  EGESZSZAM g{}, a1{}, b1{}, product{};
  raciona5::LNKO(magnitude_of(a), magnitude_of(b), g, a1, b1);
  a1.ELOJEL = POZ;
  aritunit::SZOROZ(a1, magnitude_of(b), product);
  s.check_overflow("lcm");
  return Integer(product);
}

std::pair<Integer, Integer> div_trunc(const Integer& a, const Integer& b) {
  return truncated(a, b, "div_trunc");
}

std::pair<Integer, Integer> div_floor(const Integer& a, const Integer& b) {
  auto [q, r] = truncated(a, b, "div_floor");
  // A remainder against the divisor's sign moves the quotient one down.
  if (r.sign() != 0 && r.sign() != b.sign()) return {q - 1, r + b};
  return {q, r};
}

std::pair<Integer, Integer> div_euclid(const Integer& a, const Integer& b) {
  auto [q, r] = truncated(a, b, "div_euclid");
  // A negative remainder moves the quotient one away from it.
  if (r.sign() < 0) return b.sign() > 0 ? std::pair{q - 1, r + b} : std::pair{q + 1, r - b};
  return {q, r};
}

namespace {

// Extended Euclid on the magnitudes A, B (both non-zero): g = s0 * A + t0 * B
// with the cofactors the remainder sequence leaves, |s0| <= B / g and
// |t0| <= A / g.
struct Euclid {
  EGESZSZAM g, s0, t0;
};

// Lehmer's form of it: the quotients of many steps come from the leading
// digits of the remainders alone, in machine words, collected in a 2 x 2
// matrix of cosequences, and the matrix is applied to the long remainders
// and cofactors at once. Collins' condition stops the short steps before a
// quotient could differ from the long one's, so the steps, and with them the
// cofactors, are Euclid's own; a round that gets no two steps takes one long
// step. (Go's lehmerGCD in math/big is a readable model.)
class ExtendedEuclid {
 public:
  ExtendedEuclid(const EGESZSZAM& A, const EGESZSZAM& B) : r0_(A), r1_(B), radix_(A.SZAMRENDSZER) {
    s0_ = Integer(1, radix_).record();
    s1_ = Integer(0, radix_).record();
    t0_ = s1_;
    t1_ = s0_;
    // The most digits whose value stays below 2^63.
    for (std::uint64_t power = radix_; power <= (std::uint64_t{1} << 63) / radix_; power *= radix_)
      ++leading_;
    ++leading_;
  }

  Euclid run(const detail::Session& session) {
    long_step();  // from here on r0 > r1
    while (!aritunit::NULLA_E(r1_)) {
      if (!lehmer_round()) long_step();
      session.check_overflow("gcdext");
    }
    return {r0_, s0_, t0_};
  }

 private:
  // (r0, r1) := (r1, r0 - q r1) with q = r0 / r1, and the cofactors with them.
  void long_step() {
    EGESZSZAM q{}, r{};
    aritunit::OSZT(r0_, r1_, q, r);
    r0_ = r1_;
    r1_ = r;
    for (auto [x0, x1] : {std::pair{&s0_, &s1_}, std::pair{&t0_, &t1_}}) {
      EGESZSZAM product{}, next{};
      aritunit::SZOROZ(q, *x1, product);
      aritunit::KIVON(*x0, product, next);
      *x0 = *x1;
      *x1 = next;
    }
  }

  // The digits of x from position p up, as a number below 2^63.
  std::uint64_t top(const EGESZSZAM& x, int p) const {
    std::uint64_t v = 0;
    for (int i = x.HOSSZ; i >= p; --i) v = v * static_cast<std::uint64_t>(radix_) + x.JEGY[i];
    return v;
  }

  // One round of short steps on the leading digits of r0 and r1, the matrix
  // applied; false when it took fewer than two steps (and changed nothing).
  bool lehmer_round() {
    const int p = std::max(0, r0_.HOSSZ + 1 - leading_);
    std::uint64_t a1 = top(r0_, p), a2 = top(r1_, p);
    // Cosequences; their signs alternate, `even` telling which way.
    std::uint64_t u0 = 0, u1 = 1, u2 = 0, v0 = 0, v1 = 0, v2 = 1;
    bool even = false;
    while (a2 >= v2 && a1 - a2 >= v1 + v2) {
      const std::uint64_t q = a1 / a2, r = a1 % a2;
      a1 = a2;
      a2 = r;
      std::tie(u0, u1, u2) = std::tuple{u1, u2, u1 + q * u2};
      std::tie(v0, v1, v2) = std::tuple{v1, v2, v1 + q * v2};
      even = !even;
    }
    if (v0 == 0) return false;
    // New r0 = u0 r0 - v0 r1 and r1 = v1 r1 - u1 r0 (even), or the negatives
    // (odd): each a difference of two products that may pass R^256 although
    // the difference does not, so it is formed modulo R^256.
    const EGESZSZAM U0 = word(u0), U1 = word(u1), V0 = word(v0), V1 = word(v1);
    EGESZSZAM x0{}, x1{};
    if (even) {
      x0 = difference_mod(U0, r0_, V0, r1_);
      x1 = difference_mod(V1, r1_, U1, r0_);
    } else {
      x0 = difference_mod(V0, r1_, U0, r0_);
      x1 = difference_mod(U1, r0_, V1, r1_);
    }
    r0_ = x0;
    r1_ = x1;
    // The cofactors alternate in sign too, so their products add up in size
    // and none passes the final cofactor, which fits.
    for (auto [y0, y1] : {std::pair{&s0_, &s1_}, std::pair{&t0_, &t1_}}) {
      const EGESZSZAM z0 = even ? exact_difference(U0, *y0, V0, *y1) : exact_difference(V0, *y1, U0, *y0);
      const EGESZSZAM z1 = even ? exact_difference(V1, *y1, U1, *y0) : exact_difference(U1, *y0, V1, *y1);
      *y0 = z0;
      *y1 = z1;
    }
    return true;
  }

  // A cosequence as a record of the radix.
  EGESZSZAM word(std::uint64_t w) const { return Integer(static_cast<long long>(w), radix_).record(); }

  // a x - b y for a result known to lie in 0..R^256 - 1: the products keep
  // their low 256 digits, and a negative difference d stands for R^256 + d.
  EGESZSZAM difference_mod(const EGESZSZAM& a, const EGESZSZAM& x, const EGESZSZAM& b,
                           const EGESZSZAM& y) const {
    EGESZSZAM ax{}, by{}, d{};
    aritunit::SZOROZ(a, x, ax);
    aritunit::TULCSORDULT = false;
    aritunit::SZOROZ(b, y, by);
    aritunit::TULCSORDULT = false;
    aritunit::KIVON(ax, by, d);
    if (d.ELOJEL == aritunit::NEG && !aritunit::NULLA_E(d)) {
      // R^256 - |d| = (R^256 - 1 - |d|) + 1.
      EGESZSZAM all = Integer(0, radix_).record(), one = Integer(1, radix_).record(), rest{};
      for (int i = 0; i <= aritunit::MAXPONTOSSAG; ++i) all.JEGY[i] = radix_ - 1;
      all.HOSSZ = aritunit::MAXPONTOSSAG;
      d.ELOJEL = POZ;
      aritunit::KIVON(all, d, rest);
      aritunit::OSSZEAD(rest, one, d);
    }
    return d;
  }

  // a x - b y exactly (the session's check reports a product past 256 digits).
  EGESZSZAM exact_difference(const EGESZSZAM& a, const EGESZSZAM& x, const EGESZSZAM& b,
                             const EGESZSZAM& y) const {
    EGESZSZAM ax{}, by{}, d{};
    aritunit::SZOROZ(a, x, ax);
    aritunit::SZOROZ(b, y, by);
    aritunit::KIVON(ax, by, d);
    return d;
  }

  EGESZSZAM r0_, r1_, s0_{}, s1_{}, t0_{}, t1_{};
  int radix_;
  int leading_ = 0;  // digits of R taken from the top of r0
};

}  // namespace

GcdExt gcdext(const Integer& a, const Integer& b) {
  detail::check_same_radix(a.radix(), b.radix(), "gcdext");
  const int R = a.radix();
  const Integer zero(0, R), A = abs(a), B = abs(b);
  if (A == B) return {A, zero, Integer(b.sign(), R)};
  if (b.sign() == 0) return {A, Integer(a.sign(), R), zero};
  if (a.sign() == 0) return {B, zero, Integer(b.sign(), R)};
  const Euclid e = [&] {
    const detail::Session session;
    return ExtendedEuclid(A.record(), B.record()).run(session);
  }();
  const Integer g(e.g), s0(e.s0), t0(e.t0);
  // Every s = s0 - k B/g, t = t0 + k A/g gives g; the smallest s is the one
  // in -B/2g < s <= B/2g (B/2g itself only when B = 2g, where it is 1).
  const Integer a1 = div_trunc(A, g).first, b1 = div_trunc(B, g).first;
  Integer s = div_euclid(s0, b1).second;
  if (s > b1 - s) s -= b1;
  const Integer k = div_trunc(s0 - s, b1).first;
  const Integer t = t0 + k * a1;
  return {g, a.sign() < 0 ? -s : s, b.sign() < 0 ? -t : t};
}

Integer invert(const Integer& a, const Integer& m) {
  detail::check_same_radix(a.radix(), m.radix(), "invert");
  if (m.sign() == 0) throw std::domain_error("invert: modulus 0");
  const GcdExt e = gcdext(a, m);
  if (e.g != 1)
    throw std::domain_error("invert: " + a.to_string() + " has no inverse modulo " + m.to_string());
  return div_euclid(e.s, m).second;
}

namespace {

// Products modulo a fixed m of up to 256 digits: each product of two residues
// in double length by the fraction module's product, then reduced by one long
// division on words. Residues are non-negative records below m.
class Residues {
 public:
  explicit Residues(const EGESZSZAM& m)
      : base_(kernel::base_for(static_cast<unsigned>(int{m.SZAMRENDSZER}))) {
    std::uint8_t digits[kernel::max_digits] = {};
    const int n = m.HOSSZ + 1;
    std::copy(m.JEGY.data(), m.JEGY.data() + n, digits);
    nv_ = kernel::significant_words(v_, kernel::pack(digits, n, v_, base_));
    radix_ = m.SZAMRENDSZER;
  }

  // x := x * y mod m. x and y may be one record.
  void multiply(EGESZSZAM& x, const EGESZSZAM& y) const {
    EGESZSZAM low{}, high{};
    raciona5::HOSSZUSZOROZ(x, y, low, high);
    // (high:low) as one digit string of up to 512 digits.
    std::uint8_t digits[kernel::max_digits] = {};
    const bool long_product = !aritunit::NULLA_E(high);
    std::copy(low.JEGY.data(), low.JEGY.data() + low.HOSSZ + 1, digits);
    int n = low.HOSSZ + 1;
    if (long_product) {
      std::copy(high.JEGY.data(), high.JEGY.data() + high.HOSSZ + 1, digits + max_value_digits);
      n = max_value_digits + high.HOSSZ + 1;
    }
    kernel::word u[kernel::max_words] = {}, q[kernel::max_words], r[kernel::max_words] = {};
    const int nu = kernel::significant_words(u, kernel::pack(digits, n, u, base_));
    if (nu >= nv_) {
      kernel::divide(u, nu, v_, nv_, q, r, base_);
    } else {
      std::copy(u, u + nu, r);
    }
    std::uint8_t rest[max_value_digits];
    kernel::unpack(r, nv_, rest, max_value_digits, base_);
    x = EGESZSZAM{};
    x.SZAMRENDSZER = radix_;
    x.ELOJEL = POZ;
    int top = max_value_digits - 1;
    while (top > 0 && rest[top] == 0) --top;
    std::copy(rest, rest + top + 1, x.JEGY.data());
    x.HOSSZ = top;
  }

 private:
  static constexpr int max_value_digits = aritunit::MAXPONTOSSAG + 1;
  const kernel::word_base& base_;
  kernel::word v_[kernel::max_words] = {};
  int nv_ = 0;
  int radix_ = 0;
};

}  // namespace

Integer powmod(const Integer& base, const Integer& exponent, const Integer& modulus) {
  detail::check_same_radix(base.radix(), modulus.radix(), "powmod");
  // The exponent only counts, so it may have any radix (powmod(x, 65537, m)).
  if (modulus.sign() == 0) throw std::domain_error("powmod: modulus 0");
  const Integer m = abs(modulus);
  // The base as a residue; for a negative exponent its inverse.
  const Integer b = exponent.sign() < 0 ? invert(base, m) : div_euclid(base, m).second;
  detail::limb bits[detail::max_limbs];
  const int n = detail::to_limbs(exponent.record(), bits);
  detail::Session session;
  const Residues residues(m.record());
  EGESZSZAM x = div_euclid(Integer(1, m.radix()), m).second.record();
  // Square and multiply from the top bit down.
  for (int i = n - 1; i >= 0; --i)
    for (int bit = i == n - 1 ? std::bit_width(bits[i]) - 1 : 63; bit >= 0; --bit) {
      residues.multiply(x, x);
      if ((bits[i] >> bit) & 1U) residues.multiply(x, b.record());
    }
  return Integer(x);
}

}  // namespace longarith
