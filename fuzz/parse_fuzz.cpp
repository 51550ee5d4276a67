// Fuzz target: Integer::parse and Fraction::parse on any bytes, in one radix or
// read in one and kept in another.
//
// Byte 0 picks the text's radix (2 to 256); byte 1 whether the text is an
// integer or a fraction (bit 0) and whether it is read into a value of another
// radix (bit 1), which byte 2 then picks; the remaining bytes are the text. A
// recogniser written here from the rules of the text (independent of the
// library's parser) says what the text is: bad text (std::invalid_argument), a
// value that needs more than 256 digits in the value's radix
// (std::overflow_error), a zero denominator (std::domain_error), or a value, of
// which GMP gives the magnitude and this file the normal form. A fraction's
// text may also be positional, "i.f", which is all its digits over the radix
// to the number of digits past the point. Every accepted text must print back
// as that normal form, with that value, read back from its printed form to the
// same record, and print in the text's radix as GMP writes the value there and
// read back from that too.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "longarith.hpp"

namespace {

using longarith::Fraction;
using longarith::Integer;

struct Reading {
  enum { number, bad, too_long } kind = bad;
  mpz_class value;
  int digits = 0;  // digits written, leading zeros included
};

bool decimal(char c) { return c >= '0' && c <= '9'; }

// The value of the digit character c, or 99 when it is none.
int letter_value(char c) {
  if (decimal(c)) return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// The text of v in `radix`: lower-case letters up to radix 36, decimal digit
// values joined by ':' above it.
std::string text_of(const mpz_class& v, int radix) {
  if (radix <= 36) return v.get_str(radix);
  std::vector<std::string> digits;  // least significant first
  mpz_class m = abs(v);
  do {
    const mpz_class d = m % radix;
    digits.push_back(d.get_str());
    m /= radix;
  } while (m != 0);
  std::string text = v < 0 ? "-" : "";
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) text += (d == digits.rbegin() ? "" : ":") + *d;
  return text;
}

// What the text of an integer in `radix` is (no sign allowed when `unsigned_only`);
// the value's length is left to the caller.
Reading read_integer(std::string_view text, int radix, bool unsigned_only = false) {
  Reading r;
  bool negative = false;
  if (!unsigned_only && !text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return r;
  std::vector<int> digits;  // most significant first
  if (radix <= 36) {
    for (char c : text) {
      if (letter_value(c) >= radix) return r;
      digits.push_back(letter_value(c));
    }
  } else {
    std::size_t start = 0;
    while (true) {
      std::size_t end = text.find(':', start);
      std::string_view group = text.substr(start, end == std::string_view::npos ? end : end - start);
      if (group.empty()) return r;
      for (char c : group)
        if (!decimal(c)) return r;
      mpz_class d(std::string(group), 10);
      if (d >= radix) return r;
      digits.push_back(static_cast<int>(d.get_si()));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  r.kind = Reading::number;
  for (int d : digits) r.value = r.value * radix + d;
  if (negative) r.value = -r.value;
  r.digits = static_cast<int>(digits.size());
  return r;
}

// A number that needs more than 256 digits in `radix` becomes too long.
Reading fitted(Reading r, int radix) {
  if (r.kind == Reading::number && abs(r.value) >= test::power(radix, 256)) r.kind = Reading::too_long;
  return r;
}

template <typename Value>
void expect_rejected(std::string_view text, int text_radix, int value_radix, int kind) {
  try {
    (void)Value::parse(text, text_radix, value_radix);
    FUZZ_CHECK(false, "accepted bad text in radix %d", text_radix);
  } catch (const std::invalid_argument& e) {
    FUZZ_CHECK(kind == Reading::bad, "invalid_argument (%s) for a text that is not bad", e.what());
    FUZZ_CHECK(std::string_view(e.what()).find("position") != std::string_view::npos, "no position: %s",
               e.what());
  } catch (const std::overflow_error& e) {
    FUZZ_CHECK(kind == Reading::too_long, "overflow_error (%s) for a text that is not too long", e.what());
  } catch (const std::domain_error& e) {
    FUZZ_CHECK(kind == -1, "domain_error (%s) for a non-zero denominator", e.what());
  }
}

void check_integer(std::string_view text, int text_radix, int value_radix) {
  const Reading r = fitted(read_integer(text, text_radix), value_radix);
  if (r.kind != Reading::number) return expect_rejected<Integer>(text, text_radix, value_radix, r.kind);
  const Integer x = Integer::parse(text, text_radix, value_radix);
  if (text_radix == value_radix) {
    FUZZ_CHECK(test::same_record(Integer::parse(text, text_radix).record(), x.record()),
               "the one-radix parse differs");
  }
  const std::string normal = text_of(r.value, value_radix);
  FUZZ_CHECK(x.radix() == value_radix, "radix %d, expected %d", x.radix(), value_radix);
  FUZZ_CHECK(test::value(x.record()) == r.value, "value %s, expected %s", x.to_string().c_str(),
             r.value.get_str().c_str());
  FUZZ_CHECK(x.to_string() == normal, "printed as [%s], expected [%s]", x.to_string().c_str(),
             normal.c_str());
  FUZZ_CHECK(test::same_record(Integer::parse(x.to_string(), value_radix).record(), x.record()),
             "[%s] reads back as another record", x.to_string().c_str());
  const std::string shown = x.to_string(text_radix);
  FUZZ_CHECK(shown == text_of(r.value, text_radix), "printed in radix %d as [%s]", text_radix, shown.c_str());
  FUZZ_CHECK(test::same_record(Integer::parse(shown, text_radix, value_radix).record(), x.record()),
             "[%s] in radix %d reads back as another record", shown.c_str(), text_radix);
}

// What a fraction's text is: p and q, or the numerator and the power of the
// radix of positional text; the numerator is read first, so its error is the
// one reported.
struct FractionReading {
  int kind = Reading::bad;  // or -1 for a zero denominator
  mpz_class num, den;
};

FractionReading read_fraction(std::string_view text, int text_radix, int value_radix) {
  FractionReading f;
  const std::size_t slash = text.find('/'), point = text.find('.');
  Reading p, q;
  if (slash == std::string_view::npos && point != std::string_view::npos) {
    // Positional: the integer part may have a sign, the part past the point
    // not; both are read before either's length counts.
    const Reading whole = read_integer(text.substr(0, point), text_radix);
    const Reading places = read_integer(text.substr(point + 1), text_radix, true);
    if (whole.kind != Reading::number || places.kind != Reading::number) return f;
    const mpz_class scale = test::power(text_radix, static_cast<unsigned>(places.digits));
    p.kind = Reading::number;
    p.value = abs(whole.value) * scale + places.value;
    if (text[0] == '-') p.value = -p.value;
    q.kind = Reading::number;
    q.value = scale;
    p = fitted(p, value_radix);
    q = fitted(q, value_radix);
  } else {
    // p/q: p is read to the end, its length included, before q.
    p = fitted(read_integer(text.substr(0, slash), text_radix), value_radix);
    if (p.kind != Reading::number) {
      f.kind = p.kind;
      return f;
    }
    if (slash == std::string_view::npos) {
      q.kind = Reading::number;
      q.value = 1;
    } else {
      q = fitted(read_integer(text.substr(slash + 1), text_radix), value_radix);
    }
  }
  f.kind = p.kind != Reading::number ? p.kind : q.kind;
  if (f.kind != Reading::number) return f;
  if (q.value == 0) {
    f.kind = -1;
    return f;
  }
  // The denominator's sign goes to the numerator.
  f.num = q.value < 0 ? mpz_class(-p.value) : p.value;
  f.den = abs(q.value);
  return f;
}

void check_fraction(std::string_view text, int text_radix, int value_radix) {
  const FractionReading r = read_fraction(text, text_radix, value_radix);
  if (r.kind != Reading::number) return expect_rejected<Fraction>(text, text_radix, value_radix, r.kind);
  const Fraction x = Fraction::parse(text, text_radix, value_radix);
  if (text_radix == value_radix) {
    const Fraction y = Fraction::parse(text, text_radix);
    FUZZ_CHECK(test::same_record(y.numerator().record(), x.numerator().record()) &&
                   test::same_record(y.denominator().record(), x.denominator().record()),
               "the one-radix parse differs");
  }
  FUZZ_CHECK(x.radix() == value_radix && !x.inexact(), "radix %d, inexact %d", x.radix(), int{x.inexact()});
  FUZZ_CHECK(test::value(x.numerator().record()) == r.num && test::value(x.denominator().record()) == r.den,
             "value %s, expected %s/%s", x.to_string().c_str(), r.num.get_str().c_str(),
             r.den.get_str().c_str());
  auto normal = [&](int radix) {
    return text_of(r.num, radix) + (r.den == 1 ? "" : "/" + text_of(r.den, radix));
  };
  FUZZ_CHECK(x.to_string() == normal(value_radix), "printed as [%s], expected [%s]", x.to_string().c_str(),
             normal(value_radix).c_str());
  const std::string shown = x.to_string(text_radix);
  FUZZ_CHECK(shown == normal(text_radix), "printed in radix %d as [%s]", text_radix, shown.c_str());
  for (const auto& [printed, radix] : {std::pair{x.to_string(), value_radix}, std::pair{shown, text_radix}}) {
    const Fraction back = Fraction::parse(printed, radix, value_radix);
    FUZZ_CHECK(test::same_record(back.numerator().record(), x.numerator().record()) &&
                   test::same_record(back.denominator().record(), x.denominator().record()),
               "[%s] in radix %d reads back as another fraction", printed.c_str(), radix);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 4096) return -1;
  const int text_radix = fuzz::radix(data[0]);
  const bool fraction = (data[1] & 1) != 0;
  const bool two_radices = (data[1] & 2) != 0;
  if (two_radices && size < 3) return -1;
  const int value_radix = two_radices ? fuzz::radix(data[2]) : text_radix;
  const std::size_t skip = two_radices ? 3 : 2;
  const std::string_view text(reinterpret_cast<const char*>(data + skip), size - skip);
  if (fraction)
    check_fraction(text, text_radix, value_radix);
  else
    check_integer(text, text_radix, value_radix);
  return 0;
}
