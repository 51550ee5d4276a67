// RACIONA5: fraction constants, construction, equality, gcd, the cut to single
// length, double-length multiplication, and the fraction sum, difference,
// product, quotient and comparison. Of the integer module only the public
// part is used; beside it, the kernel's loops (words, binary limbs and the
// digit scan) run Euclid's loop, the exact divisions by the gcd, the
// double-length product's halves, and the whole of a sum that stays in single
// length.
#include "raciona5.hpp"

#include <algorithm>
#include <cstring>

#include "aritunit_private.hpp"
#include "raciona5_private.hpp"

namespace raciona5 {

using namespace aritunit;

constinit thread_local TORT NULLATORT;
constinit thread_local TORT FEL;
constinit thread_local TORT EGYTORT;
constinit thread_local TORT KETTOTORT;
constinit thread_local bool KEREKITES;

namespace {

// Digits 0..256 of X set to zero; sign, HOSSZ and radix are left as they are.
void TOROL(EGESZSZAM& X) { std::fill_n(X.JEGY.data(), X.JEGY.size(), std::uint8_t{0}); }

// X := zero (HOSSZ 0, every digit 0) with the radix and sign of MINTA.
void NULLAZ(EGESZSZAM& X, const EGESZSZAM& MINTA) {
  X = NULLA;
  X.SZAMRENDSZER = MINTA.SZAMRENDSZER;
  X.ELOJEL = MINTA.ELOJEL;
}

// The one of radix R: EGY (which is radix 10) with its radix field set, so that
// adding it to a value of radix R reports no mismatch and leaves radix R.
EGESZSZAM EGY_SZAMRENDSZERBEN(int R) {
  EGESZSZAM X = EGY;
  X.SZAMRENDSZER = R;
  return X;
}

// The highest position at or below HONNAN that holds a non-zero digit, or 0.
int LEGFELSO(const EGESZSZAM& X, int HONNAN) {
  int I = HONNAN;
  while (I > 0 && X.JEGY[I] == 0) --I;
  return I;
}

}  // namespace

// ---------------------------------------------------------------------------
// Start-up, construction and equality

void INICIALIZALAS() {
  KEREKITES = false;
  EGESZBOL_TORT(NULLA, EGY, NULLATORT);
  EGESZBOL_TORT(EGY, KETTO, FEL);
  EGESZBOL_TORT(EGY, EGY, EGYTORT);
  EGESZBOL_TORT(KETTO, EGY, KETTOTORT);
}

void EGESZBOL_TORT(const EGESZSZAM& SZAMLALO, const EGESZSZAM& NEVEZO, TORT& RAC) {
  RAC.SZAMLALO = SZAMLALO;
  RAC.NEVEZO = NEVEZO;
}

bool EGYENLO(const EGESZSZAM& A, const EGESZSZAM& B) {
  if (A.HOSSZ != B.HOSSZ) return false;
  // The index spans every position up to HOSSZ, 256 included, so operands of
  // HOSSZ 256 are compared in full.
  int I = 0;
  while (A.JEGY[I] == B.JEGY[I] && I < A.HOSSZ) ++I;
  return A.JEGY[I] == B.JEGY[I];
}

// ---------------------------------------------------------------------------
// Greatest common divisor and the cut to single length

namespace {

// True when X is a value Euclid's loop can run on words: a radix, HOSSZ at most
// 255 in normal form, every digit below the radix, not zero.
bool KESZ_SZOKRA(const EGESZSZAM& X) {
  const int R = X.SZAMRENDSZER;
  return R >= 2 && X.HOSSZ <= MAXPONTOSSAG && X.JEGY[X.HOSSZ] != 0 && digits_below(X, R);
}

// X's record as Euclid's loop leaves it when X has been a dividend: the value
// w[0..n-1] in positions 0..HOSSZ, zeros above it up to the starting HOSSZ + 1
// (each remainder was written over the dividend that far), the sign kept
// unless the value is zero; higher positions and the radix as they were.
void MARADEKKENT(EGESZSZAM& X, const packed_magnitude& P) {
  unpack_magnitude(P, X, X.HOSSZ + 2);
  X.HOSSZ = top_position(P);
  if (P.n == 0) X.ELOJEL = POZ;
}

}  // namespace

void LNKO(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& OSZTO, EGESZSZAM& A1, EGESZSZAM& B1) {
  // With the flag raised a division writes no remainder, so Euclid's loop
  // could never end: leave the results as they are.
  if (TULCSORDULT) return;
  // A and B are read again after the results are written: when a result record
  // is one of them, work from copies of the operands.
  if (&OSZTO == &A || &OSZTO == &B || &A1 == &A || &A1 == &B || &B1 == &A || &B1 == &B) {
    const EGESZSZAM A_MASOLAT = A, B_MASOLAT = B;
    LNKO(A_MASOLAT, B_MASOLAT, OSZTO, A1, B1);
    return;
  }
  EGESZSZAM HANYADOS{};  // quotients of the loop and remainders of the end: thrown away
  EGESZSZAM MARADEK{};
  A1 = A;
  B1 = B;
  if (A.SZAMRENDSZER == B.SZAMRENDSZER && KESZ_SZOKRA(A) && KESZ_SZOKRA(B)) {
    // Euclid's loop on words, converted once each way. Only its last division
    // shows (in the counters), when no division by the divisor follows: its
    // divisor is then 1, and its counts follow from the dividend's length.
    packed_magnitude a = pack_magnitude(A), b = pack_magnitude(B), UTOLSO;
    const bool A_ELSO = NAGYOBB(A, B);
    const int LEPESEK = euclid(a, b, UTOLSO);
    // The first step reduces the larger; every later one the other.
    if (A_ELSO || LEPESEK > 1) MARADEKKENT(A1, a);
    if (!A_ELSO || LEPESEK > 1) MARADEKKENT(B1, b);
    OSZTO = a.n == 0 ? B1 : A1;
    if (EGYENLO(OSZTO, EGY)) count_division_by_digit(UTOLSO, 1);
  } else {
    // Each remainder goes straight into its dividend's record, which OSZT
    // allows; the record then holds what a copy of a separate remainder would.
    while (!NULLA_E(A1) && !NULLA_E(B1)) {
      if (NAGYOBB(A1, B1)) {
        OSZT(A1, B1, HANYADOS, A1);
      } else {
        OSZT(B1, A1, HANYADOS, B1);
      }
    }
    OSZTO = NULLA_E(A1) ? B1 : A1;
  }
  if (EGYENLO(OSZTO, EGY)) {
    A1 = A;
    B1 = B;
  } else {
    OSZT(A, OSZTO, A1, MARADEK);
    OSZT(B, OSZTO, B1, MARADEK);
  }
}

void EGYSZERUSIT(const EGESZSZAM& A, const EGESZSZAM& B, const EGESZSZAM& C, const EGESZSZAM& D,
                 EGESZSZAM& SZAMLALO, EGESZSZAM& NEVEZO) {
  // K: the top index of the larger high half; K + 1 digits are dropped from
  // both values. The smaller value's top index after the cut is its digit count
  // (the low half's HOSSZ + 1, plus the high half's HOSSZ + 1 when that is not
  // zero) less the K + 1 dropped, less one.
  const bool SZAMLALO_NAGYOBB = NAGYOBB(B, D);
  const int K = SZAMLALO_NAGYOBB ? B.HOSSZ : D.HOSSZ;
  const int KISEBB_HOSSZ = SZAMLALO_NAGYOBB ? C.HOSSZ + D.HOSSZ - K - (EGYENLO(D, NULLA) ? 1 : 0)
                                            : A.HOSSZ + B.HOSSZ - K - (EGYENLO(B, NULLA) ? 1 : 0);
  // A denominator below R^(K+1) would become zero: the sum cannot be held.
  if (SZAMLALO_NAGYOBB && KISEBB_HOSSZ < 0) {
    TULCSORDULT = true;
    return;
  }
  for (int I = K + 1; I <= MAXPONTOSSAG; ++I) {
    SZAMLALO.JEGY[I - K - 1] = A.JEGY[I];
    NEVEZO.JEGY[I - K - 1] = C.JEGY[I];
  }
  for (int I = 0; I <= K; ++I) {
    SZAMLALO.JEGY[I + MAXPONTOSSAG - K] = B.JEGY[I];
    NEVEZO.JEGY[I + MAXPONTOSSAG - K] = D.JEGY[I];
  }
  SZAMLALO.SZAMRENDSZER = B.SZAMRENDSZER;
  NEVEZO.SZAMRENDSZER = B.SZAMRENDSZER;
  SZAMLALO.ELOJEL = B.ELOJEL;
  NEVEZO.ELOJEL = POZ;
  if (SZAMLALO_NAGYOBB) {
    SZAMLALO.HOSSZ = MAXPONTOSSAG;
    NEVEZO.HOSSZ = KISEBB_HOSSZ;
  } else if (KISEBB_HOSSZ >= 0) {
    NEVEZO.HOSSZ = MAXPONTOSSAG;
    SZAMLALO.HOSSZ = KISEBB_HOSSZ;
  } else {
    // A numerator below R^(K+1) keeps no digit: it becomes zero.
    NEVEZO.HOSSZ = MAXPONTOSSAG;
    SZAMLALO.HOSSZ = 0;
    SZAMLALO.JEGY[0] = 0;
    SZAMLALO.ELOJEL = POZ;
  }
  KEREKITES = true;
}

// ---------------------------------------------------------------------------
// Double-length multiplication

namespace {

// ALSO := positions 0..K of X, FELSO := positions K+1..2K+1 of X moved down by
// K + 1; positions above X.HOSSZ count as zero. Both take X's radix and sign.
// ALSO keeps its leading zeros (HOSSZ K) when FELSO is not empty.
void FELEZ(const EGESZSZAM& X, int K, EGESZSZAM& ALSO, EGESZSZAM& FELSO) {
  TOROL(ALSO);
  TOROL(FELSO);
  const int H = X.HOSSZ;
  for (int I = 0; I <= K && I <= H; ++I) ALSO.JEGY[I] = X.JEGY[I];
  for (int I = 0; I <= K && I + K + 1 <= H; ++I) FELSO.JEGY[I] = X.JEGY[I + K + 1];
  ALSO.SZAMRENDSZER = X.SZAMRENDSZER;
  FELSO.SZAMRENDSZER = X.SZAMRENDSZER;
  ALSO.ELOJEL = X.ELOJEL;
  FELSO.ELOJEL = X.ELOJEL;
  ALSO.HOSSZ = H <= K ? H : K;
  FELSO.HOSSZ = H <= K ? 0 : H - K - 1;
}

// Splits the middle term S3 (plus ATVITEL * R^256, the carry of a sum that ran
// past position 255) for adding at R^(K+1): N1 := its positions 0..K moved up
// by K + 1, N2 := the rest moved down by K + 1. Both take S3's radix and sign;
// a zero middle term gives a zero N1 in normal form.
void KOZEPSO_FELEZ(const EGESZSZAM& S3, int K, bool ATVITEL, EGESZSZAM& N1, EGESZSZAM& N2) {
  TOROL(N1);
  TOROL(N2);
  const int H = S3.HOSSZ;
  std::memcpy(N1.JEGY.data() + K + 1, S3.JEGY.data(), static_cast<std::size_t>(MIN(K, H) + 1));
  if (H > K) std::memcpy(N2.JEGY.data(), S3.JEGY.data() + K + 1, static_cast<std::size_t>(MIN(K + 1, H - K)));
  N1.SZAMRENDSZER = S3.SZAMRENDSZER;
  N2.SZAMRENDSZER = S3.SZAMRENDSZER;
  N1.ELOJEL = S3.ELOJEL;
  N2.ELOJEL = S3.ELOJEL;
  if (NULLA_E(S3)) {
    N1.HOSSZ = 0;
    N2.HOSSZ = 0;
  } else if (H <= K) {
    N1.HOSSZ = H + K + 1;
    N2.HOSSZ = 0;
  } else {
    N1.HOSSZ = 2 * K + 1;
    N2.HOSSZ = H - K - 1;
  }
  if (ATVITEL) {
    N2.JEGY[K + 1] = 1;
    N2.HOSSZ = K + 1;
  }
}

// The halves' products made by integer operations: S1 := a0 b0, S2 := a1 b1
// and S3 := a0 b1 + a1 b0, from the half-sums' product when it fits and from
// its two products when it does not; a middle term of R^256 or more leaves its
// lowest 256 digits and the result true. Every step writes its line when the
// radices differ, so operands of two radices take this way.
bool RESZSZORZATOK_LEPESENKENT(const EGESZSZAM& A, const EGESZSZAM& B, int K, EGESZSZAM& S1, EGESZSZAM& S2,
                               EGESZSZAM& S3) {
  EGESZSZAM SZ1{}, SZ2{}, N1{}, N2{};
  FELEZ(A, K, SZ1, SZ2);  // a0, a1
  FELEZ(B, K, N1, N2);    // b0, b1
  SZOROZ(SZ1, N1, S1);    // a0 b0
  SZOROZ(SZ2, N2, S2);    // a1 b1
  OSSZEAD(SZ1, SZ2, S3);  // a0 + a1
  OSSZEAD(N1, N2, SZ2);   // b0 + b1
  // (a0 + a1)(b0 + b1). Half-sums whose HOSSZ add up to 256 or more give a
  // product of R^256 or more: SZOROZ would only raise the flag, and all else it
  // wrote is written again below, so it is skipped (not across radices, which
  // it reports).
  if (S3.HOSSZ + SZ2.HOSSZ > MAXPONTOSSAG && S3.SZAMRENDSZER == SZ2.SZAMRENDSZER) {
    TULCSORDULT = true;
  } else {
    SZOROZ(S3, SZ2, SZ1);
  }
  if (!TULCSORDULT) {
    KIVON(SZ1, S1, SZ2);
    KIVON(SZ2, S2, S3);
    return false;
  }
  // The half-sums' product reached R^256 and does not fit in one integer.
  // Form the middle term from its two products instead; their sum (below
  // 2 R^256) may carry past position 255.
  TULCSORDULT = false;
  FELEZ(A, K, SZ1, SZ2);
  SZOROZ(SZ1, N2, S3);   // a0 b1
  SZOROZ(SZ2, N1, SZ1);  // a1 b0
  OSSZEAD(S3, SZ1, S3);
  const bool ATVITEL = TULCSORDULT;
  TULCSORDULT = false;
  return ATVITEL;
}

// The halves' products of RESZSZORZATOK_LEPESENKENT made on words, for
// factors of one radix with every digit below it: the same values, HOSSZ,
// signs and radix, without the integer steps. A zero product is POZ, and so is
// a zero middle term; any other takes the factors' sign (the half-sums'
// product, when it fits, is the middle term's sum with both others, so the
// differences that form the middle term never change its sign).
bool RESZSZORZATOK_SZAVAKON(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& S1, EGESZSZAM& S2,
                            EGESZSZAM& S3) {
  const int R = A.SZAMRENDSZER;
  multiply_halves(A, B, S1, S2, S3);
  const bool ATVITEL = S3.JEGY[MAXPONTOSSAG + 1] != 0;
  S1.JEGY[MAXPONTOSSAG + 1] = 0;
  S2.JEGY[MAXPONTOSSAG + 1] = 0;
  S3.JEGY[MAXPONTOSSAG + 1] = 0;
  const ELOJELTIPUS ELOJEL = A.ELOJEL == B.ELOJEL ? POZ : NEG;
  for (EGESZSZAM* S : {&S1, &S2, &S3}) {
    S->SZAMRENDSZER = R;
    S->HOSSZ = LEGFELSO(*S, MAXPONTOSSAG);
    S->ELOJEL = NULLA_E(*S) && !(S == &S3 && ATVITEL) ? POZ : ELOJEL;
  }
  return ATVITEL;
}

}  // namespace

// The product from its halves, a = a1 R^128 + a0 and b = b1 R^128 + b0:
// a0 b0 + (a0 b1 + a1 b0) R^128 + a1 b1 R^256, its low and high halves summed
// by integer operations, which leave the counters, the positions written and
// the signs.
void HOSSZUSZOROZ(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& C, EGESZSZAM& D) {
  PONTOSSAG = MAXPONTOSSAG;
  if (TULCSORDULT) return;
  const int K = (PONTOSSAG - 1) / 2;  // halves of K + 1 = 128 digits
  // The scratch records start in A's radix: a product of factors in two
  // radices writes its line and leaves its result's radix field alone, and a
  // field left at 0 would then end the next sum with a range error.
  EGESZSZAM S1{}, S2{}, S3{}, N1{}, N2{};
  const int R = A.SZAMRENDSZER;
  for (EGESZSZAM* X : {&S1, &S2, &S3, &N1, &N2}) X->SZAMRENDSZER = R;
  const bool ATVITEL = B.SZAMRENDSZER == R && digits_below(A, R) && digits_below(B, R)
                           ? RESZSZORZATOK_SZAVAKON(A, B, S1, S2, S3)
                           : RESZSZORZATOK_LEPESENKENT(A, B, K, S1, S2, S3);
  KOZEPSO_FELEZ(S3, K, ATVITEL, N1, N2);

  OSSZEAD(S1, N1, C);
  if (TULCSORDULT) {
    // The low half ran past position 255: carry one into the high half,
    // towards the product's sign.
    TULCSORDULT = false;
    EGESZSZAM EGY_R = EGY_SZAMRENDSZERBEN(A.SZAMRENDSZER);
    OSSZEAD(S2, N2, S3);
    if (C.ELOJEL == POZ) {
      OSSZEAD(S3, EGY_R, D);
    } else {
      KIVON(S3, EGY_R, D);
    }
  } else {
    OSSZEAD(S2, N2, D);
  }
  if (!NULLA_E(D)) {
    // The low half is full width; positions the sum did not write are zeros.
    for (int I = C.HOSSZ + 1; I <= MAXPONTOSSAG; ++I) C.JEGY[I] = 0;
    C.HOSSZ = MAXPONTOSSAG;
  }
}

// ---------------------------------------------------------------------------
// Fraction addition

namespace {

// (FELSO:ALSO) := X * Y exactly, as a double-length value: both halves with the
// product's sign (POZ for zero) and, when the radices agree, X's radix; every
// position above a half's digits zero. Factors whose HOSSZ add up to 254 or
// less have a product of at most 256 digits, which the single-length product
// forms. ALSO and FELSO are distinct from X and Y.
void KETSZERES_SZORZAT(const EGESZSZAM& X, const EGESZSZAM& Y, EGESZSZAM& ALSO, EGESZSZAM& FELSO) {
  ALSO = NULLA;
  FELSO = NULLA;
  if (X.HOSSZ + Y.HOSSZ >= MAXPONTOSSAG) {
    HOSSZUSZOROZ(X, Y, ALSO, FELSO);
  } else {
    SZOROZ(X, Y, ALSO);
    FELSO.SZAMRENDSZER = ALSO.SZAMRENDSZER;
  }
  const bool NULLA_SZORZAT = NULLA_E(ALSO) && NULLA_E(FELSO);
  const ELOJELTIPUS ELOJEL = X.ELOJEL != Y.ELOJEL && !NULLA_SZORZAT ? NEG : POZ;
  ALSO.ELOJEL = ELOJEL;
  FELSO.ELOJEL = ELOJEL;
}

// One fraction sum: the locals it works in, and its three nested routines, which
// share them. Every double-length value formed here has both halves in the
// operands' radix and the value's sign, a full-width low half while the high
// half is not zero, and zeros at every position above a half's HOSSZ up to 255.
struct TORTOSSZEADAS {
  EGESZSZAM KOZOS{};  // g; then the second cross product's low half; then the denominator's high half
  EGESZSZAM C{};      // b/g; then the numerator's low half
  EGESZSZAM D{};      // d/g
  EGESZSZAM E{};      // the first cross product's low half; then the numerator's high half
  EGESZSZAM F{};      // the first cross product's high half; then the denominator's low half
  EGESZSZAM G{};      // the second cross product's high half
  EGESZSZAM H{};      // the high half of a difference
  bool TUL = false;   // the value being formed has outgrown single length
  int SZAMRENDSZER = 0;

