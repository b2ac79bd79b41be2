/*
 * Builds and wires the code fields of the rule dialogs. NovoCampoRegra places label, box, button
 * and description on the form from a TPosicaoCampo; LigaDescricao and LigaPesquisa attach handlers
 * separately, so a field can have either or both. A search writes the code and calls the box's
 * OnExit, which after LigaDescricao looks the description up and writes it only while the row is
 * edited or inserted.
 */
#include "commission/CamposRegra.h"

#include "platform/data/DataSet.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {
namespace {

// Virtual-key code of F3, compared with the key OnKeyDown receives.
constexpr vcl::Word kF3 = 114;

}  // namespace

vcl::TLabel* NovoRotuloRegra(vcl::TForm* form, vcl::TWinControl* parent, const std::string& nome,
                             const std::string& texto, int left, int top, int width) {
  auto* label = new vcl::TLabel(form);
  label->SetName(nome);
  label->SetParent(parent);
  // Three pixels below the box's top so the caption lines up with the box text; height fixed at
  // 13.
  label->SetBounds(left, top + 3, width, 13);
  label->SetCaption(texto);
  return label;
}

TCampoRegra NovoCampoRegra(vcl::TForm* form, vcl::TDataSource* fonte, const std::string& nome,
                           const std::string& botao, const std::string& rotulo, const std::string& campoCodigo,
                           const std::string& campoDescricao, const TPosicaoCampo& p) {
  TCampoRegra campo;
  campo.Rotulo = NovoRotuloRegra(form, form, "Label_" + nome, rotulo, p.LeftRotulo, p.Top);
  // The label fills the space up to 4 pixels before the box: with the defaults, 120 - 8 - 4 = 108.
  campo.Rotulo->SetWidth(p.LeftCodigo - p.LeftRotulo - 4);
  campo.Codigo = NovoEditRegra<vcl::TDBEdit>(form, fonte, "DBEdit_" + nome, campoCodigo, p.LeftCodigo, p.Top,
                                             p.LarguraCodigo);
  campo.Rotulo->SetFocusControl(campo.Codigo);
  campo.Pesquisa = new vcl::TSpeedButton(form);
  campo.Pesquisa->SetName(botao);
  campo.Pesquisa->SetParent(form);
  // With the defaults the box spans 120 to 200, the 22-wide button 202 to 224, and the description
  // starts at 228.
  campo.Pesquisa->SetBounds(p.LeftCodigo + p.LarguraCodigo + 2, p.Top, 22, 21);
  campo.Pesquisa->SetCaption("...");
  campo.Descricao = new vcl::TDBText(form);
  campo.Descricao->SetName("DBText_" + nome);
  campo.Descricao->SetParent(form);
  campo.Descricao->SetBounds(p.LeftCodigo + p.LarguraCodigo + 28, p.Top + 3, p.LarguraDescricao, 17);
  campo.Descricao->SetDataSource(fonte);
  campo.Descricao->SetDataField(campoDescricao);
  return campo;
}

vcl::Variant BuscaDescricao(vcl::TDataSet& linha, const TBuscaDescricao& busca) {
  const vcl::TField& codigo = linha.FieldByName(busca.CampoCodigo);
  vcl::Variant chave = vcl::Variant::Null();
  // An empty code passes Null as the key, and BuscaValorCampo is still called; otherwise
  // ChaveNumerica picks whether the code is read as a float or as text.
  if (!codigo.IsNull()) chave = busca.ChaveNumerica ? vcl::Variant(codigo.AsFloat()) : vcl::Variant(codigo.AsString());
  return BuscaValorCampo(busca.Tabela, busca.Resultado, busca.Chave, busca.Condicao, chave);
}

void EscreveDescricao(vcl::TDataSet& linha, const std::string& campo, const vcl::Variant& descricao) {
  // A dialog opened to look at a row (ConsultaRegistro) leaves it unchanged as the user moves through it.
  if (linha.State() != vcl::TDataSetState::dsEdit && linha.State() != vcl::TDataSetState::dsInsert) return;
  vcl::TField& field = linha.FieldByName(campo);
  // Null clears the field; any other value is written as its text.
  if (descricao.IsNull())
    field.Clear();
  else
    field.SetAsString(descricao.AsString());
}

void PesquisaCampo(const TCampoRegra& campo, const TPesquisaCodigo& pesquisa) {
  if (campo.Codigo->CanFocus()) campo.Codigo->SetFocus();
  const vcl::Variant valor = PesquisaGlobal(pesquisa);
  // A search given up returns before anything is written or looked up.
  if (valor.IsNull()) return;
  EscreveCodigo(*campo.Codigo->Field(), valor, pesquisa.Escrita);
  // The button is passed as sender; the handler set by LigaDescricao ignores its sender.
  if (campo.Codigo->OnExit) campo.Codigo->OnExit(campo.Pesquisa);
}

void LigaDescricao(const TCampoRegra& campo, vcl::TDataSource* fonte, const TBuscaDescricao& busca) {
  campo.Codigo->OnExit = [fonte, busca](vcl::TComponent*) {
    vcl::TDataSet& linha = *fonte->DataSet();
    EscreveDescricao(linha, busca.CampoDescricao, BuscaDescricao(linha, busca));
  };
}

void LigaPesquisa(const TCampoRegra& campo, const TPesquisaCodigo& pesquisa, bool soHabilitado) {
  campo.Pesquisa->OnClick = [campo, pesquisa](vcl::TComponent*) { PesquisaCampo(campo, pesquisa); };
  // Replaces any OnKeyDown the box had and leaves key unchanged; without soHabilitado, F3 searches
  // even while the button is disabled.
  campo.Codigo->OnKeyDown = [campo, pesquisa, soHabilitado](vcl::TComponent*, vcl::Word& key, vcl::TShiftState) {
    if (key == kF3 && (!soHabilitado || campo.Pesquisa->Enabled())) PesquisaCampo(campo, pesquisa);
  };
}

}  // namespace kovra::commission
