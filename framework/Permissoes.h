#pragma once

namespace kovra {

// What the server forbids the session's user in the program being run: only a flag of 1 forbids.
struct TPermissoes {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};

// Reads the three flags on a query of its own on Data_Base, freed also when the statement fails.
TPermissoes LePermissoes();

}  // namespace kovra
