/*
 * Checks the demo data generator. Filling must be repeatable for a given scale, and the scale must
 * set the row counts. The data must cover every case the screens and print layouts tell apart, and
 * the host's lookup and print queries must find what they need in it. Most tests fill the
 * fixture's database. The repeatability and per-method tests also build extra TestDatabase
 * instances and fill those. The SQL texts kept as constants are run unchanged against the demo
 * rows.
 */
#include <cmath>

#include "DatabaseFixture.h"

namespace kovra::database::testing {
namespace {

using Table = std::vector<std::vector<std::string>>;

// The host's freight-document list: every column its print jobs read.
const std::string kFreightDocuments = R"(SELECT * FROM (
SELECT FR.SEQUENCIAL_FRETE_CTRC, FR.CODIGO_EMPRESA, FR.STATUS, FR.NUMERO_CTRC,
       TRIM(TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO)) CODIGO_NATUREZA_OPERACAO,
       TRUNC(FR.DATA_EMISSAO) DATA_EMISSAO,
       ER.NOME NOME_REMETENTE, ER.ENDERECO || ' ' || ER.NUMERO END_REMETENTE, ER.CIDADE CID_REMETENTE,
       ER.UF UF_REMETENTE, ER.CPF_CNPJ CPF_CNPJ_REMETENTE, ER.RG_INSCRICAO RG_INSC_REMETENTE,
       NVL(ER.PROPRIEDADE_RURAL, 0) PROPRIEDADE_RURAL_REMETENTE, ER.ID_PROPRIEDADE ID_PROPRIEDADE_REMETENTE,
       ED.NOME NOME_DESTINATARIO, ED.ENDERECO || ' ' || ED.NUMERO END_DESTIN, ED.CIDADE CID_DESTIN,
       ED.UF UF_DESTIN, ED.CPF_CNPJ CPF_CNPJ_DESTINATARIO, ED.RG_INSCRICAO RG_INSC_DESTINATARIO,
       FR.ENDERECO_DESTINATARIO, FR.CIDADE_DESTINATARIO, FR.UF_DESTINATARIO,
       NVL(ED.PROPRIEDADE_RURAL, 0) PROPRIEDADE_RURAL_DESTINATARIO, ED.ID_PROPRIEDADE ID_PROPRIEDADE_DESTINATARIO,
       EC.NOME NOME_CONSIGNATARIO, FR.ENDERECO_CONSIGNATARIO, FR.CIDADE_CONSIGNATARIO, FR.UF_CONSIGNATARIO,
       FR.QUEMPAGA, NC.DESCRICAO DESCRICAO_NATUREZA, FR.QTDE_VOLUMES, FR.ESPECIE, FR.PESO_FATURA, FR.M3_LITROS,
       FR.TOTAL_FATURA, NVL(FR.NUMERO_NOTA_TRANSPORTADA, NVL(NS.NUMERO_NOTA, 0)) NOTA_SAIDA_TRANSPORTADA,
       FR.PESO_FRETE, ROUND(FR.VALOR_FRETE, 2) VALOR_SUBTOTAL, FR.VALOR_SEC_CAT, FR.VALOR_DESPESAS,
       FR.VALOR_PEDAGIO, FR.VALOR_OUTROS, ROUND(FR.VALOR_TOTAL, 2) VALOR_TOTAL,
       ROUND(FR.BASE_CALCULO, 2) BASE_CALCULO, FR.ALIQUOTA, FR.VALOR_ICMS,
       TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, TR.ENDERECO || ' ' || TR.NUMERO ENDERECO_TRANSPORTADORA,
       TR.CIDADE CIDADE_TRANSPORTADORA, TR.CGC CGC_TRANSPORTADORA, TR.TELEFONE TELEFONE_TRANSPORTADORA,
       FU.NOME NOME_MOTORISTA, FU.CNH CNH_MOTORISTA, EFU.CPF_CNPJ CPF_MOTORISTA, EFU.RG_INSCRICAO RG_MOTORISTA,
       EFU.FONE FONE_MOTORISTA, FR.PLACA, FR.PLACA_CARRETA, CP.DESCRICAO CIDADE_PLACA, FR.OBSERVACAO,
       FR.SEQUENCIAL_NOTA_SAIDA_FRETE
  FROM KOVRA_PEC.FRETE_CTRC FR
  JOIN KOVRA_VEN.ENTIDADE ER ON ER.SEQUENCIAL_ENTIDADE = FR.SEQUENCIAL_REMETENTE
  JOIN KOVRA_VEN.ENTIDADE ED ON ED.SEQUENCIAL_ENTIDADE = FR.SEQUENCIAL_DESTINATARIO
  LEFT JOIN KOVRA_VEN.ENTIDADE EC ON EC.SEQUENCIAL_ENTIDADE = FR.SEQUENCIAL_CONSIGNATARIO
  LEFT JOIN KOVRA_VEN.TRANSPORTADORA TR ON TR.CODIGO_TRANSPORTADORA = FR.CODIGO_TRANSPORTADORA
  LEFT JOIN KOVRA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = FR.CODIGO_MOTORISTA
  LEFT JOIN KOVRA_VEN.ENTIDADE EFU ON EFU.SEQUENCIAL_ENTIDADE = FU.SEQUENCIAL_ENTIDADE
  LEFT JOIN KOVRA_FIN.CIDADE CP ON CP.CODIGO_CIDADE = FR.CODIGO_CIDADE_PLACA
  LEFT JOIN KOVRA_PEC.NATUREZA_CARGA NC ON NC.CODIGO_NATUREZA_CARGA = FR.CODIGO_NATUREZA_CARGA
  LEFT JOIN KOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = FR.SEQUENCIAL_NOTA_SAIDA
 WHERE FR.CODIGO_EMPRESA = :Empresa
   AND FR.STATUS IN (:Pendentes, :Impressos, :Cancelados)
   AND TRUNC(FR.DATA_EMISSAO) BETWEEN :Data_Inicial AND :Data_Final
) ORDER BY NUMERO_CTRC, DATA_EMISSAO)";

