// longarith: Integer and Fraction on top of the two modules. The modules do the
// arithmetic; this file checks operands, reads and writes text, converts
// between radices, and turns the modules' flags into exceptions.
#include "longarith.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "longarith_private.hpp"
#include "raciona5.hpp"

namespace longarith {

using aritunit::EGESZSZAM;
using aritunit::NEG;
using aritunit::POZ;

namespace {

// A value has at most this many digits (positions 0..255).
constexpr int max_digits = aritunit::MAXPONTOSSAG + 1;
// A record has this many positions (0..256).
constexpr int positions = static_cast<int>(aritunit::POZSZAM::size());
// Up to this radix a digit is one character.
constexpr int max_letter_radix = 36;
constexpr char digit_letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";

using detail::check_radix;
using detail::check_same_radix;
using detail::min_radix;
using detail::Session;

// x in normal form: HOSSZ at its top non-zero digit, positions above it zero,
// a zero POZ. Zeroed positions make records of one value identical.
void normalize(EGESZSZAM& x) {
  std::uint8_t* d = x.JEGY.data();
  int top = x.HOSSZ;
  while (top > 0 && d[top] == 0) --top;
  x.HOSSZ = top;
  std::fill(d + top + 1, d + positions, std::uint8_t{0});
  if (top == 0 && d[0] == 0) x.ELOJEL = POZ;
}

// A record of `radix` holding the magnitude digits[0..n) (least significant
// first, n from 1 to 256) with `sign`, in normal form.
EGESZSZAM make_record(const std::uint8_t* digits, int n, int radix, aritunit::ELOJELTIPUS sign) {
  EGESZSZAM x{};
  x.SZAMRENDSZER = radix;
  x.ELOJEL = sign;
  std::copy(digits, digits + n, x.JEGY.data());
  x.HOSSZ = n - 1;
  normalize(x);
  return x;
}

bool is_zero(const EGESZSZAM& x) { return x.HOSSZ == 0 && x.JEGY[0] == 0; }

// ---------------------------------------------------------------------------
// Digit strings: magnitudes as bare arrays, least significant digit first

// dst := the magnitude src[0..n) of radix `from` in radix `to`, by Horner's
// rule from the top digit. Returns the number of digits written (at least 1),
// or -1 when it needs more than `capacity`. dst and src are distinct.
int convert(const std::uint8_t* src, int n, int from, std::uint8_t* dst, int capacity, int to) {
  int m = 1;
  dst[0] = 0;
  for (int i = n - 1; i >= 0; --i) {
    unsigned carry = src[i];
    for (int j = 0; j < m; ++j) {
      unsigned t = dst[j] * static_cast<unsigned>(from) + carry;
      dst[j] = static_cast<std::uint8_t>(t % static_cast<unsigned>(to));
      carry = t / static_cast<unsigned>(to);
    }
    for (; carry != 0; carry /= static_cast<unsigned>(to)) {
      if (m == capacity) return -1;
      dst[m++] = static_cast<std::uint8_t>(carry % static_cast<unsigned>(to));
    }
  }
  return m;
}

// A magnitude of radix R with room for the remainder times any radix: a value
// below R^256 times at most 256 needs up to 264 digits (in radix 2).
struct Wide {
  static constexpr int capacity = max_digits + 9;
  int n = 1;  // digits in use, the top one non-zero unless n is 1
  std::uint8_t d[capacity] = {};
};

Wide wide(const EGESZSZAM& x) {
  Wide w;
  w.n = x.HOSSZ + 1;
  std::copy(x.JEGY.data(), x.JEGY.data() + w.n, w.d);
  return w;
}

void trim(Wide& w) {
  while (w.n > 1 && w.d[w.n - 1] == 0) --w.n;
}

// w * f in radix R (f at most 256).
Wide times(const Wide& w, unsigned f, unsigned R) {
  Wide p;
  unsigned carry = 0;
  for (int i = 0; i < w.n; ++i) {
    unsigned t = w.d[i] * f + carry;
    p.d[i] = static_cast<std::uint8_t>(t % R);
    carry = t / R;
  }
  p.n = w.n;
  for (; carry != 0; carry /= R) p.d[p.n++] = static_cast<std::uint8_t>(carry % R);
  trim(p);
  return p;
}

// Compares two trimmed magnitudes: negative, zero or positive.
int compare(const Wide& a, const Wide& b) {
  if (a.n != b.n) return a.n < b.n ? -1 : 1;
  for (int i = a.n - 1; i >= 0; --i)
    if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
  return 0;
}

// a -= b in radix R, for a >= b.
void subtract(Wide& a, const Wide& b, unsigned R) {
  int borrow = 0;
  for (int i = 0; i < a.n; ++i) {
    int t = a.d[i] - (i < b.n ? b.d[i] : 0) - borrow;
    borrow = t < 0;
    a.d[i] = static_cast<std::uint8_t>(t < 0 ? t + static_cast<int>(R) : t);
  }
  trim(a);
}

// ---------------------------------------------------------------------------
// Text

// How a character of a number's text is shown in a message.
std::string shown(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "'\\x%02x'", u);
  return buf;
}

[[noreturn]] void bad_character(std::string_view text, std::size_t i, std::size_t offset, int radix) {
  throw std::invalid_argument("invalid character " + shown(text[i]) + " at position " +
                              std::to_string(offset + i) + " for radix " + std::to_string(radix));
}

// The integer in `text`, whose first character stands at position `offset` of
// the text the caller was given (for the messages).
Integer parse_integer(std::string_view text, int radix, std::size_t offset) {
  check_radix(radix);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) throw std::invalid_argument("empty number at position " + std::to_string(offset + i));

