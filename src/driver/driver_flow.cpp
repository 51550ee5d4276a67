// The driver's main flow.
#include "driver_flow.hpp"

#include "aritunit.hpp"
#include "platform/console.hpp"
#include "valos.hpp"

namespace driver {

namespace console = platform::console;

VALOSSZAM X;
platform::int16 ITERSZAM;
platform::int16 PONT;
platform::word16 SS1, SS2;

namespace {

// One method's block: its heading, the method run on X, an empty line, X with
// 73 digits after the point at most, the iteration line and an empty line.
void MODSZER_BLOKK(const BLOKK& B) {
  console::write_line(B.CIM);
  B.RUTIN(X);
  console::write_line();
  valos::KIIR(X, valos::KIIRHOSSZ);
  valos::ITERSZAM_KIIR(ITERSZAM);
  console::write_line();
}

}  // namespace

int FOPROGRAM(const BLOKK& ELSO, const BLOKK& MASODIK) {
  aritunit::INICIALIZALAS();
  raciona5::INICIALIZALAS();

  console::clear_screen();
  valos::KONSTANSLETREHOZAS();
  MODSZER_BLOKK(ELSO);
  MODSZER_BLOKK(MASODIK);  // the second method gets X as the first left it
  console::read_key();
  return 0;
}

}  // namespace driver
