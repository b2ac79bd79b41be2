/*
 * Tests a check in the database that refuses commission types whose species have no accounting
 * accounts, and the record of its findings for each session. The fixture loads the demo data and
 * sets the session's company to 2 through a package call. InsertType takes an id from a sequence
 * and inserts a type with the given fixed and payment species, and it runs the insert on the
 * connection passed to it. kRecord writes the findings of the session it runs in to the table that
 * kInconsistencies reads; kReset clears them. The tests insert through InsertType, then record and
 * read back.
 */
#include "DatabaseFixture.h"

namespace kovra::database::testing {
namespace {

using vcl::Variant;

// The insert statement of the commission type list, with its 29 written columns.
const std::string kInsertType =
    "INSERT INTO KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMISSAO_FIXA, COMISSAO_VARIAVEL, "
    "FATURAMENTO, LIQUIDACAO, COMPOSICAO, TABELA_PRECO, ESPECIE_COMISSAO_PAGAMENTO, SEQUENCIAL_ESPECIE_COMISSAO, "
    "ESPECIE_COMISSAO_VARIAVEL, ESPECIE_COMISSAO_DEVOLUCAO, ESPECIE_PRECO_ABAIXO_TABELA, ESPECIE_ESTORNO_LIQUIDACAO, "
    "DEDUZ_ALIQUOTA_COMISSAO, BONUS_EXTRA, COMISSAO_ABAIXO_TABELA, ESPECIE_ESTORNO_DEBITO, ESPECIE_CONTA_GRAFICA, "
    "EMITE_BOLETO_NOTA, CODIGO_EMPRESA_TIT_MARCHANT, CODIGO_EMP_LOCAL_TIT_MARCHANT, SEQ_ESPECIE_TIT_MARCHANT, "
    "SEQ_ESPECIE_COBRANCA_MARCHANT, ESPECIE_COMISSAO_DEB_GNRE, ESPECIE_COMISSAO_FUNDERSUL, ALIQUOTA_SOBREPRECO, "
    "APLICAR_ALIQUOTA_SOBRE_PRECO, ESPECIE_COMISSAO_CONVERSAO) VALUES (:ID_TIPO_COMISSAO, :DESCRICAO, "
    ":COMISSAO_FIXA, :COMISSAO_VARIAVEL, :FATURAMENTO, :LIQUIDACAO, :COMPOSICAO, :TABELA_PRECO, "
    ":ESPECIE_COMISSAO_PAGAMENTO, :SEQUENCIAL_ESPECIE_COMISSAO, :ESPECIE_COMISSAO_VARIAVEL, "
    ":ESPECIE_COMISSAO_DEVOLUCAO, :ESPECIE_PRECO_ABAIXO_TABELA, :ESPECIE_ESTORNO_LIQUIDACAO, "
    ":DEDUZ_ALIQUOTA_COMISSAO, :BONUS_EXTRA, :COMISSAO_ABAIXO_TABELA, :ESPECIE_ESTORNO_DEBITO, "
    ":ESPECIE_CONTA_GRAFICA, :EMITE_BOLETO_NOTA, :CODIGO_EMPRESA_TIT_MARCHANT, :CODIGO_EMP_LOCAL_TIT_MARCHANT, "
    ":SEQ_ESPECIE_TIT_MARCHANT, :SEQ_ESPECIE_COBRANCA_MARCHANT, :ESPECIE_COMISSAO_DEB_GNRE, "
    ":ESPECIE_COMISSAO_FUNDERSUL, :ALIQUOTA_SOBREPRECO, :APLICAR_ALIQUOTA_SOBRE_PRECO, :ESPECIE_COMISSAO_CONVERSAO)";

// Run in the session that failed; it writes that session's findings to the inconsistency table.
const std::string kRecord = "BEGIN  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
// Clears the session's findings and deletes all rows from the table.
const std::string kReset =
    "BEGIN  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
    "KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";
// Adds the error description cut to 250 characters as an extra column, checked against the full
// one below.
const std::string kInconsistencies =
    "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from kovra_fis.inconsistencia_contabilizacao i\n"
    "order by i.data,\n         i.especie";

// Species keys of the demo data: 1 and 8 have accounting accounts, 6 (a credit) and 19 (a debit) have none.
constexpr int kAccountedCredit = 1;
constexpr int kAccountedDebit = 8;
constexpr int kUnaccountedCredit = 6;
constexpr int kUnaccountedDebit = 19;

class AccountingCheckTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    FillDemo();
    // Sets company 2 for the session; the recorded findings carry it in their first column.
    Exec("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;", {{"empresa", 2.0}});
  }