  // Digits most significant first, leading zeros dropped. Past 256 digits
  // the rest of the text is still checked, so bad text is reported first.
  std::uint8_t msd_first[max_digits];
  int n = 0;
  bool too_long = false;
  auto take = [&](unsigned digit) {
    if (n == 0 && digit == 0) return;
    if (n == max_digits)
      too_long = true;
    else
      msd_first[n++] = static_cast<std::uint8_t>(digit);
  };

  if (radix <= max_letter_radix) {
    for (; i < text.size(); ++i) {
      char c = text[i];
      unsigned v = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                   : c >= 'a' && c <= 'z' ? static_cast<unsigned>(c - 'a' + 10)
                   : c >= 'A' && c <= 'Z' ? static_cast<unsigned>(c - 'A' + 10)
                                          : max_letter_radix;
      if (v >= static_cast<unsigned>(radix)) bad_character(text, i, offset, radix);
      take(v);
    }
  } else {
    // Decimal digit values separated by ':', none empty.
    while (true) {
      const std::size_t start = i;
      unsigned v = 0;
      for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + static_cast<unsigned>(text[i] - '0');
        if (v >= static_cast<unsigned>(radix))
          throw std::invalid_argument("digit " + std::string(text.substr(start, i + 1 - start)) +
                                      " at position " + std::to_string(offset + start) +
                                      " is not below the radix " + std::to_string(radix));
      }
      if (i == start) {
        if (i == text.size())
          throw std::invalid_argument("missing digit at the end, position " + std::to_string(offset + i));
        bad_character(text, i, offset, radix);
      }
      take(v);
      if (i == text.size()) break;
      if (text[i] != ':') bad_character(text, i, offset, radix);
      ++i;
    }
  }
  if (too_long)
    throw std::overflow_error("the number at position " + std::to_string(offset) +
                              " needs more than 256 digits in radix " + std::to_string(radix));

  std::uint8_t digits[max_digits] = {};
  std::reverse_copy(msd_first, msd_first + n, digits);
  return Integer(make_record(digits, n == 0 ? 1 : n, radix, negative ? NEG : POZ));
}

// Appends the digits d[0..n) (least significant first) of radix `radix` as
// text, most significant first.
void append_digits(std::string& out, const std::uint8_t* d, int n, int radix) {
  for (int i = n - 1; i >= 0; --i) {
    if (radix <= max_letter_radix) {
      out += digit_letters[d[i]];
    } else {
      out += std::to_string(d[i]);
      if (i > 0) out += ':';
    }
  }
}

