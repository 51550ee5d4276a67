// ARITUNIT: number representation, module state, and the arithmetic. The
// digit-level workers come first, the signed operations on top of them.
#include "aritunit.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "aritunit_private.hpp"
#include "kernel/binary.hpp"
#include "kernel/digits.hpp"
#include "kernel/words.hpp"
#include "platform/console.hpp"

namespace aritunit {

constinit thread_local platform::int16 PONTOSSAG;
constinit thread_local EGESZSZAM NULLA;
constinit thread_local EGESZSZAM EGY;
constinit thread_local EGESZSZAM KETTO;
constinit thread_local platform::int16 PLUSZ;
constinit thread_local platform::int16 SZOR;
constinit thread_local bool TULCSORDULT;
constinit thread_local long long PLUSZ_OSSZESEN;
constinit thread_local long long SZOR_OSSZESEN;
constinit thread_local SZAMRENDSZERTIPUS SZAMRENDSZER;

// ---------------------------------------------------------------------------
// Module state and small helpers

void INICIALIZALAS() {
  PONTOSSAG = 200;
  NULLA = EGESZSZAM{};
  for (int I = 0; I <= MAXPONTOSSAG; ++I) NULLA.JEGY[I] = 0;
  NULLA.HOSSZ = 0;
  NULLA.ELOJEL = POZ;
  NULLA.SZAMRENDSZER = 10;
  EGY = NULLA;
  EGY.JEGY[0] = 1;
  KETTO = NULLA;
  KETTO.JEGY[0] = 2;
  TULCSORDULT = false;
  // Back to the zero start values, so that a second start-up (as tests do)
  // leaves the same state as the first.
  PLUSZ = 0;
  SZOR = 0;
  PLUSZ_OSSZESEN = 0;
  SZOR_OSSZESEN = 0;
  SZAMRENDSZER = SZAMRENDSZERTIPUS{};
}

namespace {

// Adds the counters an operation leaves to their running totals.
void OSSZESIT() {
  PLUSZ_OSSZESEN += PLUSZ;
  SZOR_OSSZESEN += SZOR;
}

}  // namespace

int MAX(int X, int Y) { return X > Y ? X : Y; }

int MIN(int X, int Y) { return X < Y ? X : Y; }

// From the top down: a value in normal form answers at its first digit.
bool NULLA_E(const EGESZSZAM& X) {
  int I = X.HOSSZ;
  while (I >= 0 && X.JEGY[I] == 0) --I;
  return I < 0;
}

void HOSSZALLITAS(EGESZSZAM& X, int HONNAN) {
  int D = HONNAN < MAXPONTOSSAG ? HONNAN : MAXPONTOSSAG;
  while (D > 0 && X.JEGY[D] == 0) --D;
  X.HOSSZ = D;
}

void TULCSORDULAS() { TULCSORDULT = true; }

void SZAMRENDSZER_HIBA(int SZ1, int SZ2) {
  namespace console = platform::console;
  console::write("Kulonbozo szamrendszerek:");
  console::write_int(SZ1, 3);
  console::write_int(SZ2, 3);
  console::write_line();
}

// ---------------------------------------------------------------------------
// Digit loops on magnitudes

namespace {

// The digit loops store raw bytes, each one below the working radix as long as
// the operands' digits are. A loop that formed a digit outside the radix (only
// an operand digit far outside it can cause that: a broken contract) ends the
// program with the range error before anything reads what it stored.
void check_digits(unsigned bad) {
  if (bad != 0) platform::run_time_error(platform::range_error);
}

// The working radix as a plain number for the digit loops: 2..256, as the
// operations assign it through the range check (before any operation has set
// it, its start value 0 makes every digit loop end with the range error).
unsigned radix() { return static_cast<unsigned>(static_cast<int>(SZAMRENDSZER)); }

// Positions in a record: 0..256.
constexpr int record_digits = MAXPONTOSSAG + 2;

// X[FROM..TO] := 0 (nothing when FROM > TO).
void clear_digits(POZSZAM& X, int FROM, int TO) {
  if (FROM > TO) return;
  platform::checked_index<0, 256>(FROM);
  platform::checked_index<0, 256>(TO);
  std::memset(X.data() + FROM, 0, static_cast<std::size_t>(TO - FROM + 1));
}

}  // namespace

// OSSZEG[0..H+1] := A[0..H] + B[0..H] in the working radix; OSSZEG may be A or
// B. With H = 255 a carry out of position 255 raises TULCSORDULT and position
// 256 is left as it was. Does nothing while TULCSORDULT is raised.
void OSSZEADAS(const POZSZAM& A, const POZSZAM& B, POZSZAM& OSSZEG, int H) {
  if (TULCSORDULT) return;
  const int top = static_cast<int>(platform::checked_index<0, MAXPONTOSSAG>(H));
  const unsigned R = radix();
  std::uint8_t* s = OSSZEG.data();
  const unsigned ATVITEL = kernel::add_digits(A.data(), B.data(), s, top + 1, R, 0);
  check_digits(kernel::any_digit_at_least(s, top + 1, R));
  if (top == MAXPONTOSSAG && ATVITEL != 0) {
    TULCSORDULAS();
  } else {
    s[top + 1] = static_cast<std::uint8_t>(ATVITEL);
  }
}

// KULONBSEG[0..H] := A[0..H] - B[0..H] in the working radix, the borrow out of
// position H dropped; KULONBSEG may be A or B; position H + 1 is not written.
// Does nothing while TULCSORDULT is raised; never raises it.
void KIVONAS(const POZSZAM& A, const POZSZAM& B, POZSZAM& KULONBSEG, int H) {
  if (TULCSORDULT) return;
  const int top = static_cast<int>(platform::checked_index<0, MAXPONTOSSAG>(H));
  const unsigned R = radix();
  std::uint8_t* d = KULONBSEG.data();
  kernel::subtract_digits(A.data(), B.data(), d, top + 1, R, 0);
  check_digits(kernel::any_digit_at_least(d, top + 1, R));
}

// |A| >= |B|: the larger HOSSZ wins, equal HOSSZ compare digits from the top.
// Reads both only; signs and radices are not looked at.
bool NAGYOBB(const EGESZSZAM& A, const EGESZSZAM& B) {
  if (A.HOSSZ != B.HOSSZ) return A.HOSSZ > B.HOSSZ;
  const std::uint8_t* a = A.JEGY.data();
  const std::uint8_t* b = B.JEGY.data();
  int I = A.HOSSZ;  // 0..256 by its type
  while (I > 0 && a[I] == b[I]) --I;
  return a[I] >= b[I];
}

// ---------------------------------------------------------------------------
// Signed addition and subtraction

// OSSZEG := |A| + |B| with the sign of A; any of the three may be one record.
// Zeros go into the shorter operand up to the longer one's HOSSZ. The result is
// in normal form, positions up to H + 1 written; PLUSZ := its HOSSZ, SZOR := 0.
void OSSZE(EGESZSZAM& A, EGESZSZAM& B, EGESZSZAM& OSSZEG) {
  int H;
  if (A.HOSSZ > B.HOSSZ) {
    H = A.HOSSZ;
    clear_digits(B.JEGY, B.HOSSZ + 1, H);
  } else {
    H = B.HOSSZ;
    clear_digits(A.JEGY, A.HOSSZ + 1, H);
  }
  OSSZEADAS(A.JEGY, B.JEGY, OSSZEG.JEGY, H);
  OSSZEG.ELOJEL = A.ELOJEL;
  HOSSZALLITAS(OSSZEG, H + 1);
  PLUSZ = OSSZEG.HOSSZ;
  SZOR = 0;
}

// KULONBSEG := |A| - |B| as a signed value (POZ when the magnitudes are equal);
// any of the three may be one record. Zeros go into the smaller operand up to
// the larger one's HOSSZ. The result is in normal form, positions up to the
// larger HOSSZ written; PLUSZ := the larger magnitude's HOSSZ, SZOR := 0.
void KI(EGESZSZAM& A, EGESZSZAM& B, EGESZSZAM& KULONBSEG) {
  // Both lengths are read before the result, which may be A or B, is written.
  const int HA = A.HOSSZ;
  const int HB = B.HOSSZ;
  if (NAGYOBB(A, B)) {
    clear_digits(B.JEGY, HB + 1, HA);
    KIVONAS(A.JEGY, B.JEGY, KULONBSEG.JEGY, HA);
    KULONBSEG.ELOJEL = POZ;
    PLUSZ = HA;
  } else {
    clear_digits(A.JEGY, HA + 1, HB);
    KIVONAS(B.JEGY, A.JEGY, KULONBSEG.JEGY, HB);
    KULONBSEG.ELOJEL = NEG;
    PLUSZ = HB;
  }
  SZOR = 0;
  HOSSZALLITAS(KULONBSEG, MAX(HA, HB));
}

namespace {

// Sets the working radix from A (a checked assignment: a record without a
// radix is a range error) and, when B's radix agrees, gives it to the result;
// on a mismatch writes the line and leaves the result's radix field alone.
void take_radix(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& RESULT) {
  SZAMRENDSZER = static_cast<int>(A.SZAMRENDSZER);
  if (B.SZAMRENDSZER != SZAMRENDSZER) {
    SZAMRENDSZER_HIBA(A.SZAMRENDSZER, B.SZAMRENDSZER);
  } else {
    RESULT.SZAMRENDSZER = static_cast<int>(SZAMRENDSZER);
  }
}

}  // namespace

// OSSZEG := A + B; any of the three may be one record. The digits are worked in
// A's radix; see OSSZE and KI for the rest.
void OSSZEAD(EGESZSZAM& A, EGESZSZAM& B, EGESZSZAM& OSSZEG) {
  take_radix(A, B, OSSZEG);
  if (A.ELOJEL == B.ELOJEL) {
    OSSZE(A, B, OSSZEG);
  } else if (A.ELOJEL == POZ) {
    KI(A, B, OSSZEG);
  } else {
    KI(B, A, OSSZEG);
  }
  OSSZESIT();
}

// KULONBSEG := A - B; any of the three may be one record. The digits are worked
// in A's radix; see OSSZE and KI for the rest.
void KIVON(EGESZSZAM& A, EGESZSZAM& B, EGESZSZAM& KULONBSEG) {
  take_radix(A, B, KULONBSEG);
  if (A.ELOJEL == POZ && B.ELOJEL == POZ) {
    KI(A, B, KULONBSEG);
  } else if (A.ELOJEL != B.ELOJEL) {
    OSSZE(A, B, KULONBSEG);
  } else {
    KI(B, A, KULONBSEG);
  }
  OSSZESIT();
}

// ---------------------------------------------------------------------------
// Multiplication

namespace {

// p[0..HA + HB + 1] := a[0..HA] * b[0..HB] on words (binary limbs in the power-of-two radices), for factors
// whose HOSSZ add up to 255 or less; position 256 is written only when the product fits. Returns false when
// the product reaches R^256 (then positions 0..255 hold its lowest digits).
bool multiply_on_words(const std::uint8_t* a, int HA, const std::uint8_t* b, int HB, std::uint8_t* p) {
  const int digits = HA + HB + 2;
  // A product of at most 256 digits goes straight into p; one of 257 first
  // into a string of its own, whose top digit tells whether it fits.
  std::uint8_t whole[MAXPONTOSSAG + 2];
  std::uint8_t* product = digits <= MAXPONTOSSAG + 1 ? p : whole;
  if (kernel::binary_radix(radix())) {
    const unsigned bits = kernel::digit_bits(radix());
    kernel::limb u[kernel::max_limbs], v[kernel::max_limbs], w[kernel::max_limbs];
    const int nu = kernel::pack_bits(a, HA + 1, u, bits);
    const int nv = kernel::pack_bits(b, HB + 1, v, bits);
    kernel::multiply_limbs(u, nu, v, nv, w);
    kernel::unpack_bits(w, nu + nv, product, digits, bits);
  } else {
    const kernel::word_base& base = kernel::base_for(radix());
    kernel::word u[kernel::max_words], v[kernel::max_words], w[kernel::max_words];
    const int nu = kernel::pack(a, HA + 1, u, base);
    const int nv = kernel::pack(b, HB + 1, v, base);
    kernel::multiply(u, nu, v, nv, w, base);
    kernel::unpack(w, nu + nv, product, digits, base);
  }
  if (product == p) return true;
  const bool fits = whole[MAXPONTOSSAG + 1] == 0;
  std::memcpy(p, whole, static_cast<std::size_t>(fits ? digits : MAXPONTOSSAG + 1));
  return fits;
}

// p[0..] := a[0..HA] * b[0..HB] by columns in radix R, with the column loop's
// stopping rule: a column is formed unless it lies above 255 with a carry
// pending or is column 257. Returns the number of columns formed. For the
// factors the word layer does not take: long ones, whose product reaches
// R^256 anyway, and digits outside the radix.
int multiply_by_columns(const std::uint8_t* a, int HA, const std::uint8_t* b, int HB, std::uint8_t* p,
                        unsigned R) {
  const int last = HA + HB + 1;
  const int highest = last < 256 ? last : 256;

  std::int16_t a16[record_digits + kernel::column_pad] = {};
  std::int16_t b_reversed[record_digits + 2 * kernel::column_pad] = {};
  for (int I = 0; I <= HA; ++I) a16[I] = a[I];
  for (int J = 0; J <= HB; ++J) b_reversed[kernel::column_pad + J] = b[HB - J];
  std::uint32_t column[record_digits + 3];  // column_sums writes up to four past `highest`
  kernel::column_sums(a16, b_reversed, HA, HB, highest, column);

  // The carries. A column sum plus the carry into it stays below
  // 256 * R * (R - 1) < 2^24, in the reach of the reciprocal. Columns 0 to
  // `top` (the highest below 256) go in two chains side by side, the lower
  // half and the upper half, the upper one started without a carry; the lower
  // chain's last carry is then added into the upper half's digits at once.
  const kernel::radix_reciprocal by_radix(R);
  auto form = [&](int K, std::uint64_t carry) {  // column K's digit; returns its carry
    const std::uint64_t D = carry + column[K];
    const unsigned q = by_radix.divide(D);
    p[K] = static_cast<std::uint8_t>(D - std::uint64_t{q} * R);
    return std::uint64_t{q};
  };
  const int top = last < MAXPONTOSSAG ? last : MAXPONTOSSAG;
  const int half = (top + 1) / 2;
  std::uint64_t lower = 0, D = 0;
  for (int K = 0; K < half; ++K) {
    lower = form(K, lower);
    D = form(half + K, D);
  }
  if (2 * half <= top) D = form(top, D);  // an odd number of columns
  if (half > 0) {
    // The lower chain's carry (below 2^25, so at most `width` digits) goes
    // into digits half..top: its digits that reach there as one addition; its
    // remaining part, and the addition's carry out of top, join D.
    int width = 0;
    for (std::uint64_t reach = 1; reach < (std::uint64_t{1} << 25); reach *= R) ++width;
    const int n = top - half + 1;
    std::uint8_t carry_digits[MAXPONTOSSAG + 1] = {};
    for (int i = 0; i < n && i < width; ++i) {
      const unsigned q = by_radix.divide(lower);
      carry_digits[i] = static_cast<std::uint8_t>(lower - std::uint64_t{q} * R);
      lower = q;
    }
    D += lower + kernel::add_digits(p + half, carry_digits, p + half, n, R, 0);
  }
  // Columns 256 and 257: formed only while no carry is pending into them, and
  // column 257 never; the product then reaches position 256 or beyond.
  int columns = top + 1;
  for (int K = MAXPONTOSSAG + 1; K <= last; ++K) {
    if (D != 0 || K == 257) break;
    D = form(K, D);
    ++columns;
  }
  return columns;
}

// PLUSZ and SZOR after a product whose columns formed held `products` digit
// products in all: one count per digit product, and 2 more per column.
void count_columns(long products, int columns) {
  PLUSZ = 0;
  SZOR = 0;
  platform::saturating_add(PLUSZ, products);
  platform::saturating_add(SZOR, products + 2L * columns);
}

// SZORZAT := A * B; SZORZAT is neither A nor B. See SZOROZ.
//
// Factors in the usual form whose HOSSZ add up to 255 or less go on words;
// the rest by columns. Either way the counts are those of the column loop: a
// digit product per term of each column formed, and 2 more per column.
void multiply(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& SZORZAT) {
  take_radix(A, B, SZORZAT);
  const unsigned R = radix();
  // Every index below stays in 0..256: both HOSSZ are 0..256 by their type,
  // and no position above 256 is written.
  const int HA = A.HOSSZ;
  const int HB = B.HOSSZ;
  const std::uint8_t* a = A.JEGY.data();
  const std::uint8_t* b = B.JEGY.data();
  std::uint8_t* p = SZORZAT.JEGY.data();
  const int last = HA + HB + 1;
  int columns;
  if (HA + HB <= MAXPONTOSSAG && !kernel::any_digit_at_least(a, HA + 1, R) &&
      !kernel::any_digit_at_least(b, HB + 1, R)) {
    columns = multiply_on_words(a, HA, b, HB, p) ? last + 1 : MAXPONTOSSAG + 1;
  } else {
    columns = multiply_by_columns(a, HA, b, HB, p, R);
  }
  // The product reaches R^256 exactly when the loop stopped short of its last column.
  const bool TUL = columns <= last;
  long products = 0;  // the digit products of the columns formed
  if (columns == last + 1 || HA + HB <= MAXPONTOSSAG) {
    products = long{HA + 1} * (HB + 1);  // every term lies in columns 0..255
  } else {
    for (int K = 0; K < columns; ++K) products += (K < HA ? K : HA) - (K > HB ? K - HB : 0) + 1;
  }
  count_columns(products, columns);
  HOSSZALLITAS(SZORZAT, last);
  SZORZAT.ELOJEL = A.ELOJEL == B.ELOJEL || NULLA_E(SZORZAT) ? POZ : NEG;
  if (TUL) TULCSORDULAS();
}

}  // namespace

// The contract is in the header.
void SZOROZ(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& SZORZAT) {
  if (TULCSORDULT) return;
  if (&SZORZAT == &A || &SZORZAT == &B) {
    // The columns are written while lower positions of the factors are still
    // to be read: form the product in a copy of the record, then store it.
    EGESZSZAM T = SZORZAT;
    multiply(A, B, T);
    SZORZAT = T;
  } else {
    multiply(A, B, SZORZAT);
  }
  OSSZESIT();
}

// ---------------------------------------------------------------------------
// Division with remainder: Knuth's Algorithm D, with each quotient digit tried
// against the window before it is subtracted instead of added back after.

namespace {

// The working remainder: one position wider than a record, so that a dividend
// of HOSSZ 256 still has room for the extra top digit that scaling adds.
// HOSSZ is the top position of the current window. The scaled divisor is kept
// the same way: its digits and top position are all the steps read of it, and
// a bare string costs no whole-record copy.
struct MUNKA {
  int HOSSZ;
  std::uint8_t JEGY[kernel::max_digit_string];
};

// D1 normalize: NORM := R div (B's top digit + 1); NA := A * NORM with one
// position more than A (its top digit may be 0); NB := B * NORM, as long as B,
// its top digit now at least R div 2. SZOR counts 3 per digit scaled.
// by_radix is the division's reciprocal of the working radix.
void NORMALAS(const EGESZSZAM& A, const EGESZSZAM& B, MUNKA& NA, MUNKA& NB, unsigned& NORM,
              const kernel::digit_reciprocal& by_radix) {
  const unsigned R = radix();
  const int HA = A.HOSSZ;  // 0..256: positions 0..257 of NA
  const std::uint8_t* a = A.JEGY.data();
  const std::uint8_t* b = B.JEGY.data();
  NB.HOSSZ = B.HOSSZ;
  NORM = R / (unsigned{b[NB.HOSSZ]} + 1);
  if (NORM > 1) {
    kernel::multiply_by_digit(a, HA + 1, NORM, NA.JEGY, R, by_radix);
    check_digits(kernel::any_digit_at_least(NA.JEGY, HA + 2, R));  // a digit of A out of the radix shows here
    NA.HOSSZ = HA + 1;
    platform::saturating_add(SZOR, 3 * (NA.HOSSZ + 1));
    // The product's top digit is 0: NORM was chosen so that NB keeps its length.
    kernel::multiply_by_digit(b, NB.HOSSZ + 1, NORM, NB.JEGY, R, by_radix);
    // Only a divisor digit outside the radix can carry into the top and leave
    // it 0, and the estimates would then divide by zero.
    check_digits(NB.JEGY[NB.HOSSZ] == 0);
    platform::saturating_add(SZOR, 3 * (NB.HOSSZ + 1));
  } else {
    std::memcpy(NA.JEGY, a, static_cast<std::size_t>(HA) + 1);
    NA.JEGY[HA + 1] = 0;
    NA.HOSSZ = HA + 1;
    std::memcpy(NB.JEGY, b, static_cast<std::size_t>(NB.HOSSZ) + 1);
  }
}

// One quotient digit, D3 to D6: H := the digit of the window at the top of
// OSZTANDO (positions HOSSZ - M - 1 .. HOSSZ, with M = OSZTO.HOSSZ), the window
// minus H * OSZTO left in its place, OSZTANDO.HOSSZ lowered by one. Expects the
// window below R * OSZTO and OSZTO's top digit at least R div 2. by_radix is
// the division's reciprocal of the working radix.
void EGYJEGYOSZTAS(MUNKA& OSZTANDO, const MUNKA& OSZTO, std::uint8_t& H,
                   const kernel::digit_reciprocal& by_radix) {
  const int N = OSZTANDO.HOSSZ;
  const int M = OSZTO.HOSSZ;
  const std::int64_t R = radix();
  // U[0..M+1] is the window, positions N - M - 1 .. N: OSZT runs a step only
  // for N from M + 1 up to 257, so the window lies inside OSZTANDO.JEGY.
  std::uint8_t* U = OSZTANDO.JEGY + (N - M - 1);
  const std::uint8_t* V = OSZTO.JEGY;

  // D3: estimate from the window's top two digits and the divisor's top digit;
  // a top digit equal to the divisor's gives R - 1 at once.
  std::int64_t Q;
  if (U[M + 1] == V[M]) {
    Q = R - 1;
  } else {
    Q = (U[M + 1] * R + U[M]) / V[M];
    platform::saturating_add(SZOR, 2);
    platform::saturating_add(PLUSZ, 1);
  }
  check_digits(Q >= R);  // only a window at or above R * OSZTO (a broken contract)
  // D3: the two-digit test lowers an estimate that is too large by two to at
  // most one too large.
  if (M > 0) {
    while (Q * V[M - 1] > (U[M + 1] * R + U[M] - Q * V[M]) * R + U[M - 1]) {
      --Q;
      platform::saturating_add(SZOR, 4);
      platform::saturating_add(PLUSZ, 3);
    }
  }

  // D4: subtract Q * OSZTO from the window at once; while that borrows out of
  // the window's top (Q * OSZTO does not fit), lower Q and add OSZTO back.
  // Each Q tried counts as one product formed.
  const unsigned q_radix = static_cast<unsigned>(R);
  bool borrowed = kernel::multiply_subtract_digits(U, V, M + 1, static_cast<unsigned>(Q), q_radix, by_radix);
  for (;;) {
    platform::saturating_add(SZOR, 3 * (M + 1));
    platform::saturating_add(PLUSZ, 2 * (M + 1));
    if (!borrowed) break;  // NAGY: the digit fits
    --Q;
    // The window holds the difference plus R^(M+2): adding OSZTO back carries
    // out of the top exactly when the difference becomes non-negative.
    const unsigned carry = kernel::add_digits(U, V, U, M + 1, q_radix, 0);
    const unsigned top = U[M + 1] + carry;
    borrowed = top < q_radix;
    U[M + 1] = static_cast<std::uint8_t>(borrowed ? top : top - q_radix);
  }
  H = static_cast<std::uint8_t>(Q);

  // No borrow left the window, whose top digit is now 0.
  check_digits(kernel::any_digit_at_least(U, M + 2, q_radix));
  platform::saturating_add(PLUSZ, M + 2);
  OSZTANDO.HOSSZ = N - 1;
}

// D8 unnormalize: U's digits 0..HB (the scaled remainder) divided by NORM.
// Several digits per step: as many (k) as keep NORM * R^k below 2^25, the
// reach of the reciprocal (six in radix 10, two in radix 256). With AT the
// remainder so far (below NORM), X = AT * R^k + the next k digits, and
// X div NORM (below R^k) gives the k digits of the result. The next X comes
// from this one as X * R^k - (X div NORM) * NORM * R^k + the next k digits,
// so that one reciprocal and one product lie between two steps.
void unscale_remainder(MUNKA& U, int HB, unsigned NORM) {
  const unsigned R = radix();
  const kernel::radix_reciprocal by_norm(NORM), by_r(R);
  int k = 1;
  std::uint64_t Rk = R;
  while (NORM * Rk * R < (std::uint64_t{1} << 25)) {
    Rk *= R;
    ++k;
  }
  std::uint8_t* u = U.JEGY;
  // The k digits u[I - k + 1 .. I] as one number, and back.
  auto chunk = [&](int I) {
    std::uint64_t w = 0;
    for (int j = I; j > I - k; --j) w = w * R + u[j];
    return w;
  };
  auto store = [&](int I, std::uint64_t digits) {
    for (int j = I - k + 1; j <= I; ++j) {
      const unsigned high = by_r.divide(digits);
      u[j] = static_cast<std::uint8_t>(digits - std::uint64_t{high} * R);
      digits = high;
    }
  };
  // The top (HB + 1) mod k digits alone, one at a time; then whole steps.
  std::uint64_t AT = 0;
  int I = HB;
  for (; (I + 1) % k != 0; --I) {
    const std::uint64_t X = AT * R + u[I];
    const unsigned top = by_norm.divide(X);
    AT = X - std::uint64_t{top} * NORM;
    u[I] = static_cast<std::uint8_t>(top);
  }
  if (I >= 0) {
    const std::uint64_t NORM_Rk = NORM * Rk;
    std::uint64_t X = AT * Rk + chunk(I);
    for (;;) {
      const unsigned digits = by_norm.divide(X);
      const std::uint64_t next = I - k >= 0 ? chunk(I - k) : 0;
      store(I, digits);
      I -= k;
      if (I < 0) break;
      X = X * Rk - digits * NORM_Rk + next;
    }
  }
}

// The counted digit steps, D1 to D8: quotient digits into q (positions
// 0..HA + 1 - HB), the working remainder left in U (the remainder's digits in
// 0..HB, zeros above up to U.HOSSZ + 1), PLUSZ and SZOR counted step by step.
// Returns true when the quotient needs position 256 (only a dividend of HOSSZ
// 256 can). Every operand the faster ways do not take comes here.
bool divide_by_digit_steps(const EGESZSZAM& A, const EGESZSZAM& B, std::uint8_t* q, MUNKA& U) {
  const int HB = B.HOSSZ;
  MUNKA SEGED;
  unsigned NORM;
  const kernel::digit_reciprocal by_radix(radix());  // once per division, for every digit product
  NORMALAS(A, B, U, SEGED, NORM, by_radix);
  // D2, D7: one step per quotient digit, from position J - HB - 1 (at most
  // 256, as J is at most 257) down to 0.
  const int J = U.HOSSZ;
  for (int I = J; I >= HB + 1; --I) EGYJEGYOSZTAS(U, SEGED, q[I - HB - 1], by_radix);
  if (NORM > 1) unscale_remainder(U, HB, NORM);
  return q[256] != 0;
}

// The least the digit steps of a division add to PLUSZ and SZOR: one product
// and one subtraction per quotient digit, and the scaling. When both reach
// 32,767 the counters end there whatever else the steps do.
bool counts_saturate(int HA, int HB, unsigned NORM) {
  const long steps = HA + 1 - HB;
  const long M = HB;
  const long plusz = steps * (2 * (M + 1) + M + 2);
  const long szor = steps * 3 * (M + 1) + (NORM > 1 ? 3 * (HA + 2) + 3 * (HB + 1) : 0);
  return plusz >= INT16_MAX && szor >= INT16_MAX;
}

// True when a window of M + 2 digits is below 2^63 in radix R.
bool window_fits(unsigned R, int M) {
  std::uint64_t power = 1;
  for (int i = 0; i < M + 2; ++i) {
    if (power > static_cast<std::uint64_t>(INT64_MAX) / R) return false;
    power *= R;
  }
  return true;
}

// Most digits a unit of the long division holds (a limb of radix 2), and so
// the most powers of R the count model tables.
constexpr int max_unit_digits = 64;

using kernel::double_word;

// R^j for j = 0..n - 1 (each below 2^64), n at most max_unit_digits.
void powers(unsigned R, int n, std::uint64_t* power) {
  power[0] = 1;
  for (int j = 1; j < n; ++j) power[j] = power[j - 1] * R;
}

// ---------------------------------------------------------------------------
// The count model: what the digit steps of a division add to PLUSZ and SZOR,
// found from the operands and the quotient without taking the steps.
//
// With NA the scaled dividend (A * NORM, one position longer than A), VS the
// scaled divisor (M + 1 digits, its top digit v1 at least R div 2, the next
// one v0) and q_p the quotient digit at position p, the step that finds q_p
// works on the window W_p = floor(NA / R^p) mod (R VS). It reads only the
// window's top three digits u2 u1 u0, T = floor(W_p / R^(M-1)) as one number,
// and what it does follows from T and q_p = W_p div VS:
// - the estimate is R - 1 when u2 = v1 (no count), else (u2 R + u1) div v1 =
//   T div (R v1), counted;
// - the two-digit test Q v0 > (u2 R + u1 - Q v1) R + u0 is Q (v1 R + v0) > T,
//   so it lowers the estimate to T div (v1 R + v0) when that is smaller, each
//   unit one counted decrement;
// - every digit from there down to q_p forms one product, and the step ends
//   with one subtraction.
// A one-digit divisor (M = 0) has no test, and its estimate, counted, is exact.

// The counts of the steps from T and the true digit, on top of `start`. The
// steps' estimates by division, their decrements and their products are
// summed, and turned into counts at the end.
class step_counter {
 public:
  step_counter(unsigned R, int M, std::uint64_t v1, std::uint64_t v0, step_counts start)
      : start_(start),
        M_(M),
        R_(R),
        v1_(v1),
        by_r2_(std::uint64_t{R} * R),
        by_rv1_(R * v1),
        by_v2_(v1 * R + v0) {}

