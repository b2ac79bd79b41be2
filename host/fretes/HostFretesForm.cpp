/*
 * Builds the host's freight-document list form in code. It has a top filter panel (company lookup,
 * two dates, three status boxes and a refresh button), a bottom button row, a read-only
 * multi-select grid over Q_Fretes and an ESC/P print component. Filter edits go to FiltroAlterado,
 * which rereads only when the current filters differ from listados_, the filters last listed.
 * SetFilters changes every filter with that reaction suppressed and then reads once. Printing and
 * alignment go out through OnImprime and OnAlinha, which the form calls only when they are set.
 */
#include "host/fretes/HostFretesForm.h"

#include <optional>
#include <vector>

#include "host/fretes/FretesQueries.h"
#include "host/fretes/LayoutChoiceForm.h"
#include "platform/core/DateUtils.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Dialogs.h"

namespace kovra::host {
namespace {

// Sets the query's name, database name and SQL lines but does not open it. The caller owns the
// query through the returned pointer.
std::unique_ptr<vcl::TQuery> NewQuery(const std::string& name, const std::string& databaseName,
                                      const std::vector<std::string>& sql) {
  auto query = std::make_unique<vcl::TQuery>();
  query->SetName(name);
  query->SetDatabaseName(databaseName);
  for (const std::string& line : sql) query->SQL().Add(line);
  return query;
}

template <class T>
T* NewControl(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name) {
  // Constructed with the form as owner and placed on `parent`. The returned raw pointer does not
  // own it.
  T* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

template <class T>
T* NewControl(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, int left, int top, int width,
              int height) {
  T* control = NewControl<T>(form, parent, name);
  control->SetBounds(left, top, width, height);
  return control;
}

vcl::TCheckBox* NewStatusBox(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name,
                             const std::string& caption, int top) {
  // Every status box sits in column 536 and starts checked, so the first list shows all statuses.
  auto* box = NewControl<vcl::TCheckBox>(form, parent, name, 536, top, 100, 17);
  box->SetCaption(caption);
  box->SetChecked(true);
  return box;
}

void NewLabel(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, const std::string& caption,
              int left, int top, vcl::TWinControl* focusControl) {
  auto* label = NewControl<vcl::TLabel>(form, parent, name, left, top, 80, 13);
  label->SetCaption(caption);
  // Ties the label's & accelerator to the given control.
  label->SetFocusControl(focusControl);
}

vcl::TButton* NewButton(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name,
                        const std::string& caption, int left, int top, int width) {
  auto* button = NewControl<vcl::TButton>(form, parent, name, left, top, width, 25);
  button->SetCaption(caption);
  return button;
}

void AddColumn(vcl::TDBGrid& grid, const std::string& field, const std::string& title, int width,
               vcl::TAlignment alignment = vcl::TAlignment::taLeftJustify) {
  vcl::TColumn& column = grid.AddColumn();
  column.SetFieldName(field);
  column.SetTitleCaption(title);
  column.SetWidth(width);
  column.SetAlignment(alignment);
}

// A status parameter takes its letter when the status is wanted, else a blank that matches no document.
std::string StatusParameter(const vcl::TCheckBox& box, const char* letter) { return box.Checked() ? letter : " "; }

// An empty date gives nullopt rather than 0, so in TFiltros an empty date never equals a real day.
std::optional<double> DiaOuNenhum(const vcl::Variant& date) {
  return date.IsNullOrEmpty() ? std::nullopt : std::optional<double>(date.AsFloat());
}

}  // namespace

THostFretesForm::THostFretesForm(vcl::TComponent* AOwner, const std::string& databaseName,
                                 const vcl::TFormatSettings& formatSettings)
    : TF_Fretes_CTRC(AOwner), databaseName_(databaseName) {
  SetName("F_Fretes_CTRC");
  SetCaption("Fretes - CTRC");
  SetBounds(0, 0, 900, 560);
  SetPosition(vcl::TPosition::poScreenCenter);
  // Lets FiltrosKeyDown see Escape and Enter before the focused control does.
  SetKeyPreview(true);
  BuildFilters(formatSettings);
  BuildButtons();
  BuildList();
  BuildPrinter();
  DoCreate();
}

// The controls go before the queries they show: they let go of their data sources first.
THostFretesForm::~THostFretesForm() { DestroyComponents(); }

void THostFretesForm::BuildFilters(const vcl::TFormatSettings& formatSettings) {
  P_Filtros = NewControl<vcl::TPanel>(this, this, "P_Filtros");
  P_Filtros->SetAlign(vcl::TAlign::alTop);
  P_Filtros->SetHeight(72);

  // The company list is opened at construction, so the lookup has its entries before any filter is
  // read. Q_Fretes waits for ReadList.
  empresas_ = NewQuery("Q_Empresas", databaseName_, EmpresasSql());
  dsEmpresas_.SetDataSet(empresas_.get());
  DBLookupComboBox1 = NewControl<vcl::TDBLookupComboBox>(this, P_Filtros, "DBLookupComboBox1", 8, 26, 280, 21);
  DBLookupComboBox1->SetListSource(&dsEmpresas_);
  DBLookupComboBox1->SetKeyField("CODIGO_EMPRESA");
  DBLookupComboBox1->SetListField("RAZAO_SOCIAL");
  empresas_->Open();
  NewLabel(this, P_Filtros, "L_Empresa", "&Empresa", 8, 8, DBLookupComboBox1);

  AdrockDateTimeEdit1 = NewControl<vcl::TcxDateEdit>(this, P_Filtros, "AdrockDateTimeEdit1", 304, 26, 96, 21);
  AdrockDateTimeEdit2 = NewControl<vcl::TcxDateEdit>(this, P_Filtros, "AdrockDateTimeEdit2", 424, 26, 96, 21);
  // Both date edits use the caller's settings. RunOnFretesForm passes the system's settings.
  AdrockDateTimeEdit1->SetFormatSettings(formatSettings);
  AdrockDateTimeEdit2->SetFormatSettings(formatSettings);
  NewLabel(this, P_Filtros, "L_Periodo", "&Período", 304, 8, AdrockDateTimeEdit1);
  NewLabel(this, P_Filtros, "L_Ate", "a", 408, 30, AdrockDateTimeEdit2);

  cbPendentes = NewStatusBox(this, P_Filtros, "cbPendentes", "&Pendentes", 8);
  cbImpressos = NewStatusBox(this, P_Filtros, "cbImpressos", "&Impressos", 28);
  cbCancelados = NewStatusBox(this, P_Filtros, "cbCancelados", "&Cancelados", 48);

  B_Atualiza = NewButton(this, P_Filtros, "B_Atualiza", "A&tualizar", 656, 24, 90);
  // Always rereads, even with unchanged filters, unlike FiltroAlterado.
  B_Atualiza->OnClick = [this](vcl::TComponent*) { ReadList(); };

  // A box or the company at once; a date once it is left or taken with Enter.
  DBLookupComboBox1->OnChange = [this](vcl::TComponent*) { FiltroAlterado(); };
  for (vcl::TCheckBox* box : {cbPendentes, cbImpressos, cbCancelados})
    box->OnClick = [this](vcl::TComponent*) { FiltroAlterado(); };
  for (vcl::TcxDateEdit* edit : {AdrockDateTimeEdit1, AdrockDateTimeEdit2})
    edit->OnExit = [this](vcl::TComponent*) { FiltroAlterado(); };
  // Only the form's OnKeyDown is hooked, and with KeyPreview it sees keys from every control.
  OnKeyDown = [this](vcl::TComponent*, vcl::Word& Key, vcl::TShiftState Shift) { FiltrosKeyDown(Key, Shift); };
}

void THostFretesForm::FiltrosKeyDown(vcl::Word& Key, vcl::TShiftState Shift) {
  // Escape without modifiers closes the form. Key = 0 keeps the key from reaching the focused
  // control.
  if (Key == vcl::VK_ESCAPE && Shift == vcl::ssNone) {
    Key = 0;
    Close();
    return;
  }
  if (Key != vcl::VK_RETURN || Shift != vcl::ssNone) return;
  vcl::TWinControl* active = ActiveControl();
  // Enter acts only on a filter control. On B_Atualiza it is left to the button, and on other
  // controls, such as the grid, it passes through.
  if (!active || active->Parent() != P_Filtros || active == B_Atualiza) return;
  // Commits the typed date first, so Filtros() reads the new value and not the one from before
  // editing.
  if (auto* date = dynamic_cast<vcl::TcxDateEdit*>(active)) date->PostEditValue();
  FiltroAlterado();
  Key = 0;
}

THostFretesForm::TFiltros THostFretesForm::Filtros() const {
  // An unchosen company becomes an empty string, so any two unchosen states compare equal.
  return {DBLookupComboBox1->KeyValue().IsNullOrEmpty() ? std::string() : DBLookupComboBox1->KeyValue().AsString(),
          DiaOuNenhum(AdrockDateTimeEdit1->Date()),
          DiaOuNenhum(AdrockDateTimeEdit2->Date()),
          cbPendentes->Checked(),
          cbImpressos->Checked(),
          cbCancelados->Checked()};
}

void THostFretesForm::FiltroAlterado() {
  if (settingFilters_) return;
  // With no earlier listing it always reads. Otherwise an edit that ends with the same filters,
  // for example a box unticked and ticked again, reads nothing.
  if (!listados_ || !(Filtros() == *listados_)) ReadList();
}

void THostFretesForm::SetFilters(const std::string& statuses, const vcl::Variant& company, const vcl::Variant& from,
                                 const vcl::Variant& to) {
  // Keeps change handlers that these setters may fire from each rereading the list. The flag is
  // cleared on both paths, so a failure does not leave FiltroAlterado switched off.
  settingFilters_ = true;
  try {
    // Each status is set by whether its letter appears anywhere in `statuses`. For example, "PC"
    // checks Pendentes and Cancelados and clears Impressos.
    cbPendentes->SetChecked(statuses.find('P') != std::string::npos);
    cbImpressos->SetChecked(statuses.find('I') != std::string::npos);
    cbCancelados->SetChecked(statuses.find('C') != std::string::npos);
    DBLookupComboBox1->SetKeyValue(company);
    AdrockDateTimeEdit1->SetDate(from);
    AdrockDateTimeEdit2->SetDate(to);
  } catch (...) {
    settingFilters_ = false;
    throw;
  }
  settingFilters_ = false;
  // One read with the complete new filters, even when they equal those already listed.
  ReadList();
}

void THostFretesForm::BuildButtons() {
  P_Botoes = NewControl<vcl::TPanel>(this, this, "P_Botoes");
  P_Botoes->SetAlign(vcl::TAlign::alBottom);
  P_Botoes->SetHeight(41);
  B_Imprime_Tolvesk = NewButton(this, P_Botoes, "B_Imprime_Tolvesk", "Imprimir modelo &1 (Tolvesk)", 8, 8, 190);
  // Both print buttons go through Imprime, which needs a selection. B_Alinha asks for a layout and
  // needs no selection.
  B_Imprime_Tolvesk->OnClick = [this](vcl::TComponent*) { Imprime(TPrintLayout::Tolvesk); };
  B_Imprime_Quindara = NewButton(this, P_Botoes, "B_Imprime_Quindara", "Imprimir modelo &2 (Quindara)", 206, 8, 190);
  B_Imprime_Quindara->OnClick = [this](vcl::TComponent*) { Imprime(TPrintLayout::Quindara); };
  B_Alinha = NewButton(this, P_Botoes, "B_Alinha", "&Alinhar formulário...", 404, 8, 150);
  B_Alinha->OnClick = [this](vcl::TComponent*) { Alinha(); };
  B_Fecha = NewButton(this, P_Botoes, "B_Fecha", "&Fechar", 562, 8, 90);
  B_Fecha->OnClick = [this](vcl::TComponent*) { Close(); };
}

void THostFretesForm::BuildList() {
  fretes_ = NewQuery("Q_Fretes", databaseName_, FretesSql());
  Q_Fretes = fretes_.get();
  dsFretes_.SetDataSet(Q_Fretes);
  DBGrid1 = NewControl<vcl::TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetAlign(vcl::TAlign::alClient);
  DBGrid1->SetReadOnly(true);
  // Lets several whole documents be chosen. ReadList clears that selection on each read.
  DBGrid1->SetOptions(DBGrid1->Options() | vcl::dgRowSelect | vcl::dgMultiSelect);
  DBGrid1->SetDataSource(&dsFretes_);
  AddColumn(*DBGrid1, "NUMERO_CTRC", "Número", 70, vcl::TAlignment::taRightJustify);
  AddColumn(*DBGrid1, "SERIE", "Série", 40);
  AddColumn(*DBGrid1, "DATA_EMISSAO", "Emissão", 80);
  AddColumn(*DBGrid1, "STATUS", "Situação", 60);
  AddColumn(*DBGrid1, "NOME_REMETENTE", "Remetente", 220);
  AddColumn(*DBGrid1, "NOME_DESTINATARIO", "Destinatário", 220);
  AddColumn(*DBGrid1, "VALOR_TOTAL", "Valor total", 90, vcl::TAlignment::taRightJustify);

  // Built but not opened by this form. Whoever reads Q_PropriedadeRural sets Propriedade and opens
  // it.
  propriedadeRural_ = NewQuery("Q_PropriedadeRural", databaseName_, PropriedadeRuralSql());
  Q_PropriedadeRural = propriedadeRural_.get();
}

void THostFretesForm::BuildPrinter() {
  RDprint1 = new vcl::TRDprint(this);
  RDprint1->SetName("RDprint1");
  RDprint1->Titulo = "Emissão dos Fretes";
  // Defaults are preview on, progress shown and port LPT1. PrintToEscPFile turns preview and
  // progress off and replaces the port with a file path.
  RDprint1->OpcoesPreview.Preview = true;
  RDprint1->TipoImpressora = vcl::TTipoImpressora::Epson;
  RDprint1->PortaComunicacao = "LPT1";
  RDprint1->MostrarProgresso = true;
  RDprint1->Acentuacao = vcl::TAcentuacao::Transliterate;
  RDprint1->MargemSuperior = 10;
  RDprint1->MargemEsquerda = 10;
}

void THostFretesForm::AtualizaFretes() {
  // Q_Fretes is reopened only when readAgainAfterPrinting_ is set. Otherwise the list and its
  // selection stay as they are.
  if (readAgainAfterPrinting_) ReadList();
}

void THostFretesForm::ReadList() {
  Q_Fretes->Close();
  // A wanted status binds its letter and an unwanted one a blank. With only Pendentes ticked, the
  // parameters are "P", " " and " ".
  Q_Fretes->ParamByName("Pendentes").SetAsString(StatusParameter(*cbPendentes, "P"));
  Q_Fretes->ParamByName("Impressos").SetAsString(StatusParameter(*cbImpressos, "I"));
  Q_Fretes->ParamByName("Cancelados").SetAsString(StatusParameter(*cbCancelados, "C"));
  // An unchosen company or an empty date binds Null, which matches no document.
  const vcl::Variant empresa = DBLookupComboBox1->KeyValue();
  if (empresa.IsNullOrEmpty())
    Q_Fretes->ParamByName("Empresa").Clear();
  else
    Q_Fretes->ParamByName("Empresa").SetAsFloat(empresa.AsFloat());
  Q_Fretes->ParamByName("Data_Inicial").SetValue(AdrockDateTimeEdit1->Date());
  Q_Fretes->ParamByName("Data_Final").SetValue(AdrockDateTimeEdit2->Date());
  Q_Fretes->Open();
  // ",0.00" groups thousands and keeps two decimals with the locale's separators, so 1234.5 shows
  // as 1,234.50.
  Q_Fretes->FieldByName("VALOR_TOTAL").SetDisplayFormat(",0.00");
  DBGrid1->SelectedRows().Clear();
  // Recorded only after Open succeeds. A failed read leaves the previous listing as the reference
  // for FiltroAlterado.
  listados_ = Filtros();
}

void THostFretesForm::ShowWholePeriod() {
  // Both dates default to today. They stay so when no company is chosen or PRIMEIRA is Null
  // because the company has no documents.
  vcl::Variant first = vcl::Date();
  vcl::Variant last = vcl::Date();
  const vcl::Variant empresa = DBLookupComboBox1->KeyValue();
  if (!empresa.IsNullOrEmpty()) {
    // Built for this one lookup and freed on return.
    const std::unique_ptr<vcl::TQuery> periodo = NewQuery("Q_Periodo", databaseName_, PeriodoSql());
    periodo->ParamByName("Empresa").SetAsFloat(empresa.AsFloat());
    periodo->Open();
    if (!periodo->FieldByName("PRIMEIRA").IsNull()) {
      first = periodo->FieldByName("PRIMEIRA").Value();
      last = periodo->FieldByName("ULTIMA").Value();
    }
  }
  // Only the date edits' OnExit is hooked, so setting the dates here does not reread the list by
  // itself.
  AdrockDateTimeEdit1->SetDate(first);
  AdrockDateTimeEdit2->SetDate(last);
}

void THostFretesForm::Imprime(TPrintLayout layout) {
  // With nothing selected a message is shown instead, and OnImprime is not called.
  if (DBGrid1->SelectedRows().Count() == 0) {
    vcl::MessageDlg("Selecione na lista os fretes a imprimir.", vcl::TMsgDlgType::mtInformation, vcl::mbOK);
    return;
  }
  if (OnImprime) OnImprime(layout);
}

void THostFretesForm::Alinha() {
  const std::optional<TPrintLayout> layout = AskLayout(this);
  // Nothing happens without a chosen layout or without OnAlinha.
  if (layout && OnAlinha) OnAlinha(*layout);
}

std::string THostFretesForm::RetiraQuebrasLinha(const std::string& texto) const {
  return vcl::ReplaceLineBreaks(texto, " ");
}

}  // namespace kovra::host
