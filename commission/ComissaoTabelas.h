#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"

// The tables of a commission type as the module reads and writes them: for each, its list query, the statements
// that write its cached changes, the sequence its keys come from, and the values a new row starts with. The screens
// take their datasets from here and never spell these statements themselves.
namespace kovra::commission {

// A column's value on a new row.
struct TValorInicial {
  const char* Campo;
  vcl::Variant Valor;
};

struct TComissaoTabela {
  std::string Query;      // the dataset's component name
  std::string Tabela;     // schema-qualified
  std::string Chave;      // the key column, drawn from Sequencia when a row is inserted
  std::string Sequencia;  // as the module spells it
  bool Detalhe = true;    // carries ID_TIPO_COMISSAO of the header row being edited, read by :id_tipo_comissao
  std::vector<std::string> Select;
  std::vector<std::string> Insert;
  std::vector<std::string> Modify;
  std::vector<std::string> Delete;
  std::vector<std::string> Refresh;  // empty: the row is not read back after an apply
  // Run, with the row's key as the parameter named after the key column, just before a row is deleted from the
  // dataset (so inside the transaction in which the deletion is applied); empty: nothing.
  std::vector<std::string> AntesDeExcluir;
  std::vector<TValorInicial> Iniciais;
};

// KOVRA_FIN.TIPO_COMISSAO with the codes and names of its species, title, collection and companies (Q_Tipo_Comissao).
// Deleting a type first deletes its taxes; its other rules stay.
const TComissaoTabela& TipoComissao();
// KOVRA_FIN.CRITERIO_COMISSAO_FIXA (Q_Comissao_Fixa).
const TComissaoTabela& ComissaoFixa();
// KOVRA_FIN.CRITERIO_COMISSAO_SOBRE_PRECO (Q_Criterio_Sobre_Preco).
const TComissaoTabela& CriterioSobrePreco();
// KOVRA_FIN.CRITERIO_COMISSAO_MARGEM (Q_criterio_comissao_margem).
const TComissaoTabela& CriterioMargem();
// KOVRA_FIN.TIPO_COMISSAO_IMPOSTO (Q_Impostos); re-read after every apply.
const TComissaoTabela& Impostos();
// KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME (qryComissaoVarVolume).
const TComissaoTabela& ComissaoVarVolume();
// KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR of one indicator, :id_meta_venda (qryComissaoVarIndicador).
const TComissaoTabela& ComissaoVarIndicador();
// KOVRA_FIN.TIPO_COMISSAO_VARIAVEL (Q_Tipo_Comissao_Variavel).
const TComissaoTabela& TipoComissaoVariavel();

// The indicators with, for the commission type :id_tipo_comissao, how many award bands each has (INDICADOR) and
// "Sim" or "Não" for whether it has any (POSSUI_REGRAS) (qryMetas).
const std::vector<std::string>& MetasSql();

// The companies the user may see, CODIGO_EMPRESA with RAZAO_SOCIAL as "(<code>) <name>", ordered by that text.
const std::vector<std::string>& EmpresasSql();

}  // namespace kovra::commission