  // The sum's steps once C and D hold b/g and d/g: the cross products, the
  // numerator, the denominator, the cut.
  void FUTTAT(const TORT& A, const TORT& B, TORT& OSSZEG);
  bool SZAMLALO();
  void LEZAR(bool SZAMLALO_ATVITEL, TORT& OSSZEG);

  // (FELSO:ALSO) := X * Y, both halves with the product's sign; raises TUL
  // when the high half is not zero. ALSO and FELSO are distinct from X and Y.
  void TSZ(const EGESZSZAM& X, const EGESZSZAM& Y, EGESZSZAM& ALSO, EGESZSZAM& FELSO) {
    KETSZERES_SZORZAT(X, Y, ALSO, FELSO);
    if (!NULLA_E(FELSO)) TUL = true;
  }

  // (Z1:Z0) := (X1:X0) - (Y1:Y0) on bare digits in radix SZAMRENDSZER: low
  // halves X0, Y0, Z0 at positions 0..255, high halves X1, Y1, Z1 at 0..HOSSZ.
  // The minuend must not be the smaller; the last borrow is dropped.
  void TK(const POZSZAM& X1, const POZSZAM& X0, const POZSZAM& Y1, const POZSZAM& Y0, POZSZAM& Z1,
          POZSZAM& Z0, int HOSSZ) const {
    int ATVITEL = 0;
    auto LEPES = [&](const POZSZAM& X, const POZSZAM& Y, POZSZAM& Z, int I) {
      const int K = X[I] - Y[I] - ATVITEL;
      ATVITEL = K < 0 ? 1 : 0;
      Z[I] = K + ATVITEL * SZAMRENDSZER;
    };
    for (int I = 0; I <= MAXPONTOSSAG; ++I) LEPES(X0, Y0, Z0, I);
    for (int I = 0; I <= HOSSZ; ++I) LEPES(X1, Y1, Z1, I);
  }

