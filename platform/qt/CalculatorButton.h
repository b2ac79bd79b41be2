#pragma once

#include <functional>

class QLineEdit;

namespace vcl::qt {

// The button at the right end of a calculator edit's box, a small calculator drawn on it; a click runs `open`.
void AddCalculatorButton(QLineEdit& line, std::function<void()> open);
// Shows or hides the button of a box that has one.
void ShowCalculatorButton(QLineEdit& line, bool visible);

}  // namespace vcl::qt