// The record x in radix `radix` (x's when equal): std::overflow_error when
// the value needs more than 256 digits there.
EGESZSZAM converted(const EGESZSZAM& x, int radix) {
  if (radix == x.SZAMRENDSZER) return x;
  std::uint8_t digits[max_digits];
  int n = convert(x.JEGY.data(), x.HOSSZ + 1, x.SZAMRENDSZER, digits, max_digits, radix);
  if (n < 0)
    throw std::overflow_error("in_radix: the value needs more than 256 digits in radix " +
                              std::to_string(radix));
  return make_record(digits, n, radix, x.ELOJEL);
}

// a <=> b for records of one radix.
std::strong_ordering compare_same_radix(const EGESZSZAM& a, const EGESZSZAM& b) {
  if (a.ELOJEL != b.ELOJEL)
    return a.ELOJEL == NEG ? std::strong_ordering::less : std::strong_ordering::greater;
  if (a.HOSSZ == b.HOSSZ && a.JEGY == b.JEGY) return std::strong_ordering::equal;
  const bool larger_magnitude = aritunit::NAGYOBB(a, b);
  return larger_magnitude == (a.ELOJEL == POZ) ? std::strong_ordering::greater : std::strong_ordering::less;
}

}  // namespace

// ---------------------------------------------------------------------------
// Integer

Integer::Integer() : Integer(0) {}

Integer::Integer(long long value, int radix) : Integer(of(value, radix)) {}

Integer::Integer(const EGESZSZAM& record) : record_(record) {
  const int radix = record.SZAMRENDSZER;
  if (radix < min_radix) throw std::invalid_argument("record: no radix");
  if (record.HOSSZ > aritunit::MAXPONTOSSAG)
    throw std::invalid_argument("record: HOSSZ " + std::to_string(record.HOSSZ) + " is above 255");
  if (record.ELOJEL != POZ && record.ELOJEL != NEG) throw std::invalid_argument("record: no sign");
  for (int i = 0; i <= record.HOSSZ; ++i)
    if (record.JEGY[i] >= radix)
      throw std::invalid_argument("record: digit " + std::to_string(record.JEGY[i]) + " at position " +
                                  std::to_string(i) + " is not below the radix " + std::to_string(radix));
  normalize(record_);
}

Integer::Integer(const EGESZSZAM& record, Trusted) : record_(record) { normalize(record_); }

int Integer::sign() const { return is_zero(record_) ? 0 : record_.ELOJEL == NEG ? -1 : 1; }

Integer Integer::parse(std::string_view text, int radix) { return parse_integer(text, radix, 0); }

std::string Integer::to_string() const {
  std::string out = record_.ELOJEL == NEG ? "-" : "";
  append_digits(out, record_.JEGY.data(), record_.HOSSZ + 1, radix());
  return out;
}

Integer Integer::in_radix(int radix) const {
  check_radix(radix);
  return Integer(converted(record_, radix), Trusted{});
}

namespace {

// a + b or a - b by OSSZEAD or KIVON. These may write zeros above an operand's
// digits, so they get copies: values shared between threads are only read.
EGESZSZAM add_or_subtract(void (*operation)(EGESZSZAM&, EGESZSZAM&, EGESZSZAM&), const EGESZSZAM& a,
                          const EGESZSZAM& b, const char* what) {
  check_same_radix(a.SZAMRENDSZER, b.SZAMRENDSZER, what);
  Session s;
  EGESZSZAM x = a, y = b, result{};
  operation(x, y, result);
  s.check_overflow(what);
  return result;
}

}  // namespace

Integer operator+(const Integer& a, const Integer& b) {
  return Integer(add_or_subtract(aritunit::OSSZEAD, a.record_, b.record_, "+"), Integer::Trusted{});
}

Integer operator-(const Integer& a, const Integer& b) {
  return Integer(add_or_subtract(aritunit::KIVON, a.record_, b.record_, "-"), Integer::Trusted{});
}

Integer operator*(const Integer& a, const Integer& b) {
  check_same_radix(a.radix(), b.radix(), "*");
  Session s;
  EGESZSZAM product{};
  aritunit::SZOROZ(a.record_, b.record_, product);
  s.check_overflow("*");
  return Integer(product, Integer::Trusted{});
}

