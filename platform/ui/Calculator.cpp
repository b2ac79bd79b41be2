/*
 * Runs a pocket calculator's state, one key at a time. Key filters and dispatches each key. typed_
 * holds the number being typed and keeps value_ parsed from it. An operator stores value_ in
 * accumulator_ and remembers itself in pending_. Apply combines the two, and a division by zero
 * sets error_, which the next known key clears.
 */
#include "platform/ui/Calculator.h"

#include <utility>

#include "platform/core/FormatFloat.h"
#include "platform/core/StrToNumber.h"

namespace vcl {
namespace {

// Up to ten decimals and never a scientific notation: what the display shows can be typed into a numeric edit.
constexpr const char* kMascara = "0.##########";

bool IsOperator(char key) { return key == '+' || key == '-' || key == '*' || key == '/'; }

}  // namespace

TCalculator::TCalculator(double value, TFormatSettings settings) : settings_(std::move(settings)), value_(value) {}

bool TCalculator::Key(char key) {
  if (key == 'c' || key == 'C') {
    Clear();
    return true;
  }
  const bool known = (key >= '0' && key <= '9') || key == '.' || key == ',' || IsOperator(key) || key == '=' ||
                     key == '\r' || key == '\b';
  if (!known) return false;
  // Any accepted key after an error starts again from a cleared state.
  if (error_) Clear();
  if (key >= '0' && key <= '9')
    Digit(key);
  else if (key == '.' || key == ',')
    Separator();
  else if (IsOperator(key))
    Operator(key);
  else if (key == '\b')
    Erase();
  else
    Equals();
  return true;
}

std::string TCalculator::Display() const {
  if (error_) return "Erro";
  if (typed_.empty()) return FormatFloat(kMascara, value_, settings_);
  std::string shown = typed_;
  if (const auto dot = shown.find('.'); dot != std::string::npos) shown.replace(dot, 1, settings_.DecimalSeparator);
  return shown;
}

void TCalculator::Digit(char digit) {
  // A lone leading zero is replaced: typing 0 then 5 gives "5".
  if (typed_ == "0") typed_.clear();
  typed_ += digit;
  // typed_ always uses '.', so it is parsed with default settings rather than settings_.
  value_ = StrToFloat(typed_, TFormatSettings{});
}

void TCalculator::Separator() {
  if (typed_.empty()) typed_ = "0";
  if (typed_.find('.') == std::string::npos) typed_ += '.';
}

void TCalculator::Operator(char op) {
  // A second operator in a row only replaces the first.
  const bool secondNumber = !typed_.empty();
  // Typing 2 + 3 + applies the first '+', giving 5 as the new accumulator. Typing 2 + * has no
  // second number, so '*' simply replaces '+'.
  if (pending_ && secondNumber && !Apply()) return;
  accumulator_ = value_;
  pending_ = op;
  typed_.clear();
}

void TCalculator::Equals() {
  if (pending_ && !Apply()) return;
  pending_ = 0;
  typed_.clear();
}

void TCalculator::Erase() {
  if (typed_.empty()) return;
  typed_.pop_back();
  // A trailing separator is completed before parsing: "1." is read as "1.0".
  value_ = typed_.empty() ? 0 : StrToFloat(typed_ + (typed_.back() == '.' ? "0" : ""), TFormatSettings{});
}

void TCalculator::Clear() {
  value_ = 0;
  accumulator_ = 0;
  pending_ = 0;
  typed_.clear();
  error_ = false;
}

// Works out the pending operation into the value; false (and the error shown) for a division by zero.
bool TCalculator::Apply() {
  switch (pending_) {
    case '+': value_ = accumulator_ + value_; break;
    case '-': value_ = accumulator_ - value_; break;
    case '*': value_ = accumulator_ * value_; break;
    case '/':
      // Everything is reset and value_ becomes 0, so Display shows "Erro" until the next key.
      if (value_ == 0) {
        error_ = true;
        pending_ = 0;
        typed_.clear();
        value_ = 0;
        return false;
      }
      value_ = accumulator_ / value_;
      break;
    default: break;
  }
  pending_ = 0;
  return true;
}

}  // namespace vcl
