/*
 * Runs Oracle's function cases through AnswerTest's Check, one instance per entry, under the
 * prefixes Characters, Numbers and Dates. The character table keeps Oracle's rule that empty text
 * is NULL: CONCAT('a', NULL) is 'a', but CONCAT of two NULLs, and a TRIM that removes everything,
 * are NULL. TRANSLATE drops characters that have no partner in the shorter third argument, so the
 * quote in User's vanishes. Positions count characters, not bytes: LENGTH('Comissão') is 8.
 * INSTR('CORPORATE FLOOR', 'OR', 3, 2) skips the match at 2 and returns 14. From -3 it searches
 * back from position 13, finding 5 and then 2.
 */
#include <gtest/gtest.h>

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

// ROUND works on decimal digits and rounds halves away from zero, so ROUND(-0.125, 2) is -0.13 and
// ROUND(0.30000000000000004, 2) is 0.3. MOD keeps the dividend's sign, so MOD(-11, 4) is -3, and
// MOD by zero returns the dividend. REMAINDER subtracts the nearest multiple instead, with ties
// going to the even quotient: 11/4 = 2.75 rounds to 3, giving -1; 10/4 = 2.5 rounds to 2, giving
// 2; 5.5/2 rounds to 3, giving -0.5. BITAND(6, 3) keeps their shared bit, 2. LNNVL is true for a
// false or unknown condition.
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
    {"LAST_DAY of a leap February", "SELECT LAST_DAY(DATE '2024-02-10') FROM DUAL", Date("2024-02-29 00:00:00")},
    {"LAST_DAY of a common February", "SELECT LAST_DAY(DATE '2023-02-10') FROM DUAL", Date("2023-02-28 00:00:00")},
    {"ADD_MONTHS from a leap day", "SELECT ADD_MONTHS(DATE '2024-02-29', 12) FROM DUAL", Date("2025-02-28 00:00:00")},
    {"ADD_MONTHS from a month end to a leap February", "SELECT ADD_MONTHS(DATE '2023-02-28', 12) FROM DUAL", Date("2024-02-29 00:00:00")},
    {"ADD_MONTHS to a shorter month", "SELECT ADD_MONTHS(DATE '2024-01-30', 1) FROM DUAL", Date("2024-02-29 00:00:00")},
    {"ADD_MONTHS backwards across a year", "SELECT ADD_MONTHS(DATE '2024-01-31', -2) FROM DUAL", Date("2023-11-30 00:00:00")},
    {"ADD_MONTHS of NULL", "SELECT ADD_MONTHS(NULL, 1) FROM DUAL", Variant::Null()},
    {"TRUNC to the day", "SELECT TRUNC(TO_DATE('13/03/2024 14:35:50', 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL",
     Date("2024-03-13 00:00:00")},
    {"TRUNC to the day before 1970", "SELECT TRUNC(TO_DATE('31/12/1969 23:59:59', 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL",
     Date("1969-12-31 00:00:00")},
    {"TRUNC to the day of year 99", "SELECT TO_CHAR(TRUNC(TO_DATE('01/02/0099 10:00', 'DD/MM/YYYY HH24:MI')), 'YYYY-MM-DD HH24:MI') FROM DUAL",
     "0099-02-01 00:00"},
    {"TRUNC of a NULL date", "SELECT TRUNC(CAST(NULL AS DATE)) FROM DUAL", Variant::Null()},
};

// Adds nothing to AnswerTest; it only names the suite for these tables.
class OracleFunctionTest : public AnswerTest {};

TEST_P(OracleFunctionTest, GivesOraclesResult) { Check(GetParam()); }

// The prefix names the group in failure reports, and each entry is numbered by its index in the
// table.
INSTANTIATE_TEST_SUITE_P(Characters, OracleFunctionTest, ::testing::ValuesIn(kCharacterFunctions));
INSTANTIATE_TEST_SUITE_P(Numbers, OracleFunctionTest, ::testing::ValuesIn(kNumberFunctions));
INSTANTIATE_TEST_SUITE_P(Dates, OracleFunctionTest, ::testing::ValuesIn(kDateFunctions));

}  // namespace
}  // namespace vcl::sqlite
