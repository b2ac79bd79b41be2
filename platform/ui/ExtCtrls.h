/*
 * Declares simple controls whose look is held in plain fields behind getters and setters, and the
 * setters hand the field, the new value and the property's name to SetProperty. Panels and bevels
 * carry bevel styles, images and speed buttons hold image bytes as blobs, and a tool bar keeps its
 * tool buttons as children. The radio group pairs a TItems list with a selected index. Its change
 * callback and SetItemIndex, both in ExtCtrls.cpp, keep that index in range.
 */
#pragma once

#include <string>

#include "platform/core/Variant.h"
#include "platform/ui/Control.h"
#include "platform/ui/Items.h"

namespace vcl {

// Shared by TPanel's outer and inner bevels and by TBevel's Style.
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* AOwner) : TWinControl(AOwner) {}
  std::string ClassName() const override { return "TPanel"; }
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut v) { SetProperty(bevel_outer_, v, "BevelOuter"); }
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut v) { SetProperty(bevel_inner_, v, "BevelInner"); }
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle v) { SetProperty(border_style_, v, "BorderStyle"); }

 private:
  // A new panel has a raised outer bevel, no inner bevel and no border.
  TBevelCut bevel_outer_ = TBevelCut::bvRaised;
  TBevelCut bevel_inner_ = TBevelCut::bvNone;
  TBorderStyle border_style_ = TBorderStyle::bsNone;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {}
  std::string ClassName() const override { return "TBevel"; }
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape v) { SetProperty(shape_, v, "Shape"); }
  TBevelCut Style() const { return style_; }
  void SetStyle(TBevelCut v) { SetProperty(style_, v, "Style"); }

 private:
  // A new bevel is a lowered box.
  TBevelShape shape_ = TBevelShape::bsBox;
  TBevelCut style_ = TBevelCut::bvLowered;
};

// A picture; Picture holds the bytes of an image file (bitmap, PNG ...), empty for none.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner) : TGraphicControl(AOwner) {}
  std::string ClassName() const override { return "TImage"; }
  const TBlob& Picture() const { return picture_; }
  void SetPicture(TBlob picture) { SetProperty(picture_, std::move(picture), "Picture"); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { SetProperty(transparent_, v, "Transparent"); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { SetProperty(stretch_, v, "Stretch"); }

 private:
  TBlob picture_;
  bool transparent_ = false;
  bool stretch_ = false;
};

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A button that never takes the focus, so a click on it leaves the focused control where it is (its exit handling
// does not run).
class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {}
  std::string ClassName() const override { return "TSpeedButton"; }
  bool Flat() const { return flat_; }
  void SetFlat(bool v) { SetProperty(flat_, v, "Flat"); }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout v) { SetProperty(layout_, v, "Layout"); }
  const TBlob& Glyph() const { return glyph_; }
  void SetGlyph(TBlob glyph) { SetProperty(glyph_, std::move(glyph), "Glyph"); }

 private:
  bool flat_ = false;
  // A new speed button is not flat and has no glyph; tool bars, by contrast, start flat.
  TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
  TBlob glyph_;
};

// A group of radio items; choosing one sets ItemIndex and runs OnClick.
class TRadioGroup : public TWinControl {
 public:
  // Gives items_ a callback that reports Items and clears an ItemIndex left past the end of the
  // list, and makes the group a tab stop.
  explicit TRadioGroup(TComponent* AOwner);
  std::string ClassName() const override { return "TRadioGroup"; }
  TItems& Items() { return items_; }
  const TItems& Items() const { return items_; }
  int ItemIndex() const { return item_index_; }
  // Any index below -1, or not below Items().Count(), becomes -1: with three items,
  // SetItemIndex(3) clears the selection.
  virtual void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int v) { SetProperty(columns_, v, "Columns"); }
  // A user's choice of an item.
  virtual void Select(int index);

 private:
  TItems items_;
  // -1 means no item is selected, which is how the group starts.
  int item_index_ = -1;
  int columns_ = 1;
};

// A tool bar: its buttons (speed buttons or tool buttons) are its children, in order.
class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* AOwner) : TWinControl(AOwner) {}
  std::string ClassName() const override { return "TToolBar"; }
  int ButtonWidth() const { return button_width_; }
  void SetButtonWidth(int v) { SetProperty(button_width_, v, "ButtonWidth"); }
  int ButtonHeight() const { return button_height_; }
  void SetButtonHeight(int v) { SetProperty(button_height_, v, "ButtonHeight"); }
  bool Flat() const { return flat_; }
  void SetFlat(bool v) { SetProperty(flat_, v, "Flat"); }
  bool ShowCaptions() const { return show_captions_; }
  void SetShowCaptions(bool v) { SetProperty(show_captions_, v, "ShowCaptions"); }

 private:
  // Buttons default to 23 wide by 22 high.
  int button_width_ = 23;
  int button_height_ = 22;
  bool flat_ = true;
  bool show_captions_ = false;
};

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator, tbsDivider };

// A tool bar entry; the separator and divider styles only space or divide the buttons.
class TToolButton : public TGraphicControl {
 public:
  explicit TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {}
  std::string ClassName() const override { return "TToolButton"; }
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle v) { SetProperty(style_, v, "Style"); }

 private:
  // A new tool button is a plain button, not a check, separator or divider.
  TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
};

}  // namespace vcl
