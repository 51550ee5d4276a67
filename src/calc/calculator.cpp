// longcalc's interpreter.
#include "calculator.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace longcalc {

using longarith::Fraction;
using longarith::Integer;

// Keeps a function's frame off its callers' frames.
#define NOINLINE [[gnu::noinline]]

namespace {

// The radix limits bound the ibase, obase and radix settings and the "R#" prefix of a literal;
// both ends are inclusive.
constexpr int min_radix = 2;
constexpr int max_radix = 256;
// |b|^e needs more than 256 digits in any radix once |b| >= 2 and e is above
// this: 2^2049 > 256^256.
constexpr long max_useful_exponent = 8 * 256;

// The largest exponent of a fraction.
constexpr long max_exponent = 2'147'483'647;

// Every overflow_error caught in call, arithmetic and power is reported with this message.
const std::string too_long = "the result needs more than 256 digits";

bool is_one(const Integer& x) { return x.record().HOSSZ == 0 && x.record().JEGY[0] == 1; }

// execute catches the Failure and passes it to report, so a failing statement stops there and the
// session goes on with the next one.
[[noreturn]] void fail(Position at, std::string what) { throw Failure{at, std::move(what)}; }

// Spells an operator for error messages; any other token gives "?".
const char* op_text(Op op) {
  switch (op) {
    case Tok::plus:
      return "+";
    case Tok::minus:
      return "-";
    case Tok::star:
      return "*";
    case Tok::slash:
      return "/";
    case Tok::slash_slash:
      return "//";
    case Tok::percent:
      return "%";
    default:
      return "?";
  }
}

// A built-in function: its name, how many arguments eval_call demands before evaluating any of
// them, and whether every argument must be an integer.
struct Function {
  const char* name;
  int arguments;
  bool integers;  // takes integers only
};
constexpr std::array<Function, 9> functions{{{"abs", 1, false},
                                             {"gcd", 2, true},
                                             {"lcm", 2, true},
                                             {"num", 1, false},
                                             {"den", 1, false},
                                             {"isqrt", 1, true},
                                             {"floor", 1, false},
                                             {"ceil", 1, false},
                                             {"trunc", 1, false}}};

// A linear search of the nine names that returns null for a non-function. assign, eval_call and
// lookup use it to tell functions apart from other names.
const Function* function(std::string_view name) {
  for (const Function& f : functions)
    if (name == f.name) return &f;
  return nullptr;
}

// A setting's name and the inclusive range assign accepts. The order of the array matters: assign
// finds radix and scale by index 2 and 3 and switches on the index.
struct Setting {
  const char* name;
  long low, high;
};
constexpr std::array<Setting, 5> settings{{{"ibase", min_radix, max_radix},
                                           {"obase", min_radix, max_radix},
                                           {"radix", min_radix, max_radix},
                                           {"scale", 0, 0},  // its top is the calculator's
                                           {"steps", 0, 1}}};

// A value made by the library, in lowest terms, its mark from its operands.
Value made(const Fraction& q, bool inexact) { return Value{q, inexact || q.inexact()}; }

// Gives an integer denominator 1 and keeps the caller's mark as it is; unlike made, it does not
// read a mark from the library.
Value whole(const Integer& n, bool inexact) { return Value{Fraction(n), inexact}; }

// The number of a library message's " at position N" (or ", position N"),
// which the message loses; -1 when it has none.
long take_position(std::string& what) {
  // The keys are tried in order. For example, "bad digit at position 3" returns 3 and leaves "bad
  // digit".
  for (const char* key : {" at position ", ", position "}) {
    const auto at = what.find(key);
    if (at == std::string::npos) continue;
    std::size_t end = at + std::char_traits<char>::length(key);
    const std::size_t digits = end;
    while (end < what.size() && what[end] >= '0' && what[end] <= '9') ++end;
    // If a key has no digits after it, that key is passed over and the next one is tried.
    if (end == digits) continue;
    const long n = std::strtol(what.c_str() + digits, nullptr, 10);
    // The key and its digits are cut from the message, since the caller puts the position into the
    // Failure itself.
    what.erase(at, end - at);
    return n;
  }
  return -1;
}

// Shifts a position right on the same line, so that an error can point inside a literal.
Position moved(Position p, long columns) { return Position{p.line, p.column + static_cast<int>(columns)}; }

}  // namespace

