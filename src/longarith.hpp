// longarith: exact integers and fractions of up to 256 digits in any radix from
// 2 to 256 as C++ values, with operators, text in any radix and conversion
// between radices. The arithmetic is the modules' (aritunit, raciona5); this
// layer starts them on each thread's first use and turns their flags into
// exceptions.
//
// Text of an integer: an optional "-" or "+", then the digits, most significant
// first. Up to radix 36 a digit is one of 0-9 then a-z (either case when read,
// lower case when written); from radix 37 on each digit is a decimal number
// below the radix and the digits are separated by ":" (65535 in radix 256 is
// "255:255"). Nothing else is accepted and the whole text must be used; leading
// zeros are dropped and "-0" is 0. A fraction's text is "p/q", "p", or
// positional "i.f". Text has no length limit; values have 256 digits.
//
// Errors: bad text or a radix outside 2..256 is std::invalid_argument, and so
// are operands of different radices; a value that needs more than 256 digits is
// std::overflow_error; a zero divisor or denominator is std::domain_error. An
// operation that throws changes none of its operands.
//
// Values may be used from several threads at once: each thread has its own
// module state. A value operation leaves the modules' flags, counters and
// precision as it found them, and what they held does not change its result.
#pragma once

#include <compare>
#include <iosfwd>
#include <string>
#include <string_view>

#include "aritunit.hpp"

namespace raciona5 {
struct TORT;
}

namespace longarith {

// How Fraction::digits ends its last digit: cut off, or to the nearest with
// halves away from zero.
enum class rounding { toward_zero, nearest };

// A signed integer of up to 256 digits in its own radix; one fixed record, no
// heap.
class Integer {
 public:
  // 0 in radix 10.
  Integer();
  // `value` in `radix` (2..256, else std::invalid_argument).
  Integer(long long value, int radix = 10);  // NOLINT: implicit, so that `x + 1` reads as written
  // A copy of `record`, checked as the modules expect an operand (radix 2..256,
  // digits below it, HOSSZ at most 255; std::invalid_argument otherwise) and
  // brought to normal form.
  explicit Integer(const aritunit::EGESZSZAM& record);

  // The record in normal form: positions above HOSSZ zero, zero is POZ.
  const aritunit::EGESZSZAM& record() const { return record_; }
  // The value's radix, 2..256.
  int radix() const { return record_.SZAMRENDSZER; }
  // -1, 0 or 1.
  int sign() const;

  // The integer written in `text` in `radix`.
  static Integer parse(std::string_view text, int radix = 10);
  // The integer written in `text` in `text_radix` (any number of digits), as a
  // value of `value_radix`; std::overflow_error when it needs more than 256
  // digits there.
  static Integer parse(std::string_view text, int text_radix, int value_radix);
  // The value as text in its own radix.
  std::string to_string() const;
  // The value as text in `radix` (2..256), however many digits it takes.
  std::string to_string(int radix) const;
  // The same value in `radix`; std::overflow_error when it needs more than 256
  // digits there.
  Integer in_radix(int radix) const;

  // Sum, difference, product of two values of one radix.
  friend Integer operator+(const Integer& a, const Integer& b);
  friend Integer operator-(const Integer& a, const Integer& b);
  friend Integer operator*(const Integer& a, const Integer& b);
  // Quotient truncated toward zero; remainder with the dividend's sign, so
  // that a == (a / b) * b + a % b; a zero b is std::domain_error.
  friend Integer operator/(const Integer& a, const Integer& b);
  friend Integer operator%(const Integer& a, const Integer& b);
  // -a (zero stays zero).
  friend Integer operator-(const Integer& a);

  // *this = *this op b, with the operator's errors; *this is unchanged when it throws.
  Integer& operator+=(const Integer& b) { return *this = *this + b; }
  Integer& operator-=(const Integer& b) { return *this = *this - b; }
  Integer& operator*=(const Integer& b) { return *this = *this * b; }
  Integer& operator/=(const Integer& b) { return *this = *this / b; }
  Integer& operator%=(const Integer& b) { return *this = *this % b; }

  // By value, also across radices (12 in radix 10 equals c in radix 16).
  friend bool operator==(const Integer& a, const Integer& b);
  friend std::strong_ordering operator<=>(const Integer& a, const Integer& b);

