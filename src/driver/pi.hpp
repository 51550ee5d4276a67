// PI: π computed on the library from the driver's constant table, by two
// arctangent formulas whose coefficients and arguments the table holds:
//   Størmer: π = 24 arctan(1/8) + 8 arctan(1/57) + 4 arctan(1/239),
//   Euler:   π = 20 arctan(1/7) + 8 arctan(3/79).
// Each arctangent is summed by its series x - x^3/3 + x^5/5 - ... on
// fractions, and a method stops at the first step at which a lower and an
// upper bound of π agree in the integer digit and the printed digits.
//
// Everything goes through the public parts of ARITUNIT and RACIONA5; the
// operations expect TULCSORDULT clear on entry.
#pragma once

#include "aritunit.hpp"
#include "raciona5.hpp"

namespace pi {

using aritunit::EGESZSZAM;
using raciona5::TORT;
using raciona5::VALOSSZAM;

// The series of arctan(p/q), summed term by term. Term k is
// (-1)^k p^(2k+1) / ((2k+1) q^(2k+1)), made exactly by the integer operations.
struct ARKTAN_SOR {
  EGESZSZAM MINUSZ_P2, Q2;     // -p^2 and q^2: one product each turns a term into the next
  EGESZSZAM SZAMLALO, NEVEZO;  // the next term's (-1)^k p^(2k+1) and q^(2k+1)
  EGESZSZAM PARATLAN;          // the next term's 2k + 1
  TORT OSSZEG;                 // the terms summed so far
  int TAGSZAM;                 // how many there are
  EGESZSZAM VAGASOK;           // how many of their sums TORTOSSZEAD cut
};

// SOR := the series of arctan(X) with no term summed (OSSZEG 0/1). X = p/q is
// a radix-10 fraction with 0 < p < q.
void ARKTAN_KEZDES(const TORT& X, ARKTAN_SOR& SOR);

// Adds the next term to SOR.OSSZEG with TORTOSSZEAD (counting a cut in
// VAGASOK) and forms the term after it. The terms stay exact while
// (2k+1) q^(2k+1) fits in 256 digits; past that SZOROZ raises TULCSORDULT.
void ARKTAN_LEPES(ARKTAN_SOR& SOR);

// One part of a formula for π: EGYUTTHATO * arctan(X), both fractions of the
// driver's table.
struct KEPLETTAG {
  const TORT* EGYUTTHATO;
  const TORT* X;
};

// A formula v = sum of c_i arctan(x_i), v being π for the two formulas here,
// of at most MAXTAG parts: positive coefficients c_i of at most 24, arguments
// 0 < x_i < 1 and every partial value below 4 (true of both formulas; the
// bounds below rest on it).
inline constexpr int MAXTAG = 3;
struct KEPLET {
  int TAGOK;
  KEPLETTAG TAG[MAXTAG];
};

// The two formulas, on the constant table (KONSTANSLETREHOZAS must have run
// before they are used).
KEPLET STORMER_KEPLET();
KEPLET EULER_KEPLET();

// A run of a formula. After step n every series has n terms summed, MOSTANI is
// pi_n = sum of c_i S_n(x_i) and ELOZO is pi_(n-1) (pi_0 = 0). Each S_n(x) lies
// on the other side of arctan(x) from S_(n-1)(x), the same side for every i,
// so v lies between pi_(n-1) and pi_n: pi_n above it for odd n, below for even.
struct PI_FUTAS {
  KEPLET K;
  ARKTAN_SOR SOR[MAXTAG];
  int LEPES;            // n
  TORT ELOZO, MOSTANI;  // pi_(n-1), pi_n
  EGESZSZAM VAGASOK;    // cuts made in forming the products and sums of the pi_n
};

// FUTAS := a run of KEPLET before its first step (pi_0 = 0).
void PI_KEZDES(const KEPLET& K, PI_FUTAS& FUTAS);

// One step: the next term of every series, then pi_n with TORTSZOROZ and
// TORTOSSZEAD (each cut counted).
void PI_LEPES(PI_FUTAS& FUTAS);

// ALSO <= v <= FELSO from the latest two values: the one below and the one
// above, each moved outward by what the cuts so far can have lost, and with a
// denominator of at most 10^255, so that TORTBOL_VALOS gives its digits
// exactly.
void HATAROK(const PI_FUTAS& FUTAS, TORT& ALSO, TORT& FELSO);

// The value of KEPLET (π for both formulas): steps until the bounds agree in
// the integer digit and the digits 0..KIIRHOSSZ after the point, which VX then
// holds; ITERSZAM := the number of terms summed in each series. Should a term
// or a value no longer fit (TULCSORDULT raised, and left so), it stops there
// with the digits certain at the step before and that step's count.
void PI_KOZELITES(const KEPLET& K, VALOSSZAM& VX);

// The two method routines of the third program.
void PI_STORMER(VALOSSZAM& VX);
void PI_EULER(VALOSSZAM& VX);

}  // namespace pi
