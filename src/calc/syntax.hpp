// longcalc's language: tokens read line by line, and statements parsed from
// them into trees that keep every operator's, name's and literal's position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace longcalc {

// A place in the input: line and column, both from 1; columns count
// characters (UTF-8 sequences), not bytes.
struct Position {
  int line = 0;
  int column = 0;
};

enum class Tok : std::uint8_t {
  number,  // a literal: a decimal digit, then digits, letters, '.', ':' and one '#' after a decimal radix
  name,
  plus,
  minus,
  star,
  slash,
  slash_slash,
  percent,
  caret,
  assign,
  equal,
  not_equal,
  less,
  less_equal,
  greater,
  greater_equal,
  left,
  right,
  comma,
  semicolon,
  newline,  // a line end outside parentheses
  end,      // the end of the input
  bad,      // a character that starts no token, or bytes that are not text
};

struct Token {
  Tok kind;
  std::uint8_t depth;  // parentheses open before it, held at 255
  Position at;
  std::uint32_t offset;  // of its text in the lexer's buffer
  std::uint32_t size;
};

// The longest line read, in bytes.
inline constexpr std::size_t max_line_bytes = 1 << 20;

// Turns lines into tokens. A newline inside parentheses continues the
// statement, so it gives no token; `open()` tells whether the lines so far
// end inside parentheses.
class Lexer {
 public:
  // Appends the tokens of one line (without its line end; a final '\r' is
  // dropped) numbered `line`, then a newline token unless parentheses are open.
  void add_line(std::string_view text, int line);
  // Appends the end token, placed after the last line read.
  void finish();
  // Forgets every token and the parentheses' depth.
  void clear();

  bool open() const { return depth_ > 0; }
  const std::vector<Token>& tokens() const { return tokens_; }
  std::string_view text(const Token& t) const { return std::string_view(buffer_).substr(t.offset, t.size); }

 private:
  void push(Tok kind, Position at, std::size_t offset, std::size_t size);

  std::string buffer_;
  std::vector<Token> tokens_;
  int depth_ = 0;
  Position last_end_{1, 1};
};

// What a bad token means, for the message: "unexpected character 'x'", or
// "bytes that are not text (0xff)".
std::string bad_token_message(std::string_view text);

// Operators, by their token.
using Op = Tok;

struct Node;
using NodePtr = std::unique_ptr<Node>;

// A node of an expression tree. Nodes are held by pointer so that the
// parser's frames, one set per level of nesting, stay small.
struct Node {
  enum Kind : std::uint8_t {
    number,    // text: the literal
    name,      // text: the name
    unary,     // op (minus or plus) items[0]
    power,     // items[0] ^ items[1]
    chain,     // items[0] ops[0] items[1] ops[1] items[2] ... of one precedence level
    compare,   // items[0] op items[1]
    call,      // text(items...)
    trailing,  // the items evaluated in order, then the syntax error `message` at `at`
    error,     // the syntax error `message` at `at`
  };
  Node() = default;
  explicit Node(Kind k) : kind(k) {}

  Kind kind = number;
  Op op = Tok::end;
  Position at;  // the operator, the name's first letter, the literal's start, the error
  std::string_view text;
  std::vector<NodePtr> items;
  struct Step {
    Op op;
    Position at;
  };
  std::vector<Step> ops;  // chain: the operator before items[i + 1]
  std::string message;    // trailing, error
};

struct Statement {
  enum Kind : std::uint8_t { empty, expression, assignment, quit };
  Kind kind = empty;
  Position at;            // the statement's first token; for an assignment its '='
  std::string_view name;  // assignment: the name assigned
  Position name_at;
  NodePtr value;  // expression, assignment
  // A syntax error after a whole statement (which must not take effect).
  bool has_error = false;
  Position error_at;
  std::string error;
};

// Deepest nesting of parentheses, signs, powers and calls.
inline constexpr int max_nesting = 1000;

// Parses the statements of a lexer's tokens one by one. The names and literals
// in the trees point into the lexer's buffer.
class Parser {
 public:
  explicit Parser(const Lexer& lexer) : lexer_(lexer), tokens_(lexer.tokens()) {}
  // False at the end of the tokens; otherwise parses the next statement
  // (up to a newline or ';' outside parentheses) into `s`.
  bool next(Statement& s);

 private:
  const Token& peek() const { return tokens_[pos_]; }
  NodePtr parse_comparison();
  NodePtr parse_chain(bool terms);
  NodePtr parse_unary();
  NodePtr parse_primary();
  NodePtr fail(const Token& at, std::string message);
  NodePtr trail(NodePtr inner, const Token& at, std::string message);
  // Enters one more level of nesting; false past max_nesting.
  bool nest();

  const Lexer& lexer_;
  const std::vector<Token>& tokens_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  bool failed_ = false;
};

// `text` in single quotes, for messages.
std::string quoted(std::string_view text);

// How a token is named in messages: "')'", "the end of the line", ...
std::string describe(const Lexer& lexer, const Token& t);

}  // namespace longcalc
