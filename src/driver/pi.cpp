// PI: π by Størmer's and by Euler's arctangent formula.
//
// Why the printed digits are π's.
//
// 1. Exact values. For 0 < x < 1 the terms x^(2k+1)/(2k+1) decrease and
//    alternate in sign, so arctan(x) lies between any two consecutive partial
//    sums S_(n-1)(x) and S_n(x), S_n above it for odd n and below for even n.
//    Every series of a formula has the same n terms and every coefficient is
//    positive, so π lies between pi_(n-1) and pi_n, the formula evaluated on
//    the partial sums of n - 1 and of n terms.
//
// 2. Cuts. Once a value outgrows 256 digits, TORTOSSZEAD and TORTSZOROZ cut
//    it: N/D becomes N'/D' with N' = N div s, D' = D div s for a power s of
//    10, and max(N', D') >= 10^255. Writing N/s = N' + a, D/s = D' + b with
//    a, b in [0, 1), N/D - N'/D' = (a D' - b N') / (D' (D' + b)), whose
//    magnitude is below max(N', D') / D'^2: below 10^-255 when |N'/D'| <= 1,
//    below (N'/D')^2 10^-255 otherwise. A series sum is below 1 in magnitude
//    and every other value here (c S_n, the running sum of pi_n) below 4, so a
//    cut moves a series sum by less than 10^-255 and anything else by less
//    than 16 * 10^-255. Errors only add up from there: a term is added
//    exactly before the sum is cut, and a coefficient of at most 24 turns a
//    series' error into at most 24 times that. Each cut so far thus puts less
//    than 24 * 10^-255 < 10^-250 = 10^-HIBAKITEVO into the computed pi_(n-1)
//    and pi_n, and with K cuts counted both are within K 10^-250 of their
//    exact values.
//
// 3. Bounds. HATAROK moves the lower value down and the upper value up by at
//    least K 10^-250, with integer operations only, so nothing is lost on the
//    way: ALSO <= π <= FELSO.
//
// 4. Digits. Truncation keeps order, so when ALSO and FELSO truncate to the
//    same integer digit and the same 73 digits after the point, π does too.
//
// The methods stop. The terms shrink at least 49-fold per step, so the gap
// between pi_(n-1) and pi_n falls below 10^-75 within 45 steps, while K stays
// below a thousand and the widening below 10^-246. π is irrational and its
// digits 74 to 246 after the point are neither all 0 nor all 9, so the bounds
// then truncate alike: at 41 terms per series for Størmer's formula, whose
// slowest series, arctan(1/8), gains 1.8 digits per term, and at 44 for
// Euler's, whose arctan(1/7) gains 1.7. The terms stay exact all along: the
// longest, (2k+1) 239^(2k+1), has 200 digits at 41 terms, (2k+1) 79^(2k+1)
// 171 at 44.
#include "pi.hpp"

#include "driver_flow.hpp"
#include "valos.hpp"

