// longcalc's lexer and parser.
#include "syntax.hpp"

#include <cstdio>

namespace longcalc {

namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool is_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
// A name may contain lower-case letters, digits and '_' only, so upper-case letters end it.
bool is_name_char(unsigned char c) { return is_lower(c) || is_digit(c) || c == '_'; }
// Literal characters include upper-case letters, '.' and ':', so a literal such as "16#FF" stays
// one token.
bool is_literal_char(unsigned char c) {
  return is_digit(c) || is_lower(c) || is_upper(c) || c == '.' || c == ':';
}

// The length of the valid UTF-8 sequence that starts s[i] (a character that
// is not ASCII), or 0 when the bytes there are not one.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  // The bytes are read as unsigned so that comparisons with 0x80 and above work even where char is
  // signed.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;   // no overlong forms
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Checked before any continuation byte is read. For example "é" is C3 A9: n is 2, and A9 lies
  // within 80..BF, so the result is 2. E0 80 80 gives 0, because after E0 the second byte must be
  // at least A0.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < low || b(i + 1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

// Control characters other than the blanks below are not text.
bool is_blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
// '\n' is not a blank, so it counts as a control character here, as does DEL.
bool is_control(unsigned char c) { return (c < 0x20 && !is_blank(c)) || c == 0x7F; }

}  // namespace

// The text must not be empty. A bad token is either one byte or one whole valid UTF-8 sequence.
// Only a whole sequence is quoted; a stray byte or a control byte such as 0xFF becomes "bytes that
// are not text (0xff)".
std::string bad_token_message(std::string_view text) {
  const auto c = static_cast<unsigned char>(text[0]);
  if (c >= 0x80 && utf8_length(text, 0) == text.size()) return "unexpected character " + quoted(text);
  if (c >= 0x80 || is_control(c)) {
    char hex[8];
    // c is at most 0xFF, so "0x" plus two hex digits and the terminator fit in hex.
    std::snprintf(hex, sizeof hex, "0x%02x", c);
    return std::string("bytes that are not text (") + hex + ")";
  }
  std::string message = "unexpected character " + quoted(text);
  if (is_upper(c)) message += " (names are lower case)";
  return message;
}

void Lexer::push(Tok kind, Position at, std::size_t offset, std::size_t size) {
  // Offsets are stored rather than pointers, so tokens stay valid when buffer_ grows.
  tokens_.push_back(Token{kind, static_cast<std::uint8_t>(depth_ > 255 ? 255 : depth_), at,
                          static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)});
}

