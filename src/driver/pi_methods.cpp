// The constant table put to use: π by Størmer's and by Euler's arctangent
// formula, on the same main flow as the square-root programs.
#include "driver_flow.hpp"
#include "pi.hpp"

int main() {
  return driver::FOPROGRAM({"Pi közelítés Størmer-képlettel:", pi::PI_STORMER},
                           {"Pi közelítés Euler-képlettel:", pi::PI_EULER});
}
