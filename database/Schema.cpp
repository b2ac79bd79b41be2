/*
 * Creates a new database inside one InTransaction call: the DDL, the PostgreSQL routines when the
 * connection is PostgreSQL, the single configuration row with ID_CONFIG 1, and the error message
 * catalogue.
 */
#include "database/Database.h"
#include "database/ErrorMessages.h"
#include "database/PostgresRoutines.h"
#include "database/SchemaDdl.h"
#include "database/Sql.h"
#include "platform/postgres/PostgresConnection.h"

namespace kovra::database {

void CreateSchema(vcl::IDriverConnection& connection) {
  InTransaction(connection, [&] {
    for (const auto& statement : SchemaDdl()) Execute(connection, statement);
    // This must come after the DDL, because the functions and their REVOKE name tables that the
    // DDL creates.
    if (vcl::postgres::IsPostgres(connection)) CreatePostgresRoutines(connection);
    Execute(connection,
            "INSERT INTO KOVRA.CONFIG_KOVRA (ID_CONFIG, UTILIZA_ICMS_ST_ANTECIPADO, NOME_SISTEMA)"
            " VALUES (1, 0, 'Kovra ERP')");
    WriteErrorMessages(connection);
  });
}

}  // namespace kovra::database