namespace pi {

using namespace aritunit;
using raciona5::TORTOSSZEAD;
using raciona5::TORTSZOROZ;

namespace {

// Each cut moves the values below 10^-HIBAKITEVO (see above).
constexpr int HIBAKITEVO = 250;

// Runs MUVELET, one fraction operation, and adds one to VAGASOK when it cut
// its result. KEREKITES stays raised if it was, for its other readers.
template <typename F>
void SZAMLALVA(EGESZSZAM& VAGASOK, F MUVELET) {
  const bool VOLT = raciona5::KEREKITES;
  raciona5::KEREKITES = false;
  MUVELET();
  if (raciona5::KEREKITES) OSSZEAD(VAGASOK, EGY, VAGASOK);
  raciona5::KEREKITES = raciona5::KEREKITES || VOLT;
}

// Moves the bound HATAR = a/b outward (up when FEL) by at least
// VAGASOK 10^-HIBAKITEVO, and makes b at most 10^255.
// A denominator of 256 digits first loses its lowest digit, rounded outward:
// (a div 10) / (b div 10 + 1) <= a/b <= (a div 10 + 1) / (b div 10) for
// a >= 0 (write a = 10 a1 + a0, b = 10 b1 + b0 and multiply out; each side
// comes to a0 or b0 <= 9 < 10 against a term of 10). Every pi_n from n = 1 on
// is positive, as S_n(x) >= x - x^3/3 > 0, and pi_0 = 0/1 is short, so a >= 0
// wherever a digit is dropped.
// Then a moves by m = VAGASOK (b div 10^HIBAKITEVO + 1), and m/b is at least
// VAGASOK 10^-HIBAKITEVO. a stays within 256 digits: a value below 4 over a
// denominator of at most 10^255 has a numerator far below 10^256 - m.
void KIFELE(TORT& HATAR, const EGESZSZAM& VAGASOK, bool FEL) {
  EGESZSZAM OSZTO, HANYADOS, MARADEK;
  if (HATAR.NEVEZO.HOSSZ == MAXPONTOSSAG) {
    valos::TIZHATVANY(1, OSZTO);
    OSZT(HATAR.SZAMLALO, OSZTO, HANYADOS, MARADEK);
    if (FEL) OSSZEAD(HANYADOS, EGY, HANYADOS);
    HATAR.SZAMLALO = HANYADOS;
    OSZT(HATAR.NEVEZO, OSZTO, HANYADOS, MARADEK);
    if (!FEL) OSSZEAD(HANYADOS, EGY, HANYADOS);
    HATAR.NEVEZO = HANYADOS;
  }
  valos::TIZHATVANY(HIBAKITEVO, OSZTO);
  OSZT(HATAR.NEVEZO, OSZTO, HANYADOS, MARADEK);
  OSSZEAD(HANYADOS, EGY, HANYADOS);
  EGESZSZAM ELTOLAS;
  SZOROZ(VAGASOK, HANYADOS, ELTOLAS);
  if (FEL) {
    OSSZEAD(HATAR.SZAMLALO, ELTOLAS, HATAR.SZAMLALO);
  } else {
    KIVON(HATAR.SZAMLALO, ELTOLAS, HATAR.SZAMLALO);
  }
}

}  // namespace

void ARKTAN_KEZDES(const TORT& X, ARKTAN_SOR& SOR) {
  SZOROZ(X.SZAMLALO, X.SZAMLALO, SOR.MINUSZ_P2);
  SOR.MINUSZ_P2.ELOJEL = NEG;
  SZOROZ(X.NEVEZO, X.NEVEZO, SOR.Q2);
  SOR.SZAMLALO = X.SZAMLALO;
  SOR.NEVEZO = X.NEVEZO;
  SOR.PARATLAN = EGY;
  SOR.OSSZEG = raciona5::NULLATORT;
  SOR.TAGSZAM = 0;
  SOR.VAGASOK = NULLA;
}

void ARKTAN_LEPES(ARKTAN_SOR& SOR) {
  EGESZSZAM SZORZAT;
  SZOROZ(SOR.PARATLAN, SOR.NEVEZO, SZORZAT);
  TORT TAG;
  raciona5::EGESZBOL_TORT(SOR.SZAMLALO, SZORZAT, TAG);
  SZAMLALVA(SOR.VAGASOK, [&] { TORTOSSZEAD(SOR.OSSZEG, TAG, SOR.OSSZEG); });
  SOR.TAGSZAM += 1;

  SZOROZ(SOR.SZAMLALO, SOR.MINUSZ_P2, SZORZAT);
  SOR.SZAMLALO = SZORZAT;
  SZOROZ(SOR.NEVEZO, SOR.Q2, SZORZAT);
  SOR.NEVEZO = SZORZAT;
  OSSZEAD(SOR.PARATLAN, KETTO, SOR.PARATLAN);
}

KEPLET STORMER_KEPLET() {
  return {3,
          {{&valos::HUSZONNEGYTORT, &valos::NYOLCAD},
           {&valos::NYOLCTORT, &valos::OTVENHETED},
           {&valos::NEGYTORT, &valos::KETSZAZHARMINCKILENCED}}};
}

KEPLET EULER_KEPLET() {
  return {2, {{&valos::HUSZTORT, &valos::HETED}, {&valos::NYOLCTORT, &valos::HAROMHETVENKILENCED}, {}}};
}

void PI_KEZDES(const KEPLET& K, PI_FUTAS& FUTAS) {
  FUTAS.K = K;
  for (int I = 0; I < K.TAGOK; ++I) ARKTAN_KEZDES(*K.TAG[I].X, FUTAS.SOR[I]);
  FUTAS.LEPES = 0;
  FUTAS.ELOZO = raciona5::NULLATORT;
  FUTAS.MOSTANI = raciona5::NULLATORT;
  FUTAS.VAGASOK = NULLA;
}

void PI_LEPES(PI_FUTAS& FUTAS) {
  TORT UJ = raciona5::NULLATORT, SZORZAT;
  for (int I = 0; I < FUTAS.K.TAGOK; ++I) {
    ARKTAN_LEPES(FUTAS.SOR[I]);
    SZAMLALVA(FUTAS.VAGASOK, [&] { TORTSZOROZ(*FUTAS.K.TAG[I].EGYUTTHATO, FUTAS.SOR[I].OSSZEG, SZORZAT); });
    SZAMLALVA(FUTAS.VAGASOK, [&] { TORTOSSZEAD(UJ, SZORZAT, UJ); });
  }
  FUTAS.ELOZO = FUTAS.MOSTANI;
  FUTAS.MOSTANI = UJ;
  FUTAS.LEPES += 1;
}

void HATAROK(const PI_FUTAS& FUTAS, TORT& ALSO, TORT& FELSO) {
  const bool MOSTANI_FELETTE = FUTAS.LEPES % 2 == 1;
  ALSO = MOSTANI_FELETTE ? FUTAS.ELOZO : FUTAS.MOSTANI;
  FELSO = MOSTANI_FELETTE ? FUTAS.MOSTANI : FUTAS.ELOZO;
  EGESZSZAM VAGASOK = FUTAS.VAGASOK;
  for (int I = 0; I < FUTAS.K.TAGOK; ++I) {
    EGESZSZAM SORBAN = FUTAS.SOR[I].VAGASOK;
    OSSZEAD(VAGASOK, SORBAN, VAGASOK);
  }
  KIFELE(ALSO, VAGASOK, false);
  KIFELE(FELSO, VAGASOK, true);
}

void PI_KOZELITES(const KEPLET& K, VALOSSZAM& VX) {
  PI_FUTAS FUTAS;
  PI_KEZDES(K, FUTAS);
  VX.EGESZ = NULLA;
  VX.TORT = NULLA;
  driver::ITERSZAM = 0;
  TORT ALSO, FELSO;
  bool BIZTOS = false;
  while (!BIZTOS) {
    PI_LEPES(FUTAS);
    if (TULCSORDULT) return;  // VX and ITERSZAM keep the step before
    HATAROK(FUTAS, ALSO, FELSO);
    BIZTOS = valos::KOZOS_JEGYEK_E(ALSO, FELSO, valos::KIIRHOSSZ, VX);
    driver::ITERSZAM = FUTAS.LEPES;
  }
}

void PI_STORMER(VALOSSZAM& VX) { PI_KOZELITES(STORMER_KEPLET(), VX); }

void PI_EULER(VALOSSZAM& VX) { PI_KOZELITES(EULER_KEPLET(), VX); }

}  // namespace pi