  // Without branches: T is below R^3, so every quotient here is one 64-bit
  // multiplication by a word reciprocal.
  void step(std::uint64_t T, std::uint64_t q) {
    const std::uint64_t divided = by_r2_.quotient(T) != v1_;  // the top digits differ
    std::uint64_t estimate = divided ? by_rv1_.quotient(T) : R_ - 1;
    const std::uint64_t tested = by_v2_.quotient(T);
    const std::uint64_t lowered = estimate > tested ? estimate - tested : 0;
    estimate -= lowered;
    divided_ += divided;
    lowered_ += lowered;
    tried_ += estimate - q + 1;
    ++steps_;
  }

  step_counts counts() const {
    const auto d = static_cast<long>(divided_), l = static_cast<long>(lowered_),
               p = static_cast<long>(tried_);
    return {start_.plusz + d + 3 * l + p * 2 * (M_ + 1) + steps_ * (M_ + 2L),
            start_.szor + 2 * d + 4 * l + p * 3 * (M_ + 1)};
  }

 private:
  step_counts start_;
  long M_;
  std::uint64_t R_, v1_;
  kernel::word_divider by_r2_, by_rv1_, by_v2_;
  std::uint64_t divided_ = 0, lowered_ = 0, tried_ = 0;
  long steps_ = 0;
};

// A divisor of the one digit v (M = 0) and a dividend of HOSSZ HA: each of the
// HA + 1 steps makes the estimate (the window's top digit is below the scaled
// v), one product and one subtraction.
step_counts one_digit_counts(int HA, unsigned R, unsigned v) {
  step_counts counts;
  if (R / (v + 1) > 1) counts.szor += 3 * (HA + 2) + 3;
  counts.plusz += 5L * (HA + 1);
  counts.szor += 5L * (HA + 1);
  return counts;
}

// A window of M + 2 digits fits in 63 bits: each is formed as W_p = Y R +
// NA[p] from the remainder Y that the step before left, which is W_p - q_p VS.
// na holds NA's HA + 2 digits, q the quotient's digits.
step_counts window_counts(const std::uint8_t* na, int HA, std::uint64_t VS, int M, const std::uint8_t* q,
                          unsigned R, step_counts start) {
  std::uint64_t power[max_unit_digits];  // M + 2 digits fit 63 bits: M + 1 < 64
  powers(R, M + 1, power);
  const kernel::divider by_top(power[M - 1]);
  step_counter counter(R, M, VS / power[M], VS / power[M - 1] % R, start);
  // Before the first step the remainder is NA's top M + 1 digits.
  std::uint64_t Y = 0;
  for (int i = HA + 1; i > HA - M; --i) Y = Y * R + na[i];
  for (int p = HA - M; p >= 0; --p) {
    const std::uint64_t W = Y * R + na[p];
    counter.step(by_top.quotient(W), q[p]);
    Y = W - q[p] * VS;
  }
  return counter.counts();
}

// The representations a long division runs on: words of R^k, and binary
// limbs for the power-of-two radices. Each gives the division on its units and
// what the count model needs of them.
struct word_units {
  using unit = kernel::word;
  static constexpr int capacity = kernel::max_words;
  const kernel::word_base& B;

