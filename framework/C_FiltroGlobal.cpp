/*
 * Builds the filter dialog in code and turns the user's choices into a SELECT around the list's
 * statement. Filtro copies the query's parameters and field names into the dialog, then either
 * shows it or runs the OK step at once. The operator buttons append condition fragments to
 * MemoWhere, formatting each typed value by the selected field's type, and the order page moves
 * columns between two lists. B_OKClick wraps the base statement as a subquery, adds the criterion,
 * the extra condition and the ordering, and test-runs the result on Query1 with the saved
 * parameters before accepting it.
 */
#include "framework/C_FiltroGlobal.h"

#include <functional>
#include <optional>

#include "platform/core/DateUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "session/ModuleState.h"

namespace kovra {
namespace {

// Database name of Query1, the query that test-runs each built statement.
constexpr const char* kDataBase = "Data_Base";
constexpr const char* kMarcaOrderBy = "/* Clausula ORDER BY */";

// Creates a control of type T owned by the form, so DestroyComponents frees it, placed inside
// parent at the given bounds.
template <class T>
T* Novo(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, int left, int top, int width, int height) {
  T* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// Every label of the two pages is made here at a fixed 120 by 13 size.
vcl::TLabel* Rotulo(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, const std::string& caption,
                    int left, int top) {
  auto* label = Novo<vcl::TLabel>(form, parent, name, left, top, 120, 13);
  label->SetCaption(caption);
  return label;
}

// Stops the action silently after its message box.
[[noreturn]] void Erro(const std::string& mensagem) {
  vcl::MessageDlg(mensagem, vcl::TMsgDlgType::mtError, vcl::mbOK);
  // B_OKClick rethrows this EAbort as it is, so a failure while building or testing ends the
  // action with this one box.
  throw vcl::EAbort();
}

// A typed text becomes a literal of the statement: its quotes are doubled, so it can only ever be a value.
std::string Literal(const std::string& valor) {
  std::string texto = "'";
  // The text d'agua becomes 'd''agua', so a typed quote can't end the literal early.
  for (char c : valor) texto += c == '\'' ? std::string("''") : std::string(1, c);
  return texto + "'";
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(vcl::TComponent* AOwner)
    : vcl::TForm(AOwner), Query1(std::make_unique<vcl::TQuery>()) {
  SetName("F_FiltroGlobal");
  SetCaption("Filtro");
  SetBorderStyle(vcl::TBorderStyle::bsDialog);
  SetPosition(vcl::TPosition::poScreenCenter);
  SetClientWidth(528);
  SetClientHeight(376);
  SetKeyPreview(true);
  BuildToolBar();
  PageControl1 = Novo<vcl::TPageControl>(this, this, "PageControl1", 0, 0, 528, 336);
  // The page control fills what the top-aligned toolbar leaves.
  PageControl1->SetAlign(vcl::TAlign::alClient);
  BuildCriterionPage();
  BuildOrderPage();
  // The criterion page is the one open when the dialog first shows.
  PageControl1->SetActivePage(TabSheet1);
  Query1->SetName("Query1");
  Query1->SetDatabaseName(kDataBase);
  DoCreate();
}

TF_FiltroGlobal::~TF_FiltroGlobal() { DestroyComponents(); }

void TF_FiltroGlobal::BuildToolBar() {
  ToolBar1 = Novo<vcl::TPanel>(this, this, "ToolBar1", 0, 0, 528, 40);
  ToolBar1->SetAlign(vcl::TAlign::alTop);
  ToolBar1->SetColor(vcl::clWhite);
  B_OK = Novo<vcl::TSpeedButton>(this, ToolBar1, "B_OK", 4, 4, 72, 32);
  B_OK->SetCaption("&OK");
  B_OK->OnClick = [this](vcl::TComponent*) { B_OKClick(); };
  B_Cancela = Novo<vcl::TSpeedButton>(this, ToolBar1, "B_Cancela", 80, 4, 72, 32);
  B_Cancela->SetCaption("&Cancela");
  // Any result but mrOk makes Filtro return the query's own statement unchanged.
  B_Cancela->OnClick = [this](vcl::TComponent*) { SetModalResult(vcl::mrCancel); };
}

void TF_FiltroGlobal::BuildCriterionPage() {
  TabSheet1 = new vcl::TTabSheet(this);
  TabSheet1->SetName("TabSheet1");
  TabSheet1->SetCaption("Critério de Seleção");
  TabSheet1->SetPageControl(PageControl1);
  Rotulo(this, TabSheet1, "Label1", "Campos disponíveis", 8, 8);
  ListFieldWhere = Novo<vcl::TListBox>(this, TabSheet1, "ListFieldWhere", 8, 24, 176, 160);
  ListFieldWhere->SetSorted(true);
  BuildOperators();
  Rotulo(this, TabSheet1, "Label2", "Critério", 8, 196);
  SpeedButton1 = Novo<vcl::TSpeedButton>(this, TabSheet1, "SpeedButton1", 344, 190, 80, 22);
  SpeedButton1->SetCaption("&Limpar");
  SpeedButton1->OnClick = [this](vcl::TComponent*) { MemoWhere->SetText(""); };
  SpeedButton2 = Novo<vcl::TSpeedButton>(this, TabSheet1, "SpeedButton2", 428, 190, 80, 22);
  SpeedButton2->SetCaption("&Restaurar");
  // Puts back StrWhere, the criterion the memo held when Filtro was called.
  SpeedButton2->OnClick = [this](vcl::TComponent*) { MemoWhere->SetText(StrWhere); };
  MemoWhere = Novo<vcl::TMemo>(this, TabSheet1, "MemoWhere", 8, 216, 500, 86);
}

void TF_FiltroGlobal::BuildOperators() {
  GroupBox1 = Novo<vcl::TGroupBox>(this, TabSheet1, "GroupBox1", 192, 16, 316, 168);
  GroupBox1->SetCaption("Operadores");
  struct TOperador {
    const char* Nome;
    const char* Caption;
    const char* Hint;
    int Left, Top, Width;
    std::function<void()> Acao;
  };
  // The six comparison buttons prompt for a value, the next three build like patterns, Período
  // builds a BETWEEN, and the last four append connectives and parentheses as they are.
  const TOperador operadores[] = {
      {"SpeedButton3", "=", "Igual", 8, 20, 46, [this] { Expressao("Valor igual a", "="); }},
      {"SpeedButton6", "<>", "Diferente", 58, 20, 46, [this] { Expressao("Diferente de", "<>"); }},
      {"SpeedButton14", "<", "Menor", 108, 20, 46, [this] { Expressao("Menor que", "<"); }},
      {"SpeedButton16", ">", "Maior", 158, 20, 46, [this] { Expressao("Maior que", ">"); }},
      {"SpeedButton13", "<=", "Menor ou Igual", 208, 20, 46, [this] { Expressao("Menor ou igual a", "<="); }},
      {"SpeedButton15", ">=", "Maior ou Igual", 258, 20, 46, [this] { Expressao("Maior ou igual a", ">="); }},
      {"SpeedButton7", "Iniciado por", "", 8, 56, 96, [this] { ExpressaoLike(1); }},
      {"SpeedButton11", "Contendo", "", 108, 56, 96, [this] { ExpressaoLike(2); }},
      {"SpeedButton10", "Finalizado por", "", 208, 56, 96, [this] { ExpressaoLike(3); }},
      {"SpeedButton12", "Período", "", 8, 92, 96, [this] { Periodo(); }},
      {"SpeedButton9", "E", "", 108, 92, 46, [this] { Acrescenta(" AND "); }},
      {"SpeedButton8", "OU", "", 158, 92, 46, [this] { Acrescenta(" OR "); }},
      {"SpeedButton4", "(", "Abre Parênteses", 208, 92, 46, [this] { Acrescenta(" ( "); }},
      {"SpeedButton5", ")", "Fecha Parênteses", 258, 92, 46, [this] { Acrescenta(" ) "); }},
  };
  for (const TOperador& operador : operadores) {
    auto* button =
        Novo<vcl::TSpeedButton>(this, GroupBox1, operador.Nome, operador.Left, operador.Top, operador.Width, 30);
    button->SetCaption(operador.Caption);
    button->SetHint(operador.Hint);
    // The hint pops up only for buttons that have one.
    button->SetShowHint(!std::string(operador.Hint).empty());
    // The action is copied into the handler because the operadores array is gone once
    // BuildOperators returns.
    button->OnClick = [acao = operador.Acao](vcl::TComponent*) { acao(); };
  }
}

void TF_FiltroGlobal::BuildOrderPage() {
  TabSheet2 = new vcl::TTabSheet(this);
  TabSheet2->SetName("TabSheet2");
  TabSheet2->SetCaption("Classificação");
  TabSheet2->SetPageControl(PageControl1);
  Rotulo(this, TabSheet2, "Label3", "Campos disponíveis", 8, 8);
  ListFieldOrder = Novo<vcl::TListBox>(this, TabSheet2, "ListFieldOrder", 8, 24, 196, 276);
  ListFieldOrder->SetSorted(true);
  B_adiciona = Novo<vcl::TButton>(this, TabSheet2, "B_adiciona", 214, 72, 96, 25);
  B_adiciona->SetCaption("&Adiciona >>");
  B_adiciona->OnClick = [this](vcl::TComponent*) { Adiciona(); };
  B_Remove = Novo<vcl::TButton>(this, TabSheet2, "B_Remove", 214, 104, 96, 25);
  B_Remove->SetCaption("<< &Remove");
  B_Remove->OnClick = [this](vcl::TComponent*) { Remove(); };
  ckDesc = Novo<vcl::TCheckBox>(this, TabSheet2, "ckDesc", 214, 140, 96, 17);
  ckDesc->SetCaption("Decrescente");
  Rotulo(this, TabSheet2, "Label4", "Classificar por", 318, 8);
  ListFieldOrderSelect = Novo<vcl::TListBox>(this, TabSheet2, "ListFieldOrderSelect", 318, 24, 196, 276);
  // Double-clicking an entry does what Adiciona or Remove does to it.
  ListFieldOrder->OnDblClick = [this](vcl::TComponent*) { B_adiciona->Click(); };
  ListFieldOrderSelect->OnDblClick = [this](vcl::TComponent*) { B_Remove->Click(); };
}

std::string TF_FiltroGlobal::Filtro(vcl::TQuery*& MainTable, bool Oculto) {
  // Kept for FormataValor, which looks up the selected field's type in it.
  MTable = MainTable;
  vcl::TParams& params = MainTable->Params();
  // The values, names and types are copied so B_OKClick can give them, by name, to the parameters
  // of the test statement on Query1.
  ParametersCount = params.Count();
  ParametersValues.clear();
  for (int i = 0; i < params.Count(); ++i)
    ParametersValues.push_back({params.Items(i).Value(), params.Items(i).Name(), params.Items(i).DataType()});

  std::vector<std::string> campos;
  for (int i = 0; i < MainTable->FieldCount(); ++i) campos.push_back(MainTable->Fields(i).FieldName());
  ListFieldWhere->Items().Assign(campos);
  std::vector<std::string> disponiveis;
  // A field already chosen for ordering, plain or with " desc", is left out, so no column is
  // listed on both sides of the order page.
  for (const std::string& campo : campos)
    if (ListFieldOrderSelect->Items().IndexOf(campo) < 0 && ListFieldOrderSelect->Items().IndexOf(campo + " desc") < 0)
      disponiveis.push_back(campo);
  ListFieldOrder->Items().Assign(disponiveis);
  // Restaurar goes back to this text.
  StrWhere = MemoWhere->Text();

  // Hidden, the OK step runs at once; a failing test aborts through Erro, so only a tested
  // statement is returned.
  if (Oculto) {
    B_OKClick();
    return ResultCommand;
  }
  if (ShowModal() == vcl::mrOk) return ResultCommand;
  return MainTable->SQL().Text();
}

std::string TF_FiltroGlobal::CampoSelecionado() const {
  const int index = ListFieldWhere->ItemIndex();
  // Empty when no field is selected; each prompt checks for this.
  return index < 0 ? std::string() : ListFieldWhere->Items()[index];
}

void TF_FiltroGlobal::Acrescenta(const std::string& texto) { MemoWhere->SetText(MemoWhere->Text() + texto); }

std::string TF_FiltroGlobal::FormataValor(const std::string& valor) const {
  // The field's class picks the format; with no selection or an unknown name the class is empty
  // and the value goes in as typed.
  const vcl::TField* field = MTable ? MTable->FindField(CampoSelecionado()) : nullptr;
  const std::string classe = field ? field->ClassName() : std::string();
  if (classe == "TStringField") return Literal(valor);
  if (classe == "TDateTimeField") {
    const vcl::TFormatSettings& settings = ModuleFormatSettings();
    const std::optional<vcl::TDateTime> data = vcl::TryStrToDate(valor, settings);
    // A date the module's settings can't read aborts; a readable one is rewritten as dd/mm/yyyy
    // inside TO_DATE.
    if (!data) Erro("Data Inválida!\r\nEstilo válido : DD/MM/AAAA");
    return "TO_DATE('" + vcl::FormatDateTime("dd/mm/yyyy", *data, settings) + "', 'DD-MM-YYYY')";
  }
  return valor;
}

void TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
  // The value is asked before the field is checked, so with no field the user types first and then
  // sees the error; an empty answer adds nothing.
  const std::string valor = vcl::InputBox(titulo, "", "");
  const std::string campo = CampoSelecionado();
  if (campo.empty()) Erro("Selecione um campo disponível!");
  if (valor.empty()) return;
  // On a text field with =, CIDADE and abc give ' "CIDADE" = 'abc''.
  Acrescenta(" \"" + campo + "\" " + vcl::Trim(operador) + " " + FormataValor(valor));
}

void TF_FiltroGlobal::ExpressaoLike(int opcao) {
  const std::string campo = CampoSelecionado();
  // Unlike the other prompts, this raises a plain exception rather than going through Erro.
  if (campo.empty()) throw vcl::Exception("Nenhum campo foi selecionado !");
  // opcao runs from 1 to 3: starts with, contains, ends with.
  static const char* const kTitulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
  const std::string valor = vcl::Trim(vcl::InputBox(kTitulos[opcao - 1], "", ""));
  if (valor.empty()) return;
  // For abc, option 1 gives 'abc%', 2 gives '%abc%' and 3 gives '%abc'; the pattern is always a
  // string literal, whatever the field's type.
  const std::string inicio = opcao == 1 ? "" : "%";
  const std::string fim = opcao == 3 ? "" : "%";
  Acrescenta(" \"" + campo + "\" like " + Literal(inicio + valor + fim));
}

void TF_FiltroGlobal::Periodo() {
  const std::string campo = CampoSelecionado();
  if (campo.empty()) Erro("Selecione um campo disponível!");
  // Neither bound is skipped when empty: on a text field it becomes '', on a date field it aborts
  // as an invalid date.
  const std::string inicial = FormataValor(vcl::InputBox("Valor Inicial", "", ""));
  const std::string final = FormataValor(vcl::InputBox("Valor Final", "", ""));
  Acrescenta(" \"" + campo + "\" BETWEEN " + inicial + " AND " + final);
}

void TF_FiltroGlobal::Adiciona() {
  const int index = ListFieldOrder->ItemIndex();
  if (index < 0) return;
  const std::string campo = ListFieldOrder->Items()[index];
  ListFieldOrder->Items().Delete(index);
  // The column moves from the available list to the chosen one, marked " desc" when Decrescente is
  // ticked.
  ListFieldOrderSelect->Items().Add(ckDesc->Checked() ? campo + " desc" : campo);
}

void TF_FiltroGlobal::Remove() {
  const int index = ListFieldOrderSelect->ItemIndex();
  if (index < 0) return;
  std::string campo = ListFieldOrderSelect->Items()[index];
  ListFieldOrderSelect->Items().Delete(index);
  // Drops the 5-character " desc" so the plain name goes back to the available list.
  if (campo.ends_with(" desc")) campo.resize(campo.size() - 5);
  ListFieldOrder->Items().Add(campo);
}

std::string TF_FiltroGlobal::Ordenacao() const {
  // No chosen column gives no ordering. Chosen entries NOME desc and CODIGO give the comma text
  // "NOME desc",CODIGO, which AjustaOrdemDesc turns into "NOME" desc,CODIGO.
  if (ListFieldOrderSelect->Items().Count() == 0) return "";
  return std::string(kMarcaOrderBy) + " order by " +
         AjustaOrdemDesc(vcl::Trim(ListFieldOrderSelect->Items().CommaText()));
}

void TF_FiltroGlobal::B_OKClick() {
  const std::string criterio = vcl::Trim(MemoWhere->Text());
  const std::string extra = vcl::Trim(CONDICAO_EXTRA);
  std::string condicao;
  // Each part is bracketed so an OR in one can't spread into the other: criterion A OR B with
  // extra C gives (A OR B) AND (C).
  if (!criterio.empty() && !extra.empty())
    condicao = "(" + criterio + ") AND (" + extra + ")";
  else if (!criterio.empty())
    condicao = "(" + criterio + ")";
  else if (!extra.empty())
    condicao = "(" + extra + ")";

  // The list's statement becomes the subquery X, so the criterion and the ordering name its result
  // columns.
  const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
  // The test copy adds 1 = 0, so the database checks the whole statement but returns no rows.
  const std::string teste =
      base + (condicao.empty() ? " where 1 = 0" : " where " + condicao + " and 1 = 0") + Ordenacao();
  // With criterion "NOME" = 'abc' and no extra or ordering this gives SELECT * FROM ( base) X
  // where ("NOME" = 'abc').
  ResultCommand = base + (condicao.empty() ? "" : " where " + condicao) + Ordenacao();

  Query1->Close();
  Query1->SQL().SetText(teste);
  for (const TParametroFiltro& parametro : ParametersValues) {
    vcl::TParam* param = Query1->Params().FindParam(parametro.Nome);
    // A saved parameter the new text lacks is skipped.
    if (!param) continue;
    param->SetValue(parametro.Valor);
    param->SetDataType(parametro.Tipo);
  }
  try {
    Query1->Open();
    Query1->Close();
  } catch (const vcl::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    Erro(std::string("Erro no filtro!\r") + "Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r" + e.what());
  }
  // Only a statement that ran closes the dialog with OK.
  SetModalResult(vcl::mrOk);
}

std::string AjustaOrdemDesc(std::string texto) {
  // Each pass finds ' desc"' in any case, drops the quote after desc and puts one before its
  // space, so "NOME desc" becomes "NOME" desc; each pass removes one match, so the loop ends.
  for (;;) {
    const std::string minusculo = vcl::LowerCase(texto);
    const std::size_t posicao = minusculo.find(" desc\"");
    if (posicao == std::string::npos) return texto;
    texto.erase(posicao + 5, 1);
    texto.insert(posicao, "\"");
  }
}

}  // namespace kovra
