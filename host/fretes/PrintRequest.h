#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace kovra::host {

enum class TPrintLayout { Tolvesk, Quindara };

enum class TPrintOutput {
  Placements,  // one tab-separated line per placement: page, line, column, font, text
  Grid,        // the text of each page as a character grid, pages separated by a form feed
  EscP,        // the printer's byte stream, into File
  Preview,     // the window system's preview
};

// What "print" was asked: the documents (by number among the company's documents, or every document the list's
// filters keep), the layout and the output.
struct TPrintRequest {
  TPrintLayout Layout = TPrintLayout::Tolvesk;
  TPrintOutput Output = TPrintOutput::Placements;
  std::filesystem::path File;
  std::optional<double> Company;  // none: the session's company
  vcl::TDateTime From;
  vcl::TDateTime To;
  std::string Statuses = "PIC";
  std::vector<int> Numbers;  // empty: every listed document
};

// print [--layout tolvesk|quindara] [--output placements|grid|escp FILE|preview] [--company N]
//       [--from dd/mm/yyyy] [--to dd/mm/yyyy] [--status LETTERS] [NUMBER...]
// Without a period every date is taken. Raises std::invalid_argument naming what is wrong.
TPrintRequest ParsePrintRequest(const std::vector<std::string>& args);

}  // namespace kovra::host
