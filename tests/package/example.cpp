// The README's example, built against the installed package by the package test.
#include <iostream>
#include <stdexcept>

#include "longarith.hpp"

int main() {
  using longarith::Fraction;
  using longarith::Integer;

  const Integer a = Integer::parse("123456789012345678901234567890");
  // Parsed in radix 16 and converted, so that b shares a's radix 10 before the two are combined
  // below.
  const Integer b = Integer::parse("-ffff", 16).in_radix(10);
  std::cout << a * b << '\n' << a / b << ' ' << a % b << '\n';
  std::cout << a.in_radix(256) << '\n';

  const Fraction x = Fraction::parse("577/408");
  // 577/408 squared is 332929/166464, so x * x - 2 prints as 1/166464.
  std::cout << (x * x - Fraction(Integer(2))).reduced() << ' ' << x.digits(10) << '\n';

  // Parsing "12x4" throws std::invalid_argument before the sum is formed.
  try {
    (void)(a + Integer::parse("12x4"));
  } catch (const std::invalid_argument& e) {
    std::cout << e.what() << '\n';
  }
}