void Lexer::add_line(std::string_view line, int line_number) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // base is where this line starts in buffer_. Token offsets are absolute, so text() works across
  // every line read.
  const std::size_t base = buffer_.size();
  buffer_ += line;
  buffer_ += '\n';
  // The view is taken after both appends, because appending can reallocate buffer_. It leaves out
  // the added '\n'.
  const std::string_view s = std::string_view(buffer_).substr(base, line.size());
  int column = 1;
  std::size_t i = 0;
  // Advances past n bytes of one character.
  const auto step = [&](std::size_t n) {
    i += n;
    ++column;
  };
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const Position at{line_number, column};
    const std::size_t start = i;
    if (is_blank(c)) {
      step(1);
    } else if (c == '#') {
      // A comment: its text is skipped, but must be text.
      step(1);
      // A comment runs to the end of the line and gives no token. Each control byte or byte that
      // is not valid UTF-8 inside it still yields a one-byte bad token, and scanning continues.
      while (i < s.size()) {
        const auto d = static_cast<unsigned char>(s[i]);
        const std::size_t n = d < 0x80 ? (is_control(d) ? 0 : 1) : utf8_length(s, i);
        if (n == 0) {
          push(Tok::bad, Position{line_number, column}, base + i, 1);
          step(1);
        } else {
          step(n);
        }
      }
    } else if (is_digit(c)) {
      // decimal stays true while only digits have been seen. One '#' is taken only after an
      // all-digit prefix. For example "16#ff" is one token, while in "2#101#1" the second '#' ends
      // the token and starts a comment.
      bool decimal = true, hash = false;
      while (i < s.size()) {
        const auto d = static_cast<unsigned char>(s[i]);
        if (is_literal_char(d)) {
          decimal = decimal && is_digit(d);
        } else if (d == '#' && decimal && !hash) {
          hash = true;
          decimal = false;
        } else {
          break;
        }
        step(1);
      }
      push(Tok::number, at, base + start, i - start);
    } else if (is_lower(c) || c == '_') {
      while (i < s.size() && is_name_char(static_cast<unsigned char>(s[i]))) step(1);
      push(Tok::name, at, base + start, i - start);
    } else if (c >= 0x80) {
      // A valid non-ASCII sequence becomes one bad token. An invalid byte becomes a one-byte bad
      // token, so scanning resumes at the next byte.
      const std::size_t n = utf8_length(s, i);
      push(Tok::bad, at, base + start, n == 0 ? 1 : n);
      step(n == 0 ? 1 : n);
    } else {
      // next is '\0' at the line's end, which matches no second character.
      const char next = i + 1 < s.size() ? s[i + 1] : '\0';
      Tok kind = Tok::bad;
      std::size_t n = 1;
      switch (c) {
        case '+':
          kind = Tok::plus;
          break;
        case '-':
          kind = Tok::minus;
          break;
        case '*':
          kind = Tok::star;
          break;
        case '/':
          // The comma expression records that two bytes are consumed.
          kind = next == '/' ? (n = 2, Tok::slash_slash) : Tok::slash;
          break;
        case '%':
          kind = Tok::percent;
          break;
        case '^':
          kind = Tok::caret;
          break;
        case '=':
          kind = next == '=' ? (n = 2, Tok::equal) : Tok::assign;
          break;
        case '!':
          // A '!' that is not followed by '=' is a bad token.
          kind = next == '=' ? (n = 2, Tok::not_equal) : Tok::bad;
          break;
        case '<':
          kind = next == '=' ? (n = 2, Tok::less_equal) : Tok::less;
          break;
        case '>':
          kind = next == '=' ? (n = 2, Tok::greater_equal) : Tok::greater;
          break;
        case '(':
          kind = Tok::left;
          break;
        case ')':
          kind = Tok::right;
          break;
        case ',':
          kind = Tok::comma;
          break;
        case ';':
          kind = Tok::semicolon;
          break;
        default:
          break;
      }
      // ')' is decremented before its push and '(' incremented after, so both parentheses carry
      // the depth outside them. A ')' without a match keeps depth at 0. In "(a;b)" the ';' has
      // depth 1, so it does not end the statement.
      if (kind == Tok::right && depth_ > 0) --depth_;
      push(kind, at, base + start, n);
      if (kind == Tok::left) ++depth_;
      step(1);
      // A two-character operator takes two columns.
      if (n == 2) step(1);
    }
  }
  last_end_ = Position{line_number, column};
  // Inside parentheses the line end continues the statement and gives no token. The newline token
  // has size 0 and sits at the line's end.
  if (depth_ == 0) push(Tok::newline, last_end_, base + s.size(), 0);
}

// The end token has no text and sits after the last line read, at last_end_.
void Lexer::finish() { push(Tok::end, last_end_, buffer_.size(), 0); }

void Lexer::clear() {
  // Trees and statement names parsed from this lexer view buffer_, so they must not be used after
  // clearing.
  buffer_.clear();
  tokens_.clear();
  depth_ = 0;
}

std::string quoted(std::string_view text) {
  std::string q;
  q.reserve(text.size() + 2);
  q += '\'';
  q += text;
  q += '\'';
  return q;
}

// Newline and end tokens have empty text, so they are named in words.
std::string describe(const Lexer& lexer, const Token& t) {
  switch (t.kind) {
    case Tok::newline:
      return "the end of the line";
    case Tok::end:
      return "the end of the input";
    default:
      return quoted(lexer.text(t));
  }
}

