#include "host/fretes/HostFretesForm.h"

#include <vector>

#include "host/fretes/FretesQueries.h"
#include "platform/core/StrUtils.h"

namespace kovra::host {
namespace {

std::unique_ptr<vcl::TQuery> NewQuery(const std::string& name, const std::string& databaseName,
                                      const std::vector<std::string>& sql) {
  auto query = std::make_unique<vcl::TQuery>();
  query->SetName(name);
  query->SetDatabaseName(databaseName);
  for (const std::string& line : sql) query->SQL().Add(line);
  return query;
}

template <class T>
T* NewControl(vcl::TWinControl* parent, const std::string& name) {
  T* control = new T(parent);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

vcl::TCheckBox* NewStatusBox(vcl::TWinControl* parent, const std::string& name, const std::string& caption) {
  auto* box = NewControl<vcl::TCheckBox>(parent, name);
  box->SetCaption(caption);
  box->SetChecked(true);
  return box;
}

// A status parameter takes its letter when the status is wanted, else a blank that matches no document.
std::string StatusParameter(const vcl::TCheckBox& box, const char* letter) { return box.Checked() ? letter : " "; }

}  // namespace

THostFretesForm::THostFretesForm(vcl::TComponent* AOwner, const std::string& databaseName,
                                 const vcl::TFormatSettings& formatSettings)
    : TF_Fretes_CTRC(AOwner), databaseName_(databaseName) {
  SetName("F_Fretes_CTRC");
  SetCaption("Fretes - CTRC");
  BuildFilters(formatSettings);
  BuildList();
  BuildPrinter();
  DoCreate();
}

// The controls go before the queries they show: they let go of their data sources first.
THostFretesForm::~THostFretesForm() { DestroyComponents(); }

void THostFretesForm::BuildFilters(const vcl::TFormatSettings& formatSettings) {
  cbPendentes = NewStatusBox(this, "cbPendentes", "Pendentes");
  cbImpressos = NewStatusBox(this, "cbImpressos", "Impressos");
  cbCancelados = NewStatusBox(this, "cbCancelados", "Cancelados");

  empresas_ = NewQuery("Q_Empresas", databaseName_, EmpresasSql());
  dsEmpresas_.SetDataSet(empresas_.get());
  DBLookupComboBox1 = NewControl<vcl::TDBLookupComboBox>(this, "DBLookupComboBox1");
  DBLookupComboBox1->SetListSource(&dsEmpresas_);
  DBLookupComboBox1->SetKeyField("CODIGO_EMPRESA");
  DBLookupComboBox1->SetListField("RAZAO_SOCIAL");
  empresas_->Open();

  AdrockDateTimeEdit1 = NewControl<vcl::TcxDateEdit>(this, "AdrockDateTimeEdit1");
  AdrockDateTimeEdit2 = NewControl<vcl::TcxDateEdit>(this, "AdrockDateTimeEdit2");
  AdrockDateTimeEdit1->SetFormatSettings(formatSettings);
  AdrockDateTimeEdit2->SetFormatSettings(formatSettings);
}

void THostFretesForm::BuildList() {
  fretes_ = NewQuery("Q_Fretes", databaseName_, FretesSql());
  Q_Fretes = fretes_.get();
  dsFretes_.SetDataSet(Q_Fretes);
  DBGrid1 = NewControl<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions(DBGrid1->Options() | vcl::dgRowSelect | vcl::dgMultiSelect);
  DBGrid1->SetDataSource(&dsFretes_);

  propriedadeRural_ = NewQuery("Q_PropriedadeRural", databaseName_, PropriedadeRuralSql());
  Q_PropriedadeRural = propriedadeRural_.get();
}

void THostFretesForm::BuildPrinter() {
  RDprint1 = new vcl::TRDprint(this);
  RDprint1->SetName("RDprint1");
  RDprint1->Titulo = "Emissão dos Fretes";
  RDprint1->OpcoesPreview.Preview = true;
  RDprint1->TipoImpressora = vcl::TTipoImpressora::Epson;
  RDprint1->PortaComunicacao = "LPT1";
  RDprint1->MostrarProgresso = true;
  RDprint1->Acentuacao = vcl::TAcentuacao::Transliterate;
  RDprint1->MargemSuperior = 10;
  RDprint1->MargemEsquerda = 10;
}

void THostFretesForm::AtualizaFretes() {
  Q_Fretes->Close();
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
  DBGrid1->SelectedRows().Clear();
}

std::string THostFretesForm::RetiraQuebrasLinha(const std::string& texto) const {
  return vcl::ReplaceLineBreaks(texto, " ");
}

}  // namespace kovra::host
