#pragma once

#include <functional>
#include <string>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace kovra::host {

// What the main window's menu starts.
struct THostMainActions {
  std::function<void(bool modal)> TipoComissao;  // empty: the loaded module offers no commission maintenance
  std::function<void()> Fretes;
};

// The host's main window: its menu opens the module's commission maintenance (modal or in a window of its own) and
// the host's freight-document list; its foot says which database, company and user the session works on.
class THostMainForm : public vcl::TForm {
 public:
  THostMainForm(vcl::TComponent* AOwner, const std::string& sessionText, THostMainActions actions);
  std::string ClassName() const override { return "THostMainForm"; }

  vcl::TMainMenu* MainMenu1 = nullptr;
  vcl::TMenuItem* M_Tipo_Comissao = nullptr;
  vcl::TMenuItem* M_Tipo_Comissao_Janela = nullptr;
  vcl::TMenuItem* M_Fretes_CTRC = nullptr;
  vcl::TMenuItem* M_Sair = nullptr;
  vcl::TPanel* P_Sessao = nullptr;
  vcl::TLabel* L_Sessao = nullptr;

 private:
  void BuildMenu();
  void BuildFoot(const std::string& sessionText);

  THostMainActions actions_;
};

}  // namespace kovra::host
