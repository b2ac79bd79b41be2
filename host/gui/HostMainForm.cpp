#include "host/gui/HostMainForm.h"

#include "platform/ui/Keyboard.h"

namespace kovra::host {

THostMainForm::THostMainForm(vcl::TComponent* AOwner, const std::string& sessionText, THostMainActions actions)
    : vcl::TForm(AOwner), actions_(std::move(actions)) {
  SetName("F_Principal");
  SetCaption("Kovra");
  SetBounds(0, 0, 640, 400);
  SetPosition(vcl::TPosition::poScreenCenter);
  BuildMenu();
  BuildFoot(sessionText);
  // The program ends with its main window: every other window closes first, and may refuse.
  OnCloseQuery = [this](vcl::TComponent*, bool& CanClose) { CanClose = vcl::CloseOtherForms(*this); };
  DoCreate();
}

void THostMainForm::BuildMenu() {
  MainMenu1 = new vcl::TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  vcl::TMenuItem& root = MainMenu1->Items();

  vcl::TMenuItem* arquivo = vcl::AddMenuItem(this, root, "M_Arquivo", "&Arquivo");
  M_Sair = vcl::AddMenuItem(this, *arquivo, "M_Sair", "&Sair", vcl::ShortCut('Q', vcl::ssCtrl));
  M_Sair->OnClick = [this](vcl::TComponent*) { Close(); };

  vcl::TMenuItem* cadastros = vcl::AddMenuItem(this, root, "M_Cadastros", "&Cadastros");
  M_Tipo_Comissao = vcl::AddMenuItem(this, *cadastros, "M_Tipo_Comissao", "&Tipos de Comissão...");
  M_Tipo_Comissao_Janela =
      vcl::AddMenuItem(this, *cadastros, "M_Tipo_Comissao_Janela", "Tipos de Comissão em &janela própria");
  M_Tipo_Comissao->OnClick = [this](vcl::TComponent*) { actions_.TipoComissao(true); };
  M_Tipo_Comissao_Janela->OnClick = [this](vcl::TComponent*) { actions_.TipoComissao(false); };
  if (!actions_.TipoComissao) {
    for (vcl::TMenuItem* item : {M_Tipo_Comissao, M_Tipo_Comissao_Janela}) {
      item->SetEnabled(false);
      item->SetHint("O módulo carregado não oferece a manutenção dos tipos de comissão.");
    }
  }

  vcl::TMenuItem* fretes = vcl::AddMenuItem(this, root, "M_Fretes", "&Fretes");
  M_Fretes_CTRC =
      vcl::AddMenuItem(this, *fretes, "M_Fretes_CTRC", "&Emissão de CTRC...", vcl::ShortCut('F', vcl::ssCtrl));
  M_Fretes_CTRC->OnClick = [this](vcl::TComponent*) { actions_.Fretes(); };
  SetMenu(MainMenu1);
}

void THostMainForm::BuildFoot(const std::string& sessionText) {
  P_Sessao = new vcl::TPanel(this);
  P_Sessao->SetName("P_Sessao");
  P_Sessao->SetParent(this);
  P_Sessao->SetAlign(vcl::TAlign::alBottom);
  P_Sessao->SetHeight(24);
  L_Sessao = new vcl::TLabel(this);
  L_Sessao->SetName("L_Sessao");
  L_Sessao->SetParent(P_Sessao);
  L_Sessao->SetBounds(8, 5, 620, 13);
  L_Sessao->SetCaption(sessionText);
}

}  // namespace kovra::host
