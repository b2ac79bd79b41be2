#pragma once

#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace vcl::qt {

// The labels that lie over a control the user types into, ticks or clicks, as the form's window draws them now (the
// controls of the shown tab pages): "LABEL over CONTROL", one for each pair. Such a label hides part of the control
// and, where it takes clicks, takes the ones meant for it.
std::vector<std::string> LabelsOverInputs(TForm& form);

}  // namespace vcl::qt
