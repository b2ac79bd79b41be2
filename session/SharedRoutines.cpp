/*
 * Holds helpers shared across the module. Most run their own short-lived query on the database
 * Data_Base: company name and logo, a field lookup, a configuration column, the current company,
 * sequences, server time and saved session parameters. Two need no query: one enables or disables
 * a container's controls, and one tells whether a data set's current record has changed.
 */
#include "session/SharedRoutines.h"

#include <array>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/core/StringList.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace kovra {

namespace {

constexpr const char* kSessionMarker = "*BDE*";

// Wraps a query bound to Data_Base and adds the given SQL lines in order. The query is a member,
// so it is destroyed together with the wrapper at the end of the caller's scope.
struct TTemporaryQuery {
  TTemporaryQuery() { query.SetDatabaseName("Data_Base"); }
  explicit TTemporaryQuery(std::initializer_list<std::string> lines) : TTemporaryQuery() {
    for (const std::string& line : lines) query.SQL().Add(line);
  }
  vcl::TQuery* operator->() { return &query; }
  vcl::TQuery query;
};

// Kinds of the grid and editor pack, known by class name.
constexpr std::array<std::string_view, 5> kPackControlsToDisable = {"TcxRadioGroup", "TcxCheckBox", "TcxDBCheckBox",
                                                                    "TcxDateEdit", "TcxGrid"};

bool IsPackControlToDisable(const vcl::TControl& control) {
  const std::string name = control.ClassName();
  for (std::string_view kind : kPackControlsToDisable)
    if (name == kind) return true;
  return false;
}

// One-line edit boxes, plain or data-aware (numeric ones included); a memo is another kind of edit box.
bool IsOneLineEdit(vcl::TControl* control) {
  // A data-aware memo is ruled out first. It then falls to IsControlToDisable instead of being
  // made read-only.
  if (dynamic_cast<vcl::TDBMemo*>(control)) return false;
  return dynamic_cast<vcl::TEdit*>(control) || dynamic_cast<vcl::TDBEdit*>(control);
}

bool IsControlToDisable(vcl::TControl* control) {
  return dynamic_cast<vcl::TCustomEdit*>(control) || dynamic_cast<vcl::TButton*>(control) ||
         dynamic_cast<vcl::TSpeedButton*>(control) || dynamic_cast<vcl::TRadioGroup*>(control) ||
         dynamic_cast<vcl::TCheckBox*>(control) || dynamic_cast<vcl::TDBLookupComboBox*>(control) ||
         IsPackControlToDisable(*control);
}

// Blob fields use their Modified flag. Other fields in edit state compare their new and old values
// as text. In insert state any non-null value counts as a change, and every other state counts as
// unchanged.
bool FieldChanged(const vcl::TDataSet& query, const vcl::TField& field) {
  if (dynamic_cast<const vcl::TBlobField*>(&field)) return field.Modified();
  const vcl::TFormatSettings& settings = query.FormatSettings();
  switch (query.State()) {
    case vcl::dsEdit:
      return vcl::VarToStr(field.NewValue(), settings) != vcl::VarToStr(field.OldValue(), settings);
    case vcl::dsInsert:
      return !field.IsNull();
    default:
      return false;
  }
}

}  // namespace

std::string NomeEmpresa(double codigo) {
  // A code of zero or below stands for every company and runs no query. An unknown code returns an
  // empty string.
  if (codigo <= 0) return "<Todas>";
  TTemporaryQuery query{"select RAZAO_SOCIAL NOME from KOVRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"};
  query->ParamByName("empresa").SetAsFloat(codigo);
  query->Open();
  if (query->IsEmpty()) return "";
  return vcl::UpperCase(query->FieldByName("NOME").AsString());
}

std::optional<vcl::TBlob> LogotipoEmpresa() {
  try {
    TTemporaryQuery query{"SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KOVRA.PKG_KOVRA.GET_EMPRESA"};
    query->Open();
    if (query->IsEmpty() || query->FieldByName("LOGOTIPO").IsNull()) return std::nullopt;
    vcl::TBlob logo = query->FieldByName("LOGOTIPO").AsVariant().AsBlob();
    // Only a bitmap loads as one; anything else in the column is no logo.
    if (logo.bytes.rfind("BM", 0) != 0) return std::nullopt;
    return logo;
  } catch (const std::exception&) {
    // A report without its logo is still a report: no failure to read the logo is shown.
    return std::nullopt;
  }
}