namespace {

bool ends_statement(const Token& t) {
  // Newline tokens exist only at depth 0 already. A ';' ends a statement only outside parentheses.
  return t.kind == Tok::newline || t.kind == Tok::end || (t.kind == Tok::semicolon && t.depth == 0);
}

bool is_comparison(Tok k) {
  return k == Tok::equal || k == Tok::not_equal || k == Tok::less || k == Tok::less_equal ||
         k == Tok::greater || k == Tok::greater_equal;
}

}  // namespace

NodePtr Parser::fail(const Token& at, std::string message) {
  // Setting failed_ makes every caller return at once without consuming more tokens.
  failed_ = true;
  auto n = std::make_unique<Node>(Node::error);
  n->at = at.at;
  n->message = std::move(message);
  return n;
}

NodePtr Parser::trail(NodePtr inner, const Token& at, std::string message) {
  // The trailing node keeps what was parsed, so those parts are evaluated before the error is
  // reported.
  auto n = std::make_unique<Node>(Node::trailing);
  n->items.push_back(std::move(inner));
  n->at = at.at;
  n->message = std::move(message);
  failed_ = true;
  return n;
}

namespace {

// The message for a token found where something else was expected.
std::string unexpected(const Lexer& lexer, const Token& t, const char* expected) {
  // A bad token gets its own message rather than "expected ..., found".
  if (t.kind == Tok::bad) return bad_token_message(lexer.text(t));
  return std::string(expected) + ", found " + describe(lexer, t);
}

}  // namespace

// The count rises even on failure. next() resets it for each statement, so the leftover does not
// carry over.
bool Parser::nest() { return ++nesting_ <= max_nesting; }

bool Parser::next(Statement& s) {
  s = Statement{};
  // Parsing relies on a statement-ending token ahead, such as the end token that finish() appends.
  if (pos_ >= tokens_.size() || peek().kind == Tok::end) return false;
  failed_ = false;
  nesting_ = 0;
  const Token& first = peek();
  s.at = first.at;
  // An empty statement consumes only its terminator.
  if (ends_statement(first)) {
    ++pos_;
    return true;
  }
  const Token* second = pos_ + 1 < tokens_.size() ? &tokens_[pos_ + 1] : nullptr;
  // "quit" is recognised only as the whole statement. "quit = 1" is an assignment and "quit + 1"
  // an expression.
  if (first.kind == Tok::name && lexer_.text(first) == "quit" && second && ends_statement(*second)) {
    s.kind = Statement::quit;
    ++pos_;
  } else if (first.kind == Tok::name && second && second->kind == Tok::assign) {
    s.kind = Statement::assignment;
    s.name = lexer_.text(first);
    s.name_at = first.at;
    // An assignment's position is its '=' and the name's own position goes in name_at.
    s.at = second->at;
    pos_ += 2;
    s.value = parse_comparison();
  } else {
    s.kind = Statement::expression;
    s.value = parse_comparison();
  }
  // If the parse already failed, its error is inside the tree, so only leftover tokens after a
  // clean parse set has_error.
  if (!failed_ && !ends_statement(peek())) {
    s.has_error = true;
    s.error_at = peek().at;
    s.error = unexpected(lexer_, peek(), "expected an operator or the end of the statement");
  }
  while (!ends_statement(peek())) ++pos_;
  // The end token is not consumed, so the next call returns false.
  if (peek().kind != Tok::end) ++pos_;
  return true;
}

NodePtr Parser::parse_comparison() {
  NodePtr left = parse_chain(false);
  if (failed_ || !is_comparison(peek().kind)) return left;
  auto n = std::make_unique<Node>(Node::compare);
  n->op = peek().kind;
  n->at = peek().at;
  ++pos_;
  n->items.push_back(std::move(left));
  n->items.push_back(parse_chain(false));
  // Only one comparison is allowed. In "a < b < c" the second '<' wraps the compare node in a
  // trailing error.
  if (!failed_ && is_comparison(peek().kind))
    return trail(std::move(n), peek(), "comparisons do not chain: use parentheses");
  return n;
}

