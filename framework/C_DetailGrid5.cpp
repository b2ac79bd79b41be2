/*
 * Gives the detail dialog base its second-generation look: 65-pixel buttons with the glyph on top,
 * translated captions and messages, a spacer and a line that regroup the buttons, and plain Enter
 * for the change item. Deletion is either asked or answered by the caller. ConsultaRegistro hands
 * back the four actions with their earlier states. A grid title click re-runs the grid's query
 * sorted by that column through OrdenaPorCampo.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/C_PesquisaGlobalBase.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace kovra {
namespace {

TF_DetailGridBase::TDesenho Desenho() {
  TF_DetailGridBase::TDesenho desenho;
  desenho.NomeForm = "F_DetailGrid5";
  desenho.NomeTraducao = "siLang_F_DetailGrid5";
  desenho.LarguraBotao = 65;
  desenho.Disposicao = vcl::TButtonLayout::blGlyphTop;
  desenho.HintNovo = "Gravar e inserir um registro";
  desenho.HintGrava = "Gravar e fechar a tela";
  desenho.HintSair = "Fechar a janela";
  desenho.AtalhoModifica = vcl::ShortCut(vcl::VK_RETURN, vcl::ssNone);
  return desenho;
}

}  // namespace

// Only the last marker line counts, and it is deleted with everything after it before being added
// again. Example: lines SELECT, marker, ORDER BY A become SELECT, marker, ORDER BY B when B is
// clicked.
void OrdenaPorCampo(vcl::TStringList& sql, const std::string& campo) {
  int marca = -1;
  for (int i = 0; i < sql.Count(); ++i)
    if (sql[i].find(kMarcaOrderBy) != std::string::npos) marca = i;
  if (marca < 0)
    sql.Add(kMarcaWhere);
  else
    while (sql.Count() > marca) sql.Delete(marca);
  sql.Add(kMarcaOrderBy);
  sql.Add("ORDER BY " + NomeColunaSQL(campo));
}

TF_DetailGrid5::TF_DetailGrid5(vcl::TComponent* AOwner) : TF_DetailGridBase(AOwner, Desenho()) {
  SetBorderStyle(vcl::TBorderStyle::bsSingle);
  BuildSeparators();
  siLang->AddCaption("B_Novo", {"&Novo", "&Nuevo", "&New"});
  siLang->AddCaption("B_Sair", {"&Sair", "&Salir", "E&xit"});
  siLang->AddMessage("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
  siLang->AddMessage("IDS_1",
                     {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
  LigaTraducao();
  // Fires from DoCreate, which a descendant calls last, so the control its constructor made active
  // becomes FirstTabField.
  OnCreate = [this](vcl::TComponent*) { FirstTabField = ActiveControl(); };
}

void TF_DetailGrid5::BuildSeparators() {
  Template_Separator1 = new vcl::TBevel(this);
  Template_Separator1->SetName("Template_Separator1");
  Template_Separator1->SetParent(ToolBar1);
  Template_Separator1->SetShape(vcl::TBevelShape::bsSpacer);
  Template_Separator1->SetBounds(0, 0, 5, 26);
  Template_Separator2 = new vcl::TBevel(this);
  Template_Separator2->SetName("Template_Separator2");
  Template_Separator2->SetParent(ToolBar1);
  Template_Separator2->SetShape(vcl::TBevelShape::bsLeftLine);
  // With 65-pixel buttons, B_Novo sits at 5 and B_Grava at 70. The line starts at 5 + 130 = 135
  // and ends at 143, where B_Sair is moved.
  Template_Separator2->SetBounds(5 + 2 * B_Novo->Width(), 0, 8, 26);
  B_Novo->SetLeft(5);
  B_Grava->SetLeft(5 + B_Novo->Width());
  B_Sair->SetLeft(Template_Separator2->Left() + Template_Separator2->Width());
}

void TF_DetailGrid5::ExcluiRegistro(vcl::TQuery* MTable, bool Pergunta, int Retorno) {
  // Without Pergunta no dialog appears, so a caller passing anything but mrYes deletes nothing.
  const int resposta =
      Pergunta ? vcl::MessageDlg(Mensagem("IDS_0"), vcl::TMsgDlgType::mtConfirmation, vcl::mbYes | vcl::mbNo) : Retorno;
  if (resposta != vcl::mrYes) return;
  ExcluiConfirmado(MTable);
}

void TF_DetailGrid5::FormShow(vcl::TComponent*) {
  if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::CliqueTitulo(vcl::TColumn* Column) {
  vcl::TCursorGuard ampulheta(Aplicacao(), vcl::crHourGlass);
  auto* query = dynamic_cast<vcl::TQuery*>(Column->Grid().DataSet());
  if (!query) throw vcl::Exception("A grade não está ligada a uma consulta aberta");
  // By value: closing the query frees the grid's columns, the clicked one with them.
  const std::string campo = Column->FieldName();
  // The statement can only be changed while the query is closed.
  query->Close();
  OrdenaPorCampo(query->SQL(), campo);
  query->Open();
}

std::string TF_DetailGrid5::Mensagem(const std::string& chave) const { return siLang->GetText(chave); }

void TF_DetailGrid5::RestauraAposConsulta(const std::array<bool, 4>& antes) {
  B_Grava->SetEnabled(antes[0]);
  B_Novo->SetEnabled(antes[1]);
  Grava1->SetEnabled(antes[2]);
  Novo1->SetEnabled(antes[3]);
}

}  // namespace kovra
