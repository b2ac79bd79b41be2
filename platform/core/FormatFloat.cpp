/*
 * Formats a double by a Delphi-style mask. FormatFloat picks one of up to three ';' sections by
 * the value's sign, and ParseSection turns that section into tokens and digit-place counts.
 * DecimalText then rounds the value to the section's decimal places, and SectionWriter places the
 * digits into the tokens, adding thousands separators and any whole digits that have no place of
 * their own. FloatToStr writes the 15-digit decimal text without a mask, in fixed or scientific
 * form.
 */
#include "platform/core/FormatFloat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/DecimalText.h"

namespace vcl {
namespace {

using detail::DecimalText;

enum class TokenKind { OptionalDigit, ZeroDigit, Point, Literal };

struct Token {
  TokenKind kind;
  std::string text;  // literals only
};

// Splits at ';' outside quotes; at most three sections count.
std::vector<std::string> SplitSections(const std::string& mask) {
  // Starts with one section, so an empty mask yields one empty section. Quote characters stay in
  // the section text for ParseSection, and a ';' inside quotes stays literal.
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : mask) {
    if (quote == 0 && c == ';') {
      sections.emplace_back();
      continue;
    }
    if (quote == 0 && (c == '\'' || c == '"')) {
      quote = c;
    } else if (c == quote) {
      quote = 0;
    }
    sections.back().push_back(c);
  }
  if (sections.size() > 3) sections.resize(3);
  return sections;
}

struct Section {
  std::vector<Token> tokens;
  bool groupThousands = false;
  int wholePlaces = 0;     // digit places before the point
  int minWhole = 0;        // whole digits always written (from the first '0')
  int maxDecimals = 0;     // digit places after the point
  int minDecimals = 0;     // decimals always written (up to the last '0')
};

Section ParseSection(const std::string& text) {
  Section section;
  bool afterPoint = false;
  // firstZero and lastZero are place indices counted across both sides of the point. For
  // "#,##0.0#" the places are # # # 0 0 #, so firstZero is 3 and lastZero is 4, giving wholePlaces
  // 4, minWhole 1, maxDecimals 2 and minDecimals 1.
  int firstZero = -1;
  int lastZero = -1;
  int places = 0;
  auto addLiteral = [&](const std::string& literal) {
    if (!section.tokens.empty() && section.tokens.back().kind == TokenKind::Literal) {
      section.tokens.back().text += literal;
    } else {
      section.tokens.push_back({TokenKind::Literal, literal});
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '#' || c == '0') {
      section.tokens.push_back({c == '0' ? TokenKind::ZeroDigit : TokenKind::OptionalDigit, {}});
      if (c == '0') {
        if (firstZero < 0) firstZero = places;
        lastZero = places;
      }
      ++places;
      (afterPoint ? section.maxDecimals : section.wholePlaces)++;
    } else if (c == '.' && !afterPoint) {
      // Only the first '.' marks the point; a later one matches no branch and is dropped.
      afterPoint = true;
      section.tokens.push_back({TokenKind::Point, {}});
    } else if (c == ',') {
      // A ',' adds no token and no place, wherever it stands.
      section.groupThousands = true;
    } else if (c == '\'' || c == '"') {
      const auto close = text.find(c, i + 1);
      const auto end = close == std::string::npos ? text.size() : close;
      addLiteral(text.substr(i + 1, end - i - 1));
      i = end;
    } else if (c != '.') {
      addLiteral(std::string(1, c));
    }
  }
  if (firstZero >= 0 && firstZero < section.wholePlaces) section.minWhole = section.wholePlaces - firstZero;
  if (lastZero >= section.wholePlaces) section.minDecimals = lastZero - section.wholePlaces + 1;
  return section;
}

class SectionWriter {
 public:
  SectionWriter(const Section& section, const DecimalText& number, const TFormatSettings& settings)
      : section_(section), settings_(settings) {
    whole_ = number.WholeDigits();
    // Zeros fill the whole part up to minWhole, so 5 with "000" gives "005".
    if (static_cast<int>(whole_.size()) < section.minWhole) whole_.insert(0, section.minWhole - whole_.size(), '0');
    // maxDecimals digits are read, then trailing zeros are dropped down to minDecimals: 1234.5
    // with "#,##0.0#" keeps the fraction "5" and is written "1,234.5".
    fraction_ = number.FractionDigits(section.maxDecimals);
    while (static_cast<int>(fraction_.size()) > section.minDecimals && fraction_.back() == '0') fraction_.pop_back();
  }

