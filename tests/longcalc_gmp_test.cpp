// longcalc's values against GMP's rationals: random scripts of assignments
// and expressions (sums, differences, products, quotients, integer quotients
// and remainders, powers, comparisons) on literals of every form, run by the
// interpreter in random working, input and output radices, and each printed
// value or error compared with what mpq_class gives.
#include <gmpxx.h>

#include <sstream>
#include <string>
#include <vector>

#include "calculator.hpp"
#include "support.hpp"

namespace {

// Parts of every value, reduced, stay below this many digits of the working
// radix, so that nothing is cut (the sum's common denominator is at most
// twice as long).
constexpr std::size_t max_part_digits = 120;

// n >= 0 in `radix` as the calculator writes it: 0-9a-z up to 36, decimal
// digits joined by ':' above.
std::string digits(const mpz_class& n, int radix) {
  if (radix <= 36) return n.get_str(radix);
  std::vector<std::string> d;
  mpz_class m = n;
  do {
    d.push_back(mpz_class(m % radix).get_str());
    m /= radix;
  } while (m != 0);
  std::string s;
  for (auto it = d.rbegin(); it != d.rend(); ++it) s += (s.empty() ? "" : ":") + *it;
  return s;
}

std::string signed_digits(const mpz_class& n, int radix) {
  std::string s = n < 0 ? "-" : "";
  s += digits(abs(n), radix);
  return s;
}

// x as printed with `scale` digits after the point (0: p/q).
std::string printed(const mpq_class& x, int obase, int scale) {
  if (x.get_den() == 1) return signed_digits(x.get_num(), obase);
  if (scale == 0) return signed_digits(x.get_num(), obase) + "/" + digits(x.get_den(), obase);
  mpz_class power = 1;
  for (int i = 0; i < scale; ++i) power *= obase;
  const mpz_class m = abs(x.get_num()) * power / x.get_den();
  const mpz_class whole = m / power;
  mpz_class rest = m % power;
  std::vector<std::string> after(scale);
  for (int i = scale - 1; i >= 0; --i) {
    after[i] = digits(mpz_class(rest % obase), obase);
    rest /= obase;
  }
  std::string s = x < 0 && m != 0 ? "-" : "";
  s += digits(whole, obase);
  s += '.';
  for (int i = 0; i < scale; ++i) s += (obase > 36 && i > 0 ? ":" : "") + after[i];
  return s;
}

std::size_t size_in(const mpz_class& n, int radix) { return mpz_sizeinbase(n.get_mpz_t(), radix); }

// A statement's outcome: its value, or the error it must report.
struct Outcome {
  mpq_class value;
  std::string error;  // empty when the statement succeeds
};

class Scripts {
 public:
  explicit Scripts(test::Random& random) : r_(random) {}

  // A script and the output and errors it must give.
  void make(int statements) {
    static const int radices[] = {2, 3, 7, 10, 16, 36, 37, 100, 256};
    radix_ = radices[r_.uniform(0, 8)];
    ibase_ = radices[r_.uniform(0, 8)];
    obase_ = radices[r_.uniform(0, 8)];
    scale_ = r_.uniform(0, 2) == 0 ? r_.uniform(1, 12) : 0;
    script_ = "radix = " + std::to_string(radix_) + "; ibase = " + std::to_string(ibase_) +
              "; obase = " + std::to_string(obase_) + "; scale = " + std::to_string(scale_) + "\n";
    out_.clear();
    err_.clear();
    names_.clear();
    values_.clear();
    for (int line = 2; line < statements + 2; ++line) {
      std::string text;
      Outcome o;
      do {
        oversize_ = false;
        o = Outcome{};
        text = expression(r_.uniform(0, 3), o);
        if (r_.uniform(0, 5) == 0) {
          Outcome b;
          const std::string right = expression(r_.uniform(0, 2), b);
          static const char* ops[] = {"<", "<=", ">", ">=", "==", "!="};
          const int k = r_.uniform(0, 5);
          text += std::string(" ") + ops[k] + " " + right;
          if (o.error.empty()) o.error = b.error;
          const int c = cmp(o.value, b.value);
          const bool t[] = {c<0, c <= 0, c> 0, c >= 0, c == 0, c != 0};
          o.value = t[k] ? 1 : 0;
        }
      } while (oversize_);
      if (r_.uniform(0, 2) == 0 && o.error.empty()) {
        const std::string name = "v" + std::to_string(names_.size());
        script_ += name + " = " + text + "\n";
        names_.push_back(name);
        values_.push_back(o.value);
        continue;
      }
      script_ += text + "\n";
      if (o.error.empty())
        out_ += printed(o.value, obase_, scale_) + "\n";
      else
        err_ += std::to_string(line) + ": " + o.error + "\n";
    }
  }

