// The value layer's private part, shared by its source files: the modules'
// state around one value operation, and the checks every operation makes
// before the modules see its operands. Only the layer itself includes this.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "aritunit.hpp"
#include "raciona5.hpp"

namespace longarith::detail {

// Runs one value operation on this thread's modules. Starts them on the
// thread's first use (a module that has started has its radix-10 constants),
// then clears the overflow flag and KEREKITES so that what a procedural caller
// left there cannot change the result; the destructor puts back everything the
// operation may change (the two flags, the counters, the precision), also when
// it throws.
class Session {
 public:
  Session() {
    if (aritunit::NULLA.SZAMRENDSZER == 0) aritunit::INICIALIZALAS();
    if (raciona5::EGYTORT.NEVEZO.SZAMRENDSZER == 0) raciona5::INICIALIZALAS();
    // Saved after the start-up, so that a thread's first value operation
    // leaves its modules in their started state.
    overflowed_ = aritunit::TULCSORDULT;
    cut_ = raciona5::KEREKITES;
    plusz_ = aritunit::PLUSZ;
    szor_ = aritunit::SZOR;
    pontossag_ = aritunit::PONTOSSAG;
    aritunit::TULCSORDULT = false;
    raciona5::KEREKITES = false;
  }
  ~Session() {
    aritunit::TULCSORDULT = overflowed_;
    raciona5::KEREKITES = cut_;
    aritunit::PLUSZ = plusz_;
    aritunit::SZOR = szor_;
    aritunit::PONTOSSAG = pontossag_;
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Throws std::overflow_error naming `what` when the operation raised the flag.
  void check_overflow(const char* what) const {
    if (aritunit::TULCSORDULT)
      throw std::overflow_error(std::string(what) + ": the result needs more than 256 digits");
  }
  // True when the operation cut a fraction.
  bool cut() const { return raciona5::KEREKITES; }

 private:
  bool overflowed_;
  bool cut_;
  platform::int16 plusz_;
  platform::int16 szor_;
  platform::int16 pontossag_;
};

inline constexpr int min_radix = 2;
inline constexpr int max_radix = 256;

inline void check_radix(int radix) {
  if (radix < min_radix || radix > max_radix)
    throw std::invalid_argument("radix " + std::to_string(radix) + " is outside 2..256");
}

inline void check_same_radix(int a, int b, const char* what) {
  if (a != b)
    throw std::invalid_argument(std::string(what) + ": operands of different radices (" + std::to_string(a) +
                                " and " + std::to_string(b) + ")");
}

// A magnitude below 256^256 = 2^2048 in binary: 64-bit limbs, least
// significant first, with room for one more limb of headroom.
inline constexpr int max_limbs = 2048 / 64 + 1;
using limb = std::uint64_t;

// limbs[0..n) := |x| in binary by Horner's rule over its digits; returns n,
// the significant limb count (0 for zero). limbs has max_limbs entries.
int to_limbs(const aritunit::EGESZSZAM& x, limb* limbs);

}  // namespace longarith::detail
