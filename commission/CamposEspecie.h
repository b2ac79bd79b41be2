#pragma once

#include "commission/CampoCodigo.h"

// The searches and name lookups of the editor's species code fields: commission species of an operation, title
// species and collection species.
namespace kovra::commission {

// Commission species of the operation ("C", "D" or "M"), only those visible to sales when `visivel`: name first,
// searched by name, the code returned.
TPesquisaCodigo PesquisaEspecie(char operacao, bool visivel);
// Debit species, code first, searched by name, the code returned.
TPesquisaCodigo PesquisaEspecieCodigoPrimeiro();
// Every collection species, searched by description, its key returned.
TPesquisaCodigo PesquisaEspecieCobranca();
// Every title species by description, without a word search, its code (a text) returned.
TPesquisaCodigo PesquisaEspecieTitulo();

// The name of the commission species with the code and the operation.
TNomeCodigo NomeEspecie(char operacao);
// The description of the title species with the code; an empty code leaves the name as it was.
TNomeCodigo NomeEspecieTitulo();
// The description of the collection species with the key; an empty key leaves the name as it was.
TNomeCodigo NomeEspecieCobranca();

}  // namespace kovra::commission