// A denominator of one is the integer test. This works because values are kept in lowest terms,
// which literal, made and arithmetic see to.
bool Value::integer() const { return is_one(q.denominator()); }

Calculator::Calculator(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

// Line numbers restart at 1 for each input, and tokens left from the previous input are dropped.
void Calculator::begin(std::string origin) {
  origin_ = std::move(origin);
  line_ = 0;
  lexer_.clear();
}

// Nothing runs after quit. Each line joins the lexer under its number, and statements run only
// once no parenthesis is open, so a parenthesised expression spread over lines runs as one.
void Calculator::line(std::string_view text) {
  if (quit_) return;
  lexer_.add_line(text, ++line_);
  if (!lexer_.open()) run();
}

// The line is still counted so later positions stay right. Any open statement is discarded and the
// error is reported without running anything.
void Calculator::overlong_line() {
  ++line_;
  lexer_.clear();
  report(Failure{Position{line_, 1}, "line longer than 1 MiB"});
}

// An open statement left at the end is finished and run so that its error gets reported. The
// tokens are then cleared for the next input.
void Calculator::end() {
  if (!quit_ && !lexer_.tokens().empty()) {
    lexer_.finish();
    run();
  }
  lexer_.clear();
}

void Calculator::drop() { lexer_.clear(); }

// Parses and executes statements until the tokens run out or quit is seen. A failing statement
// does not end the loop, because execute catches its Failure.
void Calculator::run() {
  Parser parser(lexer_);
  Statement s;
  while (!quit_ && parser.next(s)) execute(s);
  lexer_.clear();
}

// Sets the failed flag that gives main its exit status 1. out_ is flushed first so the message
// lands after values already printed; an empty origin drops its part and colon.
void Calculator::report(const Failure& f) {
  failed_ = true;
  out_.flush();
  err_ << "longcalc: ";
  if (!origin_.empty()) err_ << origin_ << ':';
  err_ << f.at.line << ':' << f.at.column << ": " << f.what << '\n';
  err_.flush();
}

void Calculator::execute(const Statement& s) {
  try {
    switch (s.kind) {
      case Statement::empty:
        return;
      case Statement::quit:
        quit_ = true;
        return;
      case Statement::assignment:
        assign(s);
        return;
      case Statement::expression: {
        // Counts are reset before evaluation and read before print, so they cover this
        // expression's arithmetic only and not the conversion done for printing.
        longarith::reset_step_counts();
        const Value v = eval(*s.value);
        // An error the parser found after a complete expression is raised only once evaluation has
        // succeeded, so an error inside the expression is reported first.
        if (s.has_error) fail(s.error_at, s.error);
        const longarith::StepCounts counted = longarith::step_counts();
        print(v);
        if (steps_)
          out_ << "steps: additions " << counted.additions << ", multiplications " << counted.multiplications
               << '\n';
        return;
      }
    }
  } catch (const Failure& f) {
    report(f);
  } catch (const std::exception& e) {
    // Not expected: the operations' own errors are turned into failures
    // where they happen. Still, the statement fails and the session goes on.
    report(Failure{s.at, e.what()});
  }
}

// Settings can be read as names. steps reads as 0 or 1, and -1 cannot clash with a real value
// because every setting's range starts at 0 or above.
long Calculator::setting(std::string_view name) const {
  if (name == "ibase") return ibase_;
  if (name == "obase") return obase_;
  if (name == "radix") return radix_;
  if (name == "scale") return scale_;
  if (name == "steps") return steps_ ? 1 : 0;
  return -1;
}

// Function names and quit are rejected outright. Any other name that is not a setting becomes a
// variable, and a setting goes through range checks.
void Calculator::assign(const Statement& s) {
  if (function(s.name)) fail(s.name_at, quoted(s.name) + " is a function");
  if (s.name == "quit") fail(s.name_at, "'quit' ends the program and cannot be assigned");
  // Names in the table are distinct, so at most one entry matches.
  const Setting* which = nullptr;
  for (const Setting& t : settings)
    if (s.name == t.name) which = &t;

  if (!which) {
    // The value is evaluated before the trailing error is checked. On any failure the variable
    // keeps its old value.
    Value v = eval(*s.value);
    if (s.has_error) fail(s.error_at, s.error);
    const auto it = variables_.find(s.name);
    if (it != variables_.end())
      it->second = std::move(v);
    else
      variables_.emplace(std::string(s.name), std::move(v));
    return;
  }

  // Literals in a setting's value read as decimal. For example, with ibase 16, "ibase = 16" sets
  // 16 and not 22. The flag is cleared on every path, including a throw, so later statements use
  // ibase again.
  decimal_literals_ = true;
  Value v;
  try {
    v = eval(*s.value);
  } catch (...) {
    decimal_literals_ = false;
    throw;
  }
  decimal_literals_ = false;
  // The setting's own checks stand at its '=', before any error after the
  // value; the statement takes effect only when all of them pass.
  const long high = which == &settings[3] ? max_scale_ : which->high;
  // For example, "obase = 300" fails with "obase must be an integer from 2 to 256". The bounds are
  // built in the working radix so they compare with the value.
  if (!v.integer() || v.q.numerator() < Integer(which->low, radix_) ||
      v.q.numerator() > Integer(high, radix_))
    fail(s.at, std::string(which->name) + " must be an integer from " + std::to_string(which->low) + " to " +
                   std::to_string(high));
  // The checked value is read back through its decimal text.
  const int n = std::stoi(v.q.numerator().to_string(10));
  // Each variable's numerator and denominator are re-expressed in radix n in a separate map. If
  // any one needs more than 256 digits, the statement fails and the old variables and radix stay
  // as they were.
  if (which == &settings[2]) {
    // Every variable in the new radix, or none.
    std::map<std::string, Value, std::less<>> converted;
    for (const auto& [name, value] : variables_) {
      try {
        const Fraction q(value.q.numerator().in_radix(n), value.q.denominator().in_radix(n));
        converted.emplace(name, Value{q, value.inexact});
      } catch (const std::overflow_error&) {
        fail(s.at, "radix " + std::to_string(n) + ": " + quoted(name) + " does not fit in 256 digits there");
      }
    }
    // The trailing error is checked after conversion but before anything is committed, so a
    // failure still changes nothing.
    if (s.has_error) fail(s.error_at, s.error);
    variables_ = std::move(converted);
    radix_ = n;
    return;
  }
  if (s.has_error) fail(s.error_at, s.error);
  // The index into settings chooses the field. Index 2, radix, has already returned above.
  switch (which - settings.data()) {
    case 0:
      ibase_ = n;
      break;
    case 1:
      obase_ = n;
      break;
    case 3:
      scale_ = n;
      break;
    case 4:
      steps_ = n == 1;
      break;
  }
}

// A "~" prefix marks an inexact value. An integer prints its numerator in obase, scale 0 prints
// the fraction as p/q, and otherwise scale_ digits are printed. The whole line is built first and
// written in one insertion.
void Calculator::print(const Value& v) {
  std::string text = v.inexact ? "~" : "";
  if (v.integer())
    text += v.q.numerator().to_string(obase_);
  else if (scale_ == 0)
    text += v.q.to_string(obase_);
  else
    text += v.q.digits(static_cast<int>(scale_), obase_);
  text += '\n';
  out_ << text;
}

// Evaluation recurses once per level of nesting (up to max_nesting), so each
// level's frame holds no more than the operands it must keep: every kind of
// node has a function of its own, and the operations, whose frames are large,
// are called from there, off the recursion's path.
Value Calculator::eval(const Node& n) {
  switch (n.kind) {
    case Node::number:
      return literal(n);
    case Node::name:
      return lookup(n);
    case Node::call:
      return eval_call(n);
    case Node::unary:
      return eval_unary(n);
    case Node::power:
      return eval_power(n);
    case Node::chain:
      return eval_chain(n);
    case Node::compare:
      return eval_compare(n);
    // The trailing items are evaluated first, so an error inside them wins. If all of them
    // succeed, control falls through and the node's own message is raised.
    case Node::trailing:
      eval_trailing(n);
      [[fallthrough]];
    case Node::error:
      fail(n.at, n.message);
  }
  // Reached only for a node kind the switch does not name.
  fail(n.at, "unknown node");
}

// Unary plus returns its operand unchanged.
NOINLINE Value Calculator::eval_unary(const Node& n) {
  Value v = eval(*n.items[0]);
  if (n.op == Tok::minus) negate(v);
  return v;
}

// The base is evaluated before the exponent, so an error in the base is the one reported.
NOINLINE Value Calculator::eval_power(const Node& n) {
  const Value base = eval(*n.items[0]);
  return power(n.at, base, eval(*n.items[1]));
}

// Operators apply left to right, so 7 - 2 - 1 is (7 - 2) - 1 = 4.
NOINLINE Value Calculator::eval_chain(const Node& n) {
  Value v = eval(*n.items[0]);
  for (std::size_t i = 0; i < n.ops.size(); ++i) {
    // An integer operator on a fraction fails before its right operand is
    // read, so that this error, the first in reading order, is the one told.
    const Op op = n.ops[i].op;
    if ((op == Tok::slash_slash || op == Tok::percent) && !v.integer())
      fail(n.ops[i].at, std::string("'") + op_text(op) + "' needs integers");
    apply(op, n.ops[i].at, v, eval(*n.items[i + 1]));
  }
  return v;
}

// Being separate, this keeps arithmetic's frame and its result off eval_chain's recursion path.
NOINLINE void Calculator::apply(Op op, Position at, Value& a, const Value& b) {
  a = arithmetic(op, at, a, b);
}

// Evaluates the items only for their errors; the values are discarded.
NOINLINE void Calculator::eval_trailing(const Node& n) {
  for (const NodePtr& item : n.items) eval(*item);
}

// The left side is evaluated first, for reading-order errors.
NOINLINE Value Calculator::eval_compare(const Node& n) {
  const Value a = eval(*n.items[0]);
  return compare(n.op, a, eval(*n.items[1]));
}

// For an unknown function, a name that is a setting or a variable gets a message of its own. The
// argument count is checked before any argument is evaluated.
NOINLINE Value Calculator::eval_call(const Node& n) {
  const Function* f = function(n.text);
  if (!f) {
    const std::string name(n.text);
    if (setting(n.text) >= 0 || variables_.count(n.text)) fail(n.at, quoted(name) + " is not a function");
    fail(n.at, "unknown function '" + name + "'");
  }
  if (static_cast<int>(n.items.size()) != f->arguments)
    fail(n.at, std::string(n.text) + " takes " + (f->arguments == 1 ? "one argument" : "two arguments"));
  std::vector<Value> arguments;
  arguments.reserve(n.items.size());
  for (const NodePtr& item : n.items) {
    arguments.push_back(eval(*item));
    // Checked as each argument comes, for the first error in reading order.
    if (f->integers && !arguments.back().integer())
      fail(n.at, std::string(n.text) + (f->arguments == 1 ? " needs an integer" : " needs integers"));
  }
  return call(n, arguments);
}

NOINLINE void Calculator::negate(Value& v) { v.q = -v.q; }

// A "R#" prefix sets the radix of the digits. Otherwise they read in ibase, or in 10 while a
// setting is being assigned. The value itself is built in radix_.
NOINLINE Value Calculator::literal(const Node& n) {
  std::string_view text = n.text;
  int text_radix = decimal_literals_ ? 10 : ibase_;
  long offset = 0;  // of the digits in the literal
  const auto hash = text.find('#');
  if (hash != std::string_view::npos) {
    const std::string_view prefix = text.substr(0, hash);
    // A prefix longer than three characters cannot lie in 2 to 256, so it becomes 1000 to fail the
    // range check without going through stol.
    const long r = prefix.size() > 3 ? 1000 : std::stol(std::string(prefix));
    if (r < min_radix || r > max_radix) fail(n.at, "radix " + std::string(prefix) + " is outside 2 to 256");
    text_radix = static_cast<int>(r);
    text = text.substr(hash + 1);
    // Positions in parse errors count from the digits. In "16#fz" the offset is 3, so the
    // library's position p lands p + 3 columns right of the literal's start.
    offset = static_cast<long>(hash) + 1;
    if (text.empty()) fail(moved(n.at, offset), "missing digits after '" + std::string(prefix) + "#'");
  }
  try {
    const Fraction q = Fraction::parse(text, text_radix, radix_);
    // The parse may leave a fraction that is not in lowest terms. Reduction is skipped only when
    // the denominator is one.
    return Value{is_one(q.denominator()) ? q : q.reduced(), false};
  } catch (const std::invalid_argument& e) {
    std::string what = e.what();
    const long p = take_position(what);
    // With no position in the message (-1), the error points at the first digit.
    fail(moved(n.at, offset + std::max(p, 0L)), "bad number: " + what);
  } catch (const std::overflow_error&) {
    fail(n.at, "the number needs more than 256 digits in radix " + std::to_string(radix_));
  } catch (const std::domain_error& e) {
    fail(n.at, std::string("bad number: ") + e.what());
  }
}

// Settings are checked before variables. Since assign never stores a setting's name as a variable,
// the order only decides which message an unknown name gets.
NOINLINE Value Calculator::lookup(const Node& n) {
  const long s = setting(n.text);
  if (s >= 0) return whole(Integer(s, radix_), false);
  const auto it = variables_.find(n.text);
  if (it != variables_.end()) return it->second;
  if (function(n.text)) fail(n.at, quoted(n.text) + " is a function: write " + std::string(n.text) + "(...)");
  fail(n.at, "unknown name '" + std::string(n.text) + "'");
}

// For one-argument functions b is a default Value whose mark is false. gcd and lcm use numerators
// only, because eval_call has already checked that both arguments are integers.
NOINLINE Value Calculator::call(const Node& n, const std::vector<Value>& arguments) {
  const std::string name(n.text);
  const Value& a = arguments[0];
  const Value b = arguments.size() == 2 ? arguments[1] : Value{};
  const bool inexact = a.inexact || b.inexact;
  const Integer& p = a.q.numerator();
  const Integer& q = a.q.denominator();
  try {
    if (name == "abs") return Value{longarith::abs(a.q), a.inexact};
    if (name == "num") return whole(p, inexact);
    if (name == "den") return whole(q, inexact);
    // floor is floor division of p by q. ceil uses -floor(-p/q): for 7/2, floor gives 3 and ceil
    // gives -floor(-7/2) = -(-4) = 4.
    if (name == "floor") return whole(longarith::div_floor(p, q).first, inexact);
    if (name == "ceil") return whole(-longarith::div_floor(-p, q).first, inexact);
    if (name == "trunc") return whole(p / q, inexact);
    if (name == "isqrt") {
      if (p.sign() < 0) fail(n.at, "isqrt of a negative number");
      return whole(longarith::isqrt(p), inexact);
    }
    if (name == "gcd") return whole(longarith::gcd(p, b.q.numerator()), inexact);
    // Only lcm is left among the function names eval_call lets through.
    return whole(longarith::lcm(p, b.q.numerator()), inexact);
  } catch (const std::overflow_error&) {
    fail(n.at, too_long);
  }
}

NOINLINE Value Calculator::arithmetic(Op op, Position at, const Value& a, const Value& b) {
  const bool inexact = a.inexact || b.inexact;
  const bool integers = a.integer() && b.integer();
  try {
    // "//" and "%" check for integers and a zero divisor before calling the library.
    if (op == Tok::slash_slash || op == Tok::percent) {
      if (!integers) fail(at, std::string("'") + op_text(op) + "' needs integers");
      if (b.q.numerator().sign() == 0) fail(at, "division by zero");
      const Integer& x = a.q.numerator();
      const Integer& y = b.q.numerator();
      return whole(op == Tok::slash_slash ? x / y : x % y, inexact);
    }
    // Division by zero is caught here for every type of operand.
    if (op == Tok::slash && b.q.numerator().sign() == 0) fail(at, "division by zero");
    // Integer operands skip fraction arithmetic. Division builds x/y and reduces it, for example 6
    // / 4 gives 3/2.
    if (integers) {
      const Integer& x = a.q.numerator();
      const Integer& y = b.q.numerator();
      switch (op) {
        case Tok::plus:
          return whole(x + y, inexact);
        case Tok::minus:
          return whole(x - y, inexact);
        case Tok::star:
          return whole(x * y, inexact);
        default:
          return made(Fraction(x, y).reduced(), inexact);
      }
    }
    // A sum or difference of fractions needs reducing, unlike the cross-cancelled product below.
    if (op == Tok::plus) return made((a.q + b.q).reduced(), inexact);
    if (op == Tok::minus) return made((a.q - b.q).reduced(), inexact);
    // A product p1/q1 * p2/q2 from parts cut by gcd(p1, q2) and gcd(p2, q1)
    // is in lowest terms; only when it outgrows 256 digits is it made by the
    // fraction module, which cuts it.
    const Integer& p1 = a.q.numerator();
    const Integer& q1 = a.q.denominator();
    // These are copies because division swaps them.
    Integer p2 = b.q.numerator(), q2 = b.q.denominator();
    // Dividing by p2/q2 multiplies by q2/p2. The sign moves to the numerator so the denominator
    // stays positive: dividing by -2/3 multiplies by -3/2.
    if (op == Tok::slash) {
      std::swap(p2, q2);
      if (q2.sign() < 0) {
        p2 = -p2;
        q2 = -q2;
      }
    }
    // Cross-cancellation: for 4/9 * 3/8, g1 = gcd(4, 8) = 4 and g2 = gcd(3, 9) = 3, giving 1/3 *
    // 1/2 = 1/6 with no reduction needed.
    const Integer g1 = longarith::gcd(p1, q2), g2 = longarith::gcd(p2, q1);
    const Integer n1 = is_one(g1) ? p1 : p1 / g1, d2 = is_one(g1) ? q2 : q2 / g1;
    const Integer n2 = is_one(g2) ? p2 : p2 / g2, d1 = is_one(g2) ? q1 : q1 / g2;
    try {
      return Value{Fraction(n1 * n2, d1 * d2), inexact};
    } catch (const std::overflow_error&) {
      return made((Fraction(n1, d1) * Fraction(n2, d2)).reduced(), inexact);
    }
  } catch (const std::overflow_error&) {
    // A domain_error from the library is reported as division by zero, like a zero divisor found
    // above.
    fail(at, too_long);
  } catch (const std::domain_error&) {
    fail(at, "division by zero");
  }
}

NOINLINE Value Calculator::power(Position at, const Value& a, const Value& b) {
  const bool inexact = a.inexact || b.inexact;
  if (!b.integer()) fail(at, "'^' needs an integer exponent");
  const Integer& e = b.q.numerator();
  const Integer& p = a.q.numerator();
  const int ps = p.sign();
  // Bases 0, 1 and -1 take any exponent.
  if (a.integer() && (ps == 0 || is_one(longarith::abs(p)))) {
    if (e.sign() == 0) return whole(Integer(1, radix_), inexact);
    if (ps == 0) {
      if (e.sign() < 0) fail(at, "division by zero");
      return a;
    }
    // The parity of the exponent gives the sign for base -1: (-1)^3 = -1 and (-1)^-2 = 1.
    const bool odd = (e % Integer(2, radix_)).sign() != 0;
    return whole(ps < 0 && odd ? p : Integer(1, radix_), inexact);
  }
  // An integer base of size 2 or more with a positive exponent above 2048 fails at once, without
  // computing anything.
  if (a.integer() && e.sign() > 0 && e > Integer(max_useful_exponent, radix_)) fail(at, too_long);
  // This bound is the largest int, so the casts below cannot overflow for either sign of the
  // exponent.
  if (longarith::abs(e) > Integer(max_exponent, radix_)) fail(at, "the exponent is too large");
  const long n = std::stol(e.to_string(10));
  try {
    // A non-negative exponent on an integer uses integer power. Anything else uses fraction power,
    // where a negative exponent inverts the base.
    if (a.integer() && n >= 0) return whole(longarith::pow(p, static_cast<unsigned>(n)), inexact);
    return made(longarith::pow(a.q, static_cast<int>(n)).reduced(), inexact);
  } catch (const std::overflow_error&) {
    fail(at, too_long);
  } catch (const std::domain_error&) {
    fail(at, "division by zero");
  }
}

// Compares the exact fractions three ways. The result is the integer 1 or 0 in radix_, and the
// default case serves ">=".
NOINLINE Value Calculator::compare(Op op, const Value& a, const Value& b) {
  const auto c = a.q <=> b.q;
  bool r = false;
  switch (op) {
    case Tok::equal:
      r = c == 0;
      break;
    case Tok::not_equal:
      r = c != 0;
      break;
    case Tok::less:
      r = c < 0;
      break;
    case Tok::less_equal:
      r = c <= 0;
      break;
    case Tok::greater:
      r = c > 0;
      break;
    default:
      r = c >= 0;
      break;
  }
  // A comparison keeps the inexact mark of its operands.
  return whole(Integer(r ? 1 : 0, radix_), a.inexact || b.inexact);
}

}  // namespace longcalc
