// The driver's real-number printing, the conversion of a fraction into a
// printable real number, and its table of constants.
#include "valos.hpp"

#include <algorithm>
#include <charconv>

#include "kernel/radix.hpp"
#include "platform/console.hpp"

namespace valos {

namespace console = platform::console;
using namespace aritunit;

EGESZSZAM HAT, HUSZONNEGY, NYOLC, NEGY, OTVENHET, KETSZAZHARMINCKILENC, HUSZ, HET, HAROM, HETVENKILENC;
TORT HATTORT, NEGYTORT, HAROMTORT, HUSZONNEGYTORT, OTVENHETED, NYOLCTORT, NYOLCAD, KETSZAZHARMINCKILENCED,
    HETED, HUSZTORT, HAROMHETVENKILENCED;

void KONV_STRINGEGESZ(EGESZSZAM& X, std::string_view SZAM) {
  X = NULLA;
  X.ELOJEL = POZ;
  X.SZAMRENDSZER = 10;
  // A literal holds 1 to 255 characters; an empty or a longer one is a range
  // violation.
  X.HOSSZ = platform::checked_index<1, MAXPONTOSSAG>(static_cast<long>(SZAM.size())) - 1;
  for (int I = 0; I <= X.HOSSZ; ++I) {
    char c = SZAM[static_cast<std::size_t>(I)];
    X.JEGY[X.HOSSZ - I] = (c >= '0' && c <= '9') ? c - '0' : 0;
  }
}

void KONSTANSLETREHOZAS() {
  using raciona5::EGESZBOL_TORT;
  KONV_STRINGEGESZ(HAT, "6");
  EGESZBOL_TORT(HAT, EGY, HATTORT);
  KONV_STRINGEGESZ(HUSZONNEGY, "24");
  EGESZBOL_TORT(HUSZONNEGY, EGY, HUSZONNEGYTORT);
  KONV_STRINGEGESZ(NYOLC, "8");
  EGESZBOL_TORT(NYOLC, EGY, NYOLCTORT);
  EGESZBOL_TORT(EGY, NYOLC, NYOLCAD);
  KONV_STRINGEGESZ(NEGY, "4");
  EGESZBOL_TORT(NEGY, EGY, NEGYTORT);
  KONV_STRINGEGESZ(OTVENHET, "57");
  EGESZBOL_TORT(EGY, OTVENHET, OTVENHETED);
  KONV_STRINGEGESZ(KETSZAZHARMINCKILENC, "239");
  EGESZBOL_TORT(EGY, KETSZAZHARMINCKILENC, KETSZAZHARMINCKILENCED);
  KONV_STRINGEGESZ(HET, "7");
  EGESZBOL_TORT(EGY, HET, HETED);
  KONV_STRINGEGESZ(HAROM, "3");
  EGESZBOL_TORT(HAROM, EGY, HAROMTORT);
  KONV_STRINGEGESZ(HETVENKILENC, "79");
  EGESZBOL_TORT(HAROM, HETVENKILENC, HAROMHETVENKILENCED);
  KONV_STRINGEGESZ(HUSZ, "20");
  EGESZBOL_TORT(HUSZ, EGY, HUSZTORT);
  raciona5::TORTOSSZEAD(raciona5::KETTOTORT, raciona5::KETTOTORT, NEGYTORT);  // 2/1 + 2/1 = 4/1
}

void KIIR(VALOSSZAM VALOS, int HOSSZ) {
  // The line is made first and written at once: each digit as a decimal
  // number (a digit takes at most three characters).
  char SOR[3 * (MAXPONTOSSAG + 2) + 1];
  char* VEGE = SOR;
  auto SZAM = [&](unsigned JEGY) { VEGE = std::to_chars(VEGE, SOR + sizeof SOR, JEGY).ptr; };
  SZAM(VALOS.EGESZ.JEGY[0]);
  if (!NULLA_E(VALOS.TORT)) {
    *VEGE++ = '.';
    HOSSZ = MIN(VALOS.TORT.HOSSZ, HOSSZ);
    for (int K = 0; K <= HOSSZ; ++K) SZAM(VALOS.TORT.JEGY[K]);
  }
  console::write_line(std::string_view(SOR, static_cast<std::size_t>(VEGE - SOR)));
}

void ITERSZAM_KIIR(int ITERSZAM) {
  console::write(" Iterációszám:");
  console::write_int(ITERSZAM, 4);
  console::write_line();
}

void TORTBOL_VALOS(const TORT& RAC, int HOSSZ, VALOSSZAM& VALOS) {
  const int UTOLSO = static_cast<int>(platform::checked_index<0, MAXPONTOSSAG>(HOSSZ));
  const ELOJELTIPUS ELOJEL = RAC.SZAMLALO.ELOJEL == NEG && !NULLA_E(RAC.SZAMLALO) ? NEG : POZ;
  VALOS.TORT = NULLA;
  VALOS.TORT.HOSSZ = UTOLSO;
  VALOS.TORT.ELOJEL = ELOJEL;
  if (TULCSORDULT || NULLA_E(RAC.NEVEZO)) {
    // No digit work: the integer division's rules for a raised flag or a zero
    // divisor give the integer part, and the digits stay 0.
    EGESZSZAM MARADEK;
    OSZT(RAC.SZAMLALO, RAC.NEVEZO, VALOS.EGESZ, MARADEK);
    VALOS.EGESZ.ELOJEL = ELOJEL;
    return;
  }

  // The integer part and the digits of |SZAMLALO| / NEVEZO, a block of digits
  // per long division.
  kernel::expansion TORTJEGYEK(RAC.SZAMLALO.JEGY.data(), RAC.SZAMLALO.HOSSZ + 1, RAC.NEVEZO.JEGY.data(),
                               RAC.NEVEZO.HOSSZ + 1, 10, 10);
  VALOS.EGESZ = NULLA;
  VALOS.EGESZ.ELOJEL = ELOJEL;
  if (RAC.NEVEZO.HOSSZ < MAXPONTOSSAG) {
    // All digits exact, and no remainder needed after them: the integer part
    // with the digits rounded up to whole words (a shift, not a product), in
    // one division. A radix-10 fraction leaves room for all of them.
    const int W = TORTJEGYEK.word_digits();
    const int N = std::min((UTOLSO + W) / W * W, TORTJEGYEK.first_block());
    std::uint8_t JEGYEK[MAXPONTOSSAG + 1 + kernel::max_digits_per_word];
    VALOS.EGESZ.HOSSZ =
        TORTJEGYEK.start(VALOS.EGESZ.JEGY.data(), MAXPONTOSSAG + 1, JEGYEK, N, N <= UTOLSO) - 1;
    int K = std::min(UTOLSO + 1, N);
    std::copy(JEGYEK, JEGYEK + K, VALOS.TORT.JEGY.data());
    while (K <= UTOLSO) {
      const int M = std::min(UTOLSO + 1 - K, TORTJEGYEK.block());
      TORTJEGYEK.next(VALOS.TORT.JEGY.data() + K, M);
      K += M;
    }
    return;
  }
  VALOS.EGESZ.HOSSZ = TORTJEGYEK.start(VALOS.EGESZ.JEGY.data(), MAXPONTOSSAG + 1, nullptr, 0) - 1;
  // A denominator of 256 digits: ten times a remainder of 10^255 or more
  // needs 257 digits, so from such a remainder on the flag is raised and the
  // digits are 0, as in a digit-by-digit division in 256 digits.
  for (int K = 0; K <= UTOLSO; ++K) {
    if (TORTJEGYEK.remainder_length() > MAXPONTOSSAG) {
      TULCSORDULT = true;
      return;
    }
    TORTJEGYEK.next(VALOS.TORT.JEGY.data() + K, 1);
  }
}

bool KOZOS_JEGYEK_E(const TORT& A, const TORT& B, int HOSSZ, VALOSSZAM& VALOS) {
  TORTBOL_VALOS(A, HOSSZ, VALOS);
  VALOSSZAM MASIK;
  TORTBOL_VALOS(B, HOSSZ, MASIK);

  // The first digit index at which the two differ, HOSSZ + 1 when none does;
  // with different integer parts, or digits that a raised flag made up, no
  // digit after the point is shared.
  int KOZOS = 0;
  if (TULCSORDULT || !raciona5::EGYENLO(VALOS.EGESZ, MASIK.EGESZ)) {
    KOZOS = -1;
  } else {
    while (KOZOS <= VALOS.TORT.HOSSZ && VALOS.TORT.JEGY[KOZOS] == MASIK.TORT.JEGY[KOZOS]) ++KOZOS;
  }
  if (KOZOS > VALOS.TORT.HOSSZ) return true;
  for (int K = std::max(KOZOS, 0); K <= VALOS.TORT.HOSSZ; ++K) VALOS.TORT.JEGY[K] = 0;
  VALOS.TORT.HOSSZ = std::max(KOZOS - 1, 0);
  return false;
}

void TIZHATVANY(int K, EGESZSZAM& X) {
  X = NULLA;
  X.HOSSZ = platform::checked_index<0, MAXPONTOSSAG>(K);
  X.JEGY[0] = 0;
  X.JEGY[X.HOSSZ] = 1;
}

}  // namespace valos
