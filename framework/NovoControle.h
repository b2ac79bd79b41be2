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

// A control of the form, named and placed at its bounds in its parent.
template <class T>
T* NovoControle(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, int left, int top, int width,
                int height) {
  T* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace kovra
