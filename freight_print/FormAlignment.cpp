/*
 * Lets the user line up a layout's pre-printed form in an adjustable preview. The alignment object
 * starts from the offsets stored for the layout and the report's port. Each arrow key steps one
 * offset within its limit and lays the page out again through the report, and Confirm stores the
 * offsets when they differ from the kept ones. Two copies are held: offset_ is what the page
 * shows, and kept_ is what the file holds. AlignForm runs the preview and then leaves the report
 * with the kept offsets, whether it ends normally or by an exception.
 */
#include "freight_print/FormAlignment.h"

#include <algorithm>

#include "freight_print/AlignmentPage.h"
#include "platform/ui/Dialogs.h"

namespace kovra::freight_print {
namespace {

// Zero gets no sign: 3 gives "+3", 0 gives "0" and -2 gives "-2".
std::string Signed(int number) { return (number > 0 ? "+" : "") + std::to_string(number); }

// Moves one offset a step, within its limit; false when it is at the limit already.
bool Step(int& offset, int step, int limit) {
  // With offset 4, step 1 and limit 4, the clamp gives 4, which equals the offset, so nothing
  // moves and the function returns false.
  const int moved = std::clamp(offset + step, -limit, limit);
  if (moved == offset) return false;
  offset = moved;
  return true;
}

}  // namespace

TFormAlignment::TFormAlignment(vcl::TRDprint& report, const TFreightLayout& layout, std::string layoutName,
                               std::filesystem::path settings)
    : report_(report), layout_(layout), layoutName_(std::move(layoutName)), settings_(std::move(settings)) {
  // Both copies start equal, so a Confirm before any key stores nothing.
  kept_ = offset_ = ReadPrintOffsets(settings_).Of(layoutName_, report_.PortaComunicacao);
  Lay();
}

std::string TFormAlignment::Status() const {
  return "Porta " + report_.PortaComunicacao + ": linhas " + Signed(offset_.Lines) + ", colunas " +
         Signed(offset_.Columns) + ", fino " + Signed(offset_.Fine) +
         "/60\" — ↑↓ linhas, ←→ colunas, Ctrl+←→ fino; Enter grava, Esc sai sem gravar";
}

bool TFormAlignment::KeyDown(vcl::Word key, vcl::TShiftState shift) {
  bool moved = false;
  // Only an exact shift state counts: with Shift held, or with Ctrl and Up or Down, no offset
  // moves and the method returns false.
  if (shift == vcl::ssNone && key == vcl::VK_UP) moved = Step(offset_.Lines, -1, kMaxOffsetLines);
  if (shift == vcl::ssNone && key == vcl::VK_DOWN) moved = Step(offset_.Lines, 1, kMaxOffsetLines);
  if (shift == vcl::ssNone && key == vcl::VK_LEFT) moved = Step(offset_.Columns, -1, kMaxOffsetColumns);
  if (shift == vcl::ssNone && key == vcl::VK_RIGHT) moved = Step(offset_.Columns, 1, kMaxOffsetColumns);
  if (shift == vcl::ssCtrl && key == vcl::VK_LEFT) moved = Step(offset_.Fine, -1, kMaxOffsetFine);
  if (shift == vcl::ssCtrl && key == vcl::VK_RIGHT) moved = Step(offset_.Fine, 1, kMaxOffsetFine);
  // The page is laid out again only when an offset really moved, so a key pressed at a limit costs
  // no layout.
  if (moved) Lay();
  return moved;
}

bool TFormAlignment::Confirm() {
  if (offset_ == kept_) return true;
  try {
    StorePrintOffset(settings_, layoutName_, report_.PortaComunicacao, offset_);
  } catch (const EPrintOffsetsError& e) {
    vcl::MessageDlg(e.Message(), vcl::TMsgDlgType::mtError, vcl::mbOK);
    // Returning false keeps the preview open; kept_ is unchanged, so AlignForm still restores the
    // stored offsets.
    return false;
  }
  // kept_ follows the file only after a successful store.
  kept_ = offset_;
  return true;
}

// Through the report, as a document would be placed, so that the page moves exactly as the documents will.
void TFormAlignment::Lay() {
  // The offset is applied to the report before the layout, so LayAlignmentPage places the page
  // already moved.
  ApplyPrintOffset(report_, offset_);
  report_.Titulo = AlignmentTitle(layoutName_);
  document_ = LayAlignmentPage(report_, layout_);
}

bool AlignForm(vcl::TRDprint& report, const TFreightLayout& layout, const std::string& layoutName) {
  TFormAlignment alignment(report, layout, layoutName, PrintOffsetsFile());
  const TPrintOffset before = alignment.KeptOffset();
  try {
    vcl::CurrentWindowSystem().ShowAdjustablePreview(alignment);
  } catch (...) {
    // The report gets the kept offsets back even when the preview fails, undoing the nudged ones
    // that Lay applied.
    ApplyPrintOffset(report, alignment.KeptOffset());
    throw;
  }
  ApplyPrintOffset(report, alignment.KeptOffset());
  // True only when a Confirm stored offsets that differ from those read at the start.
  return !(alignment.KeptOffset() == before);
}

}  // namespace kovra::freight_print
