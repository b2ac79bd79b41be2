#pragma once

#include "platform/ui/Form.h"

namespace vcl::test {

// A control of the form, freed with it, named as a form definition names it and placed on the parent given,
// or on the form itself.
template <class T>
T* NewControl(TForm& form, const char* name, TWinControl* parent = nullptr) {
  auto* control = new T(&form);
  control->SetName(name);
  control->SetParent(parent ? parent : &form);
  return control;
}

}  // namespace vcl::test
