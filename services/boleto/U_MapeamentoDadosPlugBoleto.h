#pragma once

#include <memory>

#include "services/boleto/UDeDadosParaJSON.h"

// The vocabulary that ties the ERP's receivables data (data-set columns, in upper case) to the field names of the
// PlugBoleto service's JSON, with each field's JSON type. The lists exist from the module's load to its unload; no
// code of the module reads them: they are the contract of the component that composes and sends the JSON.
namespace kovra::services {

// The title's fields, keyed by their data-set column (empty for the fields that have none).
extern std::unique_ptr<TListaDeDadosParaJSON> MapaTitulo;
// The print kind, keyed by its column.
extern std::unique_ptr<TListaDeDadosParaJSON> MapaImpressao;
// The fields of the issuer, the account and the covenant, keyed by the service's own names.
extern std::unique_ptr<TListaDeDadosParaJSON> MapaCedente;
extern std::unique_ptr<TListaDeDadosParaJSON> MapaConta;
extern std::unique_ptr<TListaDeDadosParaJSON> MapaConvenio;

// Builds the five lists, in the order above; the module's load does it.
void CriaMapas();
// Frees the five lists with their objects and clears the references; the module's unload does it.
void LiberaMapas();

}  // namespace kovra::services
