#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vcl::test {

// A word of a PDF as `pdftotext -bbox` finds it: its page (0-based) and its box in points from the page's top-left.
struct TPdfWord {
  int Page = 0;
  std::string Text;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

// Every word of the PDF in reading order; a test failure when pdftotext cannot run.
std::vector<TPdfWord> PdfWords(const std::filesystem::path& pdf);

// The first word with that text on the page, or nullptr.
const TPdfWord* FindWord(const std::vector<TPdfWord>& words, const std::string& text, int page = 0);

}  // namespace vcl::test
