// The driver's real-number printing, the conversion of a fraction into a
// printable real number, and its table of constants.
#pragma once

#include <string_view>

#include "aritunit.hpp"
#include "raciona5.hpp"

namespace valos {

using aritunit::EGESZSZAM;
using raciona5::TORT;
using raciona5::VALOSSZAM;

// The driver's integer constants (radix 10, POZ) ...
extern EGESZSZAM HAT, HUSZONNEGY, NYOLC, NEGY, OTVENHET, KETSZAZHARMINCKILENC, HUSZ, HET, HAROM, HETVENKILENC;
// ... and its fraction constants, built from them.
extern TORT HATTORT, NEGYTORT, HAROMTORT, HUSZONNEGYTORT, OTVENHETED, NYOLCTORT, NYOLCAD,
    KETSZAZHARMINCKILENCED, HETED, HUSZTORT, HAROMHETVENKILENCED;

// X := the non-negative radix-10 integer written in SZAM, digit by digit (a
// character other than 0-9 gives the digit 0; leading zeros are kept). An
// empty SZAM, or one longer than 255 characters, is a range error.
void KONV_STRINGEGESZ(EGESZSZAM& X, std::string_view SZAM);

// Builds the constant table; needs both modules started.
void KONSTANSLETREHOZAS();

// The highest fractional digit index that the main flow prints, so the
// number of digits after the point that the methods make certain, less one.
inline constexpr int KIIRHOSSZ = 72;

// Writes VALOS as one console line: the lowest digit of the integer part, then,
// unless the fraction digits 0..TORT.HOSSZ are all zero, "." and the fraction
// digits 0..min(TORT.HOSSZ, HOSSZ). No sign; each digit as a decimal numeral.
void KIIR(VALOSSZAM VALOS, int HOSSZ);

// Writes the line " Iterációszám:" with ITERSZAM right-aligned in 4 columns.
void ITERSZAM_KIIR(int ITERSZAM);

// VALOS := RAC in decimal: VALOS.EGESZ the integer part |SZAMLALO| div NEVEZO
// in normal form, VALOS.TORT the digits after the point in reading order,
// indices 0 to HOSSZ (0..255), truncated, with TORT.HOSSZ = HOSSZ and zeros
// above. Both fields are radix 10 and carry the fraction's sign (POZ for zero).
// RAC is a radix-10 fraction in normal form with a positive denominator. The
// digits are exact while ten times the running remainder fits in 256 digits,
// which a denominator of at most 10^255 guarantees; with a longer denominator
// a remainder of 10^255 or more raises TULCSORDULT and the digits from there
// on are 0. A raised TULCSORDULT or a zero NEVEZO gives OSZT's integer part
// (and counters) and zero digits; otherwise the counters are left alone.
void TORTBOL_VALOS(const TORT& RAC, int HOSSZ, VALOSSZAM& VALOS);

// VALOS := A to HOSSZ digits after the point (TORTBOL_VALOS); true when B
// gives the same integer part and the same digits. Otherwise VALOS keeps only
// the leading digits that A and B share (none when the integer parts differ,
// or when a conversion raised TULCSORDULT) and the result is false.
// Truncation keeps order, so for A <= v <= B (or B <= v <= A) the digits that
// both share are v's as well.
bool KOZOS_JEGYEK_E(const TORT& A, const TORT& B, int HOSSZ, VALOSSZAM& VALOS);

// X := 10^K in radix 10, POZ, zeros above; K from 0 to 255.
void TIZHATVANY(int K, EGESZSZAM& X);

}  // namespace valos