// Looks up a rural property through its postal code to its city, and through its owner to the
// owner's tax ID. It uses inner joins throughout, so a property missing a postal code, city or
// owner gives no row.
const std::string kRuralProperty = R"(SELECT PR.DESCRICAO PROPRIEDADE, CI.DESCRICAO CIDADE, CI.UF UF,
       NVL(PR.CNPJ, EN.CPF_CNPJ) CPF, PR.INSCRICAO_PRODUTOR INSCRICAO
  FROM KOVRA_PEC.PROPRIEDADE_RURAL PR
  JOIN KOVRA_FIN.CEP CE ON CE.CEP = PR.CEP
  JOIN KOVRA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE
  JOIN KOVRA_VEN.ENTIDADE EN ON EN.SEQUENCIAL_ENTIDADE = PR.SEQUENCIAL_ENTIDADE
 WHERE PR.ID_PROPRIEDADE = :Propriedade)";

// The payment kind of a freight's own invoice, line by line as the second layout builds it.
const std::string kPaymentKind =
    "SELECT DISTINCT TMP.tipo\n FROM ( \nSELECT EC.TIPO \n   FROM KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RC,\n"
    "   KOVRA_FIN.ESPECIE_COBRANCA EC,     \nKOVRA_FIN.TITULO_RECEBER TR    \n"
    "  WHERE TR.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA \n"
    "    AND TR.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER  \n"
    "    AND RC.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_FRETE  ) TMP";

// Count expects the query to return one integer in its first column.
class DemoDataTest : public DatabaseTest {
 protected:
  std::int64_t Count(const std::string& sql) { return Value(sql).AsInteger(); }
};

// Every table's rows as one text, to compare two databases.
Table Contents(vcl::IDriverConnection& connection) {
  // Row order is fixed by ORDER BY 1, so two databases with the same rows compare equal. Each row
  // starts with its table name, so rows from different tables never match each other.
  Table contents;
  for (const char* table : {"KOVRA_FIS.EMPRESA", "KOVRA_FIN.CLIENTE", "KOVRA_FIN.TIPO_COMISSAO",
                            "KOVRA_FIN.CRITERIO_COMISSAO_FIXA", "KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME",
                            "KOVRA_VEN.ENTIDADE", "KOVRA_PEC.FRETE_CTRC", "KOVRA_FIN.TITULO_RECEBER"}) {
    auto statement = connection.Prepare(std::string("SELECT * FROM ") + table + " ORDER BY 1");
    statement->Execute();
    while (statement->Fetch()) {
      std::vector<std::string> row{table};
      for (int c = 0; c < statement->ColumnCount(); ++c) {
        const auto value = statement->Value(c);
        // Blob columns add their raw bytes, and every other column adds its text form.
        row.push_back(value.VarType() == vcl::TVarType::varBlob ? value.AsBlob().bytes : value.AsString());
      }
      contents.push_back(std::move(row));
    }
  }
  return contents;
}