  unsigned radix() const { return B.radix; }
  int digits() const { return B.digits; }  // per unit
  double_word base() const { return B.base; }
  int pack(const std::uint8_t* d, int n, unit* w) const { return kernel::pack(d, n, w, B); }
  void unpack(const unit* w, int nw, std::uint8_t* d, int n) const { kernel::unpack(w, nw, d, n, B); }
  void divide(const unit* u, int nu, const unit* v, int nv, unit* q, unit* r) const {
    kernel::divide(u, nu, v, nv, q, r, B);
  }
  unit scale(const unit* x, int n, unsigned f, unit* r) const {
    return kernel::multiply_by_word(x, n, f, r, B);
  }
  bool multiply_subtract(unit* u, const unit* v, int n, unit f) const {
    return kernel::multiply_subtract(u, v, n, f, B);
  }
  void multiply_halves(const unit* a0, const unit* a1, const unit* b0, const unit* b1, int n, unit* low,
                       unit* high, unit* middle) const {
    kernel::multiply_halves(a0, a1, b0, b1, n, low, high, middle, B);
  }
  // d[0..k-1] := the digits of w.
  void split(unit w, std::uint64_t* d) const {
    std::uint64_t x = w;
    for (int t = 0; t < B.digits; ++t) {
      const std::uint64_t high = B.by_power[1].quotient(x);
      d[t] = x - high * B.radix;
      x = high;
    }
  }
  // floor(x / R^c) for x[0..n-1], a value below 2^63 (at most three words
  // from word c div k up, as the count model's cuts are).
  class cut {
   public:
    cut(const word_units& units, int c)
        : B_(units.B), word_(c / units.B.digits), by_rest_(power(units.B, c % units.B.digits)) {}
    std::uint64_t operator()(const unit* x, int n) const {
      std::uint64_t v = 0;
      for (int i = (word_ + 2 < n ? word_ + 2 : n - 1); i >= word_; --i) v = v * B_.base + x[i];
      return by_rest_.quotient(v);
    }