  std::int64_t InsertType(vcl::IDriverConnection& connection, int fixedSpecies, int paymentSpecies) {
    // The new id comes from the sequence, so each insert gets its own key.
    const auto id = Value(connection, "SELECT KOVRA_FIN.SQ_Tipo_comissao.NEXTVAL SEQUENCIAL FROM DUAL").AsInteger();
    auto insert = connection.Prepare(kInsertType);
    // These 17 columns are bound as null; with the 12 bound below they fill all 29 placeholders.
    for (const char* column : {"COMISSAO_FIXA", "COMISSAO_VARIAVEL", "ESPECIE_COMISSAO_VARIAVEL",
                               "ESPECIE_COMISSAO_DEVOLUCAO", "ESPECIE_PRECO_ABAIXO_TABELA",
                               "ESPECIE_ESTORNO_LIQUIDACAO", "COMISSAO_ABAIXO_TABELA", "ESPECIE_ESTORNO_DEBITO",
                               "ESPECIE_CONTA_GRAFICA", "CODIGO_EMPRESA_TIT_MARCHANT", "CODIGO_EMP_LOCAL_TIT_MARCHANT",
                               "SEQ_ESPECIE_TIT_MARCHANT", "SEQ_ESPECIE_COBRANCA_MARCHANT", "ESPECIE_COMISSAO_DEB_GNRE",
                               "ESPECIE_COMISSAO_FUNDERSUL", "ALIQUOTA_SOBREPRECO", "ESPECIE_COMISSAO_CONVERSAO"}) {
      insert->Bind(column, Variant::Null());
    }
    insert->Bind("ID_TIPO_COMISSAO", id);
    insert->Bind("DESCRICAO", "Campanha de Inverno");
    insert->Bind("FATURAMENTO", 50.0);
    insert->Bind("LIQUIDACAO", 50.0);
    insert->Bind("COMPOSICAO", "S");
    insert->Bind("TABELA_PRECO", 0);
    // The two species the check tests: the payment species and the fixed one.
    insert->Bind("ESPECIE_COMISSAO_PAGAMENTO", paymentSpecies);
    insert->Bind("SEQUENCIAL_ESPECIE_COMISSAO", fixedSpecies);
    insert->Bind("DEDUZ_ALIQUOTA_COMISSAO", 0);
    insert->Bind("BONUS_EXTRA", 0);
    insert->Bind("EMITE_BOLETO_NOTA", 0);
    insert->Bind("APLICAR_ALIQUOTA_SOBRE_PRECO", 0);
    // The check runs during the insert and throws from here when a species has no accounts.
    insert->Execute();
    return id;
  }

  std::int64_t TypeCount() { return Value("SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO").AsInteger(); }
};

TEST_F(AccountingCheckTest, TypeWithAccountedSpeciesIsSaved) {
  const auto before = TypeCount();
  // Both species have accounts, so the row is saved and recording finds nothing.
  InsertType(*db_, kAccountedCredit, kAccountedDebit);
  EXPECT_EQ(TypeCount(), before + 1);
  Exec(kRecord);
  EXPECT_TRUE(Rows(kInconsistencies).empty());
}

TEST_F(AccountingCheckTest, UnaccountedSpeciesFailsTheSaveAndIsRecorded) {
  const auto before = TypeCount();
  // The transaction lets the failed insert be rolled back before the count is compared.
  db_->StartTransaction();
  const std::string error = DatabaseErrorOf([&] { InsertType(*db_, kUnaccountedCredit, kUnaccountedDebit); });
  db_->Rollback();

  // The error text begins with the prefix the check raises.
  EXPECT_EQ(error.rfind("ORA-20500: CTB_ONLINE", 0), 0u) << error;
  EXPECT_EQ(TypeCount(), before);
  // Findings are recorded after the rollback and still give two rows, one per unaccounted species.
  Exec(kRecord);
  const auto rows = Rows(kInconsistencies);
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(row[0], "2");  // the session's company
    EXPECT_EQ(row[3], "TIPO DE COMISSÃO");
    EXPECT_EQ(row[4].rfind("Tipo de comissão ", 0), 0u);
    // Column 6 is the description cut to 250 characters.
    EXPECT_EQ(row[6], row[5].substr(0, 250));
  }
  // Joined so that both descriptions are found whatever the order of the two rows.
  const std::string descriptions = rows[0][5] + "\n" + rows[1][5];
  EXPECT_NE(descriptions.find("106 - BONIFICAÇÃO EXTRA DE CAMPANHA"), std::string::npos) << descriptions;
  EXPECT_NE(descriptions.find("212 - MULTA CONTRATUAL DO REPRESENTANTE"), std::string::npos) << descriptions;
}

TEST_F(AccountingCheckTest, ResetForgetsTheFindingsAndEmptiesTheTable) {
  // Only the credit species lacks accounts, so one finding is expected.
  DatabaseErrorOf([&] { InsertType(*db_, kUnaccountedCredit, kAccountedDebit); });
  Exec(kRecord);
  ASSERT_EQ(Rows(kInconsistencies).size(), 1u);

  Exec(kReset);
  EXPECT_TRUE(Rows(kInconsistencies).empty());
  // Recording after the reset finds nothing, so the reset also cleared the session's findings.
  Exec(kRecord);
  EXPECT_TRUE(Rows(kInconsistencies).empty());
}

TEST_F(AccountingCheckTest, FindingsBelongToTheSessionThatFailed) {
  auto other = Connect();
  DatabaseErrorOf([&] { InsertType(*db_, kUnaccountedCredit, kAccountedDebit); });
  // Recording in another session writes nothing, since the failure happened in this one.
  Exec(*other, kRecord);
  EXPECT_TRUE(Rows(kInconsistencies).empty());
  Exec(kRecord);
  EXPECT_EQ(Rows(kInconsistencies).size(), 1u);
}

TEST_F(AccountingCheckTest, ChangingATypeToAnUnaccountedSpeciesFails) {
  const auto id = InsertType(*db_, kAccountedCredit, kAccountedDebit);
  const std::string error = DatabaseErrorOf([&] {
    // The check also runs on update: the change to an unaccounted species fails and the stored
    // species stays the accounted debit.
    Exec("UPDATE KOVRA_FIN.TIPO_COMISSAO SET ESPECIE_COMISSAO_PAGAMENTO = :especie WHERE ID_TIPO_COMISSAO = :id",
         {{"especie", kUnaccountedDebit}, {"id", id}});
  });
  EXPECT_NE(error.find("CTB_ONLINE"), std::string::npos) << error;
  EXPECT_EQ(
      Value("SELECT ESPECIE_COMISSAO_PAGAMENTO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :id", {{"id", id}})
          .AsInteger(),
      kAccountedDebit);
}

}  // namespace
}  // namespace kovra::database::testing
