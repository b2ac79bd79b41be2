#pragma once

#include <optional>
#include <string>

#include "platform/core/DateUtils.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Component.h"
#include "platform/ui/Graphics.h"

namespace vcl {

class TQRBand;

// What a printable needs to know about the page it is printed on when it makes its text.
struct TQRPrintContext {
  int PageNumber = 1;
  TDateTime Emitted;  // when the report was laid out: one moment for every page
  const TFormatSettings& Settings;
  const std::string& ReportTitle;
};

// Something printed in a band: its place and size in report units relative to the band's top-left corner. It is
// owned by its band and printed only while both Enabled and Visible. Without a font of its own it prints in its
// band's font.
class TQRPrintable : public TComponent {
 public:
  explicit TQRPrintable(TQRBand* band);
  ~TQRPrintable() override;

  TQRBand& Band() const { return band_; }

  int Left() const { return left_; }
  void SetLeft(int v) { SetProperty(left_, v, "Left"); }
  int Top() const { return top_; }
  void SetTop(int v) { SetProperty(top_, v, "Top"); }
  int Width() const { return width_; }
  void SetWidth(int v) { SetProperty(width_, v, "Width"); }
  int Height() const { return height_; }
  void SetHeight(int v) { SetProperty(height_, v, "Height"); }
  void SetBounds(int left, int top, int width, int height);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { SetProperty(enabled_, v, "Enabled"); }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { SetProperty(visible_, v, "Visible"); }
  bool Printed() const { return enabled_ && visible_; }

  // Horizontal alignment of the content; with AlignToBand the printable itself goes to the band's left edge, centre
  // or right edge by the alignment.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { SetProperty(alignment_, v, "Alignment"); }
  bool AlignToBand() const { return align_to_band_; }
  void SetAlignToBand(bool v) { SetProperty(align_to_band_, v, "AlignToBand"); }
  // A transparent printable shows the band's background; another fills its rectangle with Color first.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { SetProperty(transparent_, v, "Transparent"); }
  TColor Color() const { return color_; }
  void SetColor(TColor v) { SetProperty(color_, v, "Color"); }

  TFont Font() const;
  void SetFont(const TFont& font);
  bool ParentFont() const { return !font_.has_value(); }

  // The text printed on a page; empty for printables that print no text.
  virtual std::string Text(const TQRPrintContext& context) const { return {}; }
  // Whether the width follows the text (not for wrapped texts).
  virtual bool SizesToText() const { return false; }
  // Whether the printable grows downwards with its wrapped text, and its band with it.
  virtual bool Stretches() const { return false; }

 private:
  TQRBand& band_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 65;
  int height_ = 17;
  bool enabled_ = true;
  bool visible_ = true;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool align_to_band_ = false;
  bool transparent_ = true;
  TColor color_ = clWhite;
  std::optional<TFont> font_;
};

// A printable of text: sized to its text when AutoSize is on; WordWrap breaks it into lines within its width, and
// AutoStretch lets it (and its band) grow to hold every line.
class TQRCustomLabel : public TQRPrintable {
 public:
  using TQRPrintable::TQRPrintable;
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v) { SetProperty(auto_size_, v, "AutoSize"); }
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v) { SetProperty(word_wrap_, v, "WordWrap"); }
  bool AutoStretch() const { return auto_stretch_; }
  void SetAutoStretch(bool v) { SetProperty(auto_stretch_, v, "AutoStretch"); }

  bool SizesToText() const override { return auto_size_ && !word_wrap_; }
  bool Stretches() const override { return auto_stretch_ && word_wrap_; }

 private:
  bool auto_size_ = true;
  bool word_wrap_ = false;
  bool auto_stretch_ = false;
};

class TQRLabel : public TQRCustomLabel {
 public:
  using TQRCustomLabel::TQRCustomLabel;
  std::string ClassName() const override { return "TQRLabel"; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v) { SetProperty(caption_, v, "Caption"); }
  std::string Text(const TQRPrintContext&) const override { return caption_; }

 private:
  std::string caption_;
};

// The display text of a field of the current record of its dataset; nothing when the dataset is closed or has no
// such field. A memo is a data text with WordWrap and AutoStretch on. The dataset must outlive the report's use of it.
class TQRDBText : public TQRCustomLabel {
 public:
  using TQRCustomLabel::TQRCustomLabel;
  std::string ClassName() const override { return "TQRDBText"; }
  TDataSet* DataSet() const { return data_set_; }
  void SetDataSet(TDataSet* v) { SetProperty(data_set_, v, "DataSet"); }
  const std::string& DataField() const { return data_field_; }
  void SetDataField(const std::string& v) { SetProperty(data_field_, v, "DataField"); }
  std::string Text(const TQRPrintContext& context) const override;

 private:
  TDataSet* data_set_ = nullptr;
  std::string data_field_;
};

enum class TQRSysDataType { qrsDate, qrsTime, qrsDateTime, qrsPageNumber, qrsReportTitle };

// Data of the report run itself, after the prefix Text: the emission date or time (the settings' short date and long
// time formats), the page number, the report title.
class TQRSysData : public TQRCustomLabel {
 public:
  using TQRCustomLabel::TQRCustomLabel;
  std::string ClassName() const override { return "TQRSysData"; }
  TQRSysDataType Data() const { return data_; }
  void SetData(TQRSysDataType v) { SetProperty(data_, v, "Data"); }
  const std::string& Prefix() const { return prefix_; }
  void SetPrefix(const std::string& v) { SetProperty(prefix_, v, "Text"); }
  std::string Text(const TQRPrintContext& context) const override;

 private:
  TQRSysDataType data_ = TQRSysDataType::qrsDateTime;
  std::string prefix_;
};

// A picture: the bytes of an image file (bitmap, PNG ...), empty for none; Stretch fills the rectangle with it,
// otherwise it keeps its own size from the top-left corner.
class TQRImage : public TQRPrintable {
 public:
  using TQRPrintable::TQRPrintable;
  std::string ClassName() const override { return "TQRImage"; }
  const TBlob& Picture() const { return picture_; }
  void SetPicture(TBlob v) { SetProperty(picture_, std::move(v), "Picture"); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { SetProperty(stretch_, v, "Stretch"); }

 private:
  TBlob picture_;
  bool stretch_ = false;
};

enum class TQRShapeType { qrsRectangle, qrsHorLine, qrsVertLine };

// A line through the middle of its rectangle, or the rectangle's frame.
class TQRShape : public TQRPrintable {
 public:
  using TQRPrintable::TQRPrintable;
  std::string ClassName() const override { return "TQRShape"; }
  TQRShapeType Shape() const { return shape_; }
  void SetShape(TQRShapeType v) { SetProperty(shape_, v, "Shape"); }
  int PenWidth() const { return pen_width_; }
  void SetPenWidth(int v) { SetProperty(pen_width_, v, "PenWidth"); }
  TColor PenColor() const { return pen_color_; }
  void SetPenColor(TColor v) { SetProperty(pen_color_, v, "PenColor"); }

 private:
  TQRShapeType shape_ = TQRShapeType::qrsRectangle;
  int pen_width_ = 1;
  TColor pen_color_ = clBlack;
};

}  // namespace vcl
