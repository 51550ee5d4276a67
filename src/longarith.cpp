// longarith: Integer and Fraction on top of the two modules. The modules do the
// arithmetic; this file checks operands, reads and writes text, converts
// between radices, and turns the modules' flags into exceptions.
#include "longarith.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "kernel/radix.hpp"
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
// Each character's value as a digit of radix 36 or less (either case), 36 for none.
constexpr auto letter_values = [] {
  std::array<std::uint8_t, 256> v{};
  for (int c = 0; c < 256; ++c)
    v[static_cast<std::size_t>(c)] = c >= '0' && c <= '9'   ? static_cast<std::uint8_t>(c - '0')
                                     : c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 10)
                                     : c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c - 'A' + 10)
                                                            : std::uint8_t{max_letter_radix};
  return v;
}();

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

// The digits of a number's text, most significant first, leading zeros
// dropped. Past max_text_digits the rest of the text is still read, so that
// bad text is reported before a value that is too long.
struct DigitText {
  std::uint8_t msd_first[kernel::max_text_digits];
  int n = 0;
  bool too_long = false;
  void take(unsigned digit) {
    if (n == 0 && digit == 0) return;
    if (n == kernel::max_text_digits)
      too_long = true;
    else
      msd_first[n++] = static_cast<std::uint8_t>(digit);
  }
};

// Reads the digits of `text` (no sign) in `radix` into `into`, `text` standing
// at position `offset` of the caller's text (for the messages). Returns the
// number of digits read, leading zeros included.
int read_digits(std::string_view text, int radix, std::size_t offset, DigitText& into) {
  if (text.empty()) throw std::invalid_argument("empty number at position " + std::to_string(offset));
  std::size_t i = 0;
  if (radix <= max_letter_radix) {
    // Leading zeros of the number, then every character a digit.
    // The count in a local: the digit bytes could alias the record's fields.
    int n = into.n;
    if (n == 0)
      while (i < text.size() && text[i] == '0') ++i;
    for (; i < text.size(); ++i) {
      const unsigned v = letter_values[static_cast<unsigned char>(text[i])];
      if (v >= static_cast<unsigned>(radix)) bad_character(text, i, offset, radix);
      if (n < kernel::max_text_digits)
        into.msd_first[n++] = static_cast<std::uint8_t>(v);
      else
        into.too_long = true;
    }
    into.n = n;
    return static_cast<int>(text.size());
  }
  // Decimal digit values separated by ':', none empty.
  int count = 0;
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
    into.take(v);
    ++count;
    if (i == text.size()) return count;
    if (text[i] != ':') bad_character(text, i, offset, radix);
    ++i;
  }
}

// Floor of log2 of a radix: every digit beyond the first multiplies a value by
// at least 2^this.
int low_bits(int radix) {
  int bits = 0;
  while ((2 << bits) <= radix) ++bits;
  return bits;
}

// The record of the digits read in `text_radix`, with `negative`, in
// `value_radix`: std::overflow_error when it needs more than 256 digits there.
// `offset` is the number's position in the caller's text.
EGESZSZAM record_of(const DigitText& text, bool negative, int text_radix, int value_radix,
                    std::size_t offset) {
  // A text of n digits is at least text_radix^(n-1); from 2^2048 on no value
  // fits, and below it the conversion has room.
  int n = text.n;
  if (text.too_long || (n - 1) * low_bits(text_radix) >= 8 * max_digits) n = -1;
  std::uint8_t digits[kernel::max_text_digits], converted[max_digits];
  if (n > 0) {
    std::reverse_copy(text.msd_first, text.msd_first + n, digits);
    n = kernel::convert(digits, n, static_cast<unsigned>(text_radix), converted, max_digits,
                        static_cast<unsigned>(value_radix));
  } else if (n == 0) {
    converted[0] = 0;
    n = 1;
  }
  if (n < 0)
    throw std::overflow_error("the number at position " + std::to_string(offset) +
                              " needs more than 256 digits in radix " + std::to_string(value_radix));
  return make_record(converted, n, value_radix, negative ? NEG : POZ);
}

