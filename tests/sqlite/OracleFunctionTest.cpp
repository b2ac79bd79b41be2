#include <gtest/gtest.h>

#include "platform/sqlite/Routines.h"
#include "tests/sqlite/AnswerTest.h"

namespace vcl::sqlite {
namespace {

// Oracle's built-in functions with the results Oracle's documentation gives, its examples among
// them, and the edge cases it names: month ends, leap years, negative numbers, NULL arguments.

const AnswerCase kCharacterFunctions[] = {
    {"CONCAT", "SELECT CONCAT('Comiss', 'ão') FROM DUAL", "Comissão"},
    {"CONCAT with NULL", "SELECT CONCAT('a', NULL) FROM DUAL", "a"},
    {"CONCAT of NULLs", "SELECT CONCAT(NULL, NULL) FROM DUAL", Variant::Null()},
    {"TRANSLATE replaces and removes", "SELECT TRANSLATE('SQL*Plus User''s Guide', ' */''', '___') FROM DUAL", "SQL_Plus_Users_Guide"},
    {"TRANSLATE of a licence plate",
     "SELECT TRANSLATE('2KRW229', '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', '9999999999XXXXXXXXXXXXXXXXXXXXXXXXXX') FROM DUAL",
     "9XXX999"},
    {"TRANSLATE with NULL", "SELECT TRANSLATE('abc', NULL, 'x') FROM DUAL", Variant::Null()},
    {"INITCAP", "SELECT INITCAP('the soap') FROM DUAL", "The Soap"},
    {"ASCII", "SELECT ASCII('Brasil') FROM DUAL", 66.0},
    {"ASCII of an accented letter", "SELECT ASCII('Ç') FROM DUAL", 199.0},
    {"ASCII of NULL", "SELECT ASCII(NULL) FROM DUAL", Variant::Null()},
    {"CHR", "SELECT CHR(67) || CHR(65) || CHR(84) FROM DUAL", "CAT"},
    {"CHR of an accented letter", "SELECT CHR(227) FROM DUAL", "ã"},
    {"TRIM LEADING", "SELECT TRIM(LEADING '0' FROM '000123') FROM DUAL", "123"},
    {"TRIM TRAILING", "SELECT TRIM(TRAILING '0' FROM '1230') FROM DUAL", "123"},
    {"TRIM BOTH", "SELECT TRIM(BOTH 'x' FROM 'xxaxx') FROM DUAL", "a"},
    {"TRIM a character", "SELECT TRIM('0' FROM '0120') FROM DUAL", "12"},
    {"TRIM LEADING blanks", "SELECT TRIM(LEADING FROM '  a ') || '|' FROM DUAL", "a |"},
    {"TRIM to nothing is NULL", "SELECT TRIM('x' FROM 'xxx') FROM DUAL", Variant::Null()},
    {"TRIM of a set", "SELECT TRIM('ab' FROM 'abc') FROM DUAL", Error{"ORA-30001: trim set should have only one character"}},
    {"TRIM with a column", "SELECT TRIM(TRAILING 'o' FROM DESCRICAO) FROM KOVRA_FIN.TIPO_COMISSAO", "Padrã"},
    {"TRIM of blanks only is NULL", "SELECT TRIM('   ') FROM DUAL", Variant::Null()},
    {"TRIM keeps inner blanks and accents", "SELECT TRIM('  São  Paulo ') || '|' FROM DUAL", "São  Paulo|"},
    {"TRIM of a number", "SELECT TRIM(TO_CHAR(-5352)) FROM DUAL", "-5352"},
    {"TRIM of an address without a number", "SELECT TRIM('Rua C' || ' ' || NULL) || '|' FROM DUAL", "Rua C|"},
    {"LTRIM of zeros", "SELECT LTRIM('000120', '0') FROM DUAL", "120"},
    {"RTRIM with an accented set", "SELECT RTRIM('Pãoããã', 'ã') FROM DUAL", "Pão"},
    {"LTRIM with a set", "SELECT LTRIM('<=====>BROWNING<=====>', '<>=') FROM DUAL", "BROWNING<=====>"},
    {"RTRIM with a set", "SELECT RTRIM('<=====>BROWNING<=====>', '<>=') FROM DUAL", "<=====>BROWNING"},
    {"LPAD with a pattern", "SELECT LPAD('Page 1', 15, '*.') FROM DUAL", "*.*.*.*.*Page 1"},
    {"RPAD cuts a longer text", "SELECT RPAD('Comissão', 5) FROM DUAL", "Comis"},
    {"INSTR second occurrence", "SELECT INSTR('CORPORATE FLOOR', 'OR', 3, 2) FROM DUAL", 14.0},
    {"INSTR backwards", "SELECT INSTR('CORPORATE FLOOR', 'OR', -3, 2) FROM DUAL", 2.0},
    {"SUBSTR", "SELECT SUBSTR('ABCDEFG', 3, 4) FROM DUAL", "CDEF"},
    {"SUBSTR from the end", "SELECT SUBSTR('ABCDEFG', -5, 4) FROM DUAL", "CDEF"},
    {"LENGTH counts characters", "SELECT LENGTH('Comissão') FROM DUAL", 8.0},
    {"GREATEST of texts", "SELECT GREATEST('HARRY', 'HARRIOT', 'HAROLD') FROM DUAL", "HARRY"},
    {"LEAST of numbers", "SELECT LEAST(3, -1, 2) FROM DUAL", -1.0},
    {"NVL2 of NULL", "SELECT NVL2(NULL, 1, 2) FROM DUAL", 2.0},
    {"DECODE without a match or default", "SELECT DECODE(3, 1, 'a', 2, 'b') FROM DUAL", Variant::Null()},
};

const AnswerCase kNumberFunctions[] = {
    {"ROUND to one place", "SELECT ROUND(15.193, 1) FROM DUAL", 15.2},
    {"ROUND to tens", "SELECT ROUND(15.193, -1) FROM DUAL", 20.0},
    {"ROUND of a negative half", "SELECT ROUND(-2.5) FROM DUAL", -3.0},
    {"ROUND on the decimal digits", "SELECT ROUND(1.005, 2) FROM DUAL", 1.01},
    {"ROUND of a negative on the decimal digits", "SELECT ROUND(-0.0005, 3) FROM DUAL", -0.001},
    {"ROUND of a whole number", "SELECT ROUND(-350, 2) FROM DUAL", -350.0},
    {"ROUND of an amount already in cents", "SELECT ROUND(1234.29, 2) FROM DUAL", 1234.29},
    {"ROUND to more places than the amount has", "SELECT ROUND(0.29, 5) FROM DUAL", 0.29},
    {"TRUNC of an amount already in cents", "SELECT TRUNC(-0.07, 2) FROM DUAL", -0.07},
    {"ROUND of a number just off its cents", "SELECT ROUND(0.30000000000000004, 2) FROM DUAL", 0.3},
    {"ROUND of an amount in ten-thousandths", "SELECT ROUND(2027.1752, 2) FROM DUAL", 2027.18},
    {"ROUND of a negative half cent", "SELECT ROUND(-0.125, 2) FROM DUAL", -0.13},
    {"TRUNC of an amount in ten-thousandths", "SELECT TRUNC(2246.9339, 2) FROM DUAL", 2246.93},
    {"ROUND of a number whose shortest text has seventeen digits", "SELECT ROUND(0.1234567890123456, 14) FROM DUAL",
     0.12345678901235},
    {"ROUND of an amount of fifteen digits", "SELECT ROUND(1234567890123.45, 2) FROM DUAL", 1234567890123.45},
    {"ROUND of a large whole number", "SELECT ROUND(123456789012345678, 2) FROM DUAL", 123456789012345678.0},
    {"TRUNC of a large number", "SELECT TRUNC(1E20 + 0.5, 2) FROM DUAL", 1e20},
    {"ROUND to fifteen digits", "SELECT ROUND(2 / 3, 20) FROM DUAL", 0.666666666666667},
    {"TO_CHAR of a small number", "SELECT TO_CHAR(-0.000012345) FROM DUAL", "-.000012345"},
    {"ROUND of NULL", "SELECT ROUND(NULL, 2) FROM DUAL", Variant::Null()},
    {"TRUNC to one place", "SELECT TRUNC(15.79, 1) FROM DUAL", 15.7},
    {"TRUNC to tens", "SELECT TRUNC(15.79, -1) FROM DUAL", 10.0},
    {"TRUNC of a negative", "SELECT TRUNC(-15.79) FROM DUAL", -15.0},
    {"FLOOR of a negative", "SELECT FLOOR(-15.5) FROM DUAL", -16.0},
    {"CEIL", "SELECT CEIL(15.7) FROM DUAL", 16.0},
    {"ABS", "SELECT ABS(-15) FROM DUAL", 15.0},
    {"SIGN", "SELECT SIGN(-15) FROM DUAL", -1.0},
    {"POWER", "SELECT POWER(3, 2) FROM DUAL", 9.0},
    {"MOD", "SELECT MOD(11, 4) FROM DUAL", 3.0},
    {"MOD of a negative dividend", "SELECT MOD(-11, 4) FROM DUAL", -3.0},
    {"MOD of a negative divisor", "SELECT MOD(11, -4) FROM DUAL", 3.0},
    {"MOD by zero", "SELECT MOD(11, 0) FROM DUAL", 11.0},
    {"MOD of fractions", "SELECT MOD(10.5, 3) FROM DUAL", 1.5},
    {"REMAINDER", "SELECT REMAINDER(11, 4) FROM DUAL", -1.0},
    {"REMAINDER at a half goes to the even", "SELECT REMAINDER(10, 4) FROM DUAL", 2.0},
    {"REMAINDER of a negative", "SELECT REMAINDER(-11, 4) FROM DUAL", 1.0},
    {"REMAINDER of fractions", "SELECT REMAINDER(5.5, 2) FROM DUAL", -0.5},
    {"REMAINDER by zero", "SELECT REMAINDER(11, 0) FROM DUAL", Error{"ORA-01476: divisor is equal to zero"}},
    {"BITAND", "SELECT BITAND(6, 3) FROM DUAL", 2.0},
    {"BITAND of NULL", "SELECT BITAND(5, NULL) FROM DUAL", Variant::Null()},
    {"LNNVL of a false condition", "SELECT COUNT(*) FROM DUAL WHERE LNNVL(1 = 2)", 1.0},
    {"LNNVL of an unknown condition", "SELECT COUNT(*) FROM DUAL WHERE LNNVL(NULL > 1)", 1.0},
    {"LNNVL of a true condition", "SELECT COUNT(*) FROM DUAL WHERE LNNVL(1 = 1)", 0.0},
    {"NANVL of a number", "SELECT NANVL(5, 0) FROM DUAL", 5.0},
    {"NANVL of NULL", "SELECT NANVL(NULL, 0) FROM DUAL", Variant::Null()},
    {"TO_NUMBER of a negative", "SELECT TO_NUMBER('-123.45') FROM DUAL", -123.45},
};

const AnswerCase kDateFunctions[] = {
    {"EXTRACT YEAR", "SELECT EXTRACT(YEAR FROM DATE '2024-02-29') FROM DUAL", 2024.0},
    {"EXTRACT MONTH", "SELECT EXTRACT(MONTH FROM DATA_CADASTRO) FROM KOVRA_FIN.TIPO_COMISSAO", 3.0},
    {"EXTRACT DAY", "SELECT EXTRACT(DAY FROM DATE '2024-02-29') FROM DUAL", 29.0},
    {"EXTRACT of NULL", "SELECT EXTRACT(DAY FROM NULL) FROM DUAL", Variant::Null()},
    {"EXTRACT HOUR of a DATE", "SELECT EXTRACT(HOUR FROM SYSDATE) FROM DUAL", Error{"ORA-30076: invalid extract field for extract source"}},
    {"MONTHS_BETWEEN by 31-day months",
     "SELECT ROUND(MONTHS_BETWEEN(TO_DATE('02-02-1995', 'MM-DD-YYYY'), TO_DATE('01-01-1995', 'MM-DD-YYYY')), 8) FROM DUAL",
     1.03225806},
    {"MONTHS_BETWEEN of month ends", "SELECT MONTHS_BETWEEN(DATE '2024-03-31', DATE '2024-02-29') FROM DUAL", 1.0},
    {"MONTHS_BETWEEN of month ends of different lengths", "SELECT MONTHS_BETWEEN(DATE '2024-04-30', DATE '2024-03-31') FROM DUAL", 1.0},
    {"MONTHS_BETWEEN on the same day", "SELECT MONTHS_BETWEEN(DATE '2024-03-15', DATE '2024-01-15') FROM DUAL", 2.0},
    {"MONTHS_BETWEEN backwards", "SELECT MONTHS_BETWEEN(DATE '2024-01-15', DATE '2024-03-15') FROM DUAL", -2.0},
    {"MONTHS_BETWEEN of half a day", "SELECT ROUND(MONTHS_BETWEEN(TO_DATE('16/01/2024 12:00', 'DD/MM/YYYY HH24:MI'), DATE '2024-01-01'), 6) FROM DUAL",
     0.5},
    {"MONTHS_BETWEEN of NULL", "SELECT MONTHS_BETWEEN(NULL, SYSDATE) FROM DUAL", Variant::Null()},
    {"NEXT_DAY", "SELECT NEXT_DAY(DATE '2009-10-15', 'TUESDAY') FROM DUAL", Date("2009-10-20 00:00:00")},
    {"NEXT_DAY from the same day of the week", "SELECT NEXT_DAY(DATE '2009-10-20', 'tue') FROM DUAL", Date("2009-10-27 00:00:00")},
    {"NEXT_DAY keeps the time", "SELECT NEXT_DAY(DATA_CADASTRO, 'SUNDAY') FROM KOVRA_FIN.TIPO_COMISSAO", Date("2026-03-15 08:30:00")},
    {"NEXT_DAY of a wrong name", "SELECT NEXT_DAY(SYSDATE, 'FUNDAY') FROM DUAL", Error{"ORA-01846: not a valid day of the week"}},
    {"LAST_DAY of a leap February", "SELECT LAST_DAY(DATE '2024-02-10') FROM DUAL", Date("2024-02-29 00:00:00")},
    {"LAST_DAY of a common February", "SELECT LAST_DAY(DATE '2023-02-10') FROM DUAL", Date("2023-02-28 00:00:00")},
    {"ADD_MONTHS from a leap day", "SELECT ADD_MONTHS(DATE '2024-02-29', 12) FROM DUAL", Date("2025-02-28 00:00:00")},
    {"ADD_MONTHS from a month end to a leap February", "SELECT ADD_MONTHS(DATE '2023-02-28', 12) FROM DUAL", Date("2024-02-29 00:00:00")},
    {"ADD_MONTHS to a shorter month", "SELECT ADD_MONTHS(DATE '2024-01-30', 1) FROM DUAL", Date("2024-02-29 00:00:00")},
    {"ADD_MONTHS backwards across a year", "SELECT ADD_MONTHS(DATE '2024-01-31', -2) FROM DUAL", Date("2023-11-30 00:00:00")},
    {"ADD_MONTHS of NULL", "SELECT ADD_MONTHS(NULL, 1) FROM DUAL", Variant::Null()},
    {"ROUND to the year", "SELECT ROUND(DATE '1992-10-27', 'YEAR') FROM DUAL", Date("1993-01-01 00:00:00")},
    {"ROUND to the year before July", "SELECT ROUND(DATE '1992-06-30', 'YYYY') FROM DUAL", Date("1992-01-01 00:00:00")},
    {"TRUNC to the day", "SELECT TRUNC(TO_DATE('13/03/2024 14:35:50', 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL",
     Date("2024-03-13 00:00:00")},
    {"TRUNC to the day before 1970", "SELECT TRUNC(TO_DATE('31/12/1969 23:59:59', 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL",
     Date("1969-12-31 00:00:00")},
    {"TRUNC to the day of year 99", "SELECT TO_CHAR(TRUNC(TO_DATE('01/02/0099 10:00', 'DD/MM/YYYY HH24:MI')), 'YYYY-MM-DD HH24:MI') FROM DUAL",
     "0099-02-01 00:00"},
    {"TRUNC to the day in lower case", "SELECT TRUNC(DATE '2024-03-13', 'dd') FROM DUAL", Date("2024-03-13 00:00:00")},
    {"TRUNC of a NULL date", "SELECT TRUNC(CAST(NULL AS DATE)) FROM DUAL", Variant::Null()},
    {"TRUNC to the year", "SELECT TRUNC(DATE '1992-10-27', 'YEAR') FROM DUAL", Date("1992-01-01 00:00:00")},
    {"ROUND to the quarter from the 16th of its second month", "SELECT ROUND(DATE '2024-02-16', 'Q') FROM DUAL", Date("2024-04-01 00:00:00")},
    {"ROUND to the quarter before it", "SELECT ROUND(DATE '2024-02-15', 'Q') FROM DUAL", Date("2024-01-01 00:00:00")},
    {"TRUNC to the quarter", "SELECT TRUNC(DATE '2024-05-20', 'Q') FROM DUAL", Date("2024-04-01 00:00:00")},
    {"ROUND to the month from the 16th", "SELECT ROUND(DATE '2024-02-16', 'MM') FROM DUAL", Date("2024-03-01 00:00:00")},
    {"ROUND to the month before the 16th", "SELECT ROUND(TO_DATE('15/03/2024 23:59', 'DD/MM/YYYY HH24:MI'), 'MONTH') FROM DUAL",
     Date("2024-03-01 00:00:00")},
    {"TRUNC to the ISO week's Monday", "SELECT TRUNC(DATE '2024-03-10', 'IW') FROM DUAL", Date("2024-03-04 00:00:00")},
    {"TRUNC to the week's Sunday", "SELECT TRUNC(DATE '2024-03-13', 'DAY') FROM DUAL", Date("2024-03-10 00:00:00")},
    {"TRUNC by D", "SELECT TRUNC(DATE '2024-03-16', 'D') FROM DUAL", Date("2024-03-10 00:00:00")},
    {"TRUNC to the hour", "SELECT TRUNC(TO_DATE('13/03/2024 14:35:50', 'DD/MM/YYYY HH24:MI:SS'), 'HH') FROM DUAL",
     Date("2024-03-13 14:00:00")},
    {"TRUNC to the minute", "SELECT TRUNC(TO_DATE('13/03/2024 14:35:50', 'DD/MM/YYYY HH24:MI:SS'), 'MI') FROM DUAL",
     Date("2024-03-13 14:35:00")},
    {"ROUND to the hour", "SELECT ROUND(TO_DATE('13/03/2024 14:35', 'DD/MM/YYYY HH24:MI'), 'HH') FROM DUAL",
     Date("2024-03-13 15:00:00")},
    {"ROUND to the day from noon", "SELECT ROUND(TO_DATE('13/03/2024 12:00', 'DD/MM/YYYY HH24:MI')) FROM DUAL",
     Date("2024-03-14 00:00:00")},
    {"ROUND of a date is a date", "SELECT ROUND(DATA_CADASTRO, 'DD') FROM KOVRA_FIN.TIPO_COMISSAO", Date("2026-03-10 00:00:00")},
    {"TRUNC to the century", "SELECT TRUNC(DATE '2024-06-01', 'CC') FROM DUAL", Date("2001-01-01 00:00:00")},
    {"TRUNC by a wrong unit", "SELECT TRUNC(SYSDATE, 'XX') FROM DUAL", Error{"ORA-01821: date format not recognized"}},
};

const AnswerCase kDateFormats[] = {
    {"Mon", "SELECT TO_CHAR(DATE '2024-01-05', 'Mon') FROM DUAL", "Jan"},
    {"MON", "SELECT TO_CHAR(DATE '2024-01-05', 'MON') FROM DUAL", "JAN"},
    {"mon", "SELECT TO_CHAR(DATE '2024-01-05', 'mon') FROM DUAL", "jan"},
    {"Month is padded", "SELECT TO_CHAR(DATE '2024-05-05', 'Month') || '|' FROM DUAL", "May      |"},
    {"MONTH", "SELECT TO_CHAR(DATE '2024-09-05', 'MONTH') FROM DUAL", "SEPTEMBER"},
    {"FMMonth is not padded", "SELECT TO_CHAR(DATE '2024-05-05', 'FMMonth') || '|' FROM DUAL", "May|"},
    {"Day is padded", "SELECT TO_CHAR(DATE '2024-01-05', 'Day') || '|' FROM DUAL", "Friday   |"},
    {"Dy", "SELECT TO_CHAR(DATE '2024-01-05', 'Dy') FROM DUAL", "Fri"},
    {"D counts from Sunday", "SELECT TO_CHAR(DATE '2024-01-05', 'D') FROM DUAL", "6"},
    {"DDD", "SELECT TO_CHAR(DATE '2024-01-05', 'DDD') FROM DUAL", "005"},
    {"DDD of a leap year's last day", "SELECT TO_CHAR(DATE '2024-12-31', 'DDD') FROM DUAL", "366"},
    {"IW", "SELECT TO_CHAR(DATE '2024-01-05', 'IW') FROM DUAL", "01"},
    {"IW of a 1 January in the year before's week", "SELECT TO_CHAR(DATE '2021-01-01', 'IW IYYY') FROM DUAL", "53 2020"},
    {"WW", "SELECT TO_CHAR(DATE '2024-01-08', 'WW') FROM DUAL", "02"},
    {"Q", "SELECT TO_CHAR(DATE '2024-08-05', 'Q') FROM DUAL", "3"},
    {"A.M. and P.M.", "SELECT TO_CHAR(TO_DATE('05/01/2024 13:05', 'DD/MM/YYYY HH24:MI'), 'HH:MI A.M.') FROM DUAL", "01:05 P.M."},
    {"AM at midnight", "SELECT TO_CHAR(TO_DATE('05/01/2024 00:30', 'DD/MM/YYYY HH24:MI'), 'HH12 PM') FROM DUAL", "12 AM"},
    {"J", "SELECT TO_CHAR(DATE '2000-01-01', 'J') FROM DUAL", "2451545"},
    {"FM drops leading zeros", "SELECT TO_CHAR(DATE '2024-01-05', 'FMDD/MM/YYYY') FROM DUAL", "5/1/2024"},
    {"quoted text", "SELECT TO_CHAR(DATE '2024-01-05', 'YYYY-MM-DD\"T\"HH24') FROM DUAL", "2024-01-05T00"},
    {"RM", "SELECT TO_CHAR(DATE '2024-04-05', 'FMRM') FROM DUAL", "IV"},
    {"CC", "SELECT TO_CHAR(DATE '2024-04-05', 'CC') FROM DUAL", "21"},
    {"SSSSS", "SELECT TO_CHAR(TO_DATE('05/01/2024 01:00:01', 'DD/MM/YYYY HH24:MI:SS'), 'SSSSS') FROM DUAL", "03601"},
    {"an unknown element", "SELECT TO_CHAR(SYSDATE, 'DD/MM/XYZ') FROM DUAL", Error{"ORA-01821: date format not recognized"}},
    {"TO_DATE with P.M.", "SELECT TO_DATE('05/01/2024 01:30 P.M.', 'DD/MM/YYYY HH:MI A.M.') FROM DUAL", Date("2024-01-05 13:30:00")},
    {"TO_DATE with AM for a PM mask", "SELECT TO_DATE('05/01/2024 12:10 AM', 'DD/MM/YYYY HH12:MI PM') FROM DUAL",
     Date("2024-01-05 00:10:00")},
    {"TO_DATE with other punctuation", "SELECT TO_DATE('2024.01.05', 'YYYY-MM-DD') FROM DUAL", Date("2024-01-05 00:00:00")},
    {"TO_DATE without punctuation", "SELECT TO_DATE('20240105', 'YYYY-MM-DD') FROM DUAL", Date("2024-01-05 00:00:00")},
    {"TO_DATE with a month name", "SELECT TO_DATE('05 January 2024', 'DD MONTH YYYY') FROM DUAL", Date("2024-01-05 00:00:00")},
    {"TO_DATE with an abbreviation", "SELECT TO_DATE('05-jan-2024', 'DD-MON-YYYY') FROM DUAL", Date("2024-01-05 00:00:00")},
    {"TO_DATE with a wrong month name", "SELECT TO_DATE('05-XYZ-2024', 'DD-MON-YYYY') FROM DUAL", Error{"ORA-01843: not a valid month"}},
    {"TO_DATE with a day name", "SELECT TO_DATE('Friday 05/01/2024', 'DAY DD/MM/YYYY') FROM DUAL", Date("2024-01-05 00:00:00")},
    {"TO_DATE with quoted text", "SELECT TO_DATE('2024-01-05T10', 'YYYY-MM-DD\"T\"HH24') FROM DUAL", Date("2024-01-05 10:00:00")},
    {"TO_DATE of text left over", "SELECT TO_DATE('05/01/2024 10', 'DD/MM/YYYY') FROM DUAL",
     Error{"ORA-01830: date format picture ends before converting entire input string"}},
};

class OracleFunctionTest : public AnswerTest {};

TEST_P(OracleFunctionTest, GivesOraclesResult) { Check(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Characters, OracleFunctionTest, ::testing::ValuesIn(kCharacterFunctions));
INSTANTIATE_TEST_SUITE_P(Numbers, OracleFunctionTest, ::testing::ValuesIn(kNumberFunctions));
INSTANTIATE_TEST_SUITE_P(Dates, OracleFunctionTest, ::testing::ValuesIn(kDateFunctions));
INSTANTIATE_TEST_SUITE_P(DateFormats, OracleFunctionTest, ::testing::ValuesIn(kDateFormats));

// A session whose NLS procedure made it Portuguese names months and days in Portuguese.
const AnswerCase kPortugueseNames[] = {
    {"Day and Month", "SELECT TO_CHAR(DATE '2024-03-05', 'FMDay, DD \"de\" Month \"de\" YYYY') FROM DUAL",
     "Terça-Feira, 5 de Março de 2024"},
    {"MON", "SELECT TO_CHAR(DATE '2024-02-05', 'MON') FROM DUAL", "FEV"},
    {"DY with an accent", "SELECT TO_CHAR(DATE '2024-03-09', 'DY') FROM DUAL", "SÁB"},
    {"DAY in capitals, padded to Segunda-Feira", "SELECT TO_CHAR(DATE '2024-03-06', 'DAY') FROM DUAL", "QUARTA-FEIRA "},
    {"Month padded to Fevereiro", "SELECT TO_CHAR(DATE '2024-05-05', 'Month') || '|' FROM DUAL", "Maio     |"},
    {"TO_DATE of a Portuguese month", "SELECT TO_DATE('05/FEV/2024', 'DD/MON/YYYY') FROM DUAL", Date("2024-02-05 00:00:00")},
    {"TO_DATE of a full month with ç", "SELECT TO_DATE('05 de março de 2024', 'DD \"de\" MONTH \"de\" YYYY') FROM DUAL",
     Date("2024-03-05 00:00:00")},
    {"English names are not Portuguese", "SELECT TO_DATE('05-FEB-2024', 'DD-MON-YYYY') FROM DUAL", Error{"ORA-01843: not a valid month"}},
    {"NEXT_DAY by a Portuguese name", "SELECT NEXT_DAY(DATE '2024-03-05', 'SEXTA-FEIRA') FROM DUAL", Date("2024-03-08 00:00:00")},
};

class PortugueseSessionTest : public AnswerTest {
 protected:
  void SetUp() override {
    AnswerTest::SetUp();
    ServerRoutines().Define("KOVRA.TESTE_NLS", [](RoutineContext& context, const std::vector<Variant>&) {
      context.SessionState()["NLS_LANGUAGE"] = "BRAZILIAN PORTUGUESE";
      return Variant::Null();
    });
    Exec(*connection_, "BEGIN KOVRA.TESTE_NLS; END;");
  }
};

TEST_P(PortugueseSessionTest, NamesMonthsAndDaysInPortuguese) { Check(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Names, PortugueseSessionTest, ::testing::ValuesIn(kPortugueseNames));

}  // namespace
}  // namespace vcl::sqlite
