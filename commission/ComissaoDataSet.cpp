/*
 * Sets a TQuery up for cached updates through a TUpdateSQL from a TComissaoTabela's SQL lines,
 * fills new rows, and can run a statement before each delete. The handlers keep a reference to
 * tabela, so the table description must outlive the query. AplicaAtualizacoes sends the cached
 * changes, inside its own transaction when none is open.
 */
#include "commission/ComissaoDataSet.h"

#include "platform/data/Database.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {
namespace {

constexpr const char* kDataBase = "Data_Base";

void SetLines(vcl::TStringList& target, const std::vector<std::string>& lines) {
  target.Clear();
  for (const std::string& line : lines) target.Add(line);
}

void IniciaLinha(vcl::TDataSet& query, const TComissaoTabela& tabela, vcl::TDataSet* cabecalho) {
  // The new key is the next value of the table's sequence; then each query parameter whose name
  // matches a field is copied into the row.
  query.FieldByName(tabela.Chave).SetAsFloat(ProximoSequencial(tabela.Sequencia));
  // The data set must be a TQuery, as PreparaDataSet sets it up.
  auto& params = static_cast<vcl::TQuery&>(query).Params();
  for (int i = 0; i < params.Count(); ++i)
    if (vcl::TField* field = query.FindField(params.Items(i).Name())) field->SetValue(params.Items(i).Value());
  // Detail rows take ID_TIPO_COMISSAO from the header row; the initial values come last and
  // override anything set above.
  if (tabela.Detalhe && cabecalho)
    query.FieldByName("ID_TIPO_COMISSAO").SetValue(cabecalho->FieldByName("ID_TIPO_COMISSAO").Value());
  for (const TValorInicial& inicial : tabela.Iniciais) query.FieldByName(inicial.Campo).SetValue(inicial.Valor);
}

void RodaAntesDeExcluir(vcl::TDataSet& query, const TComissaoTabela& tabela) {
  vcl::TQuery statement;
  statement.SetDatabaseName(kDataBase);
  SetLines(statement.SQL(), tabela.AntesDeExcluir);
  // The statement's parameter is named like the key column and takes the deleted row's key.
  statement.ParamByName(tabela.Chave).SetValue(query.FieldByName(tabela.Chave).Value());
  statement.ExecSQL();
}

vcl::TDatabase& DatabaseOf(vcl::TQuery& query) {
  vcl::TDatabase* database = query.Database();
  if (!database) throw vcl::EDatabaseError("Database " + query.DatabaseName() + " not found");
  return *database;
}

}  // namespace

void PreparaDataSet(vcl::TQuery& query, vcl::TUpdateSQL& update, const TComissaoTabela& tabela,
                    vcl::TDataSet* cabecalho) {
  query.SetName(tabela.Query);
  query.SetDatabaseName(kDataBase);
  SetLines(query.SQL(), tabela.Select);
  SetLines(update.InsertSQL(), tabela.Insert);
  SetLines(update.ModifySQL(), tabela.Modify);
  SetLines(update.DeleteSQL(), tabela.Delete);
  SetLines(update.RefreshSQL(), tabela.Refresh);
  query.SetCachedUpdates(true);
  query.SetUpdateObject(&update);
  query.AfterInsert = [&tabela, cabecalho](vcl::TDataSet& dataSet) { IniciaLinha(dataSet, tabela, cabecalho); };
  if (!tabela.AntesDeExcluir.empty())
    query.BeforeDelete = [&tabela](vcl::TDataSet& dataSet) { RodaAntesDeExcluir(dataSet, tabela); };
}

void AplicaAtualizacoes(vcl::TQuery& query) {
  vcl::TDatabase& database = DatabaseOf(query);
  // Inside an open transaction the updates are applied without a commit and without CommitUpdates,
  // leaving both to the caller.
  if (database.InTransaction()) return query.ApplyUpdates();
  database.StartTransaction();
  try {
    query.ApplyUpdates();
    database.Commit();
  } catch (...) {
    // On any failure the transaction is rolled back and the error rethrown, skipping CommitUpdates
    // so the cached changes stay in the query.
    database.Rollback();
    throw;
  }
  query.CommitUpdates();
}

}  // namespace kovra::commission
