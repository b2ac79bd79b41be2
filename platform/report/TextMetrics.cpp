/*
 * Measures text in report units. WrappedHeight splits text at its line breaks and greedily wraps
 * each line's space-separated words through the virtual TextWidth, so any subclass's widths decide
 * the line count. TEstimatedTextMetrics derives widths and line heights from the font size alone.
 */
#include "platform/report/TextMetrics.h"

#include <cstddef>
#include <string>

namespace vcl {

namespace {

constexpr double kPointsPerInch = 72;

// Points to report units: a 10 pt font is 10 * 96 / 72 = 13.33 units high.
double FontHeight(const TFont& font) { return font.Size * kReportUnitsPerInch / kPointsPerInch; }

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// The words of one line of text and the width each takes, wrapped greedily.
int WrappedLineCount(const TTextMetrics& metrics, const TFont& font, std::string_view line, double width) {
  int lines = 1;
  double used = 0;
  const double blank = metrics.TextWidth(font, " ");
  std::size_t start = 0;
  // Using <= measures the text after the last space too; an empty line still counts one line.
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    const double word = metrics.TextWidth(font, line.substr(start, end - start));
    // A word wider than the width stays alone on its line and is never split.
    if (used > 0 && used + blank + word > width) {
      ++lines;
      used = word;
    } else {
      used += (used > 0 ? blank : 0) + word;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

double TTextMetrics::WrappedHeight(const TFont& font, std::string_view text, double width) const {
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Drops the CR of a CRLF break so it is not measured as text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines += WrappedLineCount(*this, font, line, width);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // For example, three wrapped lines in 10 pt with estimated metrics give 3 * 16 = 48 units.
  return lines * LineHeight(font);
}

double TEstimatedTextMetrics::TextWidth(const TFont& font, std::string_view text) const {
  const double perCharacter = (font.Style & fsBold) ? 0.55 : 0.5;
  // For example, "abc" in 10 pt regular is 3 * 13.33 * 0.5 = 20 units.
  return Utf8Length(text) * FontHeight(font) * perCharacter;
}

double TEstimatedTextMetrics::LineHeight(const TFont& font) const { return FontHeight(font) * 1.2; }

}  // namespace vcl
