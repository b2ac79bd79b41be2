/*
 * Builds and runs the dialog for one tax row of a commission type, entirely in code. The
 * constructor lays out four rows, each with a label, a bound code box, a search button and a bound
 * description, and then wires the buttons, the F3 key and the exit handlers. Every search writes
 * the chosen code through Escreve and then calls the matching exit handler itself, so a code
 * picked in a list is checked the same way as a typed one. When a check fails, the exit handlers
 * call Recusa, which throws the silent abort out of whichever event started the check.
 */
#include "commission/U_Tipo_Comissao_Detalhe_Impostos.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/NovoControle.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Keyboard.h"
#include "session/ModuleState.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {
namespace {

// Search lists for the three code boxes; Pesquisa hands each one to the shared search form, and a
// null result means nothing was chosen.
constexpr const char* kSqlTipoImposto =
    "SELECT ti.codigo_tipo_imposto \"Código\", ti.descricao \"Descrição\" FROM kovra_fis.tipo_imposto ti"
    " ORDER BY \"Código\"";
constexpr const char* kSqlRetencao =
    "SELECT * FROM (SELECT t.codigo_retencao \"Código Retenção\", t.descricao \"Descrição\""
    " FROM kovra_fis.tipo_retencao_irrf t ORDER BY t.codigo_retencao)";
constexpr const char* kSqlEspecie =
    "SELECT ec.codigo_especie \"Código\", ec.nome \"Descrição\" FROM kovra_fin.especie_comissao ec"
    " ORDER BY \"Código\"";

// The rows of the fields, and where their columns begin.
constexpr int kLinhaImposto = 52;
// Rows are 28 pixels apart, and every box, button and description shares the same left edges.
constexpr int kLinhaRetencao = 80;
constexpr int kLinhaEspecie = 108;
constexpr int kLinhaAliquota = 136;
// The button sits at 112+66=178 and is 22 wide, ending at 200. The description starts at
// 112+92=204 and, at 360 wide, ends at 564, inside the client width of 578.
constexpr int kColunaCaixa = 112;

vcl::TLabel* Rotulo(vcl::TForm* form, const std::string& name, const std::string& caption, int left, int top,
                    int width = 100) {
  // The label is moved 3 pixels down so its text lines up with the 21-pixel-high box beside it.
  auto* label = NovoControle<vcl::TLabel>(form, form, name, left, top + 3, width, 13);
  label->SetCaption(caption);
  return label;
}

vcl::TDBEdit* Caixa(vcl::TForm* form, const std::string& name, vcl::TDataSource* fonte, const std::string& campo,
                    int top) {
  auto* edit = NovoControle<vcl::TDBEdit>(form, form, name, kColunaCaixa, top, 64, 21);
  edit->SetTabStop(true);
  edit->SetDataSource(fonte);
  edit->SetDataField(campo);
  return edit;
}

vcl::TSpeedButton* Botao(vcl::TForm* form, const std::string& name, int top) {
  auto* botao = NovoControle<vcl::TSpeedButton>(form, form, name, kColunaCaixa + 66, top, 22, 21);
  botao->SetCaption("...");
  return botao;
}

vcl::TDBText* Descricao(vcl::TForm* form, const std::string& name, vcl::TDataSource* fonte, const std::string& campo,
                        int top) {
  auto* texto = NovoControle<vcl::TDBText>(form, form, name, kColunaCaixa + 92, top + 3, 360, 17);
  texto->SetDataSource(fonte);
  texto->SetDataField(campo);
  return texto;
}

// F3 in a code box runs its search, whatever the state of the search button.
void PesquisaComF3(vcl::TDBEdit* caixa, vcl::TSpeedButton* botao) {
  caixa->OnKeyDown = [botao](vcl::TComponent*, vcl::Word& key, vcl::TShiftState) {
    if (key != vcl::VK_F3) return;
    // Zeroing the key stops the box from also handling F3; Click then runs the button's own
    // OnClick handler.
    key = 0;
    botao->Click();
  };
}

vcl::Variant Pesquisa(const char* sql) { return F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgStyle::pgWordSearch, ""); }

}  // namespace

