// Test support for the Integer and Fraction values: their GMP values, and the
// check that a failing operation throws the right exception and writes nothing.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "longarith.hpp"
#include "support.hpp"

namespace test {

inline mpz_class value(const longarith::Integer& x) { return value(x.record()); }

inline longarith::Integer integer(const mpz_class& v, int radix) {
  return longarith::Integer(from_mpz(v, radix));
}

// The fraction p/q in `radix`, as written (not reduced).
inline longarith::Fraction fraction_of(const mpz_class& p, const mpz_class& q, int radix) {
  return longarith::Fraction(integer(p, radix), integer(q, radix));
}

// x's value as a GMP rational in lowest terms.
inline mpq_class rational(const longarith::Fraction& x) {
  mpq_class v(value(x.numerator()), value(x.denominator()));
  v.canonicalize();
  return v;
}

// The radices the value tests draw from: the smallest, small odd and even
// ones, and the largest two.
inline constexpr int value_radices[] = {2, 3, 10, 16, 255, 256};

// A random value of `radix` with `hossz` + 1 digits (random when -1: short,
// full or between), runs of 0 and R - 1 digits, either sign.
inline mpz_class random_value(Random& rnd, int radix, int hossz = -1) {
  if (hossz < 0) {
    const int kind = rnd.uniform(0, 2);
    hossz = kind == 0 ? rnd.uniform(0, 3) : kind == 1 ? rnd.uniform(250, 255) : rnd.uniform(0, 255);
  }
  return value(rnd.integer(radix, hossz));
}

// The exception a failing value operation throws.
enum class Error { invalid, overflow, domain };

// `run` must throw `error` and write nothing on the console (a radix mismatch
// is reported by the exception alone); `what` names the case.
inline void expect_error(Error error, const std::function<void()>& run, const std::string& what) {
  const std::string written = console_output([&] {
    switch (error) {
      case Error::invalid:
        EXPECT_THROW(run(), std::invalid_argument) << what;
        break;
      case Error::overflow:
        EXPECT_THROW(run(), std::overflow_error) << what;
        break;
      case Error::domain:
        EXPECT_THROW(run(), std::domain_error) << what;
        break;
    }
  });
  EXPECT_EQ(written, "") << what;
}

// Value::parse(text, radix) must reject the text with std::invalid_argument
// whose message contains `message`.
template <typename Value>
void expect_bad_text(std::string_view text, int radix, const std::string& message) {
  try {
    (void)Value::parse(text, radix);
    ADD_FAILURE() << "accepted \"" << text << "\"";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
  }
}

}  // namespace test
