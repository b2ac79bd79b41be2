#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/Variant.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

// What the rules of the editor's datasets have in common: reading a field as the user left it, resolving a typed
// code into its key, refusing a row, and adding to what a dataset already does on one of its events.
namespace kovra::commission {

// A field the user left empty: null, or nothing but blanks.
bool Vazio(const vcl::TField& field);

// The key of the typed code, null when the code is empty or names nothing.
vcl::Variant Chave(const vcl::TField& codigo, const std::string& tabela, const std::string& chave,
                   const std::string& coluna, const std::string& condicao = "");

// A box titled "Atenção" with the error icon and an OK button, then the silent abort that stops the post.
[[noreturn]] void RecusaAtencao(const std::string& mensagem);

// A commission rate from 0 to 999 %; beyond either bound, its "Atenção" box and the silent abort.
void ValidaAliquotaComissao(double aliquota);

// Runs `acao` on the event after whatever the event already did.
void Encadeia(vcl::TDataSet::TDataSetNotifyEvent& evento, vcl::TDataSet::TDataSetNotifyEvent acao);

// Gives the fields the display format each time the query opens.
void FormataAoAbrir(vcl::TQuery& query, std::initializer_list<const char*> campos, const std::string& formato);

}  // namespace kovra::commission