vcl::Variant BuscaValorCampo(const std::string& tabela, const std::string& campo, const std::string& campoChave,
                             const std::string& condicao, const vcl::Variant& chave) {
  // Table, column, key column and condicao go into the SQL text as written. Only the key is passed
  // as a parameter, and it is sent as text.
  TTemporaryQuery query{"SELECT " + campo + " FROM " + tabela + " WHERE " + campoChave + " = :1"};
  if (!condicao.empty()) query->SQL().Add("AND (" + condicao + ")");
  query->ParamByName("1").SetAsString(vcl::VarToStr(chave, query->FormatSettings()));
  query->Open();
  if (query->IsEmpty()) return vcl::Variant::Null();
  return query->Fields(0).AsVariant();
}

vcl::Variant BuscaConfiguracao(const std::string& coluna) {
  TTemporaryQuery query{"SELECT " + coluna + " FROM KOVRA.CONFIG_KOVRA"};
  query->Open();
  if (query->IsEmpty()) return vcl::Variant::Null();
  return query->FieldByName(coluna).AsVariant();
}

vcl::Variant EmpresaAtual() {
  TTemporaryQuery query{"select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual"};
  query->Open();
  return vcl::Variant(query->FieldByName("EMPRESA").AsInteger());
}

double ProximoSequencial(const std::string& nome) {
  const std::string sequence = vcl::Trim(nome);
  try {
    TTemporaryQuery query;
    query->SQL().SetText("SELECT " + sequence + ".NEXTVAL SEQUENCIAL FROM DUAL");
    query->Open();
    return query->FieldByName("SEQUENCIAL").AsFloat();
  } catch (const std::exception&) {
    throw vcl::Exception("Sequence " + sequence + " não existe!");
  }
}

void HabilitaControles(vcl::TWinControl* container, bool habilitar) {
  // Iterates over a copy of the child list, handling a child's own children before the child
  // itself. Example: with habilitar false, a container holding a TEdit and a TButton gets the edit
  // made read-only and the button disabled, while the container matches neither test and stays as
  // it is.
  for (vcl::TControl* control : std::vector<vcl::TControl*>(container->ControlList())) {
    if (auto* inner = dynamic_cast<vcl::TWinControl*>(control); inner && inner->ControlCount() > 0)
      HabilitaControles(inner, habilitar);
    if (IsOneLineEdit(control))
      static_cast<vcl::TCustomEdit*>(control)->SetReadOnly(!habilitar);
    else if (IsControlToDisable(control))
      control->SetEnabled(habilitar);
  }
}

vcl::TDateTime DataHoraServidor() {
  TTemporaryQuery query{"SELECT SYSDATE \"Data\" FROM DUAL"};
  query->Open();
  return query->FieldByName("Data").AsDateTime();
}

bool RegistroAlterado(vcl::TDataSet* query) {
  // A null data set, a closed one, or one at RecNo 0 counts as unchanged. Otherwise a single
  // changed field is enough.
  if (!query || !query->Active() || query->RecNo() == 0) return false;
  for (int i = 0; i < query->FieldCount(); ++i)
    if (FieldChanged(*query, query->Fields(i))) return true;
  return false;
}

std::string LeParametrosSessao() {
  vcl::TStringList lines;
  {
    // Rows are read in n_value order. A row named *BDE*X with c_value 1 yields the line X=1.
    TTemporaryQuery query{"select * from kovra.kovra_session where name like '*BDE*%' order by n_value"};
    query->Open();
    for (; !query->Eof(); query->Next())
      lines.Add(vcl::StringReplace(query->FieldByName("name").AsString(), kSessionMarker, "") + "=" +
                query->FieldByName("c_value").AsString());
  }
  // The reading query is destroyed before the delete runs. Since the rows are then deleted, saved
  // parameters can be read only once.
  TTemporaryQuery deletion{"delete kovra.kovra_session where name like '*BDE*%'"};
  deletion->ExecSQL();
  return lines.Text();
}

}  // namespace kovra