   private:
    static std::uint64_t power(const kernel::word_base& B, int j) { return j == 0 ? 1 : B.power[j]; }
    const kernel::word_base& B_;
    int word_;
    kernel::divider by_rest_;
  };
  // X div G and X mod G for G = R^e (at most 2^56) and X below 2^56 G.
  class divide_by_power {
   public:
    divide_by_power(const word_units& units, int e) : G_(power(units.B.radix, e)), by_g_(G_), by_g64_(G_) {}
    std::uint64_t operator()(double_word X, double_word& rest) const {
      std::uint64_t r;
      const std::uint64_t q = by_g_.quotient(X, r);
      rest = r;
      return q;
    }
    // The same for X below 2^63.
    std::uint64_t operator()(std::uint64_t X, std::uint64_t& rest) const {
      const std::uint64_t q = by_g64_.quotient(X);
      rest = X - q * G_;
      return q;
    }
    std::uint64_t G() const { return G_; }

   private:
    static std::uint64_t power(std::uint64_t R, int e) {
      std::uint64_t G = 1;
      for (int j = 0; j < e; ++j) G *= R;
      return G;
    }
    std::uint64_t G_;
    kernel::wide_divider by_g_;
    kernel::divider by_g64_;
  };
  // Digits kept below the cut of the remainders' top parts.
  int guard() const { return B.digits; }
};

struct limb_units {
  using unit = kernel::limb;
  static constexpr int capacity = kernel::max_limbs;
  unsigned R;
  unsigned bits;  // per digit