TF_Tipo_Comissao_Detalhe_Impostos::TF_Tipo_Comissao_Detalhe_Impostos(vcl::TComponent* AOwner,
                                                                     vcl::TDataSource* fonte)
    : TF_DetailGrid5(AOwner), DS_Impostos(fonte) {
  SetName("F_Tipo_Comissao_Detalhe_Impostos");
  SetCaption("Detalhes Impostos");
  SetClientWidth(578);
  SetClientHeight(221);

  Label_Imposto = Rotulo(this, "Label_Imposto", "Código Imposto", 8, kLinhaImposto);
  DBEdit1 = Caixa(this, "DBEdit1", fonte, "CODIGO_TIPO_IMPOSTO", kLinhaImposto);
  b_linha = Botao(this, "b_linha", kLinhaImposto);
  DBText_Imposto = Descricao(this, "DBText_Imposto", fonte, "DESCRICAO_IMPOSTOS", kLinhaImposto);

  Label_Retencao = Rotulo(this, "Label_Retencao", "Código Retenção", 8, kLinhaRetencao);
  DBEdit3 = Caixa(this, "DBEdit3", fonte, "CODIGO_RETENCAO", kLinhaRetencao);
  b_tiporetencao = Botao(this, "b_tiporetencao", kLinhaRetencao);
  DBText_Retencao = Descricao(this, "DBText_Retencao", fonte, "DESCRICAO_RETENCAO", kLinhaRetencao);

  Label_Especie = Rotulo(this, "Label_Especie", "Espécie Comissão", 8, kLinhaEspecie);
  DBEdit2 = Caixa(this, "DBEdit2", fonte, "CODIGO_ESPECIE", kLinhaEspecie);
  SpeedButton1 = Botao(this, "SpeedButton1", kLinhaEspecie);
  DBText_Especie = Descricao(this, "DBText_Especie", fonte, "DESCRICAO_ESPECIE_COMISSAO", kLinhaEspecie);

  Label_Aliquota = Rotulo(this, "Label_Aliquota", "Aliquota", 8, kLinhaAliquota);
  DBEdit5 = Caixa(this, "DBEdit5", fonte, "ALIQUOTA", kLinhaAliquota);
  Label_Percentual = Rotulo(this, "Label_Percentual", "%", kColunaCaixa + 68, kLinhaAliquota, 12);

  // SetFocusControl lets each label's accelerator move the focus to its box. The percent label is
  // not included because it has no box of its own.
  for (auto [label, caixa] : {std::pair{Label_Imposto, DBEdit1}, {Label_Retencao, DBEdit3}, {Label_Especie, DBEdit2},
                              {Label_Aliquota, DBEdit5}})
    label->SetFocusControl(caixa);

  b_linha->OnClick = [this](vcl::TComponent*) { PesquisaTipoImposto(); };
  b_tiporetencao->OnClick = [this](vcl::TComponent*) { PesquisaRetencao(); };
  SpeedButton1->OnClick = [this](vcl::TComponent*) { PesquisaEspecie(); };
  PesquisaComF3(DBEdit1, b_linha);
  PesquisaComF3(DBEdit3, b_tiporetencao);
  PesquisaComF3(DBEdit2, SpeedButton1);
  DBEdit1->OnExit = [this](vcl::TComponent*) { DBEdit1Exit(); };
  DBEdit2->OnExit = [this](vcl::TComponent*) { DBEdit2Exit(); };
  DBEdit3->OnExit = [this](vcl::TComponent*) { DBEdit3Exit(); };
  DBEdit5->OnExit = [this](vcl::TComponent*) { DBEdit5Exit(); };
  // DoCreate runs last, after every control and handler exists.
  DoCreate();
}

// The field is looked up by name on each call. If the editor swaps the data set behind
// DS_Impostos, later calls still find the field.
vcl::TField& TF_Tipo_Comissao_Detalhe_Impostos::Campo(const std::string& nome) const {
  return DS_Impostos->DataSet()->FieldByName(nome);
}

void TF_Tipo_Comissao_Detalhe_Impostos::Escreve(const std::string& campo, const vcl::Variant& valor) {
  // Edit is requested before each write so that a row that is only being browsed can take the new
  // value.
  DS_Impostos->Edit();
  Campo(campo).SetValue(valor);
}

