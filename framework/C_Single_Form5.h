#pragma once

#include <string>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace kovra {

// The plain form of the second generation: a titled, centred window with the white toolbar and nothing on it.
class TF_Global_Form5 : public vcl::TForm {
 public:
  explicit TF_Global_Form5(vcl::TComponent* AOwner);
  ~TF_Global_Form5() override;
  std::string ClassName() const override { return "TF_Global_Form5"; }

  vcl::TPanel* Panel_ToolBar = nullptr;
  vcl::TPanel* Panel_TopToolBar = nullptr;
  vcl::TPanel* ToolBar1 = nullptr;
  vcl::TBevel* Bevel_Panel = nullptr;
  vcl::TPanel* Panel_Separator_1 = nullptr;
};

// A sizeable form with only an exit button ("&Sair", Esc) on the toolbar, on which Enter moves to the next field.
// A descendant calls DoCreate() last in its constructor.
class TF_Single_Form5 : public TF_Global_Form5 {
 public:
  explicit TF_Single_Form5(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_Single_Form5"; }

  vcl::TSpeedButton* B_Sair = nullptr;
  vcl::TPopupMenu* PopupMenu3 = nullptr;
  vcl::TMenuItem* Sair1 = nullptr;
};

}  // namespace kovra
