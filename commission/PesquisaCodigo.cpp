/*
 * Loads a search's statement, result column and word-search flag into the shared search dialog,
 * opens it and returns its value, and writes a chosen code into a field as text, as a number or
 * unchanged.
 */
#include "commission/PesquisaCodigo.h"

#include "framework/C_PesquisaGlobal.h"
#include "session/ModuleState.h"

namespace kovra::commission {

vcl::Variant PesquisaGlobal(const TPesquisaCodigo& pesquisa) {
  TF_PesquisaGlobal& dialogo = *F_PesquisaGlobal;
  // The dialog is shared, so the previous search's statement must be cleared before the new lines
  // are added.
  dialogo.Query->SQL().Clear();
  for (const std::string& linha : pesquisa.Sql) dialogo.Query->SQL().Add(linha);
  dialogo.ResultField = pesquisa.ResultField;
  dialogo.WordSearch = pesquisa.WordSearch;
  return dialogo.Open();
}

void EscreveCodigo(vcl::TField& campo, const vcl::Variant& valor, TEscritaCodigo escrita) {
  switch (escrita) {
    case TEscritaCodigo::Texto: campo.SetAsString(valor.AsString()); break;
    case TEscritaCodigo::Numero: campo.SetAsFloat(valor.AsFloat()); break;
    case TEscritaCodigo::ComoVeio: campo.SetValue(valor); break;
  }
}

}  // namespace kovra::commission
