/*
 * Checks that SQL run through this SQLite layer gives Oracle's exact answer or error text. The
 * tables of AnswerCase entries cover identifier lookup, date arithmetic, case mapping, number
 * handling and out-of-range function arguments. Each entry pairs a case name and a statement with
 * an expected value or Error, and the parameterized test hands every entry to AnswerTest's Check
 * as one instance. The fixture tests after them check what a single scalar can't: rounding on
 * writes, column and value types, the ROWID column name, and invalid UTF-8 arguments.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "tests/sqlite/AnswerTest.h"

namespace vcl::sqlite {
namespace {

// Shared expectation for every case whose text operand or argument can't be read as a number.
const Error kInvalidNumber{"ORA-01722: invalid number"};
// Expected when arithmetic or ADD_MONTHS would leave the years the cases allow: 31/12/9999 + 1 and
// 01/01/0001 - 1 both fail, while 30/11/9999 plus one month still gives 31/12/9999.
const Error kYearRange{"ORA-01841: (full) year must be between -4713 and +9999, and not be 0"};

// SQLite can read a double-quoted name that matches no column as a string literal. The misspelt
// condition shows why that must not happen here: "DESCRICA" = 'DESCRICA' would then be true and
// count rows instead of raising ORA-00904.
const AnswerCase kNames[] = {
    {"double-quoted unknown name", "SELECT \"NAO_EXISTE\" FROM DUAL", Error{"ORA-00904: \"NAO_EXISTE\": invalid identifier"}},
    {"double-quoted misspelt column in a condition",
     "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE \"DESCRICA\" = 'DESCRICA'",
     Error{"ORA-00904: \"DESCRICA\": invalid identifier"}},
    {"double-quoted known column", "SELECT \"DESCRICAO\" FROM KOVRA_FIN.TIPO_COMISSAO", "Padrão"},
};

// Dates subtract to a fractional day count and take numbers as days. 18:00 minus midnight is 18/24
// = 0.75, adding 1/24 adds an hour, and subtracting 0.5 lands on noon of the day before.
// 01/03/2024 - 28/02/2024 is 2 because 2024 has 29 February. ADD_MONTHS there and back returns 31
// January: 31/01 + 1 month is the month end 29/02, and a month end maps back to a month end. The
// column cases expect DATA_CADASTRO in March 2026, since 30 days later is 9 April. Adding two
// dates, multiplying a date, or subtracting a date from a number are type errors.
const AnswerCase kDateArithmetic[] = {
    {"date - date in days", "SELECT TO_DATE('15/03/2026', 'DD/MM/YYYY') - TO_DATE('10/03/2026', 'DD/MM/YYYY') FROM DUAL", 5.0},
    {"date - date across a leap day", "SELECT TO_DATE('01/03/2024', 'DD/MM/YYYY') - TO_DATE('28/02/2024', 'DD/MM/YYYY') FROM DUAL", 2.0},
    {"date - date with the time of day",
     "SELECT TO_DATE('10/03/2026 18:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('10/03/2026', 'DD/MM/YYYY') FROM DUAL", 0.75},
    {"earlier - later is negative", "SELECT TO_DATE('09/03/2026', 'DD/MM/YYYY') - TO_DATE('10/03/2026', 'DD/MM/YYYY') FROM DUAL", -1.0},
    {"date + 1 is the next day", "SELECT TO_DATE('31/12/2025', 'DD/MM/YYYY') + 1 FROM DUAL", Date("2026-01-01 00:00:00")},
    {"number + date", "SELECT 1 + TO_DATE('28/02/2024', 'DD/MM/YYYY') FROM DUAL", Date("2024-02-29 00:00:00")},
    {"date + 1/24 is an hour later", "SELECT TO_DATE('10/03/2026', 'DD/MM/YYYY') + 1/24 FROM DUAL", Date("2026-03-10 01:00:00")},
    {"date - 0.5 is noon before", "SELECT TO_DATE('10/03/2026', 'DD/MM/YYYY') - 0.5 FROM DUAL", Date("2026-03-09 12:00:00")},
    {"date column + n", "SELECT DATA_CADASTRO + 30 FROM KOVRA_FIN.TIPO_COMISSAO", Date("2026-04-09 08:30:00")},
    {"date + NULL is NULL", "SELECT TO_DATE('10/03/2026', 'DD/MM/YYYY') + NULL FROM DUAL", Variant::Null()},
    {"SYSDATE + 1 is after SYSDATE", "SELECT COUNT(*) FROM DUAL WHERE SYSDATE + 1 > SYSDATE AND SYSDATE - 1 < SYSDATE", 1.0},
    {"SYSDATE + 1 is a day ahead", "SELECT ROUND(SYSDATE + 1 - SYSDATE, 6) FROM DUAL", 1.0},
    {"a date column against SYSDATE", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE DATA_CADASTRO < SYSDATE + 36500", 1.0},
    {"TRUNC(SYSDATE) is today's midnight", "SELECT COUNT(*) FROM DUAL WHERE TRUNC(SYSDATE) <= SYSDATE AND TRUNC(SYSDATE) + 1 > SYSDATE", 1.0},
    {"ADD_MONTHS and back keeps the month's end",
     "SELECT ADD_MONTHS(ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1), -1) FROM DUAL", Date("2024-01-31 00:00:00")},
    {"ADD_MONTHS of TRUNC", "SELECT ADD_MONTHS(TRUNC(DATA_CADASTRO, 'MM'), 1) - 1 FROM KOVRA_FIN.TIPO_COMISSAO",
     Date("2026-03-31 00:00:00")},
    {"date + date", "SELECT SYSDATE + SYSDATE FROM DUAL", Error{"ORA-00975: date + date not allowed"}},
    {"date * n", "SELECT SYSDATE * 2 FROM DUAL", Error{"ORA-00932: inconsistent datatypes: expected NUMBER got DATE"}},
    {"n - date", "SELECT 1 - SYSDATE FROM DUAL", Error{"ORA-00932: inconsistent datatypes: expected NUMBER got DATE"}},
    {"past year 9999", "SELECT TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1 FROM DUAL", kYearRange},
    {"before year 1", "SELECT TO_DATE('01/01/0001', 'DD/MM/YYYY') - 1 FROM DUAL", kYearRange},
    {"ADD_MONTHS far ahead", "SELECT ADD_MONTHS(SYSDATE, 1000000000) FROM DUAL", kYearRange},
    {"ADD_MONTHS far back", "SELECT ADD_MONTHS(SYSDATE, -1000000000) FROM DUAL", kYearRange},
    {"ADD_MONTHS beyond any integer", "SELECT ADD_MONTHS(SYSDATE, 1e300) FROM DUAL", kYearRange},
    {"ADD_MONTHS before year 1", "SELECT ADD_MONTHS(TO_DATE('15/01/0001', 'DD/MM/YYYY'), -1) FROM DUAL", kYearRange},
    {"ADD_MONTHS to year 9999", "SELECT ADD_MONTHS(TO_DATE('30/11/9999', 'DD/MM/YYYY'), 1) FROM DUAL", Date("9999-12-31 00:00:00")},
    {"31 February", "SELECT TO_DATE('31/02/2024', 'DD/MM/YYYY') FROM DUAL", Error{"ORA-01839: date not valid for month specified"}},
    {"29 February of a leap year", "SELECT TO_DATE('29/02/2024', 'DD/MM/YYYY') FROM DUAL", Date("2024-02-29 00:00:00")},
    {"29 February of 1900", "SELECT TO_DATE('29/02/1900', 'DD/MM/YYYY') FROM DUAL", Error{"ORA-01839: date not valid for month specified"}},
    {"ANSI date literal", "SELECT DATE '2026-03-10' + 1 FROM DUAL", Date("2026-03-11 00:00:00")},
};

// Case mapping reaches accented letters beyond ASCII, and ß stays as it is rather than becoming
// two letters. INITCAP starts a new word after a blank, hyphen or apostrophe, giving O'Neil. A
// digit does not start a new word, so '3rd' keeps 'rd' in lower case. The last case shows the
// mapping also applies inside a WHERE comparison.
const AnswerCase kCaseMapping[] = {
    {"UPPER with a tilde", "SELECT UPPER('Comissão') FROM DUAL", "COMISSÃO"},
    {"UPPER of Latin-1 letters", "SELECT UPPER('àéîõüçñÿ') FROM DUAL", "ÀÉÎÕÜÇÑŸ"},
    {"LOWER with a cedilla", "SELECT LOWER('AÇÃO É') FROM DUAL", "ação é"},
    {"UPPER keeps sharp s", "SELECT UPPER('straße') FROM DUAL", "STRAßE"},
    {"INITCAP by words", "SELECT INITCAP('joão DA silva-sauro o''neil') FROM DUAL", "João Da Silva-Sauro O'Neil"},
    {"INITCAP with digits", "SELECT INITCAP('3rd ÉPOCA') FROM DUAL", "3rd Época"},
    {"UPPER of NULL", "SELECT UPPER(NULL) FROM DUAL", Variant::Null()},
    {"upper-case search finds accented rows", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE UPPER(DESCRICAO) = 'PADRÃO'", 1.0},
};

// Arithmetic is decimal, so 0.1 + 0.2 = 0.3 holds, ROUND(1.005, 2) is 1.01 and TRUNC(0.29 * 100)
// is 29; binary doubles give none of these. Integers stay exact to 64 bits: 4611686018427387903 *
// 2 + 1 is 9223372036854775807, the largest signed 64-bit value, so adding 1 overflows, and
// 3037000500 squared lies just above it. 'a' || 1 + 2 fails because || and + share one precedence,
// which gives 'a1' + 2. NUMBER(5,2) holds at most 999.99, so 123456 is refused.
const AnswerCase kNumbers[] = {
    {"1/0", "SELECT 1/0 FROM DUAL", Error{"ORA-01476: divisor is equal to zero"}},
    {"1/0.0", "SELECT 1/0.0 FROM DUAL", Error{"ORA-01476: divisor is equal to zero"}},
    {"'a' + 1", "SELECT 'a' + 1 FROM DUAL", kInvalidNumber},
    {"1 * 'a'", "SELECT 1 * 'a' FROM DUAL", kInvalidNumber},
    {"text that is a number", "SELECT '2' + 1 FROM DUAL", 3.0},
    {"text with a fraction", "SELECT ' 1.5 ' * 2 FROM DUAL", 3.0},
    {"- of a text that is no number", "SELECT -DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO", kInvalidNumber},
    {"|| and + go left to right", "SELECT 'a' || 1 + 2 FROM DUAL", kInvalidNumber},
    {"|| of a sum in parentheses", "SELECT 'a' || (1 + 2) FROM DUAL", "a3"},
    {"* before +", "SELECT 2 + 3 * 4 FROM DUAL", 14.0},
    {"- left to right", "SELECT 10 - 2 - 3 FROM DUAL", 5.0},
    {"unary minus", "SELECT - 2 * -3 FROM DUAL", 6.0},
    {"division is exact", "SELECT 7 / 2 FROM DUAL", 3.5},
    {"whole division stays whole", "SELECT 6 / 3 FROM DUAL", 2.0},
    {"decimal sums", "SELECT COUNT(*) FROM DUAL WHERE 0.1 + 0.2 = 0.3", 1.0},
    {"decimal products", "SELECT 1.1 * 3 FROM DUAL", 3.3},
    {"integers beyond 2^53 are exact", "SELECT TO_CHAR(9007199254740993) FROM DUAL", "9007199254740993"},
    {"integer arithmetic beyond 2^53 is exact", "SELECT TO_CHAR(4611686018427387903 * 2 + 1) FROM DUAL", "9223372036854775807"},
    {"overflow beyond 64 bits", "SELECT 9223372036854775807 + 1 FROM DUAL", Error{"ORA-01426: numeric overflow"}},
    {"product beyond 64 bits", "SELECT 3037000500 * 3037000500 FROM DUAL", Error{"ORA-01426: numeric overflow"}},
    {"arithmetic with NULL", "SELECT 1 + NULL FROM DUAL", Variant::Null()},
    {"CAST rounds to the scale", "SELECT CAST(1.006 AS NUMBER(5,2)) FROM DUAL", 1.01},
    {"CAST rounds half away from zero", "SELECT CAST(-2.5 AS NUMBER(3)) FROM DUAL", -3.0},
    {"CAST beyond the precision", "SELECT CAST(123456 AS NUMBER(5,2)) FROM DUAL",
     Error{"ORA-01438: value larger than specified precision allowed for this column"}},
    {"CAST of text", "SELECT CAST('x' AS NUMBER) FROM DUAL", kInvalidNumber},
    {"CAST to a plain NUMBER keeps the digits", "SELECT CAST('1.23456' AS NUMBER) FROM DUAL", 1.23456},
    {"ROUND is decimal", "SELECT ROUND(1.005, 2) FROM DUAL", 1.01},
    {"ROUND to tens", "SELECT ROUND(1250, -2) FROM DUAL", 1300.0},
    {"TRUNC is decimal", "SELECT TRUNC(0.29 * 100) FROM DUAL", 29.0},
};

// Positions, counts and widths far outside any integer range still give Oracle's result. SUBSTR
// from 1e300 or from -1e300 is NULL, and a huge count takes the rest of the text, 'bc'. INSTR from
// either extreme finds nothing, giving 0. LPAD stops at 4000 bytes, and a negative width gives
// NULL. CHR of 1114112 is one past the last Unicode code point.
const AnswerCase kBadArguments[] = {
    {"SUBSTR from beyond any integer", "SELECT SUBSTR('abc', 1e300) FROM DUAL", Variant::Null()},
    {"SUBSTR for a huge count", "SELECT SUBSTR('abc', 2, 1e300) FROM DUAL", "bc"},
    {"SUBSTR from a huge negative", "SELECT SUBSTR('abc', -1e300) FROM DUAL", Variant::Null()},
    {"INSTR from a huge negative", "SELECT INSTR('abc', 'b', -1e300) FROM DUAL", 0.0},
    {"INSTR from a huge position", "SELECT INSTR('abc', 'b', 1e300) FROM DUAL", 0.0},
    {"INSTR occurrence 0", "SELECT INSTR('abc', 'b', 1, 0) FROM DUAL", Error{"ORA-01428: argument '0' is out of range"}},
    {"LPAD to a huge width stops at 4000 bytes", "SELECT LENGTH(LPAD('x', 1e300, 'ab')) FROM DUAL", 4000.0},
    {"LPAD to a negative width", "SELECT LPAD('x', -1e300) FROM DUAL", Variant::Null()},
    {"CHR beyond Unicode", "SELECT CHR(1114112) FROM DUAL", Error{"ORA-01428: argument '1114112' is out of range"}},
};

// Adds nothing to AnswerTest; it gives the parameterized and fixture tests below their own suite
// name.
class OracleAnswerTest : public AnswerTest {};

// GetParam supplies one AnswerCase from whichever table the instance was made from.
TEST_P(OracleAnswerTest, GivesOraclesAnswerOrError) { Check(GetParam()); }

// Each table gets its own prefix. A failure reports as, for example,
// Numbers/OracleAnswerTest.GivesOraclesAnswerOrError/N, where N is the entry's index in its table.
INSTANTIATE_TEST_SUITE_P(Names, OracleAnswerTest, ::testing::ValuesIn(kNames));
INSTANTIATE_TEST_SUITE_P(DateArithmetic, OracleAnswerTest, ::testing::ValuesIn(kDateArithmetic));
INSTANTIATE_TEST_SUITE_P(CaseMapping, OracleAnswerTest, ::testing::ValuesIn(kCaseMapping));
INSTANTIATE_TEST_SUITE_P(Numbers, OracleAnswerTest, ::testing::ValuesIn(kNumbers));
INSTANTIATE_TEST_SUITE_P(BadArguments, OracleAnswerTest, ::testing::ValuesIn(kBadArguments));

// The cases show COMISSAO_FIXA behaving as NUMBER(5,2). 999.995 rounds to 1000.00 and is refused,
// while -999.994 stores -999.99.
TEST_F(OracleAnswerTest, NumberColumnsRoundOnWriteAndRefuseExtraDigits) {
  // Each entry holds either the value read back afterwards or the exact error text. The UPDATEs
  // have no WHERE, so they change every row, and row 1 is read back. The text '12.345' is
  // converted and then rounded half away from zero to 12.35.
  const std::pair<const char*, std::variant<Variant, Error>> writes[] = {
      {"UPDATE KOVRA_FIN.TIPO_COMISSAO SET COMISSAO_FIXA = 1.006", 1.01},
      {"UPDATE KOVRA_FIN.TIPO_COMISSAO SET COMISSAO_FIXA = -999.994", -999.99},
      {"UPDATE KOVRA_FIN.TIPO_COMISSAO SET COMISSAO_FIXA = '12.345'", 12.35},
      {"UPDATE KOVRA_FIN.TIPO_COMISSAO SET COMISSAO_FIXA = 999.995",
       Error{"ORA-01438: value larger than specified precision allowed for this column"}},
      {"UPDATE KOVRA_FIN.TIPO_COMISSAO SET COMISSAO_FIXA = 999", 999.0},
      {"UPDATE KOVRA_FIN.TIPO_COMISSAO SET COMISSAO_FIXA = -1000",
       Error{"ORA-01438: value larger than specified precision allowed for this column"}},
      {"UPDATE KOVRA_FIN.TIPO_COMISSAO SET COMISSAO_FIXA = 'abc'", kInvalidNumber},
      {"INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (2.6, 'Dois', 1234.5, NULL)",
       Error{"ORA-01438: value larger than specified precision allowed for this column"}},
  };
  // Entries run in order on the same data. A failing entry is checked by its message only, not by
  // what the row holds afterwards.
  for (const auto& [sql, expected] : writes) {
    // Stays empty when Exec succeeds, which is what a success case requires.
    std::string error;
    try {
      Exec(*connection_, sql);
    } catch (const EDatabaseError& e) {
      // Only EDatabaseError is caught; any other exception ends the test.
      error = e.Message();
    }
    if (const auto* failure = std::get_if<Error>(&expected)) {
      EXPECT_EQ(error, failure->text) << sql;
    } else {
      EXPECT_EQ(error, "") << sql;
      EXPECT_EQ(Scalar(*connection_, "SELECT COMISSAO_FIXA FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1"),
                std::get<Variant>(expected))
          << sql;
    }
  }
  // Both numbers are rounded on insert: the ID 2.6 becomes 3 and the amount 1.234 becomes 1.23, so
  // their sum reads back as 4.23.
  Exec(*connection_, "INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (2.6, 'Três', 1.234, NULL)");
  EXPECT_EQ(Scalar(*connection_, "SELECT ID_TIPO_COMISSAO + COMISSAO_FIXA FROM KOVRA_FIN.TIPO_COMISSAO WHERE DESCRICAO = 'Três'"),
            Variant(4.23));
}

// Text shaped like a date must keep a string type, whether it comes from a literal, from TO_CHAR
// of a date or through a subquery. MAX of a real date column keeps the date type.
TEST_F(OracleAnswerTest, ATextThatLooksLikeADateStaysText) {
  for (const char* sql : {"SELECT '2026-12-15 13:28:26' X FROM DUAL",
                          "SELECT TO_CHAR(DATA_CADASTRO, 'YYYY-MM-DD HH24:MI:SS') X FROM KOVRA_FIN.TIPO_COMISSAO",
                          "SELECT * FROM (SELECT '2026-12-15 13:28:26' X FROM DUAL) T"}) {
    auto q = connection_->Prepare(sql);
    q->Execute();
    // Checked before Fetch, so the column type must already be right after Execute alone.
    EXPECT_EQ(q->Column(0).DataType, TFieldType::ftString) << sql;
    // ASSERT stops the iteration before Value(0) is read when no row came back.
    ASSERT_TRUE(q->Fetch());
    EXPECT_EQ(q->Value(0).VarType(), TVarType::varString) << sql;
  }
  auto q = connection_->Prepare("SELECT MAX(DATA_CADASTRO) FROM KOVRA_FIN.TIPO_COMISSAO");
  q->Execute();
  EXPECT_EQ(q->Column(0).DataType, TFieldType::ftDateTime);
}

// Both the bare ROWID and the one qualified by the alias must be named ROWID in capitals.
TEST_F(OracleAnswerTest, RowidIsNamedInCapitals) {
  auto q = connection_->Prepare("SELECT ROWID, T.ROWID FROM KOVRA_FIN.TIPO_COMISSAO T");
  q->Execute();
  EXPECT_EQ(q->Column(0).Name, "ROWID");
  EXPECT_EQ(q->Column(1).Name, "ROWID");
}

// Each function gets a bound value that is not valid UTF-8, either as its main argument or as the
// pad text, and must raise ORA-29275 instead of crashing.
TEST_F(OracleAnswerTest, InvalidUtf8InATextFunctionIsAnErrorNotACrash) {
  for (const char* function : {"LPAD('x', 5, :p)", "RPAD(:p, 3)", "UPPER(:p)", "SUBSTR(:p, 1, 1)", "INSTR(:p, 'a')",
                               "LENGTH(:p)", "TRANSLATE(:p, 'a', 'b')", "INITCAP(:p)"}) {
    auto q = connection_->Prepare(std::string("SELECT ") + function + " FROM DUAL");
    q->Bind("p", std::string("\x80\xB7"));
    try {
      q->Execute();
      // Reached only when Execute returned normally. That counts as a failure, but the loop still
      // goes on to the next function.
      ADD_FAILURE() << function << " did not fail";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), "ORA-29275: partial multibyte character") << function;
    }
  }
}

}  // namespace
}  // namespace vcl::sqlite