  std::string Write() {
    int wholePlace = 0;
    int decimalPlace = 0;
    bool afterPoint = false;
    for (const Token& token : section_.tokens) {
      if (token.kind == TokenKind::Literal) {
        out_ += token.text;
      } else if (token.kind == TokenKind::Point) {
        // A mask with no whole places writes every whole digit at the point, so 12.5 with ".00"
        // gives "12.50".
        if (section_.wholePlaces == 0) WriteWholeDigitsDownTo(0);
        // The separator is written only when fraction digits remain, so 3 with "0.##" gives "3".
        if (!fraction_.empty()) out_ += settings_.DecimalSeparator;
        afterPoint = true;
      } else if (!afterPoint) {
        const int power = section_.wholePlaces - 1 - wholePlace++;
        // The first whole place also writes the digits above the mask's places, so 123456 with "0"
        // gives "123456".
        if (wholePlace == 1) WriteWholeDigitsDownTo(power + 1);
        if (power < static_cast<int>(whole_.size())) WriteWholeDigit(power);
      } else {
        // Decimal places past the trimmed fraction write nothing.
        if (decimalPlace < static_cast<int>(fraction_.size())) out_ += fraction_[decimalPlace];
        ++decimalPlace;
      }
    }
    return out_;
  }

 private:
  // Digits of the whole part that have no place of their own in the mask go where its first place is.
  void WriteWholeDigitsDownTo(int lowestPower) {
    for (int power = static_cast<int>(whole_.size()) - 1; power >= lowestPower; --power) WriteWholeDigit(power);
  }

  void WriteWholeDigit(int power) {
    out_ += whole_[whole_.size() - 1 - power];
    // Digits are indexed by power from the right. A separator follows each digit whose power is a
    // positive multiple of three, so 1234 with grouping writes "1,234".
    if (section_.groupThousands && power > 0 && power % 3 == 0) out_ += settings_.ThousandSeparator;
  }

  const Section& section_;
  const TFormatSettings& settings_;
  std::string whole_;
  std::string fraction_;
  std::string out_;
};

}  // namespace

std::string FormatFloat(const std::string& mask, double value, const TFormatSettings& settings) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const auto sections = SplitSections(mask);
  std::string chosen = sections[0];
  bool writeSign = value < 0;
  if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
    chosen = sections[2];
  } else if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
    chosen = sections[1];
    // The negative section's own text stands for the sign, so no '-' is added.
    writeSign = false;
  }
  // An empty chosen section means the first section was empty and no other section was taken.
  if (chosen.empty()) return FloatToStr(value, settings);

  const Section section = ParseSection(chosen);
  DecimalText number = DecimalText::Of(value);
  // The result is not needed: digits already within the decimals stay as they are.
  number.RoundToDecimals(section.maxDecimals);
  const std::string text = SectionWriter(section, number, settings).Write();
  // A negative number that rounds to zero gets no '-', so -0.004 with "0.00" gives "0.00".
  return writeSign && !number.IsZero() ? "-" + text : text;
}

std::string FloatToStr(double value, const TFormatSettings& settings) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const DecimalText number = DecimalText::Of(value);
  if (number.IsZero()) return "0";
  std::string text = number.negative ? "-" : "";
  const auto& digits = number.digits;
  // An exponent above 15 means more than 15 whole digits, and one below -3 means a value under
  // 0.0001: 0.00001 has exponent -4 and is written "1E-5".
  if (number.exponent > 15 || number.exponent < -3) {
    text += digits[0];
    if (digits.size() > 1) text += settings.DecimalSeparator + digits.substr(1);
    // exponent - 1 is the power for one digit before the separator: 1.5e-7 has digits "15" and
    // exponent -6, giving "1.5E-7".
    return text + "E" + std::to_string(number.exponent - 1);
  }
  const std::string whole = number.WholeDigits();
  text += whole.empty() ? "0" : whole;
  // Counts the digits beyond the whole part: 0.05 (digits "5", exponent -1) needs 2 decimals and
  // writes "0.05".
  const int decimals = std::max(0, static_cast<int>(digits.size()) - number.exponent);
  if (decimals > 0) text += settings.DecimalSeparator + number.FractionDigits(decimals);
  return text;
}

}  // namespace vcl