  const std::string& script() const { return script_; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

 private:
  void check(const mpq_class& v) {
    if (size_in(v.get_num(), radix_) > max_part_digits || size_in(v.get_den(), radix_) > max_part_digits)
      oversize_ = true;
  }

  mpz_class random_integer(int max_digits) {
    mpz_class n = 0;
    const int length = r_.uniform(1, max_digits);
    for (int i = 0; i < length; ++i) n = n * 10 + r_.uniform(0, 9);
    return n;
  }

  // A literal in the input radix: a plain one starts with a decimal digit.
  std::string plain(const mpz_class& n) {
    const std::string d = digits(n, ibase_);
    return d[0] >= '0' && d[0] <= '9' ? d : "0" + d;
  }

  std::string leaf(Outcome& o) {
    switch (r_.uniform(0, 5)) {
      case 0:
        if (!names_.empty()) {
          const int k = r_.uniform(0, static_cast<int>(names_.size()) - 1);
          o.value = values_[k];
          return names_[k];
        }
        [[fallthrough]];
      case 1: {
        const mpz_class n = random_integer(25);
        o.value = n;
        return plain(n);
      }
      case 2: {
        const mpz_class p = random_integer(20), q = random_integer(20) + 1;
        o.value = mpq_class(p, q);
        o.value.canonicalize();
        return "(" + plain(p) + "/" + plain(q) + ")";
      }
      case 3: {
        static const int radices[] = {2, 8, 16, 36, 60, 256};
        const int base = radices[r_.uniform(0, 5)];
        const mpz_class n = random_integer(25);
        o.value = n;
        return std::to_string(base) + "#" + digits(n, base);
      }
      case 4: {
        // A point literal, in radix 10 for the digits after the point.
        const mpz_class whole = random_integer(10), after = random_integer(8);
        const std::string tail = after.get_str();
        mpz_class power = 1;
        for (std::size_t i = 0; i < tail.size(); ++i) power *= 10;
        o.value = mpq_class(whole * power + after, power);
        o.value.canonicalize();
        return "10#" + whole.get_str() + "." + tail;
      }
      default: {
        const mpz_class n = random_integer(25);
        o.value = -n;
        return "(-" + plain(n) + ")";
      }
    }
  }

  std::string expression(int depth, Outcome& o) {
    if (depth == 0) return leaf(o);
    Outcome a, b;
    const std::string left = expression(depth - 1, a);
    const int op = r_.uniform(0, 11);
    if (op == 11) {
      // A power: a small base, an exponent from -3 to 3.
      const mpz_class base = random_integer(3) * (r_.uniform(0, 1) ? 1 : -1);
      const int e = r_.uniform(-3, 3);
      o.value = 1;
      for (int i = 0; i < (e < 0 ? -e : e); ++i) o.value *= base;
      if (e < 0) {
        if (base == 0)
          o.error = "division by zero";
        else
          o.value = 1 / o.value;
      }
      const std::string text = "(" + (base < 0 ? "-" + plain(-base) : plain(base)) + ")^" +
                               (e < 0 ? "-" : "") + plain(mpz_class(e < 0 ? -e : e));
      return text;
    }
    const std::string right = expression(depth - 1, b);
    static const char* names[] = {"+", "+", "-", "-", "*", "*", "*", "/", "/", "//", "%"};
    const std::string name = names[op];
    // Errors in reading order: the left operand's, an integer operator's on
    // a fraction on its left (told before the right operand is read), the
    // right operand's, then the operation's own.
    const bool integer_op = name == "//" || name == "%";
    o.error = a.error;
    if (o.error.empty() && integer_op && a.value.get_den() != 1) o.error = "'" + name + "' needs integers";
    if (o.error.empty()) o.error = b.error;
    if (name == "+") o.value = a.value + b.value;
    if (name == "-") o.value = a.value - b.value;
    if (name == "*") o.value = a.value * b.value;
    if (name == "/" || integer_op) {
      if (o.error.empty() && integer_op && b.value.get_den() != 1) o.error = "'" + name + "' needs integers";
      if (o.error.empty() && b.value == 0) o.error = "division by zero";
      if (o.error.empty() && name == "/") o.value = a.value / b.value;
      if (o.error.empty() && integer_op) {
        mpz_class q, rest;
        mpz_tdiv_qr(q.get_mpz_t(), rest.get_mpz_t(), a.value.get_num().get_mpz_t(),
                    b.value.get_num().get_mpz_t());
        o.value = name == "//" ? q : rest;
      }
    }
    if (o.error.empty()) check(o.value);
    return "(" + left + " " + name + " " + right + ")";
  }

  test::Random& r_;
  int radix_ = 10, ibase_ = 10, obase_ = 10, scale_ = 0;
  bool oversize_ = false;
  std::string script_, out_, err_;
  std::vector<std::string> names_;
  std::vector<mpq_class> values_;
};

// "longcalc: L:C: what" lines as "L: what".
std::string without_columns(const std::string& err) {
  std::istringstream in(err);
  std::string line, out;
  while (std::getline(in, line)) {
    const std::string prefix = "longcalc: ";
    std::string rest = line.substr(line.rfind(prefix, 0) == 0 ? prefix.size() : 0);
    const auto colon = rest.find(':');
    const auto second = rest.find(':', colon + 1);
    out += rest.substr(0, colon) + rest.substr(second) + "\n";
  }
  return out;
}

TEST(LongcalcAgainstGmp, RandomScripts) {
  test::Random random;
  Scripts scripts(random);
  for (int round = 0; round < 1000; ++round) {
    scripts.make(25);
    std::ostringstream out, err;
    longcalc::Calculator calc(out, err);
    calc.begin("");
    std::istringstream lines(scripts.script());
    std::string line;
    while (std::getline(lines, line)) calc.line(line);
    calc.end();
    // Values, then errors by line, in one text, so that a failure shows both.
    ASSERT_EQ(out.str() + "--\n" + without_columns(err.str()), scripts.out() + "--\n" + scripts.err())
        << "seed " << random.seed() << ", round " << round << ":\n"
        << scripts.script();
  }
}

}  // namespace
