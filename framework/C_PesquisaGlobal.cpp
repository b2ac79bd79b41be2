/*
 * Holds two list tools: sorting a grid's query by a clicked column title, and the search dialog
 * that lists a query's rows for the user to pick one. The sort rewrites the query's text, keeping
 * its condition and its parameter values, and reopens it, going back to the old text if the new
 * one fails. The dialog fills the query's WordSearch parameter from the typed word and the chosen
 * mode before each open. Open shows it modally and, on OK, returns one column of the chosen row
 * and keeps the whole row for GetResults.
 */
#include "framework/C_PesquisaGlobal.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Dialogs.h"

namespace kovra {
namespace {

constexpr const char* kFimDeLinha = "\r\n";
// These comments tag the orderings written here, so the next click can recognise an ascending one
// on its column.
constexpr const char* kAscendente = " ASC /* ORDER ASC */";
constexpr const char* kDescendente = " DESC /* ORDER DESC */";

// The text from `inicio` up to `fim`, empty when the two are the wrong way round.
std::string Trecho(const std::string& texto, std::size_t inicio, std::size_t fim) {
  return inicio < fim ? texto.substr(inicio, fim - inicio) : std::string();
}

// The statement `texto` (lines ended by line breaks) with its condition kept and its ordering replaced by one on
// `campo` (already quoted): ascending, descending when it is ascending now, none when it is that bare column.
std::string ReordenaTexto(const std::string& texto, const std::string& campo) {
  // The split points are the first where and the first order by in any case; a statement with
  // neither keeps all its text as the head.
  const std::string minusculo = vcl::LowerCase(texto);
  const std::size_t where = minusculo.find("where");
  const std::size_t orderBy = minusculo.find("order by");
  // A trailing line break is kept out of the last part.
  const std::size_t fim = texto.ends_with(kFimDeLinha) ? texto.size() - 2 : texto.size();
  const bool temWhere = where != std::string::npos;
  const bool temOrderBy = orderBy != std::string::npos;

  std::string cabeca = texto;
  std::string condicao;
  std::string ordenacao;
  if (temWhere) {
    cabeca = texto.substr(0, where);
    // The +6 skips "where " and, below, the +9 skips "order by ".
    condicao = Trecho(texto, where + 6, temOrderBy ? orderBy : fim);
  } else if (temOrderBy) {
    cabeca = texto.substr(0, orderBy);
  }
  if (temOrderBy) ordenacao = Trecho(texto, orderBy + 9, fim);

  std::string novo = cabeca;
  if (!condicao.empty()) novo += " where " + vcl::Trim(condicao);
  const bool ascendente = texto.find(" order by " + campo + kAscendente) != std::string::npos;
  if (ordenacao != campo) novo += " order by " + campo + (ascendente ? kDescendente : kAscendente);
  return novo;
}

void RestauraParametros(vcl::TQuery& query, const std::vector<vcl::TParamRow>& parametros) {
  for (const vcl::TParamRow& salvo : parametros) {
    // Only parameters the query still has get their saved type and value.
    if (vcl::TParam* parametro = query.Params().FindParam(salvo.Name)) {
      parametro->SetDataType(salvo.DataType);
      parametro->SetValue(salvo.Value);
    }
  }
}

void Reabre(vcl::TQuery& query, const std::string& texto, const std::vector<vcl::TParamRow>& parametros) {
  // The values go back after the text is set, so they land on the parameters of the new text.
  query.SQL().SetText(texto);
  RestauraParametros(query, parametros);
  query.Close();
  query.Open();
}

}  // namespace

void OrdenaGridPelaColuna(vcl::TDBGrid* Grid, vcl::TColumn* Column) {
  // Nothing happens without a grid, a column, or a TQuery under the grid.
  if (!Grid || !Column) return;
  auto* query = dynamic_cast<vcl::TQuery*>(Grid->DataSet());
  if (!query) return;
  // Closing the query rebuilds the grid's columns, the clicked one with them.
  const std::string campo = NomeColunaSQL(Column->FieldName());
  // The wait cursor lasts until the guard leaves scope, failure included.
  vcl::TCursorGuard espera(AplicacaoDe(*Grid), vcl::crSQLWait);
  const std::string anterior = query->SQL().Text();
  const std::vector<vcl::TParamRow> parametros = query->Params().Rows();
  try {
    Reabre(*query, ReordenaTexto(anterior, campo), parametros);
  } catch (const vcl::Exception&) {
    vcl::MessageDlg("Erro no filtro!", vcl::TMsgDlgType::mtError, vcl::mbOK);
    Reabre(*query, anterior, parametros);
    throw vcl::EAbort();
  }
}

TF_PesquisaGlobal::TF_PesquisaGlobal(vcl::TComponent* AOwner)
    : TF_PesquisaGlobalBase(AOwner, {.NomeForm = "F_PesquisaGlobal",
                                     .NomeBotao = "B_Pesquisa",
                                     .CaptionBotao = "&Pesquisar",
                                     .HintBotao = "",
                                     .Operadores = {},
                                     .NomeItemPesquisa = "Pesquisar1",
                                     .CaptionItemPesquisa = "&Pesquisar",
                                     .NomeItemLocaliza = "Localizar1",
                                     .CaptionItemLocaliza = "&Localizar",
                                     .EscolheColuna = false}) {
  B_Pesquisa = BotaoPesquisa;
  // The form's show handler replaces this with an empty word.
  Word_Search->SetText("%");
  Label1 = Novo<vcl::TLabel>(this, Panel1, "Label1", 276, 10, 100, 13);
  Label1->SetCaption("Modo de Pesquisa:");
  RadioButton1 = NovoModo("RadioButton1", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa", 8);
  RadioButton2 = NovoModo("RadioButton2", "Iniciado por", "Considera o início do campo para executar a pesquisa", 116);
  RadioButton3 = NovoModo("RadioButton3", "Finalizado por", "Considera o final do campo para executar a pesquisa", 224);
  // Conteúdo is the mode until the user picks another.
  RadioButton1->SetChecked(true);
  Panel1->SetPopupMenu(PopupMenu2);
  DBGrid1->OnTitleClick = [this](vcl::TColumn* column) { OrdenaGridPelaColuna(DBGrid1, column); };
  OnShow = [this](vcl::TComponent*) { PreparaAoMostrar(); };
  DoCreate();
}

vcl::TRadioButton* TF_PesquisaGlobal::NovoModo(const std::string& name, const std::string& caption,
                                               const std::string& hint, int left) {
  auto* radio = Novo<vcl::TRadioButton>(this, Panel1, name, left, 38, 100, 17);
  radio->SetCaption(caption);
  radio->SetHint(hint);
  radio->SetShowHint(true);
  return radio;
}

vcl::Variant TF_PesquisaGlobal::Open() {
  try {
    vcl::Variant resultado = vcl::Variant::Null();
    if (ShowModal() == vcl::mrOk) {
      // ResultField counts from 1.
      resultado = Query->Fields(ResultField - 1).Value();
      std::vector<vcl::Variant> linha;
      for (int i = 0; i < Query->FieldCount(); ++i) linha.push_back(Query->Fields(i).Value());
      // Results changes only on OK; after a cancel, GetResults still gives the row picked before.
      Results = std::move(linha);
    }
    Query->Close();
    return resultado;
  } catch (...) {
    // The query is closed on every way out, an exception included.
    Query->Close();
    throw;
  }
}

vcl::Variant TF_PesquisaGlobal::GetResults(int index) const {
  // Indexes count from 1, as ResultField does: with a 3-column row, 1 to 3 are valid.
  if (index < 1 || index > static_cast<int>(Results.size()))
    throw vcl::Exception("A pesquisa não tem a coluna " + std::to_string(index) + " (a última linha escolhida tem " +
                         std::to_string(Results.size()) + ").");
  return Results[static_cast<std::size_t>(index - 1)];
}

void TF_PesquisaGlobal::PreparaAoMostrar() {
  // Without WordSearch the panel is hidden, the search item disabled and the parameter left alone.
  ItemPesquisa->SetEnabled(WordSearch);
  Word_Search->SetText("");
  Panel1->SetVisible(WordSearch);
  if (WordSearch) {
    Word_Search->SetFocus();
    PreenchePalavra();
  }
  // Reopening runs the statement with the freshly filled parameter.
  Query->Close();
  Query->Open();
}

void TF_PesquisaGlobal::Pesquisa() {
  // A statement without the search parameter has nothing to search; it is only read again.
  if (WordSearch) PreenchePalavra();
  Query->Close();
  Query->Open();
}

void TF_PesquisaGlobal::PreenchePalavra() {
  // A typed " abc " becomes ABC, then %ABC% for Conteúdo, ABC% for Iniciado por and %ABC for
  // Finalizado por; an empty word under Conteúdo gives %%.
  std::string palavra = vcl::UpperCase(vcl::Trim(Word_Search->Text()));
  if (RadioButton1->Checked()) palavra = "%" + palavra + "%";
  if (RadioButton2->Checked()) palavra += "%";
  if (RadioButton3->Checked()) palavra = "%" + palavra;
  Query->ParamByName("WordSearch").SetAsString(palavra);
}

}  // namespace kovra
