// The driver's main flow, shared by the programs: start-up, the constant
// table, one printed block per method, and the final key press.
#pragma once

#include <string_view>

#include "platform/runtime.hpp"
#include "raciona5.hpp"

namespace driver {

using raciona5::VALOSSZAM;

// A method: leaves its approximation in VX and its iteration count in ITERSZAM.
using MODSZER = void (*)(VALOSSZAM& VX);

// One printed block: its heading, and the method whose result goes under it.
struct BLOKK {
  std::string_view CIM;
  MODSZER RUTIN;
};

// The headings of the two square-root programs.
inline constexpr std::string_view NEWTON_CIM = "Gyök-2 közelítés Newton-módszerrel:";
inline constexpr std::string_view PELL_CIM = "Gyök-2 közelítés Pell-egyenlettel:";

extern VALOSSZAM X;               // the approximation both methods receive
extern platform::int16 ITERSZAM;  // iteration count of the latest method
extern platform::int16 PONT;      // declared for the methods' use
extern platform::word16 SS1, SS2;

// Starts the modules, clears the console, builds the constant table, writes
// ELSO's heading, runs its method on X and prints X and ITERSZAM, then the
// same for MASODIK (whose method gets X as ELSO's left it), and waits for a
// key. Returns the program's exit status, 0.
int FOPROGRAM(const BLOKK& ELSO, const BLOKK& MASODIK);

}  // namespace driver
