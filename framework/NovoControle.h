#pragma once

#include <string>

#include "platform/ui/Form.h"

namespace kovra {

// A control of the form's toolbar or panels, named, placed in its parent and aligned there.
template <class T>
T* NovoControle(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, vcl::TAlign align, int height) {
  T* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  control->SetHeight(height);
  control->SetAlign(align);
  return control;
}

}  // namespace kovra