  unsigned radix() const { return R; }
  int digits() const { return 64 / static_cast<int>(bits); }
  double_word base() const { return static_cast<double_word>(1) << 64; }
  int pack(const std::uint8_t* d, int n, unit* w) const { return kernel::pack_bits(d, n, w, bits); }
  void unpack(const unit* w, int nw, std::uint8_t* d, int n) const { kernel::unpack_bits(w, nw, d, n, bits); }
  void divide(const unit* u, int nu, const unit* v, int nv, unit* q, unit* r) const {
    kernel::divide_limbs(u, nu, v, nv, q, r);
  }
  unit scale(const unit* x, int n, unsigned f, unit* r) const {
    return kernel::multiply_limbs_by(x, n, f, r);
  }
  bool multiply_subtract(unit* u, const unit* v, int n, unit f) const {
    return kernel::multiply_subtract_limbs(u, v, n, f);
  }
  // The four products of halves, the two cross ones summed.
  void multiply_halves(const unit* a0, const unit* a1, const unit* b0, const unit* b1, int n, unit* low,
                       unit* high, unit* middle) const {
    kernel::multiply_limbs(a0, n, b0, n, low);
    kernel::multiply_limbs(a1, n, b1, n, high);
    unit cross[kernel::max_limbs];
    kernel::multiply_limbs(a0, n, b1, n, middle);
    kernel::multiply_limbs(a1, n, b0, n, cross);
    middle[2 * n] = kernel::add_limbs(middle, cross, middle, 2 * n);
  }
  void split(unit w, std::uint64_t* d) const {
    for (int t = 0; t < digits(); ++t) d[t] = (w >> (t * bits)) & (R - 1);
  }
  class cut {
   public:
    cut(const limb_units& units, int c)
        : word_(c * static_cast<int>(units.bits) / 64), shift_(c * units.bits % 64) {}
    std::uint64_t operator()(const unit* x, int n) const {
      const std::uint64_t low = word_ < n ? x[word_] >> shift_ : 0;
      const std::uint64_t high = shift_ != 0 && word_ + 1 < n ? x[word_ + 1] << (64 - shift_) : 0;
      return low | high;
    }

   private:
    int word_;
    unsigned shift_;
  };
  class divide_by_power {
   public:
    divide_by_power(const limb_units& units, int e) : shift_(static_cast<unsigned>(e) * units.bits) {}
    std::uint64_t operator()(double_word X, double_word& rest) const {
      rest = X & (G() - 1);
      return static_cast<std::uint64_t>(X >> shift_);
    }
    std::uint64_t operator()(std::uint64_t X, std::uint64_t& rest) const {
      rest = X & (static_cast<std::uint64_t>(G()) - 1);
      return X >> shift_;
    }
    double_word G() const { return static_cast<double_word>(1) << shift_; }