void TF_Tipo_Comissao_Detalhe_Impostos::Recusa(const std::string& mensagem, vcl::TMsgDlgType tipo,
                                               vcl::TDBEdit* caixa, std::initializer_list<const char*> limpar) {
  // The steps run in a fixed order: the message first, then the fields are cleared, then the focus
  // moves. The focus has to be set before the throw, because nothing after it runs.
  vcl::MessageDlg(mensagem, tipo, vcl::mbOK);
  for (const char* campo : limpar) Escreve(campo, vcl::Variant::Null());
  if (caixa->CanFocus()) caixa->SetFocus();
  throw vcl::EAbort();
}

void TF_Tipo_Comissao_Detalhe_Impostos::PesquisaTipoImposto() {
  const vcl::Variant codigo = Pesquisa(kSqlTipoImposto);
  if (codigo.IsNull()) return;
  // Writing the field does not fire the box's OnExit. The exit handler is therefore called
  // directly to fill the description and refuse an unknown code. That refusal then aborts the
  // click too.
  Escreve("CODIGO_TIPO_IMPOSTO", codigo.AsFloat());
  DBEdit1Exit();
}

// The withholding box takes the focus whether a code was chosen or not.
void TF_Tipo_Comissao_Detalhe_Impostos::PesquisaRetencao() {
  const vcl::Variant codigo = Pesquisa(kSqlRetencao);
  if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
  if (codigo.IsNull()) return;
  Escreve("CODIGO_RETENCAO", codigo.AsFloat());
  DBEdit3Exit();
}

void TF_Tipo_Comissao_Detalhe_Impostos::PesquisaEspecie() {
  const vcl::Variant codigo = Pesquisa(kSqlEspecie);
  if (codigo.IsNull()) return;
  Escreve("CODIGO_ESPECIE", codigo.AsFloat());
  DBEdit2Exit();
}

void TF_Tipo_Comissao_Detalhe_Impostos::DBEdit1Exit() {
  // An empty box is not checked, and the description keeps whatever it held.
  if (DBEdit1->Text().empty()) return;
  // The lookup uses the field's value, not the box text. For example, if code 5 is missing from
  // the table, the field is cleared, the focus returns here, and the description is left
  // unchanged.
  const vcl::Variant descricao = BuscaValorCampo("kovra_fis.tipo_imposto", "descricao", "codigo_tipo_imposto", "",
                                                 Campo("CODIGO_TIPO_IMPOSTO").AsFloat());
  if (descricao.IsNull())
    Recusa("Tipo de Imposto não cadastrado no Sistema!", vcl::TMsgDlgType::mtWarning, DBEdit1,
           {"CODIGO_TIPO_IMPOSTO"});
  Escreve("DESCRICAO_IMPOSTOS", descricao.AsString());
}

void TF_Tipo_Comissao_Detalhe_Impostos::DBEdit2Exit() {
  if (DBEdit2->Text().empty()) return;
  const vcl::Variant nome = BuscaValorCampo("kovra_fin.especie_comissao", "nome", "codigo_especie", "",
                                            Campo("CODIGO_ESPECIE").AsFloat());
  if (nome.IsNull())
    Recusa("Espécie de Comissão inválida!", vcl::TMsgDlgType::mtWarning, DBEdit2,
           {"CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_COMISSAO"});
  Escreve("DESCRICAO_ESPECIE_COMISSAO", nome.AsString());
}

// An unknown withholding code, or none, is not refused: the description stays as it was.
void TF_Tipo_Comissao_Detalhe_Impostos::DBEdit3Exit() {
  // The box text is not tested here, so the lookup runs on whatever the field holds.
  const vcl::Variant descricao = BuscaValorCampo("kovra_fis.tipo_retencao_irrf", "descricao", "codigo_retencao", "",
                                                 Campo("CODIGO_RETENCAO").AsFloat());
  if (!descricao.IsNull()) Escreve("DESCRICAO_RETENCAO", descricao.AsString());
}

void TF_Tipo_Comissao_Detalhe_Impostos::DBEdit5Exit() {
  const double aliquota = Campo("ALIQUOTA").AsFloat();
  // The bounds are inclusive, so 0 and 100 pass while 100.5 and -1 are refused. Nothing is
  // cleared, so the wrong rate stays in the box for the user to correct.
  if (aliquota >= 0 && aliquota <= 100) return;
  Recusa("Operação não Permitida! \rPercentual deve estar entre a faixa de 0 a 100+ ", vcl::TMsgDlgType::mtError,
         DBEdit5, {});
}

}  // namespace kovra::commission
