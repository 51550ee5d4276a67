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

using longarith::abs;
using longarith::div_floor;
using longarith::gcd;
using longarith::isqrt;
using longarith::lcm;
using longarith::pow;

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
  Integer q =
      longarith::pow(Integer(text_radix, value_radix), static_cast<unsigned>(text.size() - point - 1));
  return Fraction(p, q);
}

}  // namespace longcalc::lib