namespace {

// The quotient (`remainder` false) or the remainder of a / b.
EGESZSZAM divide(const EGESZSZAM& a, const EGESZSZAM& b, bool remainder, const char* what) {
  check_same_radix(a.SZAMRENDSZER, b.SZAMRENDSZER, what);
  if (is_zero(b)) throw std::domain_error(std::string(what) + ": division by zero");
  Session s;
  EGESZSZAM quotient{}, rest{};
  aritunit::OSZT(a, b, quotient, rest);
  s.check_overflow(what);
  return remainder ? rest : quotient;
}

}  // namespace

Integer operator/(const Integer& a, const Integer& b) {
  return Integer(divide(a.record_, b.record_, false, "/"), Integer::Trusted{});
}

Integer operator%(const Integer& a, const Integer& b) {
  return Integer(divide(a.record_, b.record_, true, "%"), Integer::Trusted{});
}

Integer operator-(const Integer& a) {
  Integer r = a;
  if (!is_zero(r.record_)) r.record_.ELOJEL = a.record_.ELOJEL == NEG ? POZ : NEG;
  return r;
}

std::strong_ordering operator<=>(const Integer& a, const Integer& b) {
  // A value with up to 256 digits in a smaller radix fits in 256 digits of a
  // larger one, so the comparison goes to the larger radix.
  if (a.radix() < b.radix()) return compare_same_radix(converted(a.record_, b.radix()), b.record_);
  if (a.radix() > b.radix()) return compare_same_radix(a.record_, converted(b.record_, a.radix()));
  return compare_same_radix(a.record_, b.record_);
}

bool operator==(const Integer& a, const Integer& b) { return (a <=> b) == 0; }

std::ostream& operator<<(std::ostream& out, const Integer& a) { return out << a.to_string(); }

// ---------------------------------------------------------------------------
// Fraction

Fraction::Fraction() : Fraction(Integer()) {}

Fraction::Fraction(Integer numerator)
    : Fraction(numerator, Integer(1, numerator.radix()), false, Trusted{}) {}

Fraction::Fraction(Integer numerator, Integer denominator)
    : numerator_(numerator), denominator_(denominator) {
  check_same_radix(numerator.radix(), denominator.radix(), "Fraction");
  if (denominator.sign() == 0) throw std::domain_error("Fraction: zero denominator");
  if (denominator.sign() < 0) {
    numerator_ = -numerator;
    denominator_ = -denominator;
  }
}

Fraction::Fraction(Integer numerator, Integer denominator, bool inexact, Trusted)
    : numerator_(numerator), denominator_(denominator), inexact_(inexact) {}

Fraction Fraction::parse(std::string_view text, int radix) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return Fraction(parse_integer(text, radix, 0));
  // The numerator first, in a statement of its own (the order in which a
  // call's arguments are evaluated is the compiler's), so that a text bad in
  // both parts reports the numerator's fault whatever the compiler.
  const Integer numerator = parse_integer(text.substr(0, slash), radix, 0);
  return Fraction(numerator, parse_integer(text.substr(slash + 1), radix, slash + 1));
}

std::string Fraction::to_string() const {
  std::string out = numerator_.to_string();
  const EGESZSZAM& q = denominator_.record();
  if (q.HOSSZ != 0 || q.JEGY[0] != 1) {
    out += '/';
    out += denominator_.to_string();
  }
  return out;
}

Fraction Fraction::reduced() const {
  Session s;
  // The gcd of |p| and q, so that both cofactors are non-negative (a zero
  // numerator gives 0/1); the sign goes back on the numerator.
  EGESZSZAM magnitude = numerator_.record(), divisor{}, p{}, q{};
  magnitude.ELOJEL = POZ;
  raciona5::LNKO(magnitude, denominator_.record(), divisor, p, q);
  p.ELOJEL = numerator_.record().ELOJEL;
  return Fraction(Integer(p, Integer::Trusted{}), Integer(q, Integer::Trusted{}), inexact_, Trusted{});
}

