// The exercise done: the same screen as the frame, with the square root of 2
// really computed by Newton's method and by the Pell equation.
#include "driver_flow.hpp"
#include "gyok2.hpp"

int main() {
  return driver::FOPROGRAM({driver::NEWTON_CIM, gyok2::GYOK2_NEWTON}, {driver::PELL_CIM, gyok2::GYOK2_PELL});
}
