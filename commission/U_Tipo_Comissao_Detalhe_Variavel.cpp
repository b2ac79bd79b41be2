/*
 * Builds the editing dialog for one variable commission band. Every control is bound to the data
 * source passed to the constructor, so edits go straight into that dataset's current row. The
 * controls are: a product-line lookup, a radio group of eight kinds, a description, the band
 * limits, the premium kind and value, and a commission-species lookup. Choosing a kind while the
 * row is being inserted copies the text at the same index of kDescricoesTipo into DESCRICAO.
 * Choosing "F" in either premium group moves the focus to that group's value box. FormShow sets
 * the line code as the first tab field before the base form is shown.
 */
#include "commission/U_Tipo_Comissao_Detalhe_Variavel.h"

#include <array>

#include "platform/data/DataSet.h"

namespace kovra::commission {
namespace {

// Placed right after SELECT in both lookup queries below.
constexpr const char* kTag = "/*PRG#4748*/";

// The description a new band takes from its kind; for the last four kinds it differs from the item's caption.
constexpr std::array<const char*, 8> kDescricoesTipo = {
    "Inadimplência",     "Cobertura de Cadastro",       "Positivação de Visitas",   "Cobertura de Cota",
    "Margem Lucro",      "Cobertura de Cota - Prêmio", "Cobertura de Cota - MIX", "Cobertura de Cota - Semanal"};

// Both rule fields use the same column layout: code box at left 128 and 64 wide, description 360
// wide. Only the vertical position changes, so Linha at 48 and Especie at 390 line up.
TPosicaoCampo NaLinha(int top) {
  TPosicaoCampo posicao;
  posicao.Top = top;
  posicao.LeftCodigo = 128;
  posicao.LarguraCodigo = 64;
  posicao.LarguraDescricao = 360;
  return posicao;
}

}  // namespace

TF_Tipo_Comissao_Detalhe_Variavel::TF_Tipo_Comissao_Detalhe_Variavel(vcl::TComponent* AOwner,
                                                                     vcl::TDataSource* fonte)
    : TF_DetailGrid2(AOwner), DSQ_Tipo_Comissao_Variavel(fonte) {
  SetName("F_Tipo_Comissao_Detalhe_Variavel");
  SetCaption("Detalhes Tipo Comissão Variável");
  // A window of 591 by 448 with the platform's borders and caption.
  SetClientWidth(583);
  SetClientHeight(414);
  // Held as std::string so that "SELECT " + tag concatenates strings; adding two C strings would
  // not compile.
  const std::string tag = kTag;
  Linha = NovoCampoRegra(this, fonte, "Linha", "b_linha", "Linha", "CODIGO_LINHA", "DESCRICAO_LINHA", NaLinha(48));
  Linha.Pesquisa->SetHint("Pesquisar linhas de produtos");
  Linha.Pesquisa->SetShowHint(true);
  // The lookup matches the typed words against the line's description. Linha passes
  // TEscritaCodigo::Texto here, while Especie below passes Numero.
  LigaPesquisa(Linha,
               {{"SELECT " + tag + " descricao \"Descrição\", codigo_linha \"Código\"", "FROM KOVRA_VEN.linha",
                 "WHERE descricao like :wordsearch"},
                2, true, TEscritaCodigo::Texto},
               false);
  LigaDescricao(Linha, fonte,
                {"KOVRA_VEN.linha", "Descricao", "Codigo_Linha", "", false, "CODIGO_LINHA", "descricao_linha"});

  // The item order is the index EscolheTipo uses into kDescricoesTipo, while TIPO stores the
  // two-letter value. For example, picking "Margem de Lucro (Tabela Preços)" (index 4) stores "LU"
  // and, on a new band, sets the description to "Margem Lucro".
  DBRadioGroup_Tipo = Grupo("DBRadioGroup_Tipo", "Tipo", "TIPO",
                            {{"Inadimplência", "IN"},
                             {"Cobertura de Cadastro", "CO"},
                             {"Positivação de Visitas", "VI"},
                             {"Cobertura de Cota", "CA"},
                             {"Margem de Lucro (Tabela Preços)", "LU"},
                             {"Cobertura Cota - Prêmio Extra", "EX"},
                             {"Cobertura Cota - MIX", "MI"},
                             {"Cobertura Cota - Semanal", "SE"}},
                            8, 76, 567, 104);
  // Eight items in two columns give four rows within the group's 104-pixel height.
  DBRadioGroup_Tipo->SetColumns(2);
  // Clicking a kind runs EscolheTipo, which changes the description only while the band is being
  // inserted.
  DBRadioGroup_Tipo->OnClick = [this](vcl::TComponent*) { EscolheTipo(); };

  // Each label is tied to the edit that follows it, so the label passes focus to that edit.
  auto* rotulo = NovoRotuloRegra(this, this, "Label_Descricao", "Descrição", 8, 188);
  DBEdit_Descricao = NovoEditRegra<vcl::TDBEdit>(this, fonte, "DBEdit_Descricao", "DESCRICAO", 112, 188, 463);
  rotulo->SetFocusControl(DBEdit_Descricao);
  rotulo = NovoRotuloRegra(this, this, "Label_Faixa_Inicial", "De", 8, 216);
  DBEdit_Faixa_Inicial = NovoEditRegra<vcl::TDBEdit>(this, fonte, "DBEdit_Faixa_Inicial", "FAIXA_INICIAL", 112, 216, 72);
  rotulo->SetFocusControl(DBEdit_Faixa_Inicial);
  NovoRotuloRegra(this, this, "Label_Faixa_Inicial_Percentual", "%", 188, 216, 12);
  rotulo = NovoRotuloRegra(this, this, "Label_Faixa_Final", "Até", 216, 216, 30);
  DBEdit_Faixa_Final = NovoEditRegra<vcl::TDBEdit>(this, fonte, "DBEdit_Faixa_Final", "FAIXA_FINAL", 252, 216, 72);
  rotulo->SetFocusControl(DBEdit_Faixa_Final);
  NovoRotuloRegra(this, this, "Label_Faixa_Final_Percentual", "%", 328, 216, 12);

  // "F" is a fixed premium and "I" follows the computed index; the choice is stored in
  // TIPO_PREMIO.
  DBRadioGroup_Tipo_Premio = Grupo("DBRadioGroup_Tipo_Premio", "Prêmio", "TIPO_PREMIO",
                                   {{"Fixo", "F"}, {"De acordo com índice apurado", "I"}}, 8, 248, 260, 64);
  // Only "F" moves the focus to the premium box; choosing "I" leaves the focus where it is.
  DBRadioGroup_Tipo_Premio->OnClick = [this](vcl::TComponent*) {
    if (DBRadioGroup_Tipo_Premio->Value() == "F") Seleciona(DBEdit_Premio);
  };
  DBEdit_Premio = NovoEditRegra<vcl::TDBEdit>(this, fonte, "DBEdit_Premio", "PREMIO", 276, 270, 72);
  NovoRotuloRegra(this, this, "Label_Premio_Percentual", "%", 352, 270, 12);

  DBRadioGroup_Tipo_Valor_Premio = Grupo("DBRadioGroup_Tipo_Valor_Premio", "Valor Prêmio", "TIPO_VALOR_PREMIO",
                                         {{"Valor Fixo", "F"}, {"Valor Comissão", "C"}}, 8, 318, 340, 64);
  // Same pattern as the premium group: "F" selects the value box and "C" leaves the focus alone.
  DBRadioGroup_Tipo_Valor_Premio->OnClick = [this](vcl::TComponent*) {
    if (DBRadioGroup_Tipo_Valor_Premio->Value() == "F") Seleciona(DBEdit_Valor_Premio);
  };
  // The value box sits inside the group, beside "Valor Fixo".
  DBEdit_Valor_Premio =
      NovoEditRegra<vcl::TDBEdit>(this, fonte, "DBEdit_Valor_Premio", "VALOR_PREMIO", 150, 334, 120);

  // Unlike Linha, the species code and name are bound to the query's columns "Código" and
  // "Espécie", not to the table's own column names.
  Especie = NovoCampoRegra(this, fonte, "Especie", "b_especie", "Espécie Comissão", "Código", "Espécie",
                           NaLinha(390));
  Especie.Pesquisa->SetHint("Pesquisar espécie de comissão");
  Especie.Pesquisa->SetShowHint(true);
  LigaPesquisa(Especie,
               {{"SELECT " + tag + " nome \"Espécie\", Codigo_Especie \"Código\"", "FROM KOVRA_FIN.Especie_Comissao",
                 "WHERE nome like :wordsearch"},
                2, true, TEscritaCodigo::Numero},
               false);
  LigaDescricao(Especie, fonte,
                {"KOVRA_FIN.Especie_Comissao", "Nome", "codigo_especie", "", true, "Código", "Espécie"});
  DoCreate();
}

// Texts and values are added in pairs, so item i displays itens[i].first and stores
// itens[i].second in `campo` of the dialog's data source.
vcl::TDBRadioGroup* TF_Tipo_Comissao_Detalhe_Variavel::Grupo(
    const std::string& nome, const std::string& titulo, const std::string& campo,
    const std::vector<std::pair<std::string, std::string>>& itens, int left, int top, int width, int height) {
  auto* grupo = new vcl::TDBRadioGroup(this);
  grupo->SetName(nome);
  grupo->SetParent(this);
  grupo->SetBounds(left, top, width, height);
  grupo->SetCaption(titulo);
  grupo->SetTabStop(true);
  for (const auto& [texto, valor] : itens) {
    grupo->Items().Add(texto);
    grupo->Values().Add(valor);
  }
  // The source is set before the field so that the group binds to that dataset's column.
  grupo->SetDataSource(DSQ_Tipo_Comissao_Variavel);
  grupo->SetDataField(campo);
  return grupo;
}

// Bands that already exist keep their description when their kind is changed; only a row in
// dsInsert state is rewritten.
void TF_Tipo_Comissao_Detalhe_Variavel::EscolheTipo() {
  vcl::TDataSet& faixa = *DSQ_Tipo_Comissao_Variavel->DataSet();
  const int item = DBRadioGroup_Tipo->ItemIndex();
  // ItemIndex is below zero when no kind is selected, so nothing is written then.
  if (faixa.State() != vcl::TDataSetState::dsInsert || item < 0) return;
  // at() throws std::out_of_range for an index of 8 or more, so the radio group and the array must
  // keep the same eight entries in the same order.
  faixa.FieldByName("DESCRICAO").SetAsString(kDescricoesTipo.at(static_cast<std::size_t>(item)));
}

void TF_Tipo_Comissao_Detalhe_Variavel::Seleciona(vcl::TDBEdit* edit) {
  // A box that cannot take the focus is left alone instead of having SetFocus called on it.
  if (!edit->CanFocus()) return;
  edit->SetFocus();
  // Selecting the whole value lets the next keystroke replace it.
  edit->SelectAll();
}

void TF_Tipo_Comissao_Detalhe_Variavel::FormShow(vcl::TComponent* Sender) {
  // Set before the base FormShow runs, so the base class sees the line code as the first field.
  FirstTabField = Linha.Codigo;
  TF_DetailGrid2::FormShow(Sender);
}

}  // namespace kovra::commission
