// longarith: division in one call and number theory on Integer and Fraction
// values. Divisions, products and gcds go to the modules within one session;
// the rest is value arithmetic.
#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

#include "longarith.hpp"
#include "longarith_private.hpp"
#include "raciona5.hpp"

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

}  // namespace longarith
