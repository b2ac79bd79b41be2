/*
 * Both public calls share one path: prepare the text on the connection, bind each parameter by its
 * name, execute. Execute then reports the rows changed; SelectValue fetches at most one row and
 * reads column 0.
 */
#include "database/Sql.h"

namespace kovra::database {
namespace {

std::unique_ptr<vcl::IDriverStatement> Run(vcl::IDriverConnection& connection, const std::string& sql,
                                           SqlParams params) {
  auto statement = connection.Prepare(sql);
  for (const auto& [name, value] : params) statement->Bind(name, value);
  statement->Execute();
  return statement;
}

}  // namespace

std::int64_t Execute(vcl::IDriverConnection& connection, const std::string& sql, SqlParams params) {
  return Run(connection, sql, params)->RowsAffected();
}

vcl::Variant SelectValue(vcl::IDriverConnection& connection, const std::string& sql, SqlParams params) {
  auto statement = Run(connection, sql, params);
  return statement->Fetch() ? statement->Value(0) : vcl::Variant::Null();
}

}  // namespace kovra::database
