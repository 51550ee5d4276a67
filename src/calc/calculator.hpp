// longcalc's interpreter: runs statements line by line, holds the variables
// and settings, prints values and reports errors.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "longarith.hpp"
#include "syntax.hpp"

namespace longcalc {

// A value: an exact rational in lowest terms in the working radix, and
// whether a cut made it or a value it was computed from.
struct Value {
  longarith::Fraction q;
  bool inexact = false;
  bool integer() const;
};

// An error in a statement: where and what.
struct Failure {
  Position at;
  std::string what;
};

class Calculator {
 public:
  // Values go to `out`, error messages to `err` (after `out` is flushed).
  Calculator(std::ostream& out, std::ostream& err);

  // Starts an input: `origin` is a file's name, or empty for a text given on
  // the command line, standard input or the session. Lines count from 1.
  void begin(std::string origin);
  // Runs one line of the input (without its line end; a '\r' before it is
  // dropped), or keeps it while parentheses are open.
  void line(std::string_view text);
  // Reports a line of the input that was longer than max_line_bytes and drops
  // the statement it belongs to.
  void overlong_line();
  // Ends the input: a statement still inside parentheses is run (and fails).
  void end();
  // Drops a statement continued over lines (Ctrl-C at the prompt).
  void drop();

  // True when the lines so far end inside parentheses.
  bool open() const { return lexer_.open(); }
  // True after `quit`.
  bool quitting() const { return quit_; }
  // True once a statement has failed.
  bool failed() const { return failed_; }
  // The largest `scale` accepted (it bounds how long a printed value can be).
  void set_max_scale(long n) { max_scale_ = n; }

 private:
  void run();
  void execute(const Statement& s);
  void assign(const Statement& s);
  void print(const Value& v);
  void report(const Failure& f);

  Value eval(const Node& n);
  Value eval_unary(const Node& n);
  Value eval_power(const Node& n);
  Value eval_chain(const Node& n);
  Value eval_compare(const Node& n);
  Value eval_call(const Node& n);
  void eval_trailing(const Node& n);
  void apply(Op op, Position at, Value& a, const Value& b);
  void negate(Value& v);
  Value literal(const Node& n);
  Value lookup(const Node& n);
  Value call(const Node& n, const std::vector<Value>& arguments);
  Value arithmetic(Op op, Position at, const Value& a, const Value& b);
  Value power(Position at, const Value& a, const Value& b);
  Value compare(Op op, const Value& a, const Value& b);

  // The setting `name`'s value, or -1 when `name` is no setting.
  long setting(std::string_view name) const;

  std::ostream& out_;
  std::ostream& err_;
  std::string origin_;
  int line_ = 0;
  Lexer lexer_;
  std::map<std::string, Value, std::less<>> variables_;
  int ibase_ = 10, obase_ = 10, radix_ = 10;
  long scale_ = 0;
  bool steps_ = false;
  long max_scale_ = 1'000'000;
  bool quit_ = false;
  bool failed_ = false;
  // While a setting's new value is evaluated, plain literals are decimal.
  bool decimal_literals_ = false;
};

}  // namespace longcalc
