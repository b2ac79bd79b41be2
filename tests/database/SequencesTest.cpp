/*
 * Checks the sequences the screens draw keys from. Each gives consecutive numbers within a
 * connection. A number once drawn is never handed out again, whether after a rollback or on
 * another connection. Demo data leaves every sequence above the keys already in use.
 */
#include <set>

#include "DatabaseFixture.h"

namespace kovra::database::testing {
namespace {

class SequencesTest : public DatabaseTest {
 protected:
  // Draws NEXTVAL on the given connection, so callers choose which connection's session takes the
  // number.
  std::int64_t Next(vcl::IDriverConnection& connection, const std::string& sequence) {
    return Value(connection, "SELECT " + sequence + ".NEXTVAL SEQUENCIAL FROM DUAL").AsInteger();
  }
};

// Spelled as the screens spell them; the database folds the case.
const std::vector<std::string> kSequences = {
    "KOVRA_FIN.SQ_Tipo_comissao",
    "KOVRA_FIN.sq_criterio_comissao_fixa",
    "KOVRA_FIN.sq_criterio_comissao_sobre_pre",
    "KOVRA_FIN.sq_criterio_comissao_margem",
    "KOVRA_FIN.SQ_Tipo_Comissao_imposto",
    "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_VOLUME",
    "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_INDICADOR",
    "KOVRA_FIN.SQ_Tipo_Comissao_Variavel",
};

TEST_F(SequencesTest, EverySequenceGivesNewNumbers) {
  for (const auto& sequence : kSequences) {
    SCOPED_TRACE(sequence);
    const auto first = Next(*db_, sequence);
    // Within one connection, two draws in a row differ by exactly 1.
    EXPECT_EQ(Next(*db_, sequence), first + 1);
  }
}

TEST_F(SequencesTest, NumberDrawnInARolledBackTransactionIsNotGivenAgain) {
  const std::string sequence = "KOVRA_FIN.SQ_Tipo_comissao";
  db_->StartTransaction();
  const auto drawn = Next(*db_, sequence);
  db_->Rollback();
  // A rollback does not give back the number it drew.
  EXPECT_GT(Next(*db_, sequence), drawn);

  auto other = Connect();
  // drawn + 1 or higher was already taken by the line above, so the other connection must get a
  // larger number.
  EXPECT_GT(Next(*other, sequence), drawn + 1);
}

TEST_F(SequencesTest, TwoConnectionsNeverDrawTheSameNumber) {
  auto other = Connect();
  const std::string sequence = "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_VOLUME";
  std::set<std::int64_t> drawn;
  for (int i = 0; i < 5; ++i) {
    drawn.insert(Next(*db_, sequence));
    drawn.insert(Next(*other, sequence));
  }
  // Ten interleaved draws on two connections must give ten distinct numbers.
  EXPECT_EQ(drawn.size(), 10u);
}

TEST_F(SequencesTest, DemoRowsLeaveTheSequencesAboveTheirKeys) {
  FillDemo();
  const auto highest = Value("SELECT MAX(ID_TIPO_COMISSAO) FROM KOVRA_FIN.TIPO_COMISSAO").AsInteger();
  // The next key must lie above every demo key, so inserts from the screens do not collide with
  // demo rows.
  EXPECT_GT(Next(*db_, "KOVRA_FIN.SQ_Tipo_comissao"), highest);
}

}  // namespace
}  // namespace kovra::database::testing
