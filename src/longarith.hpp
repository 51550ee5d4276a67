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
// precision as it found them (but for the step totals below, which grow by the
// steps it ran), and what they held does not change its result.
//
// Built-in integers (any std::integral type) mix with the values: in the
// operators and comparisons an Integer or a Fraction meets, on either side, a
// built-in integer takes that value's radix, and a Fraction meets an Integer
// of its own radix as that Integer over 1.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "aritunit.hpp"

namespace raciona5 {
struct TORT;
}

namespace longarith {
class Integer;
class Fraction;
}  // namespace longarith

// Hashes consistent with ==: equal values hash alike in any radix, a Fraction
// in any of its forms (1/2 and 2/4), and an Integer as the Fraction over 1.
template <>
struct std::hash<longarith::Integer> {
  std::size_t operator()(const longarith::Integer& a) const noexcept;
};
template <>
struct std::hash<longarith::Fraction> {
  std::size_t operator()(const longarith::Fraction& a) const noexcept;
};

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
  // Implicit, so that a long long passes where an Integer is expected; it
  // then has radix 10. In the operators and comparisons below a built-in
  // integer takes the other operand's radix instead: `x + 1` works in any
  // radix, `Integer(1) + x` is radix 10 and throws for an x of another radix.
  Integer(long long value, int radix = 10);  // NOLINT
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

  // True when the value is within T's range.
  template <std::integral T>
  bool fits() const {
    unsigned long long m = 0;
    if (!magnitude(m)) return false;
    constexpr auto max = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (sign() < 0) return std::numeric_limits<T>::is_signed && m - 1 <= max;
    return m <= max;
  }
  // The value as a T; std::overflow_error when it does not fit.
  template <std::integral T>
  T to() const {
    if (!fits<T>()) throw std::overflow_error("to: " + to_string() + " is outside the type's range");
    unsigned long long m = 0;
    magnitude(m);
    // -(m - 1) - 1 stays inside T for the lowest value of a signed T.
    return sign() < 0 ? static_cast<T>(-static_cast<T>(m - 1) - 1) : static_cast<T>(m);
  }
  // The nearest double, ties to even; std::overflow_error beyond double's range.
  double to_double() const;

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

  // The operators with a built-in integer on either side, in the Integer's
  // radix; errors as above.
  template <std::integral T>
  friend Integer operator+(const Integer& a, T b) {
    return a + of(b, a.radix());
  }
  template <std::integral T>
  friend Integer operator+(T a, const Integer& b) {
    return of(a, b.radix()) + b;
  }
  template <std::integral T>
  friend Integer operator-(const Integer& a, T b) {
    return a - of(b, a.radix());
  }
  template <std::integral T>
  friend Integer operator-(T a, const Integer& b) {
    return of(a, b.radix()) - b;
  }
  template <std::integral T>
  friend Integer operator*(const Integer& a, T b) {
    return a * of(b, a.radix());
  }
  template <std::integral T>
  friend Integer operator*(T a, const Integer& b) {
    return of(a, b.radix()) * b;
  }
  template <std::integral T>
  friend Integer operator/(const Integer& a, T b) {
    return a / of(b, a.radix());
  }
  template <std::integral T>
  friend Integer operator/(T a, const Integer& b) {
    return of(a, b.radix()) / b;
  }
  template <std::integral T>
  friend Integer operator%(const Integer& a, T b) {
    return a % of(b, a.radix());
  }
  template <std::integral T>
  friend Integer operator%(T a, const Integer& b) {
    return of(a, b.radix()) % b;
  }
  template <std::integral T>
  Integer& operator+=(T b) {
    return *this = *this + b;
  }
  template <std::integral T>
  Integer& operator-=(T b) {
    return *this = *this - b;
  }
  template <std::integral T>
  Integer& operator*=(T b) {
    return *this = *this * b;
  }
  template <std::integral T>
  Integer& operator/=(T b) {
    return *this = *this / b;
  }
  template <std::integral T>
  Integer& operator%=(T b) {
    return *this = *this % b;
  }
  // (The reversed forms, 1 == x and 1 < x, come from these.)
  template <std::integral T>
  friend bool operator==(const Integer& a, T b) {
    return a == of(b, a.radix());
  }
  template <std::integral T>
  friend std::strong_ordering operator<=>(const Integer& a, T b) {
    return a <=> of(b, a.radix());
  }

 private:
  struct Trusted {};
  // Takes a record the modules produced: brought to normal form, not checked.
  Integer(const aritunit::EGESZSZAM& record, Trusted);
  friend class Fraction;

  // The built-in integer `value` in `radix` (any of them fits in 64 digits).
  template <std::integral T>
  static Integer of(T value, int radix) {
    const auto m = static_cast<unsigned long long>(value);
    if constexpr (std::is_signed_v<T>)
      if (value < 0) return from_builtin(true, 0ULL - m, radix);
    return from_builtin(false, m, radix);
  }
  static Integer from_builtin(bool negative, unsigned long long magnitude, int radix);
  // m := |value| and true when it is below 2^64; false otherwise.
  bool magnitude(unsigned long long& m) const;

  aritunit::EGESZSZAM record_;
};

