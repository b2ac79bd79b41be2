#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/DataSet.h"

// The search of a code through the shared F_PesquisaGlobal, as the code fields of the commission type editor and of
// its rule dialogs run it, and the writing of the chosen code into the row.
namespace kovra::commission {

// How the code chosen in a search goes into the row's code column.
enum class TEscritaCodigo { Texto, Numero, ComoVeio };

// A search of the shared F_PesquisaGlobal: its statement, one line per part, and the column returned (1-based).
struct TPesquisaCodigo {
  std::vector<std::string> Sql;  // with WordSearch, a column is compared LIKE :wordsearch
  int ResultField = 1;
  bool WordSearch = true;
  TEscritaCodigo Escrita = TEscritaCodigo::Numero;
};

// Runs the search and returns the chosen value, Null when the user gave up.
vcl::Variant PesquisaGlobal(const TPesquisaCodigo& pesquisa);

// Writes a chosen code into the row's column, as text, as a number or as the search returned it.
void EscreveCodigo(vcl::TField& campo, const vcl::Variant& valor, TEscritaCodigo escrita);

}  // namespace kovra::commission