 private:
  struct Trusted {};
  // Takes a record the modules produced: brought to normal form, not checked.
  Integer(const aritunit::EGESZSZAM& record, Trusted);
  friend class Fraction;

  aritunit::EGESZSZAM record_;
};

// Writes a.to_string().
std::ostream& operator<<(std::ostream& out, const Integer& a);

// A fraction of two integers of one radix, the denominator positive; not kept
// in lowest terms.
class Fraction {
 public:
  // 0/1 in radix 10.
  Fraction();
  // numerator/1.
  Fraction(Integer numerator);  // NOLINT: implicit, an integer is a fraction
  // numerator/denominator; a negative denominator gives its sign to the
  // numerator. Different radices: std::invalid_argument; a zero denominator:
  // std::domain_error.
  Fraction(Integer numerator, Integer denominator);

  // The parts as stored (not reduced), and their common radix.
  const Integer& numerator() const { return numerator_; }
  const Integer& denominator() const { return denominator_; }
  int radix() const { return numerator_.radix(); }

  // "p/q", "p", or positional "i.f" (digits i then f over radix^(digits of
  // f), not reduced: "1.25" is 125/100) in `radix`, with Integer::parse's
  // errors (p's reported before q's); a zero q is std::domain_error.
  static Fraction parse(std::string_view text, int radix = 10);
  // The same text read in `text_radix` (any number of digits), as a fraction
  // of `value_radix`; std::overflow_error when p or q needs more than 256
  // digits there.
  static Fraction parse(std::string_view text, int text_radix, int value_radix);
  // "p/q", or "p" when q is 1, in the fraction's radix; not reduced.
  std::string to_string() const;
  // The same in `radix` (2..256), however many digits it takes.
  std::string to_string(int radix) const;

  // The same value in lowest terms (0 is 0/1).
  Fraction reduced() const;
  // True when producing this value, or a value it was computed from, cut low
  // digits off a numerator and denominator that outgrew 256 digits.
  bool inexact() const { return inexact_; }

  // The value in positional notation in `radix`, `count` (at least 0) digits
  // past the point, the last one cut off (toward_zero) or rounded to the
  // nearest, halves away from zero (nearest); no point when count is 0. A
  // minus sign only when a digit shown is not zero.
  std::string digits(int count, int radix = 10, rounding mode = rounding::toward_zero) const;

  // The four operations of two values of one radix, through the fraction
  // module; a result that cannot be kept in 256 digits even when cut is
  // std::overflow_error, a quotient by zero std::domain_error.
  friend Fraction operator+(const Fraction& a, const Fraction& b);
  friend Fraction operator-(const Fraction& a, const Fraction& b);
  friend Fraction operator*(const Fraction& a, const Fraction& b);
  friend Fraction operator/(const Fraction& a, const Fraction& b);
  // -a, as inexact as a.
  friend Fraction operator-(const Fraction& a);

  // *this = *this op b, with the operator's errors; *this is unchanged when it throws.
  Fraction& operator+=(const Fraction& b) { return *this = *this + b; }
  Fraction& operator-=(const Fraction& b) { return *this = *this - b; }
  Fraction& operator*=(const Fraction& b) { return *this = *this * b; }
  Fraction& operator/=(const Fraction& b) { return *this = *this / b; }

  // By value (1/2 equals 2/4), also across radices.
  friend bool operator==(const Fraction& a, const Fraction& b);
  friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b);

 private:
  struct Trusted {};
  // Takes the modules' fields as they are: same radix, positive denominator.
  Fraction(Integer numerator, Integer denominator, bool inexact, Trusted);
  // One of the fraction module's operations on a and b, its flags turned into
  // exceptions; `what` names the operator in messages.
  using Operation = void (*)(const raciona5::TORT&, const raciona5::TORT&, raciona5::TORT&);
  static Fraction apply(Operation operation, const Fraction& a, const Fraction& b, const char* what);

  Integer numerator_;
  Integer denominator_;
  bool inexact_ = false;
};

// Writes a.to_string().
std::ostream& operator<<(std::ostream& out, const Fraction& a);

}  // namespace longarith
