/*
 * Checks how the SQLite translation of Oracle SQL behaves at its limits: how deeply expressions
 * nest, how long a statement may be against kMaxStatementBytes, and Oracle's 4000-byte text limit
 * for literals and for functions that build strings. Each test builds its SQL with Repeat and
 * Nested and runs it through AnswerTest's Run. It then compares either the Variant answer or the
 * error text that ErrorOf pulls out.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sqlite/OracleTranslator.h"
#include "tests/sqlite/AnswerTest.h"

namespace vcl::sqlite {
namespace {

// Joins `times` copies of piece with separator between them and nothing before the first;
// Repeat("1", 3, ", ") gives "1, 1, 1", and a count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times, const std::string& separator = "") {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i > 0 ? separator : "") + piece;
  return text;
}

// Wraps the literal 1 in depth pairs of parentheses; Nested(2) is "SELECT ((1)) FROM DUAL".
std::string Nested(int depth) { return "SELECT " + Repeat("(", depth) + "1" + Repeat(")", depth) + " FROM DUAL"; }

// Statements at and beyond the bounds of the translation and of Oracle's VARCHAR2 in SQL.
class StatementBoundsTest : public AnswerTest {
 protected:
  // An unexpected success comes back as "no error", so EXPECT_EQ shows a readable mismatch instead
  // of failing in std::get.
  std::string ErrorOf(const std::string& sql) {
    const auto answer = Run(sql);
    return std::holds_alternative<std::string>(answer) ? std::get<std::string>(answer) : "no error";
  }
};

TEST_F(StatementBoundsTest, NestingIsBounded) {
  // Sets the depth that must still work: 40 parenthesis levels, and below that 15 nested CASE
  // expressions.
  EXPECT_EQ(std::get<Variant>(Run(Nested(40))), Variant(1.0));
  EXPECT_EQ(std::get<Variant>(Run("SELECT " + Repeat("CASE WHEN 1 = 1 THEN ", 15) + "1" + Repeat(" END", 15) + " FROM DUAL")),
            Variant(1.0));
  // The same ORA-01795 text must come back however far past the bound the depth goes, from 201 up
  // to 120000 levels.
  for (const std::string& sql : {Nested(201), Nested(8000), Nested(120000)}) {
    EXPECT_EQ(ErrorOf(sql), "ORA-01795: the statement nests its expressions too deeply");
  }
  // A flat chain of 1500 additions is also refused as too deep, so the bound covers operator
  // chains and not only parentheses.
  EXPECT_EQ(ErrorOf("SELECT " + Repeat("1", 1500, " + ") + " FROM DUAL"), "ORA-01795: the statement nests its expressions too deeply");
}

TEST_F(StatementBoundsTest, LongStatementsRunUpToTheBound) {
  // 40000 items of three bytes each ("1, ") come to about 120000 bytes, which the ASSERT requires
  // to be under kMaxStatementBytes.
  const std::string list = "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO IN (" + Repeat("1", 40000, ", ") + ")";
  ASSERT_LT(list.size(), kMaxStatementBytes);
  EXPECT_EQ(std::get<Variant>(Run(list)), Variant(1.0));
  // 90000 items come to about 270000 bytes, which the ASSERT requires to exceed
  // kMaxStatementBytes.
  const std::string beyond = "SELECT 1 FROM DUAL WHERE 1 IN (" + Repeat("1", 90000, ", ") + ")";
  ASSERT_GT(beyond.size(), kMaxStatementBytes);
  EXPECT_EQ(ErrorOf(beyond), "ORA-03001: unimplemented feature: statements longer than 256 KB");
}

TEST_F(StatementBoundsTest, TextFollowsTheLimitOfVarchar2) {
  // 4000 characters is the longest literal accepted; 4001 is refused with ORA-01704.
  EXPECT_EQ(std::get<Variant>(Run("SELECT LENGTH('" + std::string(4000, 'x') + "') FROM DUAL")), Variant(4000.0));
  EXPECT_EQ(ErrorOf("SELECT '" + std::string(4001, 'x') + "' FROM DUAL"), "ORA-01704: string literal too long");
  // Built text is held to the same 4000: 3999 plus 1 passes, while 4000 plus 1 fails through both
  // || and CONCAT.
  EXPECT_EQ(std::get<Variant>(Run("SELECT LENGTH(LPAD('x', 3999, 'x') || 'y') FROM DUAL")), Variant(4000.0));
  EXPECT_EQ(ErrorOf("SELECT LPAD('x', 4000, 'x') || 'y' FROM DUAL"), "ORA-01489: result of string concatenation is too long");
  EXPECT_EQ(ErrorOf("SELECT CONCAT(LPAD('x', 4000, 'x'), 'y') FROM DUAL"), "ORA-01489: result of string concatenation is too long");
  // REPLACE counts as concatenation. Doubling each of 2000 characters gives exactly 4000.
  // Replacing 4000 characters with 4000 each would reach 16000000, and that must be refused.
  EXPECT_EQ(std::get<Variant>(Run("SELECT LENGTH(REPLACE(LPAD('x', 2000, 'x'), 'x', 'yy')) FROM DUAL")), Variant(4000.0));
  EXPECT_EQ(ErrorOf("SELECT REPLACE(LPAD('x', 4000, 'x'), 'x', LPAD('y', 4000, 'y')) FROM DUAL"),
            "ORA-01489: result of string concatenation is too long")
      << "16 MB before";
  EXPECT_EQ(std::get<Variant>(Run("SELECT LENGTH(" + Repeat("'ab'", 300, " || ") + ") FROM DUAL")), Variant(600.0))
      << "a concatenation of more pieces than SQLite passes a function";
}

}  // namespace
}  // namespace vcl::sqlite