// Reads an optional sign at the start of `text`: true for '-'; `text` loses it.
bool read_sign(std::string_view& text, std::size_t& offset) {
  if (text.empty() || (text[0] != '-' && text[0] != '+')) return false;
  const bool negative = text[0] == '-';
  text.remove_prefix(1);
  ++offset;
  return negative;
}

// The integer in `text` (read in `text_radix`, kept in `value_radix`), whose
// first character stands at position `offset` of the text the caller was
// given (for the messages).
EGESZSZAM parse_integer(std::string_view text, int text_radix, int value_radix, std::size_t offset) {
  check_radix(text_radix);
  check_radix(value_radix);
  const std::size_t start = offset;
  const bool negative = read_sign(text, offset);
  DigitText digits;
  read_digits(text, text_radix, offset, digits);
  return record_of(digits, negative, text_radix, value_radix, start);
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

// The magnitude of x as text in `radix`.
std::string magnitude_text(const EGESZSZAM& x, int radix) {
  std::uint8_t digits[kernel::max_text_digits];
  const int n = kernel::convert(x.JEGY.data(), x.HOSSZ + 1, static_cast<unsigned>(x.SZAMRENDSZER), digits,
                                kernel::max_text_digits, static_cast<unsigned>(radix));
  std::string out;
  append_digits(out, digits, n, radix);
  return out;
}

// The record x in radix `radix` (x's when equal): std::overflow_error when
// the value needs more than 256 digits there.
EGESZSZAM converted(const EGESZSZAM& x, int radix) {
  if (radix == x.SZAMRENDSZER) return x;
  std::uint8_t digits[max_digits];
  int n = kernel::convert(x.JEGY.data(), x.HOSSZ + 1, static_cast<unsigned>(x.SZAMRENDSZER), digits,
                          max_digits, static_cast<unsigned>(radix));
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

Integer Integer::parse(std::string_view text, int radix) { return parse(text, radix, radix); }

Integer Integer::parse(std::string_view text, int text_radix, int value_radix) {
  return Integer(parse_integer(text, text_radix, value_radix, 0), Trusted{});
}

std::string Integer::to_string() const { return to_string(radix()); }

std::string Integer::to_string(int radix) const {
  check_radix(radix);
  std::string out = record_.ELOJEL == NEG ? "-" : "";
  return out + magnitude_text(record_, radix);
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

Fraction Fraction::parse(std::string_view text, int radix) { return parse(text, radix, radix); }

Fraction Fraction::parse(std::string_view text, int text_radix, int value_radix) {
  check_radix(text_radix);
  check_radix(value_radix);
  const std::size_t slash = text.find('/');
  const std::size_t point = text.find('.');
  if (slash == std::string_view::npos && point != std::string_view::npos) {
    // Positional text: all its digits over text_radix to the number of digits
    // past the point.
    std::size_t offset = 0;
    const bool negative = read_sign(text, offset);
    DigitText digits;
    read_digits(text.substr(0, point - offset), text_radix, offset, digits);
    const int places = read_digits(text.substr(point + 1 - offset), text_radix, point + 1, digits);
    DigitText power;
    power.take(1);
    for (int i = 0; i < places; ++i) power.take(0);
    const EGESZSZAM numerator = record_of(digits, negative, text_radix, value_radix, 0);
    const EGESZSZAM denominator = record_of(power, false, text_radix, value_radix, point + 1);
    return Fraction(Integer(numerator, Integer::Trusted{}), Integer(denominator, Integer::Trusted{}));
  }
  if (slash == std::string_view::npos)
    return Fraction(Integer(parse_integer(text, text_radix, value_radix, 0), Integer::Trusted{}));
  // The numerator first, in a statement of its own (the order in which a
  // call's arguments are evaluated is the compiler's), so that a text bad in
  // both parts reports the numerator's fault whatever the compiler.
  const Integer numerator(parse_integer(text.substr(0, slash), text_radix, value_radix, 0),
                          Integer::Trusted{});
  return Fraction(
      numerator,
      Integer(parse_integer(text.substr(slash + 1), text_radix, value_radix, slash + 1), Integer::Trusted{}));
}

std::string Fraction::to_string() const { return to_string(radix()); }

std::string Fraction::to_string(int radix) const {
  std::string out = numerator_.to_string(radix);
  const EGESZSZAM& q = denominator_.record();
  if (q.HOSSZ != 0 || q.JEGY[0] != 1) {
    out += '/';
    out += denominator_.to_string(radix);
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

namespace {

// Adds one unit in the last place to the unsigned positional text `text` of
// `radix`: the trailing highest digits become 0 and the digit before them
// grows by one; a new digit 1 goes in front when every digit was the highest.
void round_up(std::string& text, int radix) {
  std::size_t end = text.size();
  while (end > 0) {
    if (text[end - 1] == '.' || text[end - 1] == ':') {
      --end;
      continue;
    }
    std::size_t start = end - 1;
    int digit;
    if (radix <= max_letter_radix) {
      const char c = text[start];
      digit = c <= '9' ? c - '0' : c - 'a' + 10;
    } else {
      while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
      digit = std::stoi(text.substr(start, end - start));
    }
    const bool carry = digit == radix - 1;
    const std::string replacement = radix <= max_letter_radix
                                        ? std::string(1, digit_letters[carry ? 0 : digit + 1])
                                        : std::to_string(carry ? 0 : digit + 1);
    text.replace(start, end - start, replacement);
    if (!carry) return;
    end = start;
  }
  text.insert(0, radix <= max_letter_radix ? "1" : "1:");
}

}  // namespace

std::string Fraction::digits(int count, int radix, rounding mode) const {
  check_radix(radix);
  if (count < 0) throw std::invalid_argument("digits: negative count " + std::to_string(count));
  const EGESZSZAM& p = numerator_.record();
  const EGESZSZAM& q = denominator_.record();
  kernel::expansion expansion(p.JEGY.data(), p.HOSSZ + 1, q.JEGY.data(), q.HOSSZ + 1,
                              static_cast<unsigned>(this->radix()), static_cast<unsigned>(radix));
  // The integer part (at most |p|, below 2^2048) and the first digits in one
  // division, then the rest a block at a time.
  std::uint8_t whole[kernel::max_text_digits], digits[kernel::max_text_digits + kernel::max_digits_per_word];
  int m = std::min(count, expansion.first_block());
  // Cut off in one block, no remainder is needed after the digits: they are
  // made to whole words (a shift, not a product) and the extra ones dropped.
  const int w = expansion.word_digits();
  const bool cut = mode == rounding::toward_zero && m == count;
  const int made = cut ? std::min((m + w - 1) / w * w, expansion.first_block()) : m;
  const int n = expansion.start(whole, kernel::max_text_digits, digits, made, !cut);
  bool any_non_zero = n > 1 || whole[0] != 0;
  std::string text;
  if (radix <= max_letter_radix)
    text.reserve(static_cast<std::size_t>(n) + static_cast<std::size_t>(count) + 2);
  append_digits(text, whole, n, radix);
  if (count > 0) text += '.';
  for (int done = 0; done < count;) {
    if (done > 0) {
      m = std::min(count - done, expansion.block());
      expansion.next(digits, m);
    }
    for (int k = 0; k < m; ++k) {
      if (radix <= max_letter_radix) {
        text += digit_letters[digits[k]];
      } else {
        if (done + k > 0) text += ':';
        text += std::to_string(digits[k]);
      }
      any_non_zero = any_non_zero || digits[k] != 0;
    }
    done += m;
  }
  // To nearest, halves away from zero: up when twice the remainder is at least q.
  if (mode == rounding::nearest && expansion.remainder_against_half() >= 0) {
    round_up(text, radix);
    any_non_zero = true;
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

StepCounts step_counts() { return {aritunit::PLUSZ_OSSZESEN, aritunit::SZOR_OSSZESEN}; }

void reset_step_counts() {
  aritunit::PLUSZ_OSSZESEN = 0;
  aritunit::SZOR_OSSZESEN = 0;
}

}  // namespace longarith