   private:
    unsigned shift_;
  };
  // Enough that the model's products stay below 2^128 (see unit_counts).
  int guard() const { return 1 + 39 / static_cast<int>(bits); }
};

// The windows' top digits from the remainders at unit boundaries, for
// divisors too long for window_counts. With k digits per unit and s = j k,
// the remainder Y_s = floor(NA / R^s) mod VS is exact in units: it is what
// the long division leaves after quotient unit j, and is replayed here unit by
// unit, Y_s = Y_(s+k) B + NA's unit j - (quotient unit j) VS. For a digit
// p = s + t of that unit, with l the quotient's digits s..p as one number,
// W_p = floor((Y_s + l VS) / R^t), so that T = floor((Y_s + l VS) / R^(t+M-1)).
// Nothing cancels in that sum, and its top comes from the top parts Yc =
// floor(Y_s / R^c) and Vc = floor(VS / R^c), cut e + 1 digits below VS's top
// (c = M - 1 - e, e at most the guard digits): with both sides multiplied by
// R^(k-1-t), so that the divisor G = R^(k-1+e) is one for the whole unit, X =
// Yc R^(k-1-t) + Vc L (L = l R^(k-1-t)) is at most R^(k-1-t) + L short of the
// true value. T = X div G unless that shortfall can reach the next multiple
// of G (a chance of about R^(1-e)); the few steps where it can, and none when
// nothing was cut (c = 0), are worked out exactly on the units.
template <typename Units>
step_counts unit_counts(const Units& units, const typename Units::unit* nau, int nnau,
                        const typename Units::unit* vs, int nv, const typename Units::unit* qu, int HA, int M,
                        step_counts start) {
  using unit = typename Units::unit;
  const unsigned R = units.radix();
  const int k = units.digits();
  const int e = M - 1 < units.guard() ? M - 1 : units.guard();
  const int c = M - 1 - e;
  const typename Units::cut top(units, c);
  const typename Units::divide_by_power by_g(units, k - 1 + e);
  std::uint64_t power[max_unit_digits];
  powers(R, k, power);
  const std::uint64_t Vc = top(vs, nv);
  std::uint64_t Re = 1;
  for (int j = 0; j < e; ++j) Re *= R;
  const std::uint64_t v1 = Vc / Re / R, v0 = Vc / Re % R;
  step_counter counter(R, M, v1, v0, start);
  // X is below R^(e+2) (R^(k-1) + R^k): in most radices of words it fits 63
  // bits, and the step's arithmetic stays in one register.
  const bool narrow = static_cast<double_word>(Re) * R * R * power[k - 1] * (R + 1) < INT64_MAX;

  // The working remainder, the long division's: NA's units, room above.
  unit rem[Units::capacity + 1];
  std::memcpy(rem, nau, sizeof(unit) * static_cast<std::size_t>(nnau));
  rem[nnau] = 0;
  const int top_unit = (HA - M) / k;
  std::uint64_t d[max_unit_digits];
  for (int j = top_unit; j >= 0; --j) {
    if (qu[j] != 0) units.multiply_subtract(rem + j, vs, nv, qu[j]);
    const unit* Y = rem + j;  // Y_s, nv units
    const std::uint64_t Yc = top(Y, nv);
    units.split(qu[j], d);
    std::uint64_t l = qu[j];
    for (int t = j == top_unit ? HA - M - j * k : k - 1; t >= 0; --t) {
      const std::uint64_t lift = power[k - 1 - t];
      const std::uint64_t L = l * lift;
      std::uint64_t T;
      bool settled;
      if (narrow) {
        std::uint64_t rest;
        T = by_g(Yc * lift + Vc * L, rest);
        settled = rest + lift + L <= by_g.G();
      } else {
        double_word rest;
        T = by_g(static_cast<double_word>(Yc) * lift + static_cast<double_word>(Vc) * L, rest);
        settled = rest + lift + L <= by_g.G();
      }
      if (c > 0 && !settled) {
        // The exact sum Y_s + l VS, and its digits from position t + M - 1 up.
        const double_word base = units.base();
        unit S[Units::capacity + 1];
        double_word carry = 0;
        for (int i = 0; i < nv; ++i) {
          const double_word x = static_cast<double_word>(Y[i]) + static_cast<double_word>(l) * vs[i] + carry;
          S[i] = static_cast<unit>(x % base);
          carry = x / base;
        }
        S[nv] = static_cast<unit>(carry);
        const int at = t + M - 1;
        const int from = at / k;
        double_word above = S[from];
        if (from + 1 <= nv) above += static_cast<double_word>(S[from + 1]) * base;
        T = static_cast<std::uint64_t>(above / power[at % k]);
      }
      counter.step(T, d[t]);
      l -= d[t] * power[t];
    }
    if (counter.counts().saturated()) break;
  }
  return counter.counts();
}

// The counts of the digit steps of |A| / |B| for operands in the usual form:
// A of HOSSZ HA packed into units au, B's digits b (HOSSZ HB <= HA, b[HB] not
// 0) and units bu, q and qu the quotient's digits and units.
template <typename Units>
step_counts division_counts(const Units& units, int HA, const std::uint8_t* b, int HB, const std::uint8_t* q,
                            const typename Units::unit* au, int nau, const typename Units::unit* bu, int nbu,
                            const typename Units::unit* qu) {
  using unit = typename Units::unit;
  const unsigned R = units.radix();
  const int M = HB;
  const unsigned NORM = R / (unsigned{b[M]} + 1);
  step_counts counts;
  if (counts_saturate(HA, HB, NORM)) {
    counts.plusz = counts.szor = INT16_MAX;
    return counts;
  }
  if (M == 0) return one_digit_counts(HA, R, b[0]);
  if (NORM > 1) counts.szor += 3 * (HA + 2) + 3 * (HB + 1);
  // NA = A * NORM, one unit longer than A, and VS = B * NORM (A and B
  // themselves when NORM is 1).
  unit scaled_a[Units::capacity + 1], scaled_b[Units::capacity];
  const unit *na_units = au, *vs = bu;
  int nna = nau;
  if (NORM > 1) {
    scaled_a[nau] = units.scale(au, nau, NORM, scaled_a);
    units.scale(bu, nbu, NORM, scaled_b);
    na_units = scaled_a;
    vs = scaled_b;
    nna = nau + 1;
  }
  if (window_fits(R, M)) {
    std::uint8_t na[kernel::max_digit_string];
    units.unpack(na_units, nna, na, HA + 2);
    std::uint64_t VS = 0;
    for (int i = M; i >= 0; --i) VS = VS * R + b[i];
    return window_counts(na, HA, VS * NORM, M, q, R, counts);
  }
  return unit_counts(units, na_units, nna, vs, nbu, qu, HA, M, counts);
}

// A division of operands in the usual form: quotient and remainder from one
// long division on units, the quotient's digits into q[0..HA - HB], the
// remainder's into U[0..HB] with zeros above up to HA + 1; returns the digit
// steps' counts.
template <typename Units>
step_counts divide_on_units(const Units& units, const std::uint8_t* a, int HA, const std::uint8_t* b, int HB,
                            std::uint8_t* q, MUNKA& U) {
  using unit = typename Units::unit;
  unit u[Units::capacity], v[Units::capacity], wq[Units::capacity], wr[Units::capacity];
  const int nu = units.pack(a, HA + 1, u);
  const int nv = units.pack(b, HB + 1, v);  // its top unit holds the non-zero top digit
  units.divide(u, nu, v, nv, wq, wr);
  units.unpack(wq, nu - nv + 1, q, HA - HB + 1);
  units.unpack(wr, nv, U.JEGY, HB + 1);
  std::memset(U.JEGY + HB + 1, 0, static_cast<std::size_t>(HA - HB + 1));
  return division_counts(units, HA, b, HB, q, u, nu, v, nv, wq);
}

// Quotients of at most this many digits are formed on the digit strings
// themselves: a step then costs less than packing and unpacking.
constexpr int short_quotient_digits = 2;

// A division of operands in the usual form whose quotient has at most
// short_quotient_digits digits (HA - HB + 1): Algorithm D on the scaled digit
// strings, each window's top digits read where they lie and counted by the
// model; quotient digits into q, the remainder into U[0..HB] with zeros above
// up to HA + 1.
step_counts divide_on_digits(const std::uint8_t* a, int HA, const std::uint8_t* b, int HB, std::uint8_t* q,
                             MUNKA& U) {
  const unsigned R = radix();
  const int M = HB;
  const unsigned NORM = R / (unsigned{b[M]} + 1);
  const kernel::digit_reciprocal& by_radix = kernel::digit_reciprocal_for(R);
  // D1: NA into U (one position longer than A), VS into V.
  std::uint8_t V[kernel::max_digit_string];
  if (NORM > 1) {
    kernel::multiply_by_digit(a, HA + 1, NORM, U.JEGY, R, by_radix);
    kernel::multiply_by_digit(b, M + 1, NORM, V, R, by_radix);
  } else {
    std::memcpy(U.JEGY, a, static_cast<std::size_t>(HA) + 1);
    U.JEGY[HA + 1] = 0;
    std::memcpy(V, b, static_cast<std::size_t>(M) + 1);
  }
  step_counts counts;
  if (NORM > 1) counts.szor += 3 * (HA + 2) + 3 * (HB + 1);
  const std::uint64_t v1 = V[M], v0 = M > 0 ? V[M - 1] : 0, r = R;
  step_counter counter(R, M > 0 ? M : 1, v1, v0, counts);
  for (int p = HA - M; p >= 0; --p) {
    std::uint8_t* W = U.JEGY + p;  // the window, M + 2 digits
    // D3: the estimate and the two-digit test, which leave it at most one too large.
    std::uint64_t estimate = W[M + 1] == v1 ? r - 1 : (W[M + 1] * r + W[M]) / v1;
    std::uint64_t T = 0;
    if (M > 0) {
      T = (W[M + 1] * r + W[M]) * r + W[M - 1];
      const std::uint64_t tested = T / (v1 * r + v0);
      estimate = estimate < tested ? estimate : tested;
    }
    // D4-D6: subtract; one too large, add the divisor back.
    if (kernel::multiply_subtract_digits(W, V, M + 1, static_cast<unsigned>(estimate), R, by_radix)) {
      --estimate;
      const unsigned carry = kernel::add_digits(W, V, W, M + 1, R, 0);
      W[M + 1] = static_cast<std::uint8_t>(W[M + 1] + carry - R);
    }
    q[p] = static_cast<std::uint8_t>(estimate);
    if (M > 0) counter.step(T, estimate);
  }
  if (NORM > 1) unscale_remainder(U, HB, NORM);
  return M > 0 ? counter.counts() : one_digit_counts(HA, R, b[0]);
}

// The long division's representation for radix R: binary limbs for the
// power-of-two radices, words otherwise; `work` is called with it.
template <typename Work>
auto with_units(unsigned R, Work work) {
  if (kernel::binary_radix(R)) return work(limb_units{R, kernel::digit_bits(R)});
  return work(word_units{kernel::base_for(R)});
}

}  // namespace

step_counts division_counts(const EGESZSZAM& A, const EGESZSZAM& B, const EGESZSZAM& Q) {
  const unsigned R = static_cast<unsigned>(static_cast<int>(A.SZAMRENDSZER));
  return with_units(R, [&](const auto& units) {
    using unit = typename std::remove_cvref_t<decltype(units)>::unit;
    unit au[kernel::max_words], bu[kernel::max_words], qu[kernel::max_words];
    const int nau = units.pack(A.JEGY.data(), A.HOSSZ + 1, au);
    const int nbu = units.pack(B.JEGY.data(), B.HOSSZ + 1, bu);
    const int nq = units.pack(Q.JEGY.data(), A.HOSSZ - B.HOSSZ + 1, qu);
    std::fill(qu + nq, qu + kernel::max_words, unit{0});
    return division_counts(units, A.HOSSZ, B.JEGY.data(), B.HOSSZ, Q.JEGY.data(), au, nau, bu, nbu, qu);
  });
}

namespace {

// HANYADOS := A / B truncated toward zero, MARADEK := the remainder with A's
// sign; HANYADOS is neither A nor B, MARADEK may be A but is not B. See OSZT.
//
// Operands in the usual form (one radix, digits below it, HOSSZ at most 255)
// are divided by one long division on words or binary limbs (a quotient of one
// or two digits on the digit strings), and the counters come from the count
// model; any other operands take the counted digit steps.
void divide(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& HANYADOS, EGESZSZAM& MARADEK) {
  HANYADOS = NULLA;
  if (TULCSORDULT) return;
  SZAMRENDSZER = static_cast<int>(A.SZAMRENDSZER);
  if (B.SZAMRENDSZER != SZAMRENDSZER) {
    SZAMRENDSZER_HIBA(A.SZAMRENDSZER, B.SZAMRENDSZER);
  } else {
    HANYADOS.SZAMRENDSZER = static_cast<int>(SZAMRENDSZER);
    MARADEK.SZAMRENDSZER = static_cast<int>(SZAMRENDSZER);
  }
  PLUSZ = 0;
  SZOR = 0;
  if (NULLA_E(B)) {
    TULCSORDULAS();
    return;
  }
  if (!NAGYOBB(A, B)) {
    MARADEK = A;
    return;
  }
  // The estimates divide by the divisor's top digit: a divisor with a leading
  // zero (not in normal form) would divide by zero or give digits above R - 1.
  if (B.JEGY.data()[B.HOSSZ] == 0) platform::run_time_error(platform::range_error);

  // MARADEK may be A: everything still needed of A is read before it is written.
  const ELOJELTIPUS sign_a = A.ELOJEL;
  const ELOJELTIPUS sign_b = B.ELOJEL;
  const int HA = A.HOSSZ;
  const int HB = B.HOSSZ;
  const unsigned R = radix();
  const std::uint8_t* a = A.JEGY.data();
  const std::uint8_t* b = B.JEGY.data();
  std::uint8_t* q = HANYADOS.JEGY.data();  // higher positions keep NULLA's zeros
  MUNKA U;                                 // the remainder's digits, then zeros up to position HA + 1
  bool too_long = false;
  const bool usual_form = HA <= MAXPONTOSSAG && !kernel::any_digit_at_least(a, HA + 1, R) &&
                          !kernel::any_digit_at_least(b, HB + 1, R);
  if (usual_form) {
    const step_counts counts =
        HA - HB + 1 <= short_quotient_digits
            ? divide_on_digits(a, HA, b, HB, q, U)
            : with_units(R, [&](const auto& units) { return divide_on_units(units, a, HA, b, HB, q, U); });
    platform::saturating_add(PLUSZ, counts.plusz);
    platform::saturating_add(SZOR, counts.szor);
  } else {
    // Only a dividend of HOSSZ 256 can have a quotient digit at position 256:
    // such a quotient does not fit, and keeps its lowest 256 digits.
    too_long = divide_by_digit_steps(A, B, q, U);
  }
  HOSSZALLITAS(HANYADOS, HA + 1 - HB);

  // The remainder is A's record with positions 0..HA + 1 (at most 256) from
  // the working remainder: the remainder's digits, then zeros.
  if (&MARADEK != &A) MARADEK = A;
  std::memcpy(MARADEK.JEGY.data(), U.JEGY, static_cast<std::size_t>(HA < 256 ? HA + 2 : 257));
  HOSSZALLITAS(MARADEK, HB + 1);

  HANYADOS.ELOJEL = sign_a == sign_b || NULLA_E(HANYADOS) ? POZ : NEG;
  MARADEK.ELOJEL = NULLA_E(MARADEK) ? POZ : sign_a;
  if (too_long) TULCSORDULAS();
}

}  // namespace

// The contract is in the header.
void OSZT(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& HANYADOS, EGESZSZAM& MARADEK) {
  const bool counted = !TULCSORDULT;
  if (&HANYADOS == &A || &HANYADOS == &B || &MARADEK == &B || &HANYADOS == &MARADEK) {
    // The quotient record is cleared before the operands are read, and the
    // remainder is built over the dividend: work into copies of the results,
    // then store them, the quotient last (it wins when the two are one record).
    EGESZSZAM Q{};
    EGESZSZAM R = MARADEK;
    divide(A, B, Q, R);
    MARADEK = R;
    HANYADOS = Q;
  } else {
    divide(A, B, HANYADOS, MARADEK);
  }
  if (counted) OSSZESIT();
}

// ---------------------------------------------------------------------------
// Magnitudes on machine words, for the fraction module

static_assert(max_packed_units == kernel::max_words);

packed_magnitude pack_magnitude(const EGESZSZAM& X) {
  packed_magnitude P;
  P.radix = X.SZAMRENDSZER;
  const kernel::word_base& B = kernel::base_for(static_cast<unsigned>(P.radix));
  P.n = kernel::significant_words(P.words, kernel::pack(X.JEGY.data(), X.HOSSZ + 1, P.words, B));
  return P;
}

void unpack_magnitude(const packed_magnitude& P, EGESZSZAM& X, int n) {
  kernel::unpack(P.words, P.n, X.JEGY.data(), n, kernel::base_for(static_cast<unsigned>(P.radix)));
}

int euclid(packed_magnitude& a, packed_magnitude& b, packed_magnitude& last) {
  last.radix = a.radix;
  return kernel::euclid(a.words, a.n, b.words, b.n, last.words, last.n,
                        kernel::base_for(static_cast<unsigned>(a.radix)));
}

// Only the top words of x and g decide the quotient (kernel::divide_exact).
packed_magnitude exact_quotient(const packed_magnitude& x, const packed_magnitude& g) {
  packed_magnitude q;
  q.radix = x.radix;
  q.n = 0;
  if (x.n < g.n) return q;
  kernel::divide_exact(x.words, x.n, g.words, g.n, q.words, kernel::base_for(static_cast<unsigned>(x.radix)));
  q.n = kernel::significant_words(q.words, x.n - g.n + 1);
  return q;
}

packed_magnitude product(const packed_magnitude& x, const packed_magnitude& y) {
  packed_magnitude p;
  p.radix = x.radix;
  kernel::multiply(x.words, x.n, y.words, y.n, p.words, kernel::base_for(static_cast<unsigned>(x.radix)));
  p.n = kernel::significant_words(p.words, x.n + y.n);
  return p;
}

packed_magnitude sum(const packed_magnitude& x, const packed_magnitude& y) {
  const bool x_longer = x.n >= y.n;
  const packed_magnitude& longer = x_longer ? x : y;
  const packed_magnitude& shorter = x_longer ? y : x;
  packed_magnitude s;
  s.radix = x.radix;
  kernel::add_words(longer.words, longer.n, shorter.words, shorter.n, s.words,
                    kernel::base_for(static_cast<unsigned>(x.radix)));
  s.n = longer.n + (s.words[longer.n] != 0 ? 1 : 0);
  return s;
}

packed_magnitude difference(const packed_magnitude& x, const packed_magnitude& y, bool& below) {
  below = !kernel::not_smaller(x.words, x.n, y.words, y.n);
  const packed_magnitude& larger = below ? y : x;
  const packed_magnitude& smaller = below ? x : y;
  packed_magnitude d;
  d.radix = x.radix;
  kernel::subtract_words(larger.words, larger.n, smaller.words, smaller.n, d.words,
                         kernel::base_for(static_cast<unsigned>(x.radix)));
  d.n = kernel::significant_words(d.words, larger.n);
  return d;
}

int top_position(const packed_magnitude& P) {
  if (P.n == 0) return 0;
  const kernel::word_base& B = kernel::base_for(static_cast<unsigned>(P.radix));
  const std::uint32_t top = P.words[P.n - 1];
  int digits = 1;  // of the top word
  while (digits < B.digits && top >= B.power[digits]) ++digits;
  return (P.n - 1) * B.digits + digits - 1;
}

void store_magnitude(const packed_magnitude& P, ELOJELTIPUS S, EGESZSZAM& X) {
  X.ELOJEL = P.n == 0 ? POZ : S;
  X.HOSSZ = top_position(P);
  X.SZAMRENDSZER = P.radix;
  unpack_magnitude(P, X, MAXPONTOSSAG + 2);
}

void count_product(int R, int HA, int HB) {
  SZAMRENDSZER = R;
  count_columns(long{HA + 1} * (HB + 1), HA + HB + 2);
  OSSZESIT();
}

void count_sum(int R, int P) {
  SZAMRENDSZER = R;
  PLUSZ = P;
  SZOR = 0;
  OSSZESIT();
}

void count_division_by_digit(const packed_magnitude& P, int D) {
  const kernel::word_base& B = kernel::base_for(static_cast<unsigned>(P.radix));
  SZAMRENDSZER = P.radix;
  PLUSZ = 0;
  SZOR = 0;
  if (P.n == 0 || (P.n == 1 && P.words[0] < static_cast<unsigned>(D)))
    return;  // a dividend below the divisor
  // The dividend's HOSSZ: the digits below its top word, and those of the top word.
  int HA = (P.n - 1) * B.digits;
  for (std::uint64_t top = P.words[P.n - 1]; top >= B.radix; top = B.by_radix.quotient(top)) ++HA;
  const step_counts counts = one_digit_counts(HA, B.radix, static_cast<unsigned>(D));
  platform::saturating_add(PLUSZ, counts.plusz);
  platform::saturating_add(SZOR, counts.szor);
}

namespace {

// The three products of halves on one representation's units.
template <typename Units>
void halves_on_units(const Units& units, const std::uint8_t* a, const std::uint8_t* b, EGESZSZAM& S1,
                     EGESZSZAM& S2, EGESZSZAM& S3) {
  using unit = typename Units::unit;
  constexpr int half = (MAXPONTOSSAG + 1) / 2;  // digits in a half
  unit a0[Units::capacity], a1[Units::capacity], b0[Units::capacity], b1[Units::capacity];
  const int n = units.pack(a, half, a0);
  units.pack(a + half, half, a1);
  units.pack(b, half, b0);
  units.pack(b + half, half, b1);
  unit low[Units::capacity], high[Units::capacity], middle[Units::capacity + 1];
  units.multiply_halves(a0, a1, b0, b1, n, low, high, middle);
  units.unpack(low, 2 * n, S1.JEGY.data(), MAXPONTOSSAG + 1);
  units.unpack(high, 2 * n, S2.JEGY.data(), MAXPONTOSSAG + 1);
  units.unpack(middle, 2 * n + 1, S3.JEGY.data(), MAXPONTOSSAG + 2);
}

// A factor's digits 0..255, those above its HOSSZ as zeros (position 256 never
// enters the product).
void half_digits(const EGESZSZAM& X, std::uint8_t* digits) {
  const int H = MIN(X.HOSSZ, MAXPONTOSSAG);
  std::memcpy(digits, X.JEGY.data(), static_cast<std::size_t>(H + 1));
  std::memset(digits + H + 1, 0, static_cast<std::size_t>(MAXPONTOSSAG - H));
}

}  // namespace

void multiply_halves(const EGESZSZAM& A, const EGESZSZAM& B, EGESZSZAM& S1, EGESZSZAM& S2, EGESZSZAM& S3) {
  std::uint8_t a[MAXPONTOSSAG + 1], b[MAXPONTOSSAG + 1];
  half_digits(A, a);
  half_digits(B, b);
  with_units(static_cast<unsigned>(static_cast<int>(A.SZAMRENDSZER)),
             [&](const auto& units) { halves_on_units(units, a, b, S1, S2, S3); });
}

bool digits_below(const EGESZSZAM& X, int R) {
  return !kernel::any_digit_at_least(X.JEGY.data(), MIN(X.HOSSZ, MAXPONTOSSAG) + 1, static_cast<unsigned>(R));
}

}  // namespace aritunit