std::string Fraction::digits(int count, int radix) const {
  check_radix(radix);
  if (count < 0) throw std::invalid_argument("digits: negative count " + std::to_string(count));
  Session s;
  // Integer part and remainder of |p| / q.
  EGESZSZAM p = numerator_.record(), whole{}, rest{};
  p.ELOJEL = POZ;
  aritunit::OSZT(p, denominator_.record(), whole, rest);

  // A value below R^256 has at most 8 * 256 digits in radix 2.
  constexpr int whole_capacity = 8 * max_digits;
  std::uint8_t whole_digits[whole_capacity];
  const int n =
      convert(whole.JEGY.data(), whole.HOSSZ + 1, this->radix(), whole_digits, whole_capacity, radix);
  bool any_non_zero = n > 1 || whole_digits[0] != 0;

  std::string text;
  append_digits(text, whole_digits, n, radix);
  if (count > 0) text += '.';
  // Each digit past the point: the remainder r becomes r * radix, the digit is
  // the largest d with d * q <= r (found by halving 0..radix-1), and r keeps
  // what is left, which is again below q.
  const unsigned R = static_cast<unsigned>(this->radix());
  const Wide q = wide(denominator_.record());
  Wide r = wide(rest);
  for (int k = 0; k < count; ++k) {
    r = times(r, static_cast<unsigned>(radix), R);
    unsigned low = 0, high = static_cast<unsigned>(radix) - 1;
    while (low < high) {
      const unsigned middle = (low + high + 1) / 2;
      if (compare(times(q, middle, R), r) <= 0)
        low = middle;
      else
        high = middle - 1;
    }
    subtract(r, times(q, low, R), R);
    if (k > 0 && radix > max_letter_radix) text += ':';
    const std::uint8_t digit = static_cast<std::uint8_t>(low);
    append_digits(text, &digit, 1, radix);
    any_non_zero = any_non_zero || low != 0;
  }
  if (numerator_.sign() < 0 && any_non_zero) text.insert(0, 1, '-');
  return text;
}

Fraction Fraction::apply(Operation operation, const Fraction& a, const Fraction& b, const char* what) {
  check_same_radix(a.radix(), b.radix(), what);
  Session s;
  const raciona5::TORT x{a.numerator_.record(), a.denominator_.record()};
  const raciona5::TORT y{b.numerator_.record(), b.denominator_.record()};
  raciona5::TORT result = x;
  operation(x, y, result);
  s.check_overflow(what);
  return Fraction(Integer(result.SZAMLALO, Integer::Trusted{}), Integer(result.NEVEZO, Integer::Trusted{}),
                  a.inexact_ || b.inexact_ || s.cut(), Trusted{});
}

Fraction operator+(const Fraction& a, const Fraction& b) {
  return Fraction::apply(raciona5::TORTOSSZEAD, a, b, "+");
}

Fraction operator-(const Fraction& a, const Fraction& b) {
  return Fraction::apply(raciona5::TORTKIVON, a, b, "-");
}

Fraction operator*(const Fraction& a, const Fraction& b) {
  return Fraction::apply(raciona5::TORTSZOROZ, a, b, "*");
}

Fraction operator/(const Fraction& a, const Fraction& b) {
  if (b.numerator_.sign() == 0) throw std::domain_error("/: division by zero");
  return Fraction::apply(raciona5::TORTOSZT, a, b, "/");
}

Fraction operator-(const Fraction& a) {
  return Fraction(-a.numerator_, a.denominator_, a.inexact_, Fraction::Trusted{});
}

std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
  // Both in the larger radix, where either fits (as for Integer).
  const int radix = std::max(a.radix(), b.radix());
  const raciona5::TORT x{converted(a.numerator_.record(), radix), converted(a.denominator_.record(), radix)};
  const raciona5::TORT y{converted(b.numerator_.record(), radix), converted(b.denominator_.record(), radix)};
  Session s;
  const bool at_least = raciona5::TORTNAGYOBB(x, y);
  const bool at_most = raciona5::TORTNAGYOBB(y, x);
  return at_least && at_most ? std::strong_ordering::equal
         : at_least          ? std::strong_ordering::greater
                             : std::strong_ordering::less;
}

bool operator==(const Fraction& a, const Fraction& b) { return (a <=> b) == 0; }

std::ostream& operator<<(std::ostream& out, const Fraction& a) { return out << a.to_string(); }

}  // namespace longarith
