/*
 * Lists Oracle SQL constructs as DialectCase entries, each with the value it must yield on the
 * fixture described below, so one table drives the same checks on every database target. Each
 * entry holds a label, the statement text and the expected first value. Numbers are doubles, dates
 * are built with Date, and Variant::Null marks an expected NULL. Where Oracle and SQLite differ,
 * the expected values follow Oracle: an empty string is NULL, LIKE is case-sensitive, division is
 * exact and NULL sorts last ascending.
 */
#pragma once

#include "platform/core/DateUtils.h"
#include "platform/core/Variant.h"

namespace vcl {

// Every construct the module's Oracle text uses, run unchanged on each database target over the same small
// fixture: a table KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10), DESCRICAO VARCHAR2(60), COMISSAO_FIXA
// NUMBER(7,2), DATA_CADASTRO DATE) holding (1, 'Padrão', 2.5, 10/03/2026 08:30:00), the sequences
// KOVRA_FIN.SQ_TIPO_COMISSAO and SQ_LOCAL (from 100 by 5), and the routines KOVRA.PKG_KOVRA.GET_EMPRESA (7),
// KOVRA.PKG_KOVRA.GET_NO_INSERT (NULL) and KOVRA.PERMISSAO_EMPRESA(id) (1 for id 1, else 0).
struct DialectCase {
  // Shown when a case fails.
  const char* construct;
  // Run exactly as written. It may carry comments, a trailing semicolon, mixed case, or literals
  // holding ';' or ':x' that a translation must leave alone.
  const char* sql;
  Variant expected;  // the first column of the first row
};

// Adds EncodeDate's day number to EncodeTime's fraction of a day; Date(2026, 3, 10, 8, 30, 0) is
// 10 March 2026 plus 8.5/24 of a day.
inline TDateTime Date(int year, int month, int day, int hour, int minute, int second) {
  // Milliseconds are always zero, so expected dates are whole seconds.
  return TDateTime{EncodeDate(year, month, day).value + EncodeTime(hour, minute, second, 0).value};
}

// inline lets every test file include this one array. Several values are worked out from Oracle
// rules. SUBSTR('Não há', 2, 3) counts characters, not bytes, giving 'ão '. TO_CHAR(1, '09') keeps
// a sign position, giving ' 01'. 10 - 9 / 3 * 2 is 10 - 6 = 4. GET_EMPRESA - 6 is 7 - 6 = 1, which
// matches the fixture's single row. ADD_MONTHS from 31 January 2026 lands on 28 February. The
// sequence cases expect first values, 1 and 100, so they rely on no earlier NEXTVAL on the same
// fixture.
inline const DialectCase kDialectCases[] = {
    {"DUAL has one row", "SELECT DUMMY FROM DUAL", "X"},
    {"dual in lower case", "select count(*) from dual", 1.0},
    {"schema-qualified table, any case", "select descricao from Kovra_Fin.Tipo_Comissao where id_tipo_comissao = 1", "Padrão"},
    {"NVL of NULL", "SELECT NVL(NULL, 0) FROM DUAL", 0.0},
    {"NVL of a value", "SELECT NVL(COMISSAO_FIXA, 0) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1", 2.5},
    {"SUBSTR from 1", "SELECT SUBSTR('ABCDEF', 1, 3) FROM DUAL", "ABC"},
    {"SUBSTR from 0 reads from 1", "SELECT SUBSTR('ABCDEF', 0, 2) FROM DUAL", "AB"},
    {"SUBSTR counts characters", "SELECT SUBSTR('Não há', 2, 3) FROM DUAL", "ão "},
    {"SUBSTR from the end", "SELECT SUBSTR('ABCDEF', -2) FROM DUAL", "EF"},
    {"SUBSTR past the end is NULL", "SELECT SUBSTR('AB', 5) FROM DUAL", Variant::Null()},
    {"TO_DATE with dashes", "SELECT TO_DATE('15-03-2026', 'DD-MM-YYYY') FROM DUAL", Date(2026, 3, 15, 0, 0, 0)},
    {"TO_DATE dash mask reads slashes", "SELECT TO_DATE('15/03/2026', 'DD-MM-YYYY') FROM DUAL", Date(2026, 3, 15, 0, 0, 0)},
    {"TO_DATE slash mask", "SELECT TO_DATE('01/12/2025', 'DD/MM/YYYY') FROM DUAL", Date(2025, 12, 1, 0, 0, 0)},
    {"TO_DATE with time", "SELECT TO_DATE('01/12/2025 13:45:10', 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
     Date(2025, 12, 1, 13, 45, 10)},
    {"TO_DATE compares with a DATE column",
     "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE DATA_CADASTRO BETWEEN TO_DATE('01-03-2026', 'DD-MM-YYYY') "
     "AND TO_DATE('31-03-2026', 'DD-MM-YYYY')",
     1.0},
    {"DATE column comes back as a date", "SELECT DATA_CADASTRO FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1",
     Date(2026, 3, 10, 8, 30, 0)},
    {"TO_CHAR '09' keeps a sign position", "SELECT '(' || TO_CHAR(1, '09') || ') ' || 'Matriz' FROM DUAL", "( 01) Matriz"},
    {"TO_CHAR '09' of two digits", "SELECT TO_CHAR(12, '09') FROM DUAL", " 12"},
    {"TO_CHAR money mask", "SELECT TO_CHAR(1234.5, 'FM999G990D00') FROM DUAL", "1,234.50"},
    {"TO_CHAR number without mask", "SELECT TO_CHAR(0.5) FROM DUAL", ".5"},
    {"TO_CHAR date mask", "SELECT TO_CHAR(TO_DATE('05/01/2026', 'DD/MM/YYYY'), 'DD/MM/YYYY HH24:MI') FROM DUAL",
     "05/01/2026 00:00"},
    {"TRUNC of a date", "SELECT TRUNC(DATA_CADASTRO) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = 1",
     Date(2026, 3, 10, 0, 0, 0)},
    {"TRUNC of a number", "SELECT TRUNC(12.789, 1) FROM DUAL", 12.7},
    {"UPPER and LOWER", "SELECT UPPER('abc') || LOWER('DEF') FROM DUAL", "ABCdef"},
    {"UPPER and LOWER of a number column",
     "SELECT UPPER(COMISSAO_FIXA) || LOWER(ID_TIPO_COMISSAO) FROM KOVRA_FIN.TIPO_COMISSAO", "2.51"},
    {"|| leaves NULL out", "SELECT 'A' || NULL || 'B' FROM DUAL", "AB"},
    {"|| of NULLs is NULL", "SELECT NULL || NULL FROM DUAL", Variant::Null()},
    {"|| writes whole numbers without decimals", "SELECT 'N' || ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO", "N1"},
    {"|| around function calls and parentheses", "SELECT SUBSTR('XYZ', 1, 1) || ('-' || LOWER('Q')) || CHR(33) FROM DUAL",
     "X-q!"},
    {"|| with CASE", "SELECT CASE WHEN 1 = 1 THEN 'S' ELSE 'N' END || 'im' FROM DUAL", "Sim"},
    {"DECODE", "SELECT DECODE('V', 'P', 'Sobre Peso', 'V', 'Sobre Valor', 'Outro') FROM DUAL", "Sobre Valor"},
    {"DECODE matches NULL", "SELECT DECODE(NULL, NULL, 'nulo', 'valor') FROM DUAL", "nulo"},
    {"DECODE of a count", "SELECT DECODE((SELECT COUNT(*) FROM DUAL), 0, 'Não', 1, 'Sim', 'Mais') FROM DUAL", "Sim"},
    {"empty string literal is NULL", "SELECT COUNT(*) FROM DUAL WHERE '' IS NULL", 1.0},
    {"LIKE is case-sensitive", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE DESCRICAO LIKE 'pad%'", 0.0},
    {"LIKE matches the case written", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE DESCRICAO LIKE 'Pad%'", 1.0},
    {"LIKE with a literal marker", "SELECT COUNT(*) FROM DUAL WHERE '*BDE*LANGUAGE' LIKE '*BDE*%'", 1.0},
    {"sequence NEXTVAL, schema-qualified", "SELECT KOVRA_FIN.SQ_Tipo_comissao.NEXTVAL SEQUENCIAL FROM DUAL", 1.0},
    {"sequence NEXTVAL, unqualified", "SELECT SQ_LOCAL.NEXTVAL FROM DUAL", 100.0},
    {"package function without parentheses", "select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual", 7.0},
    {"package function in WHERE",
     "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = KOVRA.PKG_KOVRA.GET_EMPRESA - 6", 1.0},
    {"schema function with arguments", "SELECT KOVRA.PERMISSAO_EMPRESA(ID_TIPO_COMISSAO) FROM KOVRA_FIN.TIPO_COMISSAO", 1.0},
    {"NVL around a package function returning NULL", "SELECT NVL(kovra.pkg_kovra.get_NO_INSERT,0) NO_INSERT from DUAL", 0.0},
    {"derived table with markers",
     "SELECT * FROM (\nSELECT DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */", "Padrão"},
    {"derived table with alias and filter",
     "SELECT * FROM ( SELECT ID_TIPO_COMISSAO, DESCRICAO FROM KOVRA_FIN.TIPO_COMISSAO) X where \"DESCRICAO\" = 'Padrão'", 1.0},
    {"comment tag and quoted alias", "SELECT /*PRG#4745*/ DESCRICAO \"Descrição\" FROM KOVRA_FIN.TIPO_COMISSAO", "Padrão"},
    {"text with ';' and ':x' inside a literal", "SELECT 'a;b :x' FROM DUAL", "a;b :x"},
    {"trailing semicolon", "SELECT 1 FROM DUAL;", 1.0},
    {"UNION ALL from DUAL", "SELECT 'F' CODIGO FROM DUAL UNION ALL SELECT 'V' FROM DUAL", "F"},
    {"implicit join", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO T, DUAL D WHERE D.DUMMY = 'X'", 1.0},
    {"LEFT JOIN", "SELECT D.DUMMY FROM KOVRA_FIN.TIPO_COMISSAO T LEFT JOIN DUAL D ON D.DUMMY = 'Y'", Variant::Null()},
    {"outer join with (+)",
     "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO T, DUAL D WHERE T.DESCRICAO = D.DUMMY(+) AND D.DUMMY(+) = 'X'", 1.0},
    {"outer join keeps the unmatched row",
     "SELECT NVL(D.DUMMY, 'none') FROM KOVRA_FIN.TIPO_COMISSAO T, DUAL D WHERE D.DUMMY(+) = T.DESCRICAO", "none"},
    {"outer joins in a chain and a subquery",
     "SELECT COUNT(*) FROM (SELECT T.ID_TIPO_COMISSAO FROM KOVRA_FIN.TIPO_COMISSAO T, DUAL E, DUAL D "
     "WHERE E.DUMMY(+) = D.DUMMY AND D.DUMMY(+) = T.DESCRICAO AND T.ID_TIPO_COMISSAO BETWEEN 0 AND 5)",
     1.0},
    {"LPAD", "SELECT LPAD('7', 3, '0') FROM DUAL", "007"},
    {"INSTR", "SELECT INSTR('ORA-00001: x', ':') FROM DUAL", 10.0},
    {"division is exact", "SELECT 5 / 2 FROM DUAL", 2.5},
    {"division keeps its grouping", "SELECT 10 - 9 / 3 * 2 FROM DUAL", 4.0},
    {"division of integer columns", "SELECT ID_TIPO_COMISSAO / 4 FROM KOVRA_FIN.TIPO_COMISSAO", 0.25},
    {"NULL sorts last ascending", "SELECT X FROM (SELECT NULL X FROM DUAL UNION ALL SELECT 'a' FROM DUAL) ORDER BY X", "a"},
    {"NULL sorts first descending",
     "SELECT X FROM (SELECT 'a' X FROM DUAL UNION ALL SELECT NULL FROM DUAL) T ORDER BY T.X DESC, 1", Variant::Null()},
    {"NULLS as written", "SELECT X FROM (SELECT 'a' X FROM DUAL UNION ALL SELECT NULL FROM DUAL) ORDER BY X NULLS FIRST",
     Variant::Null()},
    {"MINUS", "SELECT DUMMY FROM DUAL MINUS SELECT 'Y' FROM DUAL", "X"},
    {"ADD_MONTHS keeps the end of month", "SELECT ADD_MONTHS(TO_DATE('31/01/2026', 'DD/MM/YYYY'), 1) FROM DUAL",
     Date(2026, 2, 28, 0, 0, 0)},
};

}  // namespace vcl
