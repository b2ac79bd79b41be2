#pragma once

#include <filesystem>
#include <string>

#include "freight_print/FreightPrintJob.h"
#include "freight_print/PrintOffsets.h"
#include "platform/ui/WindowSystem.h"

namespace kovra::freight_print {

// A layout's pre-printed form lined up on the print component's port in the preview: its alignment page, moved by
// the offsets as the user nudges them (Up and Down a line, Left and Right a column, Ctrl with Left and Right 1/60
// inch), with the offsets in the status bar; Enter keeps them in the settings file for the layout and port.
class TFormAlignment : public vcl::TPreviewAdjustment {
 public:
  // Starts from the offsets the file keeps for the layout on the report's port; raises EPrintOffsetsError when it
  // cannot be read.
  TFormAlignment(vcl::TRDprint& report, const TFreightLayout& layout, std::string layoutName,
                 std::filesystem::path settings);

  const vcl::TCellDocument& Document() const override { return document_; }
  std::string Status() const override;
  bool KeyDown(vcl::Word key, vcl::TShiftState shift) override;
  // Keeps the offsets, when they changed. A file that cannot be read or written is left as it was and the error box
  // says why; the preview then stays open with the offsets as nudged.
  bool Confirm() override;

  TPrintOffset Offset() const { return offset_; }
  TPrintOffset KeptOffset() const { return kept_; }

 private:
  void Lay();

  vcl::TRDprint& report_;
  const TFreightLayout& layout_;
  std::string layoutName_;
  std::filesystem::path settings_;
  TPrintOffset kept_;
  TPrintOffset offset_;
  vcl::TCellDocument document_;
};

// "Alinhar formulário": the alignment of the layout named `layoutName` in the preview that the keyboard adjusts, with
// the offsets kept in the user's settings file; afterwards the report has the offsets that file keeps. True when
// new offsets were kept.
bool AlignForm(vcl::TRDprint& report, const TFreightLayout& layout, const std::string& layoutName);

}  // namespace kovra::freight_print
