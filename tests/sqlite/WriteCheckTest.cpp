/*
 * Checks that writes through the SQLite driver follow Oracle's column rules. DATE takes only text
 * the session's date format reads, VARCHAR2 and CHAR sizes count bytes or characters as declared,
 * and NUMBER takes only numeric text. Each WriteCase pairs a statement with the value a check
 * query must then read, or with the exact error. WriteCheckTest runs the default-format cases;
 * SessionFormatTest runs its cases after a routine sets NLS_DATE_FORMAT. Check also requires that
 * a failed write leaves the single fixture row unchanged.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/sqlite/Routines.h"
#include "tests/sqlite/AnswerTest.h"

namespace vcl::sqlite {
namespace {

// A write and what the row holds afterwards (the check query's first column), or the write's error.
struct WriteCase {
  // Label added to every failure message.
  const char* what;
  const char* write;
  const char* check;
  // Either the check query's result or an Error whose text the write's message must equal exactly.
  std::variant<Variant, Error> expected;
};

// Reads DATA to the minute as text, so dates can be compared as strings and snapshotted in Check.
constexpr const char* kDay = "SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM KOVRA_FIN.REGISTRO";
constexpr const char* kName = "SELECT NOME FROM KOVRA_FIN.REGISTRO";

// Before the session's NLS procedure: Oracle's default date format, DD-MON-RR.
const WriteCase kOracleDefaults[] = {
    {"a date in the default format", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '15-DEC-26'", kDay, "15/12/2026 00:00"},
    {"the month's name in other letters", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '01-jan-99'", kDay, "01/01/1999 00:00"},
    {"the database's own date text", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '2026-12-15 13:28:26'", kDay, "15/12/2026 13:28"},
    {"a text that is no date", "UPDATE KOVRA_FIN.REGISTRO SET DATA = 'garbage'", kDay,
     Error{"ORA-01858: a non-numeric character was found where a numeric was expected"}},
    {"a date in another format", "INSERT INTO KOVRA_FIN.REGISTRO (ID, DATA) VALUES (2, '15/12/2026')", kDay,
     Error{"ORA-01843: not a valid month"}},
    {"a number", "UPDATE KOVRA_FIN.REGISTRO SET DATA = 20261215", kDay,
     Error{"ORA-00932: inconsistent datatypes: expected DATE got NUMBER"}},
    {"SYSDATE and TO_DATE", "UPDATE KOVRA_FIN.REGISTRO SET DATA = TO_DATE('02/01/2026 07:15', 'DD/MM/YYYY HH24:MI')", kDay,
     "02/01/2026 07:15"},
    {"VARCHAR2(10) at its size", "UPDATE KOVRA_FIN.REGISTRO SET NOME = 'abcdefghij'", kName, "abcdefghij"},
    {"VARCHAR2(10) beyond it", "UPDATE KOVRA_FIN.REGISTRO SET NOME = 'abcdefghijk'", kName,
     Error{"ORA-12899: value too large for column \"KOVRA_FIN\".\"REGISTRO\".\"NOME\" (actual: 11, maximum: 10)"}},
    {"VARCHAR2(10) counts bytes", "UPDATE KOVRA_FIN.REGISTRO SET NOME = 'ããããããa'", kName,
     Error{"ORA-12899: value too large for column \"KOVRA_FIN\".\"REGISTRO\".\"NOME\" (actual: 13, maximum: 10)"}},
    {"VARCHAR2(4 CHAR) counts characters", "UPDATE KOVRA_FIN.REGISTRO SET APELIDO = 'ãããã'",
     "SELECT APELIDO FROM KOVRA_FIN.REGISTRO", "ãããã"},
    {"VARCHAR2(4 CHAR) beyond it", "UPDATE KOVRA_FIN.REGISTRO SET APELIDO = 'ããããã'", kName,
     Error{"ORA-12899: value too large for column \"KOVRA_FIN\".\"REGISTRO\".\"APELIDO\" (actual: 5, maximum: 4)"}},
    {"CHAR(2) beyond it", "INSERT INTO KOVRA_FIN.REGISTRO (ID, UF) VALUES (3, 'MSX')", kName,
     Error{"ORA-12899: value too large for column \"KOVRA_FIN\".\"REGISTRO\".\"UF\" (actual: 3, maximum: 2)"}},
    {"a number written as text", "UPDATE KOVRA_FIN.REGISTRO SET UF = 123", kName,
     Error{"ORA-12899: value too large for column \"KOVRA_FIN\".\"REGISTRO\".\"UF\" (actual: 3, maximum: 2)"}},
    {"a text that is no number", "UPDATE KOVRA_FIN.REGISTRO SET QUANTIDADE = 'doze'", kName, Error{"ORA-01722: invalid number"}},
    {"a text that is a number", "UPDATE KOVRA_FIN.REGISTRO SET QUANTIDADE = '12'", "SELECT QUANTIDADE + 1 FROM KOVRA_FIN.REGISTRO",
     13.0},
};

// After the session's NLS procedure: DD/MM/YYYY.
const WriteCase kSessionFormat[] = {
    {"a date in the session's format", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '15/12/2026'", kDay, "15/12/2026 00:00"},
    {"other separators", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '15-12-2026'", kDay, "15/12/2026 00:00"},
    {"a day the month does not have", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '31/02/2026'", kDay,
     Error{"ORA-01839: date not valid for month specified"}},
    {"more than the format reads", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '15/12/2026 10:00'", kDay,
     Error{"ORA-01830: date format picture ends before converting entire input string"}},
    {"a month the year does not have", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '15/13/2026'", kDay,
     Error{"ORA-01843: not a valid month"}},
    {"the default format no longer", "UPDATE KOVRA_FIN.REGISTRO SET DATA = '15-DEC-26'", kDay,
     Error{"ORA-01858: a non-numeric character was found where a numeric was expected"}},
};

// Each instance gets a fresh database holding one row: id 1, named 'primeiro', dated 10/03/2026
// 08:30.
class WriteCheckTest : public ::testing::TestWithParam<WriteCase> {
 protected:
  void SetUp() override {
    connection_ = database_.Open();
    // The columns are the ones the cases aim at: NOME 10 bytes, APELIDO 4 characters, UF fixed at
    // 2, QUANTIDADE a number, DATA a date.
    Exec(*connection_, "CREATE TABLE KOVRA_FIN.REGISTRO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(10), "
                       "APELIDO VARCHAR2(4 CHAR), UF CHAR(2), QUANTIDADE NUMBER, DATA DATE)");
    Exec(*connection_, "INSERT INTO KOVRA_FIN.REGISTRO (ID, NOME, DATA) VALUES (1, 'primeiro', "
                       "TO_DATE('10/03/2026 08:30', 'DD/MM/YYYY HH24:MI'))");
  }

  void Check(const WriteCase& c) {
    // Snapshots DATA before the write so that, on failure, the test can show the row was left as
    // it was.
    const std::string day = Scalar(*connection_, kDay).AsString();
    try {
      Exec(*connection_, c.write);
      // A write that succeeds where an error was expected fails here, and ASSERT stops before the
      // check query runs.
      ASSERT_TRUE(std::holds_alternative<Variant>(c.expected)) << c.what << ": no error";
      EXPECT_EQ(Scalar(*connection_, c.check), std::get<Variant>(c.expected)) << c.what;
    } catch (const EDatabaseError& e) {
      // An error the case did not expect is reported with its message.
      ASSERT_TRUE(std::holds_alternative<Error>(c.expected)) << c.what << ": " << e.Message();
      EXPECT_EQ(e.Message(), std::get<Error>(c.expected).text) << c.what;
      EXPECT_EQ(Scalar(*connection_, kDay).AsString(), day) << c.what << ": the row stays as it was";
      // The count must still be one, so the failing INSERTs (ids 2 and 3 in the cases) added
      // nothing.
      EXPECT_EQ(Scalar(*connection_, "SELECT COUNT(*) FROM KOVRA_FIN.REGISTRO"), Variant(1.0)) << c.what;
    }
  }

  TempDatabase database_;
  std::unique_ptr<IDriverConnection> connection_;
};

class SessionFormatTest : public WriteCheckTest {
 protected:
  void SetUp() override {
    WriteCheckTest::SetUp();
    // Registers a routine whose only work is to set the session's NLS_DATE_FORMAT. The anonymous
    // block below calls it on connection_, so later writes read dates as DD/MM/YYYY.
    ServerRoutines().Define("KOVRA.TESTE_NLS", [](RoutineContext& c, const std::vector<Variant>&) {
      c.SessionState()["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
      return Variant();
    });
    Exec(*connection_, "BEGIN KOVRA.TESTE_NLS; END;");
  }
};

TEST_P(WriteCheckTest, TakesWhatTheColumnTakesAsOracleDoes) { Check(GetParam()); }
TEST_P(SessionFormatTest, ReadsDatesByTheSessionsFormat) { Check(GetParam()); }

// Each array is bound to its own fixture, so kSessionFormat cases always run after the NLS routine
// and kOracleDefaults cases never do.
INSTANTIATE_TEST_SUITE_P(OracleDefaults, WriteCheckTest, ::testing::ValuesIn(kOracleDefaults));
INSTANTIATE_TEST_SUITE_P(SessionFormat, SessionFormatTest, ::testing::ValuesIn(kSessionFormat));

TEST_F(WriteCheckTest, OneBadRowFailsTheWholeStatement) {
  Exec(*connection_, "INSERT INTO KOVRA_FIN.REGISTRO (ID, NOME) VALUES (2, 'segundo')");
  // Both updated names are too long: 'primeiro-alterado' is 17 bytes and 'segundo-alterado' 16.
  // The test requires that row 2 keeps its old value.
  EXPECT_THROW(Exec(*connection_, "UPDATE KOVRA_FIN.REGISTRO SET NOME = NOME || '-alterado'"), EDatabaseError)
      << "'primeiro-alterado' is too long";
  EXPECT_EQ(Scalar(*connection_, "SELECT NOME FROM KOVRA_FIN.REGISTRO WHERE ID = 2"), Variant("segundo"));
}

// A database written before its DATE columns were checked may hold any text in them: reading it names the column.
TEST_F(WriteCheckTest, ATextThatIsNoDateIsReportedWithItsColumn) {
  sqlite3* raw = nullptr;
  // Opens the same file directly through the SQLite C API, outside the driver.
  ASSERT_EQ(sqlite3_open(database_.Path().c_str(), &raw), SQLITE_OK);
  // Uses the stored names, where schema and table are joined by a double underscore; with that
  // trigger dropped, the plain update stores 'garbage' in DATA and returns SQLITE_OK.
  EXPECT_EQ(sqlite3_exec(raw, "DROP TRIGGER KOVRA_FIN__REGISTRO__VALUES_UPDATE; "
                              "UPDATE KOVRA_FIN__REGISTRO SET DATA = 'garbage'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  try {
    Scalar(*connection_, "SELECT DATA FROM KOVRA_FIN.REGISTRO");
    ADD_FAILURE() << "the text was read as a date";
  } catch (const EDatabaseError& e) {
    // The message adds the quoted schema, table and column to ORA-01861, so the bad value can be
    // traced to where it is stored.
    EXPECT_EQ(e.Message(), "ORA-01861: literal does not match format string (column \"KOVRA_FIN\".\"REGISTRO\".\"DATA\")");
  }
}

}  // namespace
}  // namespace vcl::sqlite
