// RACIONA5: fractions of ARITUNIT integers. The sign lives in the numerator,
// the denominator is positive, and fractions are not kept in lowest terms.
// Sums, differences, products and quotients are exact while numerator and
// denominator fit in 256 digits, and cut back to 256 digits (KEREKITES raised)
// when they do not.
#pragma once

#include "aritunit.hpp"

namespace raciona5 {

using aritunit::EGESZSZAM;

// A fraction: SZAMLALO / NEVEZO.
struct TORT {
  EGESZSZAM SZAMLALO;
  EGESZSZAM NEVEZO;
};

// A real number for printing: the integer part EGESZ (least significant digit
// first) and the digits after the point in TORT, in reading order (TORT.JEGY[0]
// is the first digit after the point, TORT.HOSSZ the index of the last one).
struct VALOSSZAM {
  EGESZSZAM EGESZ;
  EGESZSZAM TORT;
};

// Module state, one copy per thread, set by INICIALIZALAS: 0/1, 1/2, 1/1, 2/1
// in radix 10, and the flag that tells that a result has been cut to 256 digits
// since start-up.
extern constinit thread_local TORT NULLATORT;
extern constinit thread_local TORT FEL;
extern constinit thread_local TORT EGYTORT;
extern constinit thread_local TORT KETTOTORT;
extern constinit thread_local bool KEREKITES;

// Start-up of the calling thread's module state; run after
// aritunit::INICIALIZALAS in the same thread.
void INICIALIZALAS();

// RAC := SZAMLALO / NEVEZO, both stored as whole copies, nothing checked.
void EGESZBOL_TORT(const EGESZSZAM& SZAMLALO, const EGESZSZAM& NEVEZO, TORT& RAC);

// True when A and B have the same HOSSZ and the same digits 0..HOSSZ; signs
// and radices are not compared.
bool EGYENLO(const EGESZSZAM& A, const EGESZSZAM& B);

// OSZTO := gcd(A, B) as Euclid's algorithm leaves it (the sign of the operand
// that did not end at zero), A1 := A / OSZTO, B1 := B / OSZTO (plain copies of
// A and B when |OSZTO| is 1). A and B may be one record; OSZTO, A1 and B1 are
// three distinct records, any of which may be A or B (then the work is done
// from copies of the operands). PLUSZ and SZOR are those of the last division
// Euclid's loop and the two quotients make. Both operands zero give three
// zeros and raise TULCSORDULT. With TULCSORDULT raised on entry it returns at
// once, leaving all three.
void LNKO(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& OSZTO, EGESZSZAM& A1, EGESZSZAM& B1);

// OSSZEG := A + B over the common denominator, not reduced. Any of the three
// may be one record. A numerator or denominator longer than 256 digits makes
// both lose the same number of low digits and raises KEREKITES. TULCSORDULT is
// clear on return, except when there is no sum to give: a zero denominator, the
// flag raised on entry, or a cut that would leave the denominator no digit
// (then OSSZEG keeps what it held and the flag is raised).
void TORTOSSZEAD(const TORT& A, const TORT& B, TORT& OSSZEG);

// KULONBSEG := A - B, formed as the sum of A and of B with its sign turned: the
// sum's sharing, cut, flag and bad-input rules hold as they stand.
void TORTKIVON(const TORT& A, const TORT& B, TORT& KULONBSEG);

// SZORZAT := (A.SZAMLALO * B.SZAMLALO) / (A.NEVEZO * B.NEVEZO), not reduced,
// both products exact in double length and, when either outgrows 256 digits,
// both cut as the sum is (KEREKITES raised). Any of the three may be one
// record; TULCSORDULT and SZORZAT as after the sum, for the same bad input.
void TORTSZOROZ(const TORT& A, const TORT& B, TORT& SZORZAT);

// HANYADOS := A times the reciprocal of B, the sign in the numerator, the
// denominator positive; otherwise as TORTSZOROZ. A zero B raises TULCSORDULT
// and leaves HANYADOS as it was.
void TORTOSZT(const TORT& A, const TORT& B, TORT& HANYADOS);

// True when A >= B by value, decided exactly on the cross products in double
// length. A and B may be one record. A zero denominator raises TULCSORDULT, and
// with the flag raised on entry it returns at once: false both times.
bool TORTNAGYOBB(const TORT& A, const TORT& B);

}  // namespace raciona5