// A chain of sums (`terms` false) or of terms.
NodePtr Parser::parse_chain(bool terms) {
  const auto is_op = [terms](Tok k) {
    return terms ? k == Tok::star || k == Tok::slash || k == Tok::slash_slash || k == Tok::percent
                 : k == Tok::plus || k == Tok::minus;
  };
  // Sums are made of terms and terms of unary operands. A lone operand is returned without a chain
  // node.
  NodePtr first = terms ? parse_unary() : parse_chain(true);
  if (failed_ || !is_op(peek().kind)) return first;
  auto n = std::make_unique<Node>(Node::chain);
  n->at = peek().at;
  n->items.push_back(std::move(first));
  // The chain is flat and read left to right. "a - b + c" gives items a, b, c and ops '-', '+'. An
  // operand that failed is still stored as the last item.
  while (!failed_ && is_op(peek().kind)) {
    n->ops.push_back(Node::Step{peek().kind, peek().at});
    ++pos_;
    n->items.push_back(terms ? parse_unary() : parse_chain(true));
  }
  return n;
}

NodePtr Parser::parse_unary() {
  const Token& t = peek();
  // Signs nest through recursion, and each sign counts one nesting level.
  if (t.kind == Tok::minus || t.kind == Tok::plus) {
    if (!nest()) return fail(t, "nesting deeper than 1000 levels");
    ++pos_;
    auto n = std::make_unique<Node>(Node::unary);
    n->op = t.kind;
    n->at = t.at;
    n->items.push_back(parse_unary());
    // The level is released only on success.
    --nesting_;
    return n;
  }
  NodePtr base = parse_primary();
  if (failed_ || peek().kind != Tok::caret) return base;
  const Token& caret = peek();
  if (!nest()) return trail(std::move(base), caret, "nesting deeper than 1000 levels");
  ++pos_;
  auto n = std::make_unique<Node>(Node::power);
  n->at = caret.at;
  n->items.push_back(std::move(base));
  // The exponent is parsed by parse_unary, so '^' is right-associative. "2^3^2" is 2^(3^2), "2^-1"
  // is accepted, and "-2^2" is the negation of 2^2.
  n->items.push_back(parse_unary());
  --nesting_;
  return n;
}

NodePtr Parser::parse_primary() {
  const Token& t = peek();
  switch (t.kind) {
    case Tok::number: {
      ++pos_;
      auto n = std::make_unique<Node>(Node::number);
      n->at = t.at;
      // The text views the lexer's buffer.
      n->text = lexer_.text(t);
      return n;
    }
    case Tok::name: {
      ++pos_;
      auto n = std::make_unique<Node>(Node::name);
      n->at = t.at;
      n->text = lexer_.text(t);
      // A name followed by '(' becomes a call, and text keeps the name.
      if (peek().kind != Tok::left) return n;
      if (!nest()) return fail(peek(), "nesting deeper than 1000 levels");
      ++pos_;
      n->kind = Node::call;
      // "f()" gives a call with no items.
      if (peek().kind != Tok::right) {
        while (true) {
          n->items.push_back(parse_comparison());
          if (failed_) return n;
          if (peek().kind != Tok::comma) break;
          ++pos_;
        }
      }
      if (peek().kind != Tok::right) {
        // A missing ',' or ')' turns the arguments into a trailing node, so they are evaluated
        // before the error. The call itself is dropped.
        auto args = std::make_unique<Node>(Node::trailing);
        args->items = std::move(n->items);
        args->at = peek().at;
        args->message = unexpected(lexer_, peek(), "expected ',' or ')'");
        failed_ = true;
        return args;
      }
      ++pos_;
      --nesting_;
      return n;
    }
    case Tok::left: {
      if (!nest()) return fail(t, "nesting deeper than 1000 levels");
      ++pos_;
      NodePtr inner = parse_comparison();
      if (failed_) return inner;
      if (peek().kind != Tok::right)
        return trail(std::move(inner), peek(), unexpected(lexer_, peek(), "expected ')'"));
      ++pos_;
      --nesting_;
      // Parentheses add no node; the inner tree is returned as it is.
      return inner;
    }
    default:
      // This includes newline and end. For example "1 +" ends with "expected a number, a name or
      // '(', found the end of the line".
      return fail(t, unexpected(lexer_, t, "expected a number, a name or '('"));
  }
}

}  // namespace longcalc
