// Fuzz target: Integer::parse and Fraction::parse on any bytes.
//
// Byte 0 picks the radix (2 to 256), byte 1 whether the text is an integer or a
// fraction; the remaining bytes are the text. A recogniser written here from
// the rules of the text (independent of the library's parser) says what the
// text is: bad text (std::invalid_argument), more than 256 digits
// (std::overflow_error), a zero denominator (std::domain_error), or a value, of
// which GMP gives the magnitude and this file the normal form. Every accepted
// text must print back as that normal form, with that value, and read back
// from its printed form to the same record.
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
  std::string normal;  // the text of the value in normal form
};

bool decimal(char c) { return c >= '0' && c <= '9'; }

// The value of the digit character c, or 99 when it is none.
int letter_value(char c) {
  if (decimal(c)) return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// What the text of an integer in `radix` is.
Reading read_integer(std::string_view text, int radix) {
  Reading r;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return r;
  std::vector<mpz_class> digits;  // most significant first
  if (radix <= 36) {
    for (char c : text) {
      if (letter_value(c) >= radix) return r;
      digits.emplace_back(letter_value(c));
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
      digits.push_back(d);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  std::size_t first = 0;
  while (first + 1 < digits.size() && digits[first] == 0) ++first;
  if (digits.size() - first > 256) {
    r.kind = Reading::too_long;
    return r;
  }
  r.kind = Reading::number;
  for (std::size_t i = first; i < digits.size(); ++i) {
    r.value = r.value * radix + digits[i];
    if (radix <= 36) {
      r.normal += "0123456789abcdefghijklmnopqrstuvwxyz"[digits[i].get_ui()];
    } else {
      if (i > first) r.normal += ':';
      r.normal += digits[i].get_str();
    }
  }
  if (negative && r.value != 0) {
    r.value = -r.value;
    r.normal.insert(0, 1, '-');
  }
  return r;
}

template <typename Value>
void expect_rejected(std::string_view text, int radix, int kind) {
  try {
    (void)Value::parse(text, radix);
    FUZZ_CHECK(false, "accepted bad text in radix %d", radix);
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

void check_integer(std::string_view text, int radix) {
  const Reading r = read_integer(text, radix);
  if (r.kind != Reading::number) return expect_rejected<Integer>(text, radix, r.kind);
  const Integer x = Integer::parse(text, radix);
  FUZZ_CHECK(x.radix() == radix, "radix %d, expected %d", x.radix(), radix);
  FUZZ_CHECK(test::value(x.record()) == r.value, "value %s, expected %s", x.to_string().c_str(),
             r.value.get_str().c_str());
  FUZZ_CHECK(x.to_string() == r.normal, "printed as [%s], expected [%s]", x.to_string().c_str(),
             r.normal.c_str());
  FUZZ_CHECK(test::same_record(Integer::parse(x.to_string(), radix).record(), x.record()),
             "[%s] reads back as another record", x.to_string().c_str());
}

void check_fraction(std::string_view text, int radix) {
  const std::size_t slash = text.find('/');
  const Reading p = read_integer(text.substr(0, slash), radix);
  Reading q;
  if (slash == std::string_view::npos) {
    q.kind = Reading::number;
    q.value = 1;
    q.normal = "1";
  } else {
    q = read_integer(text.substr(slash + 1), radix);
  }
  // The numerator is read first, so its error is the one reported.
  if (p.kind != Reading::number) return expect_rejected<Fraction>(text, radix, p.kind);
  if (q.kind != Reading::number) return expect_rejected<Fraction>(text, radix, q.kind);
  if (q.value == 0) return expect_rejected<Fraction>(text, radix, -1);

  // The denominator's sign goes to the numerator; "/1" is left out.
  mpz_class num = q.value < 0 ? mpz_class(-p.value) : p.value, den = abs(q.value);
  std::string normal = p.normal;
  if (q.value < 0 && num != 0) normal = num < 0 ? "-" + normal : normal.substr(1);
  if (den != 1) normal += "/" + (q.value < 0 ? q.normal.substr(1) : q.normal);

  const Fraction x = Fraction::parse(text, radix);
  FUZZ_CHECK(x.radix() == radix && !x.inexact(), "radix %d, inexact %d", x.radix(), int{x.inexact()});
  FUZZ_CHECK(test::value(x.numerator().record()) == num && test::value(x.denominator().record()) == den,
             "value %s, expected %s/%s", x.to_string().c_str(), num.get_str().c_str(), den.get_str().c_str());
  FUZZ_CHECK(x.to_string() == normal, "printed as [%s], expected [%s]", x.to_string().c_str(),
             normal.c_str());
  const Fraction back = Fraction::parse(x.to_string(), radix);
  FUZZ_CHECK(test::same_record(back.numerator().record(), x.numerator().record()) &&
                 test::same_record(back.denominator().record(), x.denominator().record()),
             "[%s] reads back as another fraction", x.to_string().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 4096) return -1;
  const int radix = fuzz::radix(data[0]);
  const bool fraction = (data[1] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  if (fraction)
    check_fraction(text, radix);
  else
    check_integer(text, radix);
  return 0;
}
