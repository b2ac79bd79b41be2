/*
 * Builds the code fields declared in the header and wires them. NovoCampoCodigo lays out four
 * controls on one row and attaches three handlers, each capturing copies of the control pointers
 * rather than the local struct. The search button and F3 both go through PesquisaCodigo, which
 * writes the chosen code and then calls the edit's own OnExit, so NomeiaCodigo fills the name as
 * if the user had left the edit. SegueCodigo chains onto whatever OnExit the origin has when it is
 * called.
 */
#include "commission/CampoCodigo.h"

#include "framework/NovoControle.h"
#include "platform/ui/Keyboard.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {
namespace {

// The field the edit is bound to, looked up by DataField on its source's data set at each call, so
// it always reads the current row; the edit must have a data source.
vcl::TField& Campo(const vcl::TFieldControl<vcl::TCustomEdit>& controle) {
  return controle.DataSource()->DataSet()->FieldByName(controle.DataField());
}

// Writes into the row the control is bound to, putting it into editing when it browses.
void Escreve(vcl::TDataSource& fonte, const std::string& coluna, const vcl::Variant& valor) {
  fonte.Edit();
  fonte.DataSet()->FieldByName(coluna).SetValue(valor);
}

// Runs whatever exit handler the edit holds, the name lookup from NovoCampoCodigo plus any chain
// added by SegueCodigo; an edit without one is skipped.
void Sai(const TCampoCodigo& campo) {
  if (campo.Codigo->OnExit) campo.Codigo->OnExit(campo.Codigo);
}

void PesquisaCodigo(const TCampoCodigo& campo, const TPesquisaCodigo& pesquisa) {
  if (campo.Codigo->CanFocus()) campo.Codigo->SetFocus();
  const vcl::Variant escolhido = PesquisaGlobal(pesquisa);
  // Null from PesquisaGlobal means the search was given up: return before Edit, so the row's state
  // is untouched.
  if (escolhido.IsNull()) return;
  // Edit first so EscreveCodigo writes into a row being edited; pesquisa.Escrita chooses how the
  // Variant is written into the field.
  campo.Codigo->DataSource()->Edit();
  EscreveCodigo(Campo(*campo.Codigo), escolhido, pesquisa.Escrita);
  // Calling the exit handler directly shows the name at once, without the focus having to leave
  // the edit.
  Sai(campo);
}

void NomeiaCodigo(const TCampoCodigo& campo, const TNomeCodigo& busca, const std::string& colunaNome) {
  const vcl::TField& codigo = Campo(*campo.Codigo);
  // An empty code never queries: with VazioApagaNome the name column is set to Null, otherwise it
  // keeps its value.
  if (codigo.IsNull()) {
    if (busca.VazioApagaNome) Escreve(*campo.Codigo->DataSource(), colunaNome, vcl::Variant::Null());
    return;
  }
  // Whatever BuscaValorCampo returns for this code is written into the name column.
  Escreve(*campo.Codigo->DataSource(), colunaNome,
          BuscaValorCampo(busca.Tabela, busca.Campo, busca.Chave, busca.Condicao, codigo.Value()));
}

}  // namespace

TCampoCodigo NovoCampoCodigo(vcl::TForm* form, vcl::TWinControl* parent, vcl::TDataSource* fonte,
                             const TDeclaracaoCampo& declaracao, int top) {
  TCampoCodigo campo;
  // Fixed columns: label at 8, code at 208 and 64 wide, button at 274, name at 300; label and name
  // sit 3 pixels below the row top to line their text up with the edit.
  campo.Rotulo = NovoControle<vcl::TLabel>(form, parent, "Label_" + declaracao.Nome, 8, top + 3, 196, 13);
  campo.Rotulo->SetCaption(declaracao.Rotulo);
  campo.Codigo = NovoControle<vcl::TDBEdit>(form, parent, "DBEdit_" + declaracao.Nome, 208, top, 64, 21);
  campo.Codigo->SetTabStop(true);
  campo.Codigo->SetDataSource(fonte);
  campo.Codigo->SetDataField(declaracao.Coluna);
  campo.Rotulo->SetFocusControl(campo.Codigo);
  campo.Pesquisa = NovoControle<vcl::TSpeedButton>(form, parent, "SB_" + declaracao.Nome, 274, top, 22, 21);
  campo.Pesquisa->SetCaption("...");
  campo.Pesquisa->SetHint(declaracao.Hint);
  campo.Pesquisa->SetShowHint(!declaracao.Hint.empty());
  campo.Nome = NovoControle<vcl::TDBText>(form, parent, "DBText_" + declaracao.Nome, 300, top + 3, 300, 17);
  campo.Nome->SetDataSource(fonte);
  campo.Nome->SetDataField(declaracao.ColunaNome);

  // Captures copies of campo and the search, since the declaration is only a reference for this
  // call.
  campo.Pesquisa->OnClick = [campo, pesquisa = declaracao.Pesquisa](vcl::TComponent*) {
    PesquisaCodigo(campo, pesquisa);
  };
  campo.Codigo->OnExit = [campo, busca = declaracao.Busca, colunaNome = declaracao.ColunaNome](vcl::TComponent*) {
    NomeiaCodigo(campo, busca, colunaNome);
  };
  vcl::TSpeedButton* botao = campo.Pesquisa;
  campo.Codigo->OnKeyDown = [botao](vcl::TComponent*, vcl::Word& key, vcl::TShiftState) {
    if (key != vcl::VK_F3 || !botao->Enabled()) return;
    // Zeroing key keeps the edit from handling F3 itself; clicking the button runs the same path
    // as a mouse click.
    key = 0;
    botao->Click();
  };
  return campo;
}

void SegueCodigo(const TCampoCodigo& origem, const TCampoCodigo& destino) {
  // The current handler is copied before being replaced and runs first, so origem's name is set
  // before destino copies the code.
  vcl::TNotifyEvent saiOrigem = origem.Codigo->OnExit;
  origem.Codigo->OnExit = [saiOrigem, origem, destino](vcl::TComponent* Sender) {
    if (saiOrigem) saiOrigem(Sender);
    // Writes through destino's source, putting it into editing, then leaves destino so its own
    // name lookup runs on the new code.
    Escreve(*destino.Codigo->DataSource(), destino.Codigo->DataField(), Campo(*origem.Codigo).Value());
    Sai(destino);
  };
}

}  // namespace kovra::commission