// Writes a.to_string().
std::ostream& operator<<(std::ostream& out, const Integer& a);
// Reads one whitespace-delimited token as the text of a value in a's radix;
// bad text sets failbit and leaves a alone.
std::istream& operator>>(std::istream& in, Integer& a);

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

  // The operators with a built-in integer on either side, as that integer
  // over 1 in the Fraction's radix. (An Integer operand converts to a Fraction
  // over 1, and must then be of the Fraction's radix.)
  template <std::integral T>
  friend Fraction operator+(const Fraction& a, T b) {
    return a + of(b, a.radix());
  }
  template <std::integral T>
  friend Fraction operator+(T a, const Fraction& b) {
    return of(a, b.radix()) + b;
  }
  template <std::integral T>
  friend Fraction operator-(const Fraction& a, T b) {
    return a - of(b, a.radix());
  }
  template <std::integral T>
  friend Fraction operator-(T a, const Fraction& b) {
    return of(a, b.radix()) - b;
  }
  template <std::integral T>
  friend Fraction operator*(const Fraction& a, T b) {
    return a * of(b, a.radix());
  }
  template <std::integral T>
  friend Fraction operator*(T a, const Fraction& b) {
    return of(a, b.radix()) * b;
  }
  template <std::integral T>
  friend Fraction operator/(const Fraction& a, T b) {
    return a / of(b, a.radix());
  }
  template <std::integral T>
  friend Fraction operator/(T a, const Fraction& b) {
    return of(a, b.radix()) / b;
  }
  template <std::integral T>
  Fraction& operator+=(T b) {
    return *this = *this + b;
  }
  template <std::integral T>
  Fraction& operator-=(T b) {
    return *this = *this - b;
  }
  template <std::integral T>
  Fraction& operator*=(T b) {
    return *this = *this * b;
  }
  template <std::integral T>
  Fraction& operator/=(T b) {
    return *this = *this / b;
  }
  template <std::integral T>
  friend bool operator==(const Fraction& a, T b) {
    return a == of(b, a.radix());
  }
  template <std::integral T>
  friend std::strong_ordering operator<=>(const Fraction& a, T b) {
    return a <=> of(b, a.radix());
  }

  // The nearest double to the exact quotient, ties to even;
  // std::overflow_error beyond double's range.
  double to_double() const;
  // The exact value of `value` in `radix`, in lowest terms;
  // std::overflow_error when a part needs more than 256 digits there,
  // std::domain_error for NaN and the infinities.
  static Fraction from_double(double value, int radix = 10);

 private:
  struct Trusted {};
  // Takes the modules' fields as they are: same radix, positive denominator.
  Fraction(Integer numerator, Integer denominator, bool inexact, Trusted);
  // One of the fraction module's operations on a and b, its flags turned into
  // exceptions; `what` names the operator in messages.
  using Operation = void (*)(const raciona5::TORT&, const raciona5::TORT&, raciona5::TORT&);
  static Fraction apply(Operation operation, const Fraction& a, const Fraction& b, const char* what);
  // The built-in integer `value` over 1 in `radix`.
  template <std::integral T>
  static Fraction of(T value, int radix) {
    return Fraction(Integer::of(value, radix));
  }

  Integer numerator_;
  Integer denominator_;
  bool inexact_ = false;
};

