#pragma once

#include "commission/ComissaoTabelas.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"

namespace kovra::commission {

// Sets a query up as the screens use it for the table (one of the tables above, which live as long as the module):
// its statement on Data_Base, cached updates through `update` (which receives the table's statements), the
// table's statement before a deletion, and, on every row inserted, the next number of the table's sequence as its
// key at once (so a cancelled row leaves a gap), the values of the statement's parameters in the columns of the
// same name, the key of `cabecalho`'s current row as the owner (detail tables), and the table's starting values.
// The query and the update object belong to the caller (a form's components, as a rule).
void PreparaDataSet(vcl::TQuery& query, vcl::TUpdateSQL& update, const TComissaoTabela& tabela,
                    vcl::TDataSet* cabecalho = nullptr);

// Sends the query's cached changes. With no transaction open it runs them in one of its own, committed and the cache
// cleared on success; on failure the transaction is rolled back, the cache and the rows keep their values, and the
// error goes on. Inside the caller's transaction nothing is committed: the caller commits, then calls CommitUpdates.
void AplicaAtualizacoes(vcl::TQuery& query);

}  // namespace kovra::commission
