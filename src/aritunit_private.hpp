// The integer module's private part: the working radix and the workers under
// the public operations. Only the module itself and its tests include this.
#pragma once

#include <algorithm>
#include <cstdint>

#include "aritunit.hpp"

namespace aritunit {

// Radix of the digit loops: the first operand's radix of the latest public
// operation that reached its digit work (0 until then). One per thread.
extern constinit thread_local SZAMRENDSZERTIPUS SZAMRENDSZER;

// Sets X.HOSSZ to the highest non-zero position at or below min(HONNAN, 255),
// or 0. Changes nothing else.
void HOSSZALLITAS(EGESZSZAM& X, int HONNAN);

// Raises TULCSORDULT.
void TULCSORDULAS();

// Writes "Kulonbozo szamrendszerek:" with SZ1 and SZ2 right-aligned in 3
// columns each, as one console line.
void SZAMRENDSZER_HIBA(int SZ1, int SZ2);

// OSSZEG[0..H+1] := A[0..H] + B[0..H] in the working radix. OSSZEG may be A or
// B. With H = 255 a carry out of position 255 raises TULCSORDULT instead of
// being stored. Does nothing while TULCSORDULT is raised.
void OSSZEADAS(const POZSZAM& A, const POZSZAM& B, POZSZAM& OSSZEG, int H);

// KULONBSEG[0..H] := A[0..H] - B[0..H] in the working radix, the final borrow
// dropped. KULONBSEG may be A or B. Does nothing while TULCSORDULT is raised.
void KIVONAS(const POZSZAM& A, const POZSZAM& B, POZSZAM& KULONBSEG, int H);

// |A| + |B| with the sign of A, into OSSZEG.
void OSSZE(EGESZSZAM& A, EGESZSZAM& B, EGESZSZAM& OSSZEG);

// |A| - |B| as a signed value, into KULONBSEG.
void KI(EGESZSZAM& A, EGESZSZAM& B, EGESZSZAM& KULONBSEG);

// What the digit steps of a division add to PLUSZ and SZOR, before the
// counters hold them at 32,767.
struct step_counts {
  long plusz = 0;
  long szor = 0;
  // Both at 32,767 or more: no later step changes what the counters show.
  bool saturated() const { return plusz >= INT16_MAX && szor >= INT16_MAX; }
};

// The counts of the digit steps that divide |A| by |B|, from the operands and
// the quotient Q = |A| div |B| alone (the count model). A and B in one radix,
// digits below it, HOSSZ at most 255, B in normal form, |A| >= |B| > 0; Q's
// digits up to position A.HOSSZ - B.HOSSZ are read. Each count is exact, or at
// least 32,767 where the counter would stop there.
step_counts division_counts(const EGESZSZAM& A, const EGESZSZAM& B, const EGESZSZAM& Q);

// ---------------------------------------------------------------------------
// Magnitudes on machine words, for the fraction module: a record's digits are
// packed once into the long division's units (words of R^k, or binary limbs
// for the power-of-two radices), worked on there, and unpacked once. The
// layer under them stays this module's own.

// Most units a packed magnitude holds: a double-length value's 512 digits in
// the fewest digits per word, and one more.
inline constexpr int max_packed_units = 172;

// The magnitude of a record in words of R^k: words[0..n-1], n significant
// (0 for zero), with one word of room above for Euclid's loop. Words above n
// hold no meaning, and a copy takes the n significant ones alone.
struct packed_magnitude {
  int radix = 0;
  int n = 0;
  std::uint32_t words[max_packed_units + 1];

  packed_magnitude() = default;
  packed_magnitude(const packed_magnitude& other) : radix(other.radix), n(other.n) {
    std::copy_n(other.words, n, words);
  }
  packed_magnitude& operator=(const packed_magnitude& other) {
    if (this == &other) return *this;
    radix = other.radix;
    n = other.n;
    std::copy_n(other.words, n, words);
    return *this;
  }
};

// |X| packed in X's radix; X has HOSSZ at most 255 and its digits below the
// radix.
packed_magnitude pack_magnitude(const EGESZSZAM& X);

// X.JEGY[0..n-1] := the lowest n digits of P; nothing else of X changes.
void unpack_magnitude(const packed_magnitude& P, EGESZSZAM& X, int n);

// Euclid's loop on magnitudes of one radix: while a and b are both non-zero,
// the larger (a when they are equal) becomes its remainder modulo the other.
// `last` receives the value the operand that ended at zero held before its
// last step, and is left alone when no step ran. Returns the number of steps.
int euclid(packed_magnitude& a, packed_magnitude& b, packed_magnitude& last);

// x / g for a non-zero g of x's radix that divides x.
packed_magnitude exact_quotient(const packed_magnitude& x, const packed_magnitude& g);

// x * y for x and y of one radix whose products fit max_packed_units units.
packed_magnitude product(const packed_magnitude& x, const packed_magnitude& y);

// x + y for x and y of one radix.
packed_magnitude sum(const packed_magnitude& x, const packed_magnitude& y);

// |x - y| for x and y of one radix; `below` := x < y.
packed_magnitude difference(const packed_magnitude& x, const packed_magnitude& y, bool& below);

// The position of P's top digit: the HOSSZ of a record in normal form that
// holds it (0 for zero).
int top_position(const packed_magnitude& P);

// X := the integer P with the sign S (POZ for zero) in P's radix: HOSSZ in
// normal form, zeros above the digits up to position 256. P is below R^256.
void store_magnitude(const packed_magnitude& P, ELOJELTIPUS S, EGESZSZAM& X);

// The working radix R, PLUSZ, SZOR and their running totals as SZOROZ leaves
// them after a product of factors of radix R in the usual form whose HOSSZ,
// HA and HB, add up to 254 or less.
void count_product(int R, int HA, int HB);

// The same as OSSZEAD or KIVON leaves them after working the operands' digits
// in radix R with PLUSZ as given.
void count_sum(int R, int P);

// The working radix, PLUSZ and SZOR as OSZT leaves them after dividing a
// dividend of magnitude P by a divisor of the one digit D (both counters 0
// when P is below D).
void count_division_by_digit(const packed_magnitude& P, int D);

// Digits 0..255 of S1 and S2 and 0..256 of S3 := a0 b0, a1 b1 and a0 b1 + a1
// b0, with a = a1 R^128 + a0 and b = b1 R^128 + b0 the digits 0..255 of A and B
// (zeros above their HOSSZ): each half packed once, the three products made on
// units, each unpacked once. A and B in one radix R with digits below it; the
// records are distinct. Nothing else of S1, S2, S3 changes.
void multiply_halves(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& S1, EGESZSZAM& S2, EGESZSZAM& S3);

// True when X's digits 0..min(HOSSZ, 255) are all below R.
bool digits_below(const EGESZSZAM& X, int R);

}  // namespace aritunit