// Reads one token as Integer >> does, by Fraction::parse.
std::istream& operator>>(std::istream& in, Fraction& a);

// ---------------------------------------------------------------------------
// Division in one call and number theory. Operands of one radix (else
// std::invalid_argument), results in that radix; a result that needs more
// than 256 digits is std::overflow_error. Each leaves its operands alone.

// |a|.
Integer abs(const Integer& a);
Fraction abs(const Fraction& a);
// base^exponent by squaring; 0^0 is 1.
Integer pow(const Integer& base, unsigned exponent);
// The same for an exponent of any built-in integer type, so that pow(x, 2)
// is not taken for the Fraction power; a negative exponent is
// std::domain_error.
template <std::integral T>
Integer pow(const Integer& base, T exponent) {
  if constexpr (std::is_signed_v<T>)
    if (exponent < 0) throw std::domain_error("pow: an Integer to a negative power");
  // Past unsigned's range only 0, 1 and -1 have a power, and it keeps the
  // exponent's parity.
  const auto e = static_cast<unsigned long long>(exponent);
  constexpr unsigned max = std::numeric_limits<unsigned>::max();
  return pow(base, e <= max ? static_cast<unsigned>(e) : max - 1 + static_cast<unsigned>(e & 1));
}
// base^exponent through the fraction module's products (cut and inexact as
// they are); a negative exponent inverts first, which for 0 is
// std::domain_error; x^0 is 1/1.
Fraction pow(const Fraction& base, int exponent);
// floor(sqrt(a)) by Newton's method from above; std::domain_error below 0.
Integer isqrt(const Integer& a);
// The greatest common divisor, never negative; gcd(0, 0) is 0.
Integer gcd(const Integer& a, const Integer& b);
// The least common multiple, never negative; 0 when either is 0.
Integer lcm(const Integer& a, const Integer& b);
// {q, r} with a == q * b + r, each from one long division; a zero b is
// std::domain_error. div_trunc: q toward zero, r with a's sign (as / and %).
std::pair<Integer, Integer> div_trunc(const Integer& a, const Integer& b);
// div_floor: q toward minus infinity, r with b's sign (Python's // and %).
std::pair<Integer, Integer> div_floor(const Integer& a, const Integer& b);
// div_euclid: r never negative, 0 <= r < |b|.
std::pair<Integer, Integer> div_euclid(const Integer& a, const Integer& b);

// g = gcd(a, b) = s * a + t * b.
struct GcdExt {
  Integer g, s, t;
};
// The gcd with the smallest cofactors, as GMP's mpz_gcdext gives them:
// |s| < |b| / 2g and |t| < |a| / 2g, except s = 0, t = sgn(b) when |a| = |b|;
// s = sgn(a) when b = 0 or |b| = 2g; t = sgn(b) when a = 0 or |a| = 2g.
GcdExt gcdext(const Integer& a, const Integer& b);
// The x in 0 <= x < |m| with a * x = 1 modulo m (0 when |m| is 1);
// std::domain_error when gcd(a, m) is not 1 or m is 0.
Integer invert(const Integer& a, const Integer& m);
// base^exponent modulo m, in 0 <= r < |m|, for any m of up to 256 digits
// (each product in double length, reduced on words); the exponent may have
// any radix, and a negative one takes the inverse of base. A zero m, or a
// negative exponent when base has no inverse, is std::domain_error.
Integer powmod(const Integer& base, const Integer& exponent, const Integer& modulus);

// Writes a.to_string().
std::ostream& operator<<(std::ostream& out, const Fraction& a);

// Digit steps: the sums of PLUSZ (additions) and SZOR (multiplications) over
// every call of the integer module's four operations (OSSZEAD, KIVON, SZOROZ,
// OSZT) on this thread, each call's figures held at 32,767 as the module holds
// them. Fraction operations count the integer operations they make through
// those four; the work the fraction module does on words beside them (in its
// gcd and its double-length products) is not counted.
struct StepCounts {
  long long additions = 0;
  long long multiplications = 0;
};
// This thread's totals since its start or its last reset_step_counts().
StepCounts step_counts();
// Sets this thread's totals to zero.
void reset_step_counts();

}  // namespace longarith