// Two separate databases filled at the same scale must match table by table, so the generator
// cannot depend on anything but the scale.
TEST_F(DemoDataTest, SameScaleGivesTheSameRows) {
  const DemoScale scale{60, 15};
  FillDemo(scale);
  // A second database with the same contents setting as the fixture's.
  vcl::test::TestDatabase other("database", vcl::test::TestContents::Schema, vcl::test::DataBaseName::LeftFree);
  other.FillDemo(scale);
  EXPECT_EQ(Contents(other.Connection()), Contents(*db_));
}

// Scale{137, 23} gives exactly 137 freight documents and 23 commission types. Times(500) is 500
// times 200 documents and 20 types.
TEST_F(DemoDataTest, ScaleSetsTheNumberOfDocumentsAndTypes) {
  FillDemo({137, 23});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC"), 137);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO"), 23);
  EXPECT_EQ(DemoScale::Times(500).FreightDocuments, 100000);
  EXPECT_EQ(DemoScale::Times(500).CommissionTypes, 10000);
}

// One coverage check: a label shown on failure, and a count query that must come out above zero.
struct CoverageCase {
  const char* what;
  const char* countQuery;
};

// Each query counts rows with one case a screen or print job handles differently. A query ending
// in "- N" counts distinct values minus N, so it passes only with more than N of them. For
// example, STATUS - 2 needs three statuses, and COMPOSICAO - 6 needs seven methods.
TEST_F(DemoDataTest, CoversTheCasesTheScreensAndPrintsDistinguish) {
  FillDemo();
  const std::vector<CoverageCase> cases = {
      {"companies with logos", "SELECT COUNT(*) FROM KOVRA_FIS.EMPRESA WHERE LOGOTIPO IS NOT NULL"},
      {"credit species hidden from sales",
       "SELECT COUNT(*) FROM KOVRA_FIN.ESPECIE_COMISSAO WHERE OPERACAO = 'C' AND VISIBILIDADE_VENDAS = 0"},
      {"debit species", "SELECT COUNT(*) FROM KOVRA_FIN.ESPECIE_COMISSAO WHERE OPERACAO = 'D'"},
      {"statement species", "SELECT COUNT(*) FROM KOVRA_FIN.ESPECIE_COMISSAO WHERE OPERACAO = 'M'"},
      {"cancelled price tables", "SELECT COUNT(*) FROM KOVRA_VEN.TABELA_PRECO WHERE CANCELADO = 1"},
      {"indicators for volume bands", "SELECT COUNT(*) FROM KOVRA_VEN.META_VENDA WHERE TIPO_APURACAO = 0"},
      {"indicators without performance bands",
       "SELECT COUNT(*) FROM KOVRA_VEN.META_VENDA M WHERE NOT EXISTS"
       " (SELECT 1 FROM KOVRA_VEN.META_VENDA_DESEMPENHO D WHERE D.ID_META_VENDA = M.ID_META_VENDA)"},
      {"every method of computation", "SELECT COUNT(DISTINCT COMPOSICAO) - 6 FROM KOVRA_FIN.TIPO_COMISSAO"},
      {"fixed criteria", "SELECT COUNT(*) FROM KOVRA_FIN.CRITERIO_COMISSAO_FIXA"},
      {"on-price premiums", "SELECT COUNT(*) FROM KOVRA_FIN.CRITERIO_COMISSAO_SOBRE_PRECO"},
      {"margin bands", "SELECT COUNT(*) FROM KOVRA_FIN.CRITERIO_COMISSAO_MARGEM"},
      {"volume bands with indicator",
       "SELECT COUNT(*) FROM KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME WHERE ID_META_VENDA IS NOT NULL"},
      {"volume bands without indicator",
       "SELECT COUNT(*) FROM KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME WHERE ID_META_VENDA IS NULL"},
      {"award bands", "SELECT COUNT(*) FROM KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR"},
      {"variable bands", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO_VARIAVEL"},
      {"taxes", "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO_IMPOSTO"},
      {"types with an empty optional slot",
       "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO WHERE ESPECIE_CONTA_GRAFICA IS NULL"},
      {"documents of several companies", "SELECT COUNT(DISTINCT CODIGO_EMPRESA) - 2 FROM KOVRA_PEC.FRETE_CTRC"},
      {"every status", "SELECT COUNT(DISTINCT STATUS) - 2 FROM KOVRA_PEC.FRETE_CTRC"},
      {"every who-pays value", "SELECT COUNT(DISTINCT QUEMPAGA) - 2 FROM KOVRA_PEC.FRETE_CTRC"},
      {"rural senders",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC F, KOVRA_VEN.ENTIDADE E"
       " WHERE E.SEQUENCIAL_ENTIDADE = F.SEQUENCIAL_REMETENTE AND E.PROPRIEDADE_RURAL = 1"},
      {"rural receivers",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC F, KOVRA_VEN.ENTIDADE E"
       " WHERE E.SEQUENCIAL_ENTIDADE = F.SEQUENCIAL_DESTINATARIO AND E.PROPRIEDADE_RURAL = 1"},
      {"parties whose rural flag is null", "SELECT COUNT(*) FROM KOVRA_VEN.ENTIDADE WHERE PROPRIEDADE_RURAL IS NULL"},
      {"typed delivery address", "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE ENDERECO_DESTINATARIO IS NOT NULL"},
      {"typed city only",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE CIDADE_DESTINATARIO IS NOT NULL AND UF_DESTINATARIO IS NULL"},
      {"typed state only",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE UF_DESTINATARIO IS NOT NULL AND CIDADE_DESTINATARIO IS NULL"},
      {"consignees", "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE SEQUENCIAL_CONSIGNATARIO IS NOT NULL"},
      {"no consignee", "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE SEQUENCIAL_CONSIGNATARIO IS NULL"},
      {"observations with line breaks",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE INSTR(OBSERVACAO, CHR(13) || CHR(10)) > 0"},
      {"fiscal operations with a decimal",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE CODIGO_NATUREZA_OPERACAO <> TRUNC(CODIGO_NATUREZA_OPERACAO)"},
      {"issue dates with a time of day",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE DATA_EMISSAO <> TRUNC(DATA_EMISSAO)"},
      {"receivables at sight",
       "SELECT COUNT(*) FROM KOVRA_FIN.TITULO_RECEBER T, KOVRA_FIN.ESPECIE_COBRANCA E"
       " WHERE E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'AV'"},
      {"receivables of other kinds",
       "SELECT COUNT(*) FROM KOVRA_FIN.TITULO_RECEBER T, KOVRA_FIN.ESPECIE_COBRANCA E"
       " WHERE E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO <> 'AV'"},
      {"freight invoices without receivables",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC F WHERE F.SEQUENCIAL_NOTA_SAIDA_FRETE IS NOT NULL AND NOT EXISTS"
       " (SELECT 1 FROM KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
       " WHERE R.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA_FRETE)"},
      {"documents without freight invoice",
       "SELECT COUNT(*) FROM KOVRA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA_FRETE IS NULL"},
  };
  // Reports the label of every failing case, not just the first.
  for (const auto& c : cases) EXPECT_GT(Count(c.countQuery), 0) << c.what;
}

// The tables whose rows a method's editor pages list.
struct MethodLists {
  const char* method;
  std::vector<const char*> tables;  // the rule tables of the lists the editor's pages show for the method
};

// The editor shows every list of each method filled: the first type of each method has rows in all of them, whatever
// the scale.
TEST_F(DemoDataTest, ATypeOfEachMethodHasRowsInEveryListOfItsPages) {
  // Seven methods. 'S' has the most lists, and 'R' shows only taxes.
  const std::vector<MethodLists> methods = {
      {"S",
       {"CRITERIO_COMISSAO_FIXA", "COMISSAO_VARIAVEL_VOLUME", "COMISSAO_VARIAVEL_INDICADOR", "TIPO_COMISSAO_VARIAVEL",
        "TIPO_COMISSAO_IMPOSTO"}},
      {"O", {"CRITERIO_COMISSAO_SOBRE_PRECO", "TIPO_COMISSAO_IMPOSTO"}},
      {"R", {"TIPO_COMISSAO_IMPOSTO"}},
      {"M", {"CRITERIO_COMISSAO_MARGEM", "TIPO_COMISSAO_IMPOSTO"}},
      {"P", {"CRITERIO_COMISSAO_SOBRE_PRECO", "TIPO_COMISSAO_IMPOSTO"}},
      {"V", {"COMISSAO_VARIAVEL_VOLUME", "TIPO_COMISSAO_IMPOSTO"}},
      {"L", {"COMISSAO_VARIAVEL_VOLUME", "TIPO_COMISSAO_IMPOSTO"}},
  };
  // The second scale has only seven commission types, one per method. So every method's first type
  // must still carry all its lists.
  for (const DemoScale& scale : {DemoScale{}, DemoScale{10, 7}}) {
    SCOPED_TRACE(std::to_string(scale.CommissionTypes) + " types");
    // Each scale gets its own database, so the counts of one scale never mix with the other's.
    vcl::test::TestDatabase database("database", vcl::test::TestContents::Schema, vcl::test::DataBaseName::LeftFree);
    database.FillDemo(scale);
    for (const MethodLists& m : methods) {
      // Counts the types of the method that have at least one row in every listed table, adding
      // one EXISTS per table.
      std::string sql =
          "SELECT COUNT(*) FROM KOVRA_FIN.TIPO_COMISSAO T WHERE T.COMPOSICAO = '" + std::string(m.method) + "'";
      // For example, method 'R' gives one EXISTS on TIPO_COMISSAO_IMPOSTO.
      for (const char* table : m.tables)
        sql += std::string(" AND EXISTS (SELECT 1 FROM KOVRA_FIN.") + table +
               " R WHERE R.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO)";
      EXPECT_GT(database.Value(sql).AsInteger(), 0) << m.method;
    }
  }
}

// One code lookup: the screen's query, the code as the user types it, and the expected
// description.
struct LookUp {
  std::string sql;
  std::string key;  // typed by the user, bound as text
  std::string found;
};

TEST_F(DemoDataTest, ScreensFindReferencesByTheCodesUsersType) {
  FillDemo();
  // An empty expectation means the code or the extra filter finds no row. Examples are table 104
  // under cancelado <> 1, species 101 under debit, and indicator 5 under TIPO_APURACAO = 0.
  const std::vector<LookUp> cases = {
      {"SELECT Descricao FROM KOVRA_VEN.Linha WHERE Codigo_Linha = :1", "04", "AVES"},
      {"SELECT DESCRICAO FROM KOVRA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :1\nAND (cancelado <> 1)", "100",
       "Tabela Padrão 2025"},
      {"SELECT DESCRICAO FROM KOVRA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :1\nAND (cancelado <> 1)", "104", ""},
      {"SELECT NOME FROM KOVRA_FIN.ESPECIE_COMISSAO WHERE CODIGO_ESPECIE = :1\nAND (OPERACAO = 'C')", "101",
       "COMISSÃO SOBRE VENDAS"},
      {"SELECT NOME FROM KOVRA_FIN.ESPECIE_COMISSAO WHERE CODIGO_ESPECIE = :1\nAND (OPERACAO = 'D')", "101", ""},
      {"SELECT DESCRICAO FROM KOVRA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :1", "DP", "Duplicata Mercantil"},
      {"SELECT DESCRICAO FROM KOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :1", "1", "À VISTA"},
      {"SELECT descricao FROM kovra_ven.condicao_pagamento WHERE codigo_condicao_pagamento = :1", "30/60",
       "30 E 60 DIAS"},
      {"SELECT descricao FROM kovra_ven.produto WHERE codigo_produto = :1", "4017", "FRANGO INTEIRO CONGELADO"},
      {"SELECT descricao FROM kovra_fis.tipo_retencao_irrf WHERE codigo_retencao = :1", "8045",
       "Comissões e corretagens pagas a pessoa jurídica"},
      {"SELECT DESCRICAO FROM KOVRA_VEN.META_VENDA WHERE ID_META_VENDA = :1\nAND (TIPO_APURACAO = 0)", "5", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql + " / " + c.key);
    // The key is bound as text even for numeric columns, as the screens bind it. Codes like "04"
    // and "30/60" show this.
    EXPECT_EQ(Value(c.sql, {{"1", c.key}}).AsString(), c.found);
  }
}

// The commission type list: every header column with the code and name of each species slot.
TEST_F(DemoDataTest, CommissionTypeListResolvesEverySlot) {
  FillDemo();
  // The list shows the type's columns, then the title species, collection species and the two
  // companies.
  std::string select =
      "SELECT T.*, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,"
      " EB.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, E1.RAZAO_SOCIAL RAZAO_EMPRESA,"
      " E2.RAZAO_SOCIAL RAZAO_EMP_LOCAL";
  std::string joins =
      " FROM KOVRA_FIN.TIPO_COMISSAO T"
      " LEFT JOIN KOVRA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQ_ESPECIE_TIT_MARCHANT"
      " LEFT JOIN KOVRA_FIN.ESPECIE_COBRANCA EB ON EB.ID_ESPECIE_COBRANCA = T.SEQ_ESPECIE_COBRANCA_MARCHANT"
      " LEFT JOIN KOVRA_FIS.EMPRESA E1 ON E1.CODIGO_EMPRESA = T.CODIGO_EMPRESA_TIT_MARCHANT"
      " LEFT JOIN KOVRA_FIS.EMPRESA E2 ON E2.CODIGO_EMPRESA = T.CODIGO_EMP_LOCAL_TIT_MARCHANT";
  // Twelve commission species slots, each joined to its own ESPECIE_COMISSAO alias, S0 to S11.
  const std::vector<std::string> slots = {
      "SEQUENCIAL_ESPECIE_COMISSAO", "ESPECIE_COMISSAO_VARIAVEL",   "ESPECIE_COMISSAO_PAGAMENTO",
      "ESPECIE_COMISSAO_DEVOLUCAO",  "ESPECIE_PRECO_ABAIXO_TABELA", "ESPECIE_ESTORNO_LIQUIDACAO",
      "ESPECIE_ESTORNO_DEBITO",      "ESPECIE_CONTA_GRAFICA",       "ESPECIE_COMISSAO_CONVERSAO",
      "ESPECIE_COMISSAO_DEB_GNRE",   "ESPECIE_COMISSAO_FUNDERSUL",  "ESPECIE_COMISSAO_IRRF"};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string alias = "S" + std::to_string(i);
    // Each slot adds two columns, its code and its name, for 24 columns at the end of the row.
    select += ", " + alias + ".CODIGO_ESPECIE " + alias + "_CODIGO, " + alias + ".NOME " + alias + "_NOME";
    joins += " LEFT JOIN KOVRA_FIN.ESPECIE_COMISSAO " + alias + " ON " + alias + ".SEQUENCIAL_ESPECIE_COMISSAO = T." +
             slots[i];
  }
  // Outer joins keep a type even when one of its slots is empty.
  const auto rows = Rows(select + joins + " ORDER BY T.ID_TIPO_COMISSAO");
  // The default demo holds 20 commission types.
  ASSERT_EQ(rows.size(), 20u);
  // Counting from the end, size minus 24 is S0's code (SEQUENCIAL_ESPECIE_COMISSAO). Size minus 19
  // is S2's name (ESPECIE_COMISSAO_PAGAMENTO), since S0 and S1 take the four columns before it.
  for (const auto& row : rows) {
    EXPECT_FALSE(row[0].empty());
    // The fixed commission and payment slots are always filled, and resolve to their names.
    EXPECT_EQ(row[row.size() - 24], "101");
    EXPECT_EQ(row[row.size() - 19], "PAGAMENTO DE COMISSÕES (FECHAMENTO)");
  }
}

// Runs the freight-document list as the host binds it and checks the shape of each row.
TEST_F(DemoDataTest, HostListReadsEveryColumnThePrintJobsUse) {
  FillDemo();
  auto statement = db_->Prepare(kFreightDocuments);
  // The company is bound as a floating-point number, not an integer.
  statement->Bind("Empresa", 1.0);
  statement->Bind("Pendentes", "P");
  statement->Bind("Impressos", "I");
  // A space stands for the cancelled filter, so no 'C' status passes the IN list. The loop checks
  // this on column 2, STATUS.
  statement->Bind("Cancelados", " ");
  statement->Bind("Data_Inicial", vcl::TDateTime{45659});  // 2 January 2025
  statement->Bind("Data_Final", vcl::TDateTime{45838});    // 30 June 2025
  statement->Execute();
  // SELECT * over the inner query returns all 62 of its columns.
  EXPECT_EQ(statement->ColumnCount(), 62);
  int rows = 0;
  while (statement->Fetch()) {
    ++rows;
    // Column 2 is STATUS.
    EXPECT_NE(statement->Value(2).AsString(), "C");
    EXPECT_EQ(statement->Value(5).VarType(), vcl::TVarType::varDate);
    // Column 5 is TRUNC(DATA_EMISSAO), so it stays a date with no fraction of a day, even for
    // issue times the demo sets.
    EXPECT_EQ(statement->Value(5).AsDateTime().value, std::floor(statement->Value(5).AsDateTime().value));
  }
  EXPECT_GT(rows, 0);
}

// Every property a rural party points to must resolve to exactly one row with no empty column. An
// unknown ID gives no row.
TEST_F(DemoDataTest, RuralPartiesHaveTheirPropertyData) {
  FillDemo();
  const auto properties = Rows("SELECT DISTINCT ID_PROPRIEDADE FROM KOVRA_VEN.ENTIDADE WHERE PROPRIEDADE_RURAL = 1");
  ASSERT_FALSE(properties.empty());
  for (const auto& property : properties) {
    // Rows returns text, so the ID is parsed back to a number before binding.
    const auto rows = Rows(kRuralProperty, {{"Propriedade", std::stod(property[0])}});
    ASSERT_EQ(rows.size(), 1u);
    for (const auto& value : rows[0]) EXPECT_FALSE(value.empty());
  }
  // 9999 serves as an ID no demo property uses.
  EXPECT_TRUE(Rows(kRuralProperty, {{"Propriedade", 9999.0}}).empty());
}

// Checks the payment-kind query on invoices chosen by the kinds of their receivables.
TEST_F(DemoDataTest, PaymentKindOfTheFreightInvoice) {
  FillDemo();
  // The first invoice whose receivables are all of the kinds `only` allows and include one that `some` allows.
  const auto kindsOf = [&](const std::string& some, const std::string& only) {
    const std::string kinds =
        " FROM KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KOVRA_FIN.TITULO_RECEBER T, KOVRA_FIN.ESPECIE_COBRANCA E"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA";
    // The lowest invoice with a receivable matching `some` and none that breaks `only`. When no
    // invoice qualifies, MIN gives Null.
    const auto invoice = Value(
        "SELECT MIN(N.SEQUENCIAL_NOTA_SAIDA) FROM KOVRA_MAT.NOTA_SAIDA N"
        " WHERE EXISTS (SELECT 1" +
        kinds +
        " AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
        " AND " +
        some + ") AND NOT EXISTS (SELECT 1" + kinds +
        " AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND NOT (" + only + "))");
    // The invoice key is bound as a floating-point number.
    return Rows(kPaymentKind, {{"SEQUENCIAL_NOTA_FRETE", invoice.AsFloat()}});
  };
  // An invoice paid only at sight yields the single kind 'AV'.
  EXPECT_EQ(kindsOf("E.TIPO = 'AV'", "E.TIPO = 'AV'"), (Table{{"AV"}}));
  const Table other = kindsOf("E.TIPO <> 'AV'", "E.TIPO <> 'AV'");
  ASSERT_EQ(other.size(), 1u);
  EXPECT_NE(other[0][0], "AV");
  // The lowest invoice whose receivables carry exactly two distinct kinds.
  const auto mixed = Value(
      "SELECT MIN(NOTA) FROM (SELECT R.SEQUENCIAL_NOTA_SAIDA NOTA FROM KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R,"
      " KOVRA_FIN.TITULO_RECEBER T, KOVRA_FIN.ESPECIE_COBRANCA E WHERE T.SEQUENCIAL_TITULO_RECEBER ="
      " R.SEQUENCIAL_TITULO_RECEBER AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
      " GROUP BY R.SEQUENCIAL_NOTA_SAIDA HAVING COUNT(DISTINCT E.TIPO) = 2)");
  // DISTINCT keeps one row per kind, so a two-kind invoice gives two rows.
  EXPECT_EQ(Rows(kPaymentKind, {{"SEQUENCIAL_NOTA_FRETE", mixed.AsFloat()}}).size(), 2u);

  // A freight invoice with no receivable should yield no kind at all.
  const auto withoutReceivable = Value(
      "SELECT MIN(SEQUENCIAL_NOTA_SAIDA_FRETE) FROM KOVRA_PEC.FRETE_CTRC F WHERE NOT EXISTS"
      " (SELECT 1 FROM KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = "
      "F.SEQUENCIAL_NOTA_SAIDA_FRETE)");
  EXPECT_TRUE(Rows(kPaymentKind, {{"SEQUENCIAL_NOTA_FRETE", withoutReceivable.AsFloat()}}).empty());
}

}  // namespace
}  // namespace kovra::database::testing
