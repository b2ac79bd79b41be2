#pragma once

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace kovra {

// The module's error message: shows the database's translation of an error's raw text and keeps the raw text
// as technical information that the user can copy for support. Its Translate is the application's exception
// hook once DBSync has run.
class TF_Erro : public vcl::TForm {
 public:
  explicit TF_Erro(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_Erro"; }

  vcl::TImage* Image1;
  vcl::TSpeedButton* SpeedButton1;
  vcl::TImage* Image2;
  vcl::TMemo* Memo1;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem* Copiarinformaestcnicas1;
  vcl::TMenuItem* Fechar1;
  // The raw text of the error on display.
  std::string sMensagemTecnica;

  // Shows the translated message of E modally and returns once the user has closed it. An error of the online
  // accounting check (CTB_ONLINE in its text) shows the recorded inconsistencies instead.
  void Translate(vcl::TComponent* Sender, const vcl::Exception& E);
  void SpeedButton1Click(vcl::TComponent* Sender);
  void Copiarinformaestcnicas1Click(vcl::TComponent* Sender);

 private:
  void ShowTranslation(const std::string& rawText);
  void ShowAccountingInconsistencies();
};

}  // namespace kovra
