/*
 * Builds the search dialogs' shared form from a TDesenho and runs their common flow. AbrePesquisa
 * wraps the caller's statement in an outer SELECT followed by a where-marker line and an
 * order-by-marker line, opens it, fills the column list and shows the dialog modally. Each search
 * replaces the lines between the markers with a new WHERE built from the chosen column, case mode,
 * operator and text. Each title click replaces everything from the order-by marker on, so a
 * condition and an ordering can stand together. Derived dialogs step in through PreencheCampos,
 * AposPesquisa and FocaGrade.
 */
#include "framework/C_PesquisaGlobalBase.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "session/ModuleState.h"

namespace kovra {
namespace {

constexpr const char* kDataBase = "Data_Base";

// The index of the last line holding `marca`, or `ausente`.
int UltimaLinhaCom(const vcl::TStringList& sql, const std::string& marca, int ausente) {
  // Later matches overwrite earlier ones, so the last matching line wins.
  int linha = ausente;
  for (int i = 0; i < sql.Count(); ++i)
    if (sql[i].find(marca) != std::string::npos) linha = i;
  return linha;
}

}  // namespace

vcl::TApplication& AplicacaoDe(const vcl::TComponent& componente) {
  // The application found for the component wins; the global one is the fallback.
  if (vcl::TApplication* application = vcl::FindApplication(&componente)) return *application;
  return Application();
}

// Inner double quotes are doubled: a"b becomes "a""b".
std::string NomeColunaSQL(const std::string& nome) { return "\"" + vcl::StringReplace(nome, "\"", "\"\"") + "\""; }

void AplicaCondicao(vcl::TStringList& sql, const std::string& condicao) {
  const int where = UltimaLinhaCom(sql, kMarcaWhere, 0);
  const int orderBy = UltimaLinhaCom(sql, kMarcaOrderBy, 0);
  // With lines SELECT * FROM (, S, ), W, O, the markers sit at 3 and 4; one line is deleted, and
  // W, the condition and O end at 3, 4 and 5. The next search finds them at 3 and 5 and deletes
  // two. Lines after O, such as an ORDER BY, are kept.
  for (int i = where; i < orderBy; ++i) sql.Delete(where);
  sql.Insert(where, kMarcaWhere);
  sql.Insert(where + 1, condicao);
}

void AplicaOrdenacao(vcl::TStringList& sql, const std::string& campo) {
  // Without a marker, the default Count deletes nothing. Otherwise the marker and every line after
  // it, such as an earlier ORDER BY, are removed before the two new lines are added.
  const int orderBy = UltimaLinhaCom(sql, kMarcaOrderBy, sql.Count());
  while (sql.Count() > orderBy) sql.Delete(orderBy);
  sql.Add(kMarcaOrderBy);
  sql.Add("ORDER BY " + NomeColunaSQL(campo));
}

std::string PredicadoPesquisa(const std::string& operador, const std::string& valor) {
  // The text is trimmed, and QuotedStr doubles inner apostrophes: Iniciado with " ana " gives LIKE
  // 'ana%'.
  const std::string texto = vcl::Trim(valor);
  if (operador == "Contendo") return "LIKE " + vcl::QuotedStr("%" + texto + "%") + " ";
  if (operador == "Iniciado") return "LIKE " + vcl::QuotedStr(texto + "%") + " ";
  if (operador == "Finalizado") return "LIKE " + vcl::QuotedStr("%" + texto) + " ";
  static const char* const kComparacoes[] = {"=", "<", "<=", ">", ">=", "<>"};
  if (std::find(std::begin(kComparacoes), std::end(kComparacoes), operador) == std::end(kComparacoes))
    throw vcl::Exception("Operador de pesquisa desconhecido: \"" + operador + "\"");
  return operador + " " + vcl::QuotedStr(texto) + " ";
}

TF_PesquisaGlobalBase::TF_PesquisaGlobalBase(vcl::TComponent* AOwner, const TDesenho& desenho)
    : vcl::TForm(AOwner), Query(std::make_unique<vcl::TQuery>()), DataSource1(std::make_unique<vcl::TDataSource>()) {
  SetName(desenho.NomeForm);
  SetCaption("Pesquisa ");
  SetPosition(vcl::TPosition::poScreenCenter);
  SetClientWidth(560);
  SetClientHeight(360);
  SetKeyPreview(true);
  Query->SetName("Query");
  Query->SetDatabaseName(kDataBase);
  DataSource1->SetDataSet(Query.get());
  BuildToolBar(desenho);
  BuildSearchPanel(desenho);
  // Designs without GradeDB leave DBGrid1 null, which BuildMenus checks; BuildMenus runs last so
  // the grid exists when it is given PopupMenu1.
  if (desenho.GradeDB) BuildGrid();
  BuildMenus(desenho);
}

// The operators start with "Iniciado", so operator entry 3 is "Contendo".
TF_PesquisaGlobalBase::TDesenho TF_PesquisaGlobalBase::DesenhoLocalizar(const std::string& nomeForm) {
  return {.NomeForm = nomeForm,
          .NomeBotao = "B_Localiza",
          .CaptionBotao = "&Localizar",
          .HintBotao = "Localiza um registro",
          .Operadores = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"},
          .NomeItemPesquisa = "Localizar1",
          .CaptionItemPesquisa = "&Localizar",
          .NomeItemLocaliza = "Localizar2",
          .CaptionItemLocaliza = "Localizar"};
}

vcl::TSpeedButton* TF_PesquisaGlobalBase::PreparaLocalizar() {
  BotaoPesquisa->SetEnabled(false);
  Word_Search->SetPopupMenu(PopupMenu2);
  // The search button is enabled only while there is text.
  Word_Search->OnChange = [this](vcl::TComponent*) { BotaoPesquisa->SetEnabled(!Word_Search->Text().empty()); };
  return BotaoPesquisa;
}

void TF_PesquisaGlobalBase::ConfirmaLinhaUnica() {
  const int linhas = Query->RecordCount();
  if (linhas == 1) {
    B_OK->Click();
  } else if (linhas > 1) {
    Query->First();
    // With several rows, the cursor goes to the first and the silent EAbort stops the caller's
    // chain; zero rows do nothing.
    throw vcl::EAbort();
  }
}

// Owned controls are freed here, while Query and DataSource1, which the grid reads, still exist.
TF_PesquisaGlobalBase::~TF_PesquisaGlobalBase() { DestroyComponents(); }

void TF_PesquisaGlobalBase::BuildToolBar(const TDesenho& desenho) {
  ToolBar1 = Novo<vcl::TPanel>(this, this, "ToolBar1", 0, 0, 560, 40);
  ToolBar1->SetAlign(vcl::TAlign::alTop);
  ToolBar1->SetColor(vcl::clWhite);
  B_OK = Novo<vcl::TSpeedButton>(this, ToolBar1, "B_OK", 4, 4, 72, 32);
  B_OK->SetCaption("&OK");
  // Setting the modal result ends ShowModal with it.
  B_OK->OnClick = [this](vcl::TComponent*) { SetModalResult(vcl::mrOk); };
  B_Cancela = Novo<vcl::TSpeedButton>(this, ToolBar1, "B_Cancela", 80, 4, 72, 32);
  B_Cancela->SetCaption("&Cancela");
  B_Cancela->OnClick = [this](vcl::TComponent*) { SetModalResult(vcl::mrCancel); };
  BotaoPesquisa = Novo<vcl::TSpeedButton>(this, ToolBar1, desenho.NomeBotao, 156, 4, 72, 32);
  BotaoPesquisa->SetCaption(desenho.CaptionBotao);
  BotaoPesquisa->SetHint(desenho.HintBotao);
  BotaoPesquisa->SetShowHint(!desenho.HintBotao.empty());
  BotaoPesquisa->OnClick = [this](vcl::TComponent*) { Pesquisa(); };
  B_Tabela = Novo<vcl::TSpeedButton>(this, ToolBar1, "B_Tabela", 232, 4, 72, 32);
  B_Tabela->SetCaption("&Tabela");
  B_Tabela->SetVisible(false);
}

void TF_PesquisaGlobalBase::BuildSearchPanel(const TDesenho& desenho) {
  Panel1 = Novo<vcl::TPanel>(this, this, "Panel1", 0, 40, 560, 64);
  Panel1->SetAlign(vcl::TAlign::alTop);
  Word_Search = Novo<vcl::TEdit>(this, Panel1, "Word_Search", 8, 8, 260, 21);
  Word_Search->OnKeyDown = [this](vcl::TComponent*, vcl::Word& key, vcl::TShiftState) {
    if (key == vcl::VK_RETURN) BotaoPesquisa->Click();
  };
  // Designs without EscolheColuna leave the two combo boxes and the case buttons null.
  if (!desenho.EscolheColuna) return;
  ComboBox1 = Novo<vcl::TComboBox>(this, Panel1, "ComboBox1", 276, 8, 160, 21);
  ComboBox1->SetStyle(vcl::TComboBoxStyle::csDropDownList);
  ComboBox2 = Novo<vcl::TComboBox>(this, Panel1, "ComboBox2", 444, 8, 108, 21);
  ComboBox2->SetStyle(vcl::TComboBoxStyle::csDropDownList);
  ComboBox2->Items().Assign(desenho.Operadores);
  RadioMaiuscula = Novo<vcl::TRadioButton>(this, Panel1, "RadioMaiuscula", 8, 38, 100, 17);
  RadioMaiuscula->SetCaption("&Maiúsculas");
  RadioMaiuscula->SetChecked(true);
  RadioMinuscula = Novo<vcl::TRadioButton>(this, Panel1, "RadioMinuscula", 116, 38, 100, 17);
  RadioMinuscula->SetCaption("Mi&núsculas");
  RadioIdentico = Novo<vcl::TRadioButton>(this, Panel1, "RadioIdentico", 224, 38, 100, 17);
  RadioIdentico->SetCaption("&Idêntico");
}

void TF_PesquisaGlobalBase::BuildGrid() {
  DBGrid1 = Novo<vcl::TDBGrid>(this, this, "DBGrid1", 0, 104, 560, 256);
  DBGrid1->SetAlign(vcl::TAlign::alClient);
  DBGrid1->SetDataSource(DataSource1.get());
  DBGrid1->SetReadOnly(true);
  vcl::TFont titulo = DBGrid1->TitleFont();
  titulo.Style |= vcl::fsBold;
  DBGrid1->SetTitleFont(titulo);
  DBGrid1->OnDblClick = [this](vcl::TComponent*) { B_OK->Click(); };
  // A title click re-sorts by that column's field name.
  DBGrid1->OnTitleClick = [this](vcl::TColumn* column) { OrdenaPeloTitulo(column->FieldName()); };
}

void TF_PesquisaGlobalBase::BuildMenus(const TDesenho& desenho) {
  PopupMenu1 = new vcl::TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  ItemPesquisa =
      vcl::AddMenuItem(this, PopupMenu1->Items(), desenho.NomeItemPesquisa, desenho.CaptionItemPesquisa,
                       vcl::ShortCut(vcl::VK_F3, vcl::ssNone), [this](vcl::TComponent*) { BotaoPesquisa->Click(); });
  vcl::AddMenuItem(this, PopupMenu1->Items(), "N1", "-", vcl::scNone, {});
  vcl::AddMenuItem(this, PopupMenu1->Items(), "OK1", "OK", vcl::ShortCut(vcl::VK_RETURN, vcl::ssNone),
                   [this](vcl::TComponent*) { B_OK->Click(); });
  vcl::AddMenuItem(this, PopupMenu1->Items(), "Cancela1", "Cancela", vcl::ShortCut(vcl::VK_ESCAPE, vcl::ssNone),
                   [this](vcl::TComponent*) { B_Cancela->Click(); });
  if (DBGrid1) DBGrid1->SetPopupMenu(PopupMenu1);
  SetPopupMenu(PopupMenu1);

  PopupMenu2 = new vcl::TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  vcl::AddMenuItem(this, PopupMenu2->Items(), desenho.NomeItemLocaliza, desenho.CaptionItemLocaliza,
                   vcl::ShortCut(vcl::VK_RETURN, vcl::ssNone), [this](vcl::TComponent*) { PesquisaEFocaGrade(); });
}

vcl::Variant TF_PesquisaGlobalBase::AbrePesquisa(const std::string& sql, const std::string& ordenacao, int resultField,
                                                 int defaultField, int defaultOperator, pgStyle style) {
  Query->Close();
  vcl::TStringList& linhas = Query->SQL();
  linhas.Clear();
  linhas.Add("SELECT * FROM (");
  linhas.Add(sql);
  linhas.Add(")");
  linhas.Add(kMarcaWhere);
  linhas.Add(kMarcaOrderBy);
  // The statement reads SELECT * FROM (, sql, ), the where marker, the order-by marker and any
  // ordering line; later searches keep that ordering.
  if (!ordenacao.empty()) linhas.Add(ordenacao);
  try {
    Query->Open();
    const bool palavra = style == pgStyle::pgWordSearch;
    // The search button, panel and menu item are shown only for word search.
    BotaoPesquisa->SetVisible(palavra);
    Panel1->SetVisible(palavra);
    ItemPesquisa->SetEnabled(palavra);
    // Called after Open, so the field names exist.
    PreencheCampos(defaultField);
    // Entries are 1-based; 0 leaves no operator chosen.
    ComboBox2->SetItemIndex(defaultOperator - 1);
    vcl::Variant resultado = vcl::Variant::Null();
    // The value is read from the current row before the query closes; a cancel returns Null.
    if (ShowModal() == vcl::mrOk) resultado = Query->Fields(resultField - 1).Value();
    Query->Close();
    return resultado;
  } catch (...) {
    // Any failure closes the query and passes the error on to the caller.
    Query->Close();
    throw;
  }
}

void TF_PesquisaGlobalBase::PreencheCampos(int defaultField) {
  std::vector<std::string> campos;
  for (int i = 0; i < Query->FieldCount(); ++i) campos.push_back(Query->Fields(i).FieldName());
  // A list that keeps its old entry number would still show the old use's field name.
  ComboBox1->SetItemIndex(-1);
  ComboBox1->Items().Assign(std::move(campos));
  ComboBox1->SetItemIndex(defaultField - 1);
}

void TF_PesquisaGlobalBase::PesquisaEFocaGrade() {
  try {
    BotaoPesquisa->Click();
  } catch (const vcl::EAbort&) {
    // Even when several rows stop the search, focus moves to the grid before the abort goes on.
    FocaGrade();
    throw;
  }
  FocaGrade();
}

void TF_PesquisaGlobalBase::FocaGrade() {
  // Needs DBGrid1; designs without it override this.
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobalBase::Pesquisa() {
  vcl::TCursorGuard espera(AplicacaoDe(*this), vcl::crSQLWait);
  // The condition is built before Close, so a missing column choice throws with the query open and
  // its statement unchanged.
  const std::string condicao = CondicaoPesquisa();
  Query->Close();
  AplicaCondicao(Query->SQL(), condicao);
  Query->Open();
  AposPesquisa();
}

std::string TF_PesquisaGlobalBase::CondicaoPesquisa() const {
  const int campo = ComboBox1->ItemIndex();
  if (campo < 0) throw vcl::Exception("Escolha a coluna da pesquisa.");
  const std::string coluna = NomeColunaSQL(ComboBox1->Items()[campo]);
  const std::string texto = Word_Search->Text();
  std::string expressao = coluna;
  std::string valor = texto;
  // Maiúsculas on column NOME with text ana compares Upper("NOME") with ANA; Idêntico leaves both
  // as typed.
  if (RadioMaiuscula->Checked()) {
    expressao = "Upper(" + coluna + ")";
    valor = vcl::UpperCase(texto);
  } else if (RadioMinuscula->Checked()) {
    expressao = "Lower(" + coluna + ")";
    valor = vcl::LowerCase(texto);
  }
  return "WHERE " + expressao + " " + Predicado(ComboBox2->Text(), valor);
}

void TF_PesquisaGlobalBase::OrdenaPeloTitulo(std::string campo) {
  vcl::TCursorGuard espera(AplicacaoDe(*this), vcl::crSQLWait);
  Query->Close();
  // Only the part from the order-by marker on changes, so the search condition stays.
  AplicaOrdenacao(Query->SQL(), campo);
  Query->Open();
}

}  // namespace kovra
