#pragma once

#include <string>
#include <vector>

namespace kovra::host {

// The host's freight-document list: every column the print layouts read, for one company, the statuses given by
// the parameters Pendentes, Impressos and Cancelados ("P", "I", "C" or a blank) and issue dates from Data_Inicial
// to Data_Final, ordered by NUMERO_CTRC then DATA_EMISSAO.
const std::vector<std::string>& FretesSql();

// One rural property by the parameter Propriedade: PROPRIEDADE (its description), CIDADE, UF, CPF (the property's
// CNPJ, else its owner's CPF/CNPJ) and INSCRICAO (the producer's registration).
const std::vector<std::string>& PropriedadeRuralSql();

// The first and last issue dates (PRIMEIRA, ULTIMA) of the documents of the company given by the parameter Empresa.
const std::vector<std::string>& PeriodoSql();

// The companies the list can be filtered by: CODIGO_EMPRESA and RAZAO_SOCIAL.
const std::vector<std::string>& EmpresasSql();

}  // namespace kovra::host