  // Sets the top indices of a difference: the high half FELSO's by a search
  // down from HONNAN; the low half ALSO's by a search from 255 when the high
  // half is zero (which also clears TUL), else 255.
  void TH(EGESZSZAM& FELSO, EGESZSZAM& ALSO, int HONNAN) {
    FELSO.HOSSZ = LEGFELSO(FELSO, HONNAN);
    if (FELSO.JEGY[FELSO.HOSSZ] == 0) {
      ALSO.HOSSZ = LEGFELSO(ALSO, MAXPONTOSSAG);
      TUL = false;
    } else {
      ALSO.HOSSZ = MAXPONTOSSAG;
    }
  }
};

// (FELSO:ALSO) := (FELSO:ALSO) div R, with FELUL entering the high half at
// position 255; the halves are then brought back to their rules.
void EGY_JEGGYEL_LE(EGESZSZAM& ALSO, EGESZSZAM& FELSO, int FELUL) {
  for (int I = 0; I < MAXPONTOSSAG; ++I) ALSO.JEGY[I] = ALSO.JEGY[I + 1];
  ALSO.JEGY[MAXPONTOSSAG] = FELSO.JEGY[0];
  for (int I = 0; I < MAXPONTOSSAG; ++I) FELSO.JEGY[I] = FELSO.JEGY[I + 1];
  FELSO.JEGY[MAXPONTOSSAG] = FELUL;
  FELSO.HOSSZ = LEGFELSO(FELSO, MAXPONTOSSAG);
  ALSO.HOSSZ = NULLA_E(FELSO) ? LEGFELSO(ALSO, MAXPONTOSSAG) : MAXPONTOSSAG;
}

void TORTOSSZEADAS::FUTTAT(const TORT& A, const TORT& B, TORT& OSSZEG) {
  TUL = false;
  TSZ(A.SZAMLALO, D, E, F);      // a (d/g): low half E, high half F
  TSZ(B.SZAMLALO, C, KOZOS, G);  // c (b/g): low half KOZOS, high half G
  const bool SZAMLALO_ATVITEL = SZAMLALO();
  TSZ(A.NEVEZO, D, F, KOZOS);  // b (d/g): low half F, high half KOZOS
  LEZAR(SZAMLALO_ATVITEL, OSSZEG);
}

// The numerator (E:C) := (F:E) + (G:KOZOS), the two cross products. Returns
// true when it reaches R^512: its high half then carried out of position 255
// too.
bool TORTOSSZEADAS::SZAMLALO() {
  bool ATVITEL = false;
  if (E.ELOJEL == KOZOS.ELOJEL) {
    TOROL(C);
    OSSZEAD(E, KOZOS, C);
    if (TULCSORDULT) {
      // The low halves' sum ran past position 255 and the addition dropped the
      // carry: add it to the first cross product's high half instead.
      TULCSORDULT = false;
      TUL = true;
      EGESZSZAM EGY_R = EGY_SZAMRENDSZERBEN(E.SZAMRENDSZER);
      const bool POZITIV = E.ELOJEL == POZ;
      TOROL(E);
      if (POZITIV) {
        OSSZEAD(F, EGY_R, E);
      } else {
        KIVON(F, EGY_R, E);
      }
      F = E;
    }
    if (TUL) {
      TOROL(E);
      OSSZEAD(F, G, E);
      if (TULCSORDULT) {
        TULCSORDULT = false;
        ATVITEL = true;
      }
      C.HOSSZ = MAXPONTOSSAG;
    } else {
      NULLAZ(E, C);
    }
  } else if (TUL) {
    // Opposite signs and a high half that is not zero: take the smaller cross
    // product from the larger in double length.
    SZAMRENDSZER = E.SZAMRENDSZER;
    NULLAZ(H, E);
    const bool ELSO = NAGYOBB(F, G) && (!EGYENLO(F, G) || NAGYOBB(E, KOZOS));
    const EGESZSZAM& KISEBBITENDO1 = ELSO ? F : G;
    const EGESZSZAM& KISEBBITENDO0 = ELSO ? E : KOZOS;
    const EGESZSZAM& KIVONANDO1 = ELSO ? G : F;
    const EGESZSZAM& KIVONANDO0 = ELSO ? KOZOS : E;
    const int HOSSZ = KISEBBITENDO1.HOSSZ;
    TK(KISEBBITENDO1.JEGY, KISEBBITENDO0.JEGY, KIVONANDO1.JEGY, KIVONANDO0.JEGY, H.JEGY, C.JEGY, HOSSZ);
    H.ELOJEL = KISEBBITENDO1.ELOJEL;
    C.ELOJEL = KISEBBITENDO1.ELOJEL;
    E = H;
    E.SZAMRENDSZER = SZAMRENDSZER;
    C.SZAMRENDSZER = SZAMRENDSZER;
    TH(E, C, HOSSZ);
  } else {
    // Opposite signs in single length: the integer sum subtracts.
    TOROL(C);
    OSSZEAD(E, KOZOS, C);
    NULLAZ(E, C);
  }

  return ATVITEL;
}

// OSSZEG := (E:C) / (KOZOS:F), the numerator's carry kept as one more digit,
// cut to single length when the sum has outgrown it.
void TORTOSSZEADAS::LEZAR(bool SZAMLALO_ATVITEL, TORT& OSSZEG) {
  if (SZAMLALO_ATVITEL) {
    // Keep the numerator's carry as one more digit: drop one digit from
    // numerator and denominator alike before the cut drops the rest.
    EGY_JEGGYEL_LE(C, E, 1);
    EGY_JEGGYEL_LE(F, KOZOS, 0);
  }
  if (TUL) {
    EGYSZERUSIT(C, E, F, KOZOS, OSSZEG.SZAMLALO, OSSZEG.NEVEZO);
  } else {
    OSSZEG.SZAMLALO = C;
    OSSZEG.NEVEZO = F;
  }
}

// The denominators b and d on words, with g = gcd(b, d) by Euclid's loop and
// the cofactors b/g and d/g: the values and signs of the quotient records
// LNKO's divisions by g leave, or b and d themselves when |g| is 1. b and d
// are fit for words (KESZ_SZOKRA) and of one radix.
struct NEVEZOK_SZAVAKON {
  packed_magnitude b, d, b1, d1;  // b1 and d1 are set only when g is not 1
  ELOJELTIPUS b1_ELOJEL, d1_ELOJEL;
  bool EGYSEG;  // |g| is 1

