/*
 * Runs one factorial exchange on the console, inside a region that turns FACTORIELLE_ERROR into a
 * message. The identity is registered before the region opens, once per process. A negative N
 * raises a range check instead, which this region does not name.
 */
#include "app/quimbel.h"

#include "console/integer_io.h"
#include "console/text_io.h"
#include "errors/identity/registry.h"
#include "errors/region/handled_region.h"
#include "errors/region/raise.h"

namespace app {

using console::Default_Base;
using console::Default_Width;
using console::Get;
using console::New_Line;
using console::Put;
using console::Put_Line;
using console::Skip_Line;

constinit const errors::Error_Identity FACTORIELLE_ERROR = errors::Make_Identity("QUIMBEL.FACTORIELLE_ERROR");

namespace {

// Set at process start; cleared by the registration on the first entry of quimbel.
constinit bool registration_pending = true;

void Register_Once() {
  if (!registration_pending) return;
  errors::Register_Exception(&FACTORIELLE_ERROR);
  registration_pending = false;
}

void Dialogue() {
  Put_Line("Enter N");
  const Integer value = Get(0);
  if (value < 0) errors::Raise_Check_Failure(errors::Check_Kind::Range_Check, "quimbel", 22);
  const Natural N = value;
  // Drops the rest of the number's line, which the last Skip_Line would otherwise consume without
  // waiting.
  Skip_Line(1);
  Put("N!=");
  // "N!=" is already written here: for N = 13, 6227020800 exceeds Integer_Last, so the error
  // message comes after it and the closing prompt is skipped.
  const Natural result = Factorielle(N);
  Put(result, Default_Width, Default_Base);
  New_Line(1);
  Put_Line("Taper une touche pour quitter");
  Skip_Line(1);
}

}  // namespace

void quimbel() {
  Register_Once();
  errors::Handled_Region<&FACTORIELLE_ERROR>(
      [] { Dialogue(); },
      [] { Put_Line("Erreur dans le calcul de la Factorielle"); });
}

}  // namespace app
