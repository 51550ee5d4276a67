// longarith: Integer and Fraction values meeting C++'s built-in numbers:
// built-in integers in and out, doubles in and out, hashing and reading from
// a stream.
#include <istream>
#include <stdexcept>
#include <string>

#include "longarith.hpp"
#include "longarith_private.hpp"

namespace longarith {

using aritunit::EGESZSZAM;
using aritunit::NEG;
using aritunit::POZ;

int detail::to_limbs(const EGESZSZAM& x, limb* limbs) {
  __extension__ typedef unsigned __int128 wide;
  const auto R = static_cast<limb>(int{x.SZAMRENDSZER});
  int n = 0;
  for (int i = x.HOSSZ; i >= 0; --i) {
    limb carry = x.JEGY[i];
    for (int j = 0; j < n; ++j) {
      const wide t = static_cast<wide>(limbs[j]) * R + carry;
      limbs[j] = static_cast<limb>(t);
      carry = static_cast<limb>(t >> 64);
    }
    if (carry != 0) limbs[n++] = carry;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Built-in integers

Integer Integer::from_builtin(bool negative, unsigned long long magnitude, int radix) {
  detail::check_radix(radix);
  EGESZSZAM x{};
  x.SZAMRENDSZER = radix;
  x.ELOJEL = negative ? NEG : POZ;
  const auto R = static_cast<unsigned>(radix);
  int n = 0;
  do {
    x.JEGY[n++] = static_cast<std::uint8_t>(magnitude % R);
    magnitude /= R;
  } while (magnitude != 0);
  x.HOSSZ = n - 1;
  return Integer(x, Trusted{});
}

bool Integer::magnitude(unsigned long long& m) const {
  m = 0;
  const auto R = static_cast<unsigned long long>(radix());
  for (int i = record_.HOSSZ; i >= 0; --i)
    if (__builtin_mul_overflow(m, R, &m) || __builtin_add_overflow(m, record_.JEGY[i], &m)) return false;
  return true;
}

}  // namespace longarith