  NEVEZOK_SZAVAKON(const EGESZSZAM& B, const EGESZSZAM& D) : b(pack_magnitude(B)), d(pack_magnitude(D)) {
    packed_magnitude x = b, y = d, UTOLSO;
    euclid(x, y, UTOLSO);
    // g is the operand that did not end at zero, with its record's sign.
    const packed_magnitude& g = x.n == 0 ? y : x;
    const ELOJELTIPUS g_ELOJEL = (x.n == 0 ? D : B).ELOJEL;
    EGYSEG = g.n == 1 && g.words[0] == 1;
    if (EGYSEG) {
      b1_ELOJEL = B.ELOJEL;
      d1_ELOJEL = D.ELOJEL;
    } else {
      b1 = exact_quotient(b, g);
      d1 = exact_quotient(d, g);
      b1_ELOJEL = B.ELOJEL == g_ELOJEL ? POZ : NEG;
      d1_ELOJEL = D.ELOJEL == g_ELOJEL ? POZ : NEG;
    }
  }
  const packed_magnitude& B1() const { return EGYSEG ? b : b1; }
  const packed_magnitude& D1() const { return EGYSEG ? d : d1; }

  // BG := b/g and DG := d/g as LNKO leaves them: copies of B and D when |g|
  // is 1, else quotient records (zeros above the digits).
  void REKORDOKBA(const EGESZSZAM& B, const EGESZSZAM& D, EGESZSZAM& BG, EGESZSZAM& DG) const {
    if (EGYSEG) {
      BG = B;
      DG = D;
    } else {
      store_magnitude(b1, b1_ELOJEL, BG);
      store_magnitude(d1, d1_ELOJEL, DG);
    }
  }
};

// The sign a product of factors of signs X and Y takes: POZ for zero.
ELOJELTIPUS SZORZAT_ELOJELE(ELOJELTIPUS X, ELOJELTIPUS Y, const packed_magnitude& P) {
  return X != Y && P.n != 0 ? NEG : POZ;
}

// OSSZEG := A + B on words, when every integer operation of the sum would
// work in single length on values in the usual form: A.SZAMLALO and
// B.SZAMLALO of the denominators' radix with every digit below it, each cross
// product and the denominator's product of factors whose HOSSZ add up to 254
// or less, and a numerator below R^256. The records, the counters, their
// totals and the working radix come out as those operations leave them: three
// products and one sum. Returns false, having changed nothing, when the sum
// is not such a one.
bool OSSZEG_SZAVAKON(const TORT& A, const TORT& B, const NEVEZOK_SZAVAKON& T, TORT& OSSZEG) {
  const EGESZSZAM &a = A.SZAMLALO, &b = A.NEVEZO, &c = B.SZAMLALO;
  const int R = b.SZAMRENDSZER;
  const packed_magnitude &b1 = T.B1(), &d1 = T.D1();
  const int Hb1 = top_position(b1), Hd1 = top_position(d1);
  if (a.SZAMRENDSZER != R || c.SZAMRENDSZER != R || a.HOSSZ + Hd1 >= MAXPONTOSSAG ||
      c.HOSSZ + Hb1 >= MAXPONTOSSAG || b.HOSSZ + Hd1 >= MAXPONTOSSAG || !digits_below(a, R) ||
      !digits_below(c, R)) {
    return false;
  }
  const packed_magnitude ad1 = product(pack_magnitude(a), d1), cb1 = product(pack_magnitude(c), b1);
  const ELOJELTIPUS ELOJEL1 = SZORZAT_ELOJELE(a.ELOJEL, T.d1_ELOJEL, ad1);
  const ELOJELTIPUS ELOJEL2 = SZORZAT_ELOJELE(c.ELOJEL, T.b1_ELOJEL, cb1);
  // The numerator as the integer sum forms it: PLUSZ the sum's HOSSZ when the
  // magnitudes are added, else the larger one's; a difference takes the sign
  // of the larger magnitude, POZ for zero.
  packed_magnitude SZAMLALO;
  ELOJELTIPUS SZAMLALO_ELOJEL = ELOJEL1;
  int PLUSZ_OSSZEG;
  if (ELOJEL1 == ELOJEL2) {
    SZAMLALO = sum(ad1, cb1);
    PLUSZ_OSSZEG = top_position(SZAMLALO);
    if (PLUSZ_OSSZEG > MAXPONTOSSAG) return false;
  } else {
    bool KISEBB;
    SZAMLALO = difference(ad1, cb1, KISEBB);
    if (KISEBB) SZAMLALO_ELOJEL = ELOJEL2;
    PLUSZ_OSSZEG = MAX(top_position(ad1), top_position(cb1));
  }
  const packed_magnitude NEVEZO = product(T.b, d1);
  const ELOJELTIPUS NEVEZO_ELOJEL = SZORZAT_ELOJELE(b.ELOJEL, T.d1_ELOJEL, NEVEZO);
  count_product(R, a.HOSSZ, Hd1);
  count_product(R, c.HOSSZ, Hb1);
  count_sum(R, PLUSZ_OSSZEG);
  count_product(R, b.HOSSZ, Hd1);
  store_magnitude(SZAMLALO, SZAMLALO_ELOJEL, OSSZEG.SZAMLALO);
  store_magnitude(NEVEZO, NEVEZO_ELOJEL, OSSZEG.NEVEZO);
  return true;
}

}  // namespace

void TORTOSSZEAD(const TORT& A, const TORT& B, TORT& OSSZEG) {
  // With the flag raised the integer operations do no digit work: there is no
  // sum to form.
  if (TULCSORDULT) return;
  // A zero denominator has no sum either; report it as the integer division does.
  if (NULLA_E(A.NEVEZO) || NULLA_E(B.NEVEZO)) {
    TULCSORDULT = true;
    return;
  }
  // g, b/g and d/g. The products set the counters again, so the gcd's own need
  // not be formed: on words the divisions by g are made there too.
  const EGESZSZAM &b = A.NEVEZO, &d = B.NEVEZO;
  if (b.SZAMRENDSZER == d.SZAMRENDSZER && KESZ_SZOKRA(b) && KESZ_SZOKRA(d)) {
    const NEVEZOK_SZAVAKON T(b, d);
    if (OSSZEG_SZAVAKON(A, B, T, OSSZEG)) return;
    TORTOSSZEADAS MUNKA;
    T.REKORDOKBA(b, d, MUNKA.C, MUNKA.D);
    MUNKA.FUTTAT(A, B, OSSZEG);
    return;
  }
  TORTOSSZEADAS MUNKA;
  LNKO(b, d, MUNKA.KOZOS, MUNKA.C, MUNKA.D);
  MUNKA.FUTTAT(A, B, OSSZEG);
}

// ---------------------------------------------------------------------------
// Fraction subtraction, product, quotient and comparison

namespace {

// True when |X1:X0| >= |Y1:Y0| for double-length values: the high halves
// decide, equal ones leave it to the low halves (both full width then, or both
// in normal form).
bool KETSZERES_NAGYOBB(const EGESZSZAM& X1, const EGESZSZAM& X0, const EGESZSZAM& Y1, const EGESZSZAM& Y0) {
  return NAGYOBB(X1, Y1) && (!EGYENLO(X1, Y1) || NAGYOBB(X0, Y0));
}

// True when there is no result to form from A and B: the flag raised on entry
// (the integer operations would do no digit work), or a zero denominator,
// which raises the flag as the integer division does.
bool NINCS_EREDMENY(const TORT& A, const TORT& B) {
  if (TULCSORDULT) return true;
  if (NULLA_E(A.NEVEZO) || NULLA_E(B.NEVEZO)) {
    TULCSORDULT = true;
    return true;
  }
  return false;
}

// SZORZAT := A * B on words, when both products are single-length ones that
// SZOROZ forms on words: all four fields of one radix with every digit below
// it, and the factors' HOSSZ adding up to 254 or less. The records, the
// counters, their totals and the working radix come out as those two
// products leave them. Returns false, having changed nothing, otherwise.
bool SZORZAT_SZAVAKON(const TORT& A, const TORT& B, TORT& SZORZAT) {
  const EGESZSZAM &a = A.SZAMLALO, &b = A.NEVEZO, &c = B.SZAMLALO, &d = B.NEVEZO;
  const int R = a.SZAMRENDSZER;
  if (a.HOSSZ + c.HOSSZ >= MAXPONTOSSAG || b.HOSSZ + d.HOSSZ >= MAXPONTOSSAG) return false;
  for (const EGESZSZAM* X : {&a, &b, &c, &d}) {
    if (X->SZAMRENDSZER != R || !digits_below(*X, R)) return false;
  }
  const packed_magnitude SZAMLALO = product(pack_magnitude(a), pack_magnitude(c));
  const packed_magnitude NEVEZO = product(pack_magnitude(b), pack_magnitude(d));
  const ELOJELTIPUS SZAMLALO_ELOJEL = SZORZAT_ELOJELE(a.ELOJEL, c.ELOJEL, SZAMLALO);
  const ELOJELTIPUS NEVEZO_ELOJEL = SZORZAT_ELOJELE(b.ELOJEL, d.ELOJEL, NEVEZO);
  count_product(R, a.HOSSZ, c.HOSSZ);
  count_product(R, b.HOSSZ, d.HOSSZ);
  store_magnitude(SZAMLALO, SZAMLALO_ELOJEL, SZORZAT.SZAMLALO);
  store_magnitude(NEVEZO, NEVEZO_ELOJEL, SZORZAT.NEVEZO);
  return true;
}

}  // namespace

void TORTKIVON(const TORT& A, const TORT& B, TORT& KULONBSEG) {
  // B with its sign turned, in a copy, so that B may also be A or KULONBSEG; a
  // zero stays POZ.
  TORT MINUSZ_B = B;
  if (!NULLA_E(B.SZAMLALO)) MINUSZ_B.SZAMLALO.ELOJEL = B.SZAMLALO.ELOJEL == POZ ? NEG : POZ;
  TORTOSSZEAD(A, MINUSZ_B, KULONBSEG);
}

void TORTSZOROZ(const TORT& A, const TORT& B, TORT& SZORZAT) {
  if (NINCS_EREDMENY(A, B)) return;
  if (SZORZAT_SZAVAKON(A, B, SZORZAT)) return;
  // Both products are formed in locals before SZORZAT is written, so SZORZAT
  // may be A or B.
  EGESZSZAM SZAMLALO0, SZAMLALO1, NEVEZO0, NEVEZO1;
  KETSZERES_SZORZAT(A.SZAMLALO, B.SZAMLALO, SZAMLALO0, SZAMLALO1);
  KETSZERES_SZORZAT(A.NEVEZO, B.NEVEZO, NEVEZO0, NEVEZO1);
  if (NULLA_E(SZAMLALO1) && NULLA_E(NEVEZO1)) {
    SZORZAT.SZAMLALO = SZAMLALO0;
    SZORZAT.NEVEZO = NEVEZO0;
  } else {
    // Leaves SZORZAT as it was and raises the flag when the denominator would
    // keep no digit.
    EGYSZERUSIT(SZAMLALO0, SZAMLALO1, NEVEZO0, NEVEZO1, SZORZAT.SZAMLALO, SZORZAT.NEVEZO);
  }
}

void TORTOSZT(const TORT& A, const TORT& B, TORT& HANYADOS) {
  if (NINCS_EREDMENY(A, B)) return;
  if (NULLA_E(B.SZAMLALO)) {
    TULCSORDULT = true;
    return;
  }
  // 1/B with B's sign moved to the new numerator, so that the product's
  // denominator stays positive.
  TORT RECIPROK{B.NEVEZO, B.SZAMLALO};
  RECIPROK.SZAMLALO.ELOJEL = B.SZAMLALO.ELOJEL;
  RECIPROK.NEVEZO.ELOJEL = POZ;
  TORTSZOROZ(A, RECIPROK, HANYADOS);
}

bool TORTNAGYOBB(const TORT& A, const TORT& B) {
  if (NINCS_EREDMENY(A, B)) return false;
  // With positive denominators, a/b >= c/d exactly when a d >= c b.
  EGESZSZAM ELSO0, ELSO1, MASODIK0, MASODIK1;
  KETSZERES_SZORZAT(A.SZAMLALO, B.NEVEZO, ELSO0, ELSO1);
  KETSZERES_SZORZAT(B.SZAMLALO, A.NEVEZO, MASODIK0, MASODIK1);
  // A zero product is POZ, so differing signs decide by themselves.
  if (ELSO1.ELOJEL != MASODIK1.ELOJEL) return ELSO1.ELOJEL == POZ;
  if (ELSO1.ELOJEL == POZ) return KETSZERES_NAGYOBB(ELSO1, ELSO0, MASODIK1, MASODIK0);
  return KETSZERES_NAGYOBB(MASODIK1, MASODIK0, ELSO1, ELSO0);
}

}  // namespace raciona5
