#include "host/fretes/PageOutput.h"

#include <string>

#include "platform/core/TerminalText.h"
#include "platform/print/CellGrid.h"

namespace kovra::host {
namespace {

const char* FontName(vcl::TCellFont font) {
  switch (font) {
    case vcl::TCellFont::Normal: return "normal";
    case vcl::TCellFont::Compressed: return "compressed";
    case vcl::TCellFont::Default: break;
  }
  return "default";
}

}  // namespace

void WritePlacements(const vcl::TCellDocument& document, std::ostream& out) {
  for (std::size_t page = 0; page < document.Pages.size(); ++page)
    for (const vcl::TCellPlacement& p : document.Pages[page].Placements)
      out << page + 1 << '\t' << p.Line << '\t' << p.Column << '\t' << FontName(p.Font) << '\t' << vcl::TerminalText(p.Text)
          << '\n';
}

void WritePageGrids(const vcl::TCellDocument& document, std::ostream& out) {
  for (std::size_t page = 0; page < document.Pages.size(); ++page) {
    if (page > 0) out << '\f';
    out << vcl::TCellGrid(document, document.Pages[page]).Text();
  }
}

}  // namespace kovra::host
