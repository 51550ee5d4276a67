// The value layer's functions the calculator calls, in one place.
// TEMPORARY: stand-ins for functions that are on their way into longarith;
// this file goes when they arrive.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "longarith.hpp"

namespace longcalc::lib {

using longarith::Fraction;
using longarith::Integer;

inline Integer abs(const Integer& a) { return a.sign() < 0 ? -a : a; }
inline Fraction abs(const Fraction& a) { return a.numerator().sign() < 0 ? -a : a; }
inline Integer pow(const Integer& a, unsigned n) {
  Integer r(1, a.radix()), b = a;
  while (true) {
    if (n & 1) r = r * b;
    n >>= 1;
    if (n == 0) return r;
    b = b * b;
  }
}
inline Fraction pow(const Fraction& a, int n) {
  if (n < 0) return Fraction(Integer(1, a.radix())) / pow(a, -n);
  Fraction r(Integer(1, a.radix())), b = a;
  for (; n > 0; --n) r = r * b;
  return r;
}
inline Integer isqrt(const Integer& a) {
  Integer x = a;
  if (a.sign() <= 0) return x;
  Integer y = (x + Integer(1, a.radix())) / Integer(2, a.radix());
  while (y < x) {
    x = y;
    y = (x + a / x) / Integer(2, a.radix());
  }
  return x;
}
inline Integer gcd(const Integer& a, const Integer& b) {
  Integer x = abs(a), y = abs(b);
  while (y.sign() != 0) {
    Integer t = x % y;
    x = y;
    y = t;
  }
  return x;
}
inline Integer lcm(const Integer& a, const Integer& b) {
  if (a.sign() == 0 || b.sign() == 0) return Integer(0, a.radix());
  return abs(a / gcd(a, b) * b);
}
inline std::pair<Integer, Integer> div_floor(const Integer& a, const Integer& b) {
  Integer q = a / b, r = a % b;
  if (r.sign() != 0 && (r.sign() < 0) != (b.sign() < 0)) {
    q = q - Integer(1, a.radix());
    r = r + b;
  }
  return {q, r};
}

inline std::string to_string(const Integer& a, int radix) { return a.in_radix(radix).to_string(); }
inline std::string to_string(const Fraction& a, int radix) {
  return Fraction(a.numerator().in_radix(radix), a.denominator().in_radix(radix)).to_string();
}
inline std::string digits(const Fraction& a, int count, int radix) { return a.digits(count, radix); }
inline Fraction parse(std::string_view text, int text_radix, int value_radix) {
  const auto point = text.find('.');
  if (point == std::string_view::npos) {
    Fraction f = Fraction::parse(text, text_radix);
    return Fraction(f.numerator().in_radix(value_radix), f.denominator().in_radix(value_radix));
  }
  std::string joined(text.substr(0, point));
  joined += text.substr(point + 1);
  Integer p = Integer::parse(joined, text_radix).in_radix(value_radix);
  Integer q = pow(Integer(text_radix, value_radix), static_cast<unsigned>(text.size() - point - 1));
  return Fraction(p, q);
}

}  // namespace longcalc::lib
