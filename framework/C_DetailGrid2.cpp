/*
 * Gives the detail dialog base its first-generation look and behaviour: 76-pixel buttons,
 * Alt+Enter for the change item, fixed Portuguese messages, and a save that runs the focused
 * field's exit handler before the base's transaction. Deleting asks first, then hands the row to
 * the base's confirmed delete. After ConsultaRegistro, the four save and new-record actions come
 * back enabled whatever they were before.
 */
#include "framework/C_DetailGrid2.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

namespace kovra {
namespace {

TF_DetailGridBase::TDesenho Desenho() {
  TF_DetailGridBase::TDesenho desenho;
  desenho.NomeForm = "F_DetailGrid2";
  desenho.NomeTraducao = "siLang_F_DetailGrid2";
  desenho.LarguraBotao = 76;
  desenho.HintNovo = "Grava e insere um novo registro";
  desenho.HintGrava = "Grava e fecha a tela";
  desenho.HintSair = "Fechar a tela";
  desenho.AtalhoModifica = vcl::ShortCut(vcl::VK_RETURN, vcl::ssAlt);
  return desenho;
}

}  // namespace

TF_DetailGrid2::TF_DetailGrid2(vcl::TComponent* AOwner) : TF_DetailGridBase(AOwner, Desenho()) {
  LigaTraducao();
}

void TF_DetailGrid2::ExcluiRegistro(vcl::TQuery* MTable) {
  if (vcl::MessageDlg(Mensagem("IDS_0"), vcl::TMsgDlgType::mtConfirmation, vcl::mbYes | vcl::mbNo) != vcl::mrYes)
    return;
  ExcluiConfirmado(MTable);
}

void TF_DetailGrid2::Grava() {
  ExecutaOnExit();
  TF_DetailGridBase::Grava();
}

void TF_DetailGrid2::FormShow(vcl::TComponent*) {
  // Focus is only tried on a first field that is set, enabled and reports that it can take the
  // focus.
  if (!FirstTabField || !FirstTabField->Enabled() || !FirstTabField->CanFocus()) return;
  try {
    FirstTabField->SetFocus();
  } catch (const std::exception&) {
    // The dialog opens all the same; the user clicks into the field himself.
  }
}

std::string TF_DetailGrid2::Mensagem(const std::string& chave) const {
  // Any key other than IDS_0 gets the save question, the only other message the base asks for.
  return chave == "IDS_0" ? "Deseja excluir registro?" : "Dados alterados. Deseja gravar o registro?";
}

bool TF_DetailGrid2::TiraFocoAoSair(vcl::TWinControl* control) const {
  // Only a data edit box loses the focus during ExecutaOnExit here.
  return dynamic_cast<vcl::TDBEdit*>(control) != nullptr;
}

void TF_DetailGrid2::RestauraAposConsulta(const std::array<bool, 4>&) {
  B_Grava->SetEnabled(true);
  B_Novo->SetEnabled(true);
  Grava1->SetEnabled(true);
  Novo1->SetEnabled(true);
}

}  // namespace kovra
