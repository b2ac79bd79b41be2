#pragma once

#include <optional>
#include <string>

#include "platform/core/Variant.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Control.h"

// The module's shared routines. Each runs on a short-lived query of its own on "Data_Base", released however it
// ends; database failures reach the caller unchanged unless a routine says otherwise.
namespace kovra {

// "<Todas>" for a code of 0 or less (without asking the database); otherwise the company's name with a to z
// raised to capitals, empty for an unknown code.
std::string NomeEmpresa(double codigo);

// The bitmap (its bytes) of the current company's logo; none when there is none or anything fails.
std::optional<vcl::TBlob> LogotipoEmpresa();

// The column campo of the row of tabela whose campoChave is chave (bound as text), with the extra condition when
// it is not empty; Null when there is no such row. The names and the condition come from the calling code, never
// from a user.
vcl::Variant BuscaValorCampo(const std::string& tabela, const std::string& campo, const std::string& campoChave,
                             const std::string& condicao, const vcl::Variant& chave);

// The column of the one row of KOVRA.CONFIG_KOVRA; Null when the table is empty.
vcl::Variant BuscaConfiguracao(const std::string& coluna);

// The database session's current company.
vcl::Variant EmpresaAtual();

// The next number of the sequence; any failure becomes "Sequence <nome> não existe!".
double ProximoSequencial(const std::string& nome);

// Locks (habilitar false) or unlocks every control inside the container, its inner containers first: edit
// boxes become read-only, buttons, check boxes, radio groups, memos, date edits, lookup combo boxes and grids
// are disabled; panels, labels and page controls are left as they are.
void HabilitaControles(vcl::TWinControl* container, bool habilitar);

// The database server's clock, to the second.
vcl::TDateTime DataHoraServidor();

// Whether the current record of the dataset carries a change (see the definition file for what counts).
bool RegistroAlterado(vcl::TDataSet* query);

// The session parameters that the host handed over in kovra.kovra_session, as name=value lines in the order of
// their n_value; the rows are consumed.
std::string LeParametrosSessao();

}  // namespace kovra
