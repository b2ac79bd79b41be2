#pragma once

#include <string>

#include "platform/core/FormatSettings.h"

namespace vcl {

// The arithmetic of a pocket calculator, key by key: digits and one decimal separator build the number on display;
// an operator (+ - * /) works out the one before it and waits for its second number; '=' (or Enter) gives the
// result. Typing a digit after a result starts a new number. A division by zero shows an error until the next key.
class TCalculator {
 public:
  explicit TCalculator(double value = 0, TFormatSettings settings = {});

  // A digit, '.' or ',' (the decimal separator), + - * /, '=' or '\r', '\b' (erases the last digit typed), 'c' or
  // 'C' (clears everything); false, and nothing changes, for any other key.
  bool Key(char key);
  double Value() const { return value_; }
  bool Error() const { return error_; }
  // The number as typed while it is being typed, else the value; "Erro" after a division by zero.
  std::string Display() const;

 private:
  void Digit(char digit);
  void Separator();
  void Operator(char op);
  void Equals();
  void Erase();
  void Clear();
  bool Apply();

  TFormatSettings settings_;
  double value_ = 0;
  double accumulator_ = 0;
  char pending_ = 0;
  std::string typed_;  // the digits of the number being typed, '.' as its separator; empty when none is
  bool error_ = false;
};

}  // namespace vcl
