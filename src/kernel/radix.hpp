// Conversion between radices on the word layer: a magnitude's digits in radix R
// are packed once into words of base R^k, converted on words to the base of
// the target radix, and unpacked once; a fraction's positional digits are made
// a block at a time, each block one multiplication of the remainder by a power
// of the output radix and one long division. Nothing here touches module state
// or allocates.
#pragma once

#include <cstdint>

#include "kernel/words.hpp"

namespace kernel {

// Most digits a text of a value below 256^256 = 2^2048 needs: 2048, in radix 2.
inline constexpr int max_text_digits = 2048;
// Digits that any word string of max_words words unpacks into.
inline constexpr int max_unpacked_digits = max_words * max_digits_per_word;

// b := the magnitude a[0..na-1] of base A in base T; returns b's significant
// length (0 for zero). The value must fit in max_words words of T; a and b
// must not overlap.
int convert_words(const word* a, int na, const word_base& A, word* b, const word_base& T);

// dst := the magnitude src[0..n-1] (radix `from`, least significant first) in
// radix `to`, least significant first, without zeros on top. Returns the digit
// count (at least 1), or -1 when it needs more than `capacity`. The value must
// fit in max_words words; src and dst must not overlap.
int convert(const std::uint8_t* src, int n, unsigned from, std::uint8_t* dst, int capacity, unsigned to);

// The positional expansion of p/q in radix S, for magnitudes p and q of radix R
// (q not zero): the integer part with the first digits past the point, then
// the next digits block by block, with the remainder after the digits made so
// far.
class expansion {
 public:
  // p[0..np-1] and q[0..nq-1] least significant first, np and nq at most
  // max_digits; R and S from 2 to 256.
  expansion(const std::uint8_t* p, int np, const std::uint8_t* q, int nq, unsigned R, unsigned S);

  // Most digits past the point that start makes.
  int first_block() const { return first_block_; }
  // whole := the integer part p div q in radix S, least significant first,
  // without zeros on top, and out[0..n-1] := the first n digits past the
  // point, most significant first (n from 0 to first_block()), in one long
  // division. Returns the integer part's digit count (at least 1), or -1
  // when it needs more than `capacity`. Called once, before next; with
  // `more` false no remainder is kept, and nothing may follow.
  int start(std::uint8_t* whole, int capacity, std::uint8_t* out, int n, bool more = true);

  // Digits per word of radix S: blocks of a multiple of it take no
  // multiplication, only a shift.
  int word_digits() const { return T_.digits; }

  // Most digits one call of next makes.
  int block() const { return block_; }
  // out[0..n-1] := the next n digits past the point, most significant first,
  // for n from 1 to block(); the remainder moves on past them.
  void next(std::uint8_t* out, int n);

  // The remainder's length in radix-S digits (0 for zero).
  int remainder_length() const;
  // The remainder r after the digits made so far against q / 2: the sign of
  // 2r - q.
  int remainder_against_half() const;

 private:
  // quotient := x S^n div q and r := x S^n mod q for x[0..nx-1] (which may be
  // r itself), or only the quotient when `remainder` is false; returns the
  // quotient's length. x S^n must fit in max_words - 1 words.
  int divide_scaled(const word* x, int nx, int n, word* quotient, bool remainder = true);

  const word_base& T_;  // radix S: every string below is in its base
  word r_[max_words];   // p until start, then the remainder
  int nr_ = 0;
  word q_[max_words];
  int nq_ = 0;
  int first_block_ = 0;
  int block_ = 0;
};

}  // namespace kernel
