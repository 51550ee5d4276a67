// longarith: division in one call and number theory on Integer and Fraction
// values. Divisions, products and gcds go to the modules within one session;
// the rest is value arithmetic.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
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
// |t0| <= A / g, so every product and difference fits in 256 digits.
struct Euclid {
  EGESZSZAM g, s0, t0;
};

Euclid extended_euclid(const EGESZSZAM& A, const EGESZSZAM& B) {
  detail::Session session;
  EGESZSZAM r0 = A, r1 = B, s0 = Integer(1, A.SZAMRENDSZER).record(),
            s1 = Integer(0, A.SZAMRENDSZER).record();
  EGESZSZAM t0 = s1, t1 = s0, q{}, r{}, product{}, next{};
  // (r0, r1) := (r1, r0 - q r1), and the cofactors with them.
  auto step = [&](EGESZSZAM& x0, EGESZSZAM& x1) {
    aritunit::SZOROZ(q, x1, product);
    aritunit::KIVON(x0, product, next);
    x0 = x1;
    x1 = next;
  };
  while (!aritunit::NULLA_E(r1)) {
    aritunit::OSZT(r0, r1, q, r);
    r0 = r1;
    r1 = r;
    step(s0, s1);
    step(t0, t1);
  }
  session.check_overflow("gcdext");
  return {r0, s0, t0};
}

}  // namespace

GcdExt gcdext(const Integer& a, const Integer& b) {
  detail::check_same_radix(a.radix(), b.radix(), "gcdext");
  const int R = a.radix();
  const Integer zero(0, R), A = abs(a), B = abs(b);
  if (A == B) return {A, zero, Integer(b.sign(), R)};
  if (b.sign() == 0) return {A, Integer(a.sign(), R), zero};
  if (a.sign() == 0) return {B, zero, Integer(b.sign(), R)};
  const Euclid e = extended_euclid(A.record(), B.record());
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
  detail::check_same_radix(exponent.radix(), modulus.radix(), "powmod");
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
