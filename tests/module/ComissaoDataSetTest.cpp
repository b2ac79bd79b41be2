/*
 * Tests the commission module's datasets against the real schema: PreparaDataSet turns a table
 * descriptor into a query and its update object, and AplicaAtualizacoes writes the query's cached
 * changes. The fixture seeds company 1, four commission species, tax type 1 and sales goals 7 and
 * 8. Its Open and NewHeader helpers give each test a saved commission type, whose current row owns
 * the detail datasets. Two static tables drive the loop tests: TableCases gives what each detail
 * table needs to be saved plus a column to change, and NovasLinhas gives what a just inserted row
 * of every table must hold. The other tests cover listed lookup names, deleting a type with its
 * taxes, transactions around a failed or nested apply, key gaps, a missing sequence and the goals
 * listing SQL.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commission/ComissaoDataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "tests/module/RoutineFixture.h"

// The commission tables read and written through the module's datasets on Data_Base, against the real schema.
namespace kovra::test {
namespace {

using commission::TComissaoTabela;

class ComissaoDataSetTest : public RoutineFixture {
 protected:
  // Species keys 1 to 4 carry codes 101, 102, 208 and 301, so a column holding a key and one
  // holding a code can be told apart by the number each needs: key 1 lists code 101, while the
  // Fundersul slot takes the code 208 itself.
  ComissaoDataSetTest() {
    database_.AddCompany(1, "Frigorífico Teste");
    // The first two species have operation "C" and the last two "D";
    // TheFundersulSlotKeepsADebitSpeciesCode depends on 208 being a "D" species and 101 a "C" one.
    for (auto [key, code, name, operation] : {std::tuple{1, 101, "Comissão sobre vendas", "C"},
                                              {2, 102, "Comissão variável", "C"},
                                              {3, 208, "Desconto Fundersul", "D"},
                                              {4, 301, "Retenção IRRF", "D"}})
      database_.Exec(
          "INSERT INTO KOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME,"
          " OPERACAO, VISIBILIDADE_VENDAS, CONTA_CONTABIL) VALUES (:s, :c, :n, :o, 1, '2.1.05.001')",
          {{"s", key}, {"c", code}, {"n", name}, {"o", operation}});
    // Tax type 1 is the one whose name IRRF gets listed; the code 99 used in the tax test has no
    // row here.
    database_.Exec("INSERT INTO KOVRA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'IRRF')");
    // Goal 7 gets award bands in the indicator tests; goal 8 never does, so the goals listing
    // shows it without rules.
    database_.Exec("INSERT INTO KOVRA_VEN.META_VENDA (ID_META_VENDA, DESCRICAO) VALUES (7, 'Cobertura de cota')");
    database_.Exec("INSERT INTO KOVRA_VEN.META_VENDA (ID_META_VENDA, DESCRICAO) VALUES (8, 'Mix de produtos')");
  }

  // A dataset of the table; detail datasets read the rows of `header`'s current commission type.
  struct TDataSet {
    // The query and the update object PreparaDataSet is given with it, kept in one heap object so
    // neither moves while the dataset is in use.
    vcl::TQuery query;
    vcl::TUpdateSQL update;
  };
  // Prepares the dataset for `tabela`, and for a detail table binds the header's current
  // ID_TIPO_COMISSAO to id_tipo_comissao. It binds id_meta_venda only for a non-null goal, then
  // opens. The header's key is read only here, so the header must already sit on the wanted type.
  std::unique_ptr<TDataSet> Open(const TComissaoTabela& tabela, vcl::TQuery* header = nullptr,
                                 const vcl::Variant& metaVenda = vcl::Variant::Null()) {
    auto dataSet = std::make_unique<TDataSet>();
    commission::PreparaDataSet(dataSet->query, dataSet->update, tabela, header);
    if (header)
      dataSet->query.ParamByName("id_tipo_comissao").SetValue(header->FieldByName("ID_TIPO_COMISSAO").Value());
    // A null goal leaves the parameter unset; only the indicator table is opened with a goal (7)
    // in these tests.
    if (!metaVenda.IsNull()) dataSet->query.ParamByName("id_meta_venda").SetValue(metaVenda);
    dataSet->query.Open();
    return dataSet;
  }

  // A saved commission type, the current row of the header dataset returned.
  std::unique_ptr<TDataSet> NewHeader(const std::string& descricao = "Padrão - Vendedores") {
    auto header = Open(commission::TipoComissao());
    header->query.Insert();
    header->query.FieldByName("DESCRICAO").SetAsString(descricao);
    header->query.Post();
    // The key was drawn at Insert, so after applying, the header shows the stored key that detail
    // datasets bind as their owner.
    commission::AplicaAtualizacoes(header->query);
    return header;
  }

  // Both `table` and `where` are pasted into the SQL text, so only the tests' own literals go
  // there; the default "1 = 1" counts every row. The count is read with AsFloat, and callers
  // compare it with integer literals.
  double Count(const std::string& table, const std::string& where = "1 = 1") {
    return database_.Value("SELECT COUNT(*) FROM " + table + " WHERE " + where).AsFloat();
  }
};

// What a new row of each table needs besides its key, owner and starting values, and a column to change.
struct TTableCase {
  const char* Name;
  // Gives the table descriptor, whose Tabela and Chave name the table and its key column.
  std::function<const TComissaoTabela&()> Tabela;
  // Columns the case must fill before Post; Insert fills the key and the owner.
  std::map<std::string, vcl::Variant> Required;
  // The column edited in the change step; NewValue is read back with AsFloat, so each one below is
  // numeric.
  const char* Changed;
  vcl::Variant NewValue;
  // Goal bound to the detail query; only VariavelIndicador sets it, to 7.
  vcl::Variant MetaVenda = vcl::Variant::Null();
};

// Built once, on the first call, with one case for each of the seven detail tables. In
// {"VariavelIndicador", ..., {}, "ALIQUOTA", 20, 7} the last two values are NewValue 20 and
// MetaVenda 7. An empty Required means the starting values are enough to save the row.
const std::vector<TTableCase>& TableCases() {
  static const std::vector<TTableCase> cases{
      {"CriterioFixa", commission::ComissaoFixa, {{"COMISSAO", 2.5}}, "COMISSAO", 3.75},
      {"SobrePreco", commission::CriterioSobrePreco, {}, "PREMIO", 4},
      {"Margem", commission::CriterioMargem, {{"ALIQUOTA", 1.5}}, "ALIQUOTA_MARGEM_FINAL", 12.5},
      {"Impostos",
       commission::Impostos,
       {{"CODIGO_TIPO_IMPOSTO", 1}, {"SEQUENCIAL_ESPECIE_COMISSAO", 4}},
       "ALIQUOTA",
       1.5},
      {"VariavelVolume", commission::ComissaoVarVolume, {{"BASE_CALCULO", "V"}}, "FAIXA_FINAL", 5000},
      {"VariavelIndicador", commission::ComissaoVarIndicador, {}, "ALIQUOTA", 20, 7},
      {"TipoComissaoVariavel", commission::TipoComissaoVariavel, {{"TIPO", "IN"}}, "FAIXA_FINAL", 80},
  };
  return cases;
}

// What a new row of each table holds, written out from the tables' contract: its key, the next value of its
// sequence; the owner's key in a detail row; and the starting values below. Every other column starts empty.
struct TNovaLinha {
  std::function<const TComissaoTabela&()> Tabela;
  // The header's key ID_TIPO_COMISSAO also tells the header apart from the detail tables in the
  // test below.
  const char* Chave;
  // The sequence whose next value the key must take at Insert.
  const char* Sequencia;
  // Starting values as AsString renders them, e.g. "0" for a zero number.
  std::map<std::string, std::string> Iniciais;
  // Bound on opening; the indicator row's ID_META_VENDA of "7" comes from it and not from a fixed
  // default.
  vcl::Variant MetaVenda = vcl::Variant::Null();
};

// The header table comes first, then the seven detail tables in the order of TableCases.
const std::vector<TNovaLinha>& NovasLinhas() {
  static const std::vector<TNovaLinha> linhas{
      {commission::TipoComissao,
       "ID_TIPO_COMISSAO",
       "KOVRA_FIN.SQ_Tipo_comissao",
       {{"COMPOSICAO", "S"},
        {"TABELA_PRECO", "0"},
        {"ALIQUOTA_IRRF", "0"},
        {"COMISSAO_FIXA", "0"},
        {"COMISSAO_VARIAVEL", "0"},
        {"FATURAMENTO", "0"},
        {"LIQUIDACAO", "0"},
        {"DEDUZ_ALIQUOTA_COMISSAO", "0"},
        {"BONUS_EXTRA", "0"},
        {"COMISSAO_ABAIXO_TABELA", "0"},
        {"EMITE_BOLETO_NOTA", "0"},
        {"ALIQUOTA_SOBREPRECO", "0"},
        {"APLICAR_ALIQUOTA_SOBRE_PRECO", "0"}}},
      {commission::ComissaoFixa, "ID_CRITERIO_COMISSAO_FIXA", "KOVRA_FIN.sq_criterio_comissao_fixa", {{"COMISSAO", "0"}}},
      {commission::CriterioSobrePreco,
       "ID_CRITERIO_COMISSAO_SOBRE_PRE",
       "KOVRA_FIN.sq_criterio_comissao_sobre_pre",
       {{"PREMIO", "0"}}},
      {commission::CriterioMargem,
       "ID_CRITERIO_COMISSAO_MARGEM",
       "KOVRA_FIN.sq_criterio_comissao_margem",
       {{"DIAS_VENCIMENTO_INICIAL", "0"}, {"DIAS_VENCIMENTO_FINAL", "0"}}},
      {commission::Impostos, "ID_TIPO_COMISSAO_IMPOSTO", "KOVRA_FIN.SQ_Tipo_Comissao_imposto", {}},
      {commission::ComissaoVarVolume,
       "ID_COMISSAO_VARIAVEL_VOLUME",
       "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_VOLUME",
       {{"BASE_CALCULO", "P"}, {"FAIXA_INICIAL", "0"}, {"FAIXA_FINAL", "0"}, {"ALIQUOTA", "0"}}},
      {commission::ComissaoVarIndicador,
       "ID_COMISSAO_VARIAVEL_INDICADOR",
       "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_INDICADOR",
       {{"ID_META_VENDA", "7"}, {"FAIXA_INICIAL", "0"}, {"FAIXA_FINAL", "0"}, {"ALIQUOTA", "0"}, {"TIPO_COMISSAO", "F"}},
       7},
      {commission::TipoComissaoVariavel,
       "ID_TIPO_COMISSAO_VARIAVEL",
       "KOVRA_FIN.SQ_Tipo_Comissao_Variavel",
       {{"PREMIO", "0"}, {"TIPO_PREMIO", "F"}, {"TIPO_VALOR_PREMIO", "C"}, {"VALOR_PREMIO", "0"}}},
  };
  return linhas;
}

// Only non-null fields enter the map, so comparing it with a full expected map checks both the
// values that are set and that every other column is empty.
std::map<std::string, std::string> ColunasPreenchidas(const vcl::TQuery& query) {
  std::map<std::string, std::string> colunas;
  for (int i = 0; i < query.FieldCount(); ++i)
    if (!query.Fields(i).IsNull()) colunas[query.Fields(i).FieldName()] = query.Fields(i).AsString();
  return colunas;
}

// For each table, opened as the header or as a detail of a saved type, a row is inserted and
// checked, then cancelled so nothing is stored.
TEST_F(ComissaoDataSetTest, ANewRowStartsWithItsKeyItsOwnerAndItsStartingValuesOnly) {
  auto header = NewHeader();
  const std::string owner = header->query.FieldByName("ID_TIPO_COMISSAO").AsString();
  for (const TNovaLinha& linha : NovasLinhas()) {
    const TComissaoTabela& tabela = linha.Tabela();
    SCOPED_TRACE(tabela.Tabela);
    const bool detalhe = linha.Chave != std::string("ID_TIPO_COMISSAO");
    auto dataSet = Open(tabela, detalhe ? &header->query : nullptr, linha.MetaVenda);
    // Draws one value of the sequence just before Insert, which must take the following value: 41
    // drawn here expects the key "42". This holds only with a step of one and no other draw in
    // between.
    const std::int64_t anterior =
        database_.Value("SELECT " + std::string(linha.Sequencia) + ".NEXTVAL SEQUENCIAL FROM DUAL").AsInteger();
    dataSet->query.Insert();
    std::map<std::string, std::string> esperadas = linha.Iniciais;
    esperadas[linha.Chave] = std::to_string(anterior + 1);
    if (detalhe) esperadas["ID_TIPO_COMISSAO"] = owner;
    EXPECT_EQ(ColunasPreenchidas(dataSet->query), esperadas);
    // Cancel stores nothing, but the values drawn from the sequence are not given back.
    dataSet->query.Cancel();
  }
}

// For each detail case the row is inserted, posted and applied, reopened to see it listed, changed
// and read back from the table, then deleted and checked gone.
TEST_F(ComissaoDataSetTest, EveryDetailRowGoesThroughInsertChangeAndDelete) {
  auto header = NewHeader();
  const double owner = header->query.FieldByName("ID_TIPO_COMISSAO").AsFloat();
  for (const TTableCase& c : TableCases()) {
    SCOPED_TRACE(c.Name);
    const TComissaoTabela& tabela = c.Tabela();
    auto detail = Open(tabela, &header->query, c.MetaVenda);
    detail->query.Insert();
    // Read before Post, so this is the key drawn at Insert.
    const double key = detail->query.FieldByName(tabela.Chave).AsFloat();
    EXPECT_GT(key, 0) << "the key is drawn when the row is inserted";
    EXPECT_EQ(detail->query.FieldByName("ID_TIPO_COMISSAO").AsFloat(), owner);
    for (const auto& [column, value] : c.Required) detail->query.FieldByName(column).SetValue(value);
    detail->query.Post();
    commission::AplicaAtualizacoes(detail->query);
    EXPECT_FALSE(detail->query.UpdatesPending());
    // The key is cast to an integer before to_string, so the WHERE reads "= 42" and not "=
    // 42.000000".
    const std::string row = tabela.Chave + " = " + std::to_string(static_cast<long long>(key));
    EXPECT_EQ(Count(tabela.Tabela, row), 1);

    // Close and Open rerun the query with the parameters bound by Open, so the count of 1 shows
    // the row comes back from the table under this type and goal.
    detail->query.Close();
    detail->query.Open();
    ASSERT_EQ(detail->query.RecordCount(), 1) << "the new row is listed";
    detail->query.Edit();
    detail->query.FieldByName(c.Changed).SetValue(c.NewValue);
    detail->query.Post();
    commission::AplicaAtualizacoes(detail->query);
    EXPECT_EQ(
        database_.Value("SELECT " + std::string(c.Changed) + " FROM " + tabela.Tabela + " WHERE " + row).AsFloat(),
        c.NewValue.AsFloat());

    // Deletes the row just changed; after applying, the count by key is zero.
    detail->query.Delete();
    commission::AplicaAtualizacoes(detail->query);
    EXPECT_EQ(Count(tabela.Tabela, row), 0);
  }
}

// A type saved with only a description is reread. COMPOSICAO, TABELA_PRECO and BONUS_EXTRA hold
// their starting values, and every lookup alias is null because no slot was filled.
TEST_F(ComissaoDataSetTest, ANewTypeStartsWithItsDefaultsAndIsListedWithEmptySlots) {
  auto header = NewHeader();
  header->query.Close();
  header->query.Open();
  ASSERT_EQ(header->query.RecordCount(), 1);
  EXPECT_EQ(header->query.FieldByName("COMPOSICAO").AsString(), "S");
  EXPECT_EQ(header->query.FieldByName("TABELA_PRECO").AsFloat(), 0);
  EXPECT_EQ(header->query.FieldByName("BONUS_EXTRA").AsFloat(), 0);
  for (const char* alias : {"CODIGO_ESPECIE_COMISSAO", "DESCRICAO_ESPECIE_COMISSAO", "DESC_ESPECIE_FUNDERSUL",
                            "CODIGO_ESPECIE", "RAZAO_EMPRESA", "RAZAO_EMP_LOCAL"})
    EXPECT_TRUE(header->query.FieldByName(alias).IsNull()) << alias;
}

// Three numbers go through the Fundersul slot, each applied and reread, and the column keeps each
// one. Only 208, the code of a "D" species, gets a name. 3 is a species key, not a code, and 101
// is the code of a "C" species, so both list an empty name.
TEST_F(ComissaoDataSetTest, TheFundersulSlotKeepsADebitSpeciesCode) {
  auto header = NewHeader();
  for (auto [codigo, nome] : {std::pair{208, "Desconto Fundersul"}, {3, ""}, {101, ""}}) {
    SCOPED_TRACE(codigo);
    // After Close and Open the type is the only row, so each pass edits that row.
    header->query.Edit();
    header->query.FieldByName("ESPECIE_COMISSAO_FUNDERSUL").SetAsFloat(codigo);
    header->query.Post();
    commission::AplicaAtualizacoes(header->query);
    header->query.Close();
    header->query.Open();
    EXPECT_EQ(header->query.FieldByName("ESPECIE_COMISSAO_FUNDERSUL").AsFloat(), codigo);
    EXPECT_EQ(header->query.FieldByName("DESC_ESPECIE_FUNDERSUL").AsString(), nome);
  }
}

// Fills every slot and reads back the listed names. The commission and variable slots take species
// keys (1 lists 101, 2 lists 102), the Fundersul slot takes the code 208, the title slot takes the
// ESPECIE_TITULO key 5, and both company slots take company 1. No slot gives
// CODIGO_ESPECIE_PAGAMENTO a value, so it lists empty.
TEST_F(ComissaoDataSetTest, TheListNamesEachSpeciesSlotTitleAndCompany) {
  database_.Exec(
      "INSERT INTO KOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
      " VALUES (5, 'DM', 'Duplicata mercantil')");
  auto header = NewHeader();
  header->query.Edit();
  for (auto [column, value] : {std::pair{"SEQUENCIAL_ESPECIE_COMISSAO", 1},
                               {"ESPECIE_COMISSAO_VARIAVEL", 2},
                               {"ESPECIE_COMISSAO_FUNDERSUL", 208},
                               {"SEQ_ESPECIE_TIT_MARCHANT", 5},
                               {"CODIGO_EMPRESA_TIT_MARCHANT", 1},
                               {"CODIGO_EMP_LOCAL_TIT_MARCHANT", 1}})
    header->query.FieldByName(column).SetAsFloat(value);
  header->query.Post();
  commission::AplicaAtualizacoes(header->query);
  header->query.Close();
  header->query.Open();

  const std::map<std::string, std::string> expected{{"CODIGO_ESPECIE_COMISSAO", "101"},
                                                    {"DESCRICAO_ESPECIE_COMISSAO", "Comissão sobre vendas"},
                                                    {"CODIGO_ESPECIE_VARIAVEL", "102"},
                                                    {"DESCRICAO_ESPECIE_VARIAVEL", "Comissão variável"},
                                                    {"DESC_ESPECIE_FUNDERSUL", "Desconto Fundersul"},
                                                    {"CODIGO_ESPECIE", "DM"},
                                                    {"DESCRICAO_ESPECIE_TITULO", "Duplicata mercantil"},
                                                    {"RAZAO_EMPRESA", "Frigorífico Teste"},
                                                    {"RAZAO_EMP_LOCAL", "Frigorífico Teste"},
                                                    {"CODIGO_ESPECIE_PAGAMENTO", ""}};
  for (const auto& [alias, text] : expected) EXPECT_EQ(header->query.FieldByName(alias).AsString(), text) << alias;
}

// A type with one tax and one margin band. Deleting the type fails while the band points at it;
// once the band is gone, the deletion succeeds and the tax row goes with it.
TEST_F(ComissaoDataSetTest, DeletingATypeTakesItsTaxesAlongButNotItsOtherRules) {
  auto header = NewHeader();
  const std::string owner = header->query.FieldByName("ID_TIPO_COMISSAO").AsString();
  database_.Exec(
      "INSERT INTO KOVRA_FIN.TIPO_COMISSAO_IMPOSTO (ID_TIPO_COMISSAO_IMPOSTO, ID_TIPO_COMISSAO,"
      " CODIGO_TIPO_IMPOSTO, SEQUENCIAL_ESPECIE_COMISSAO, ALIQUOTA) VALUES (900, :t, 1, 4, 1.5)",
      {{"t", owner}});
  database_.Exec(
      "INSERT INTO KOVRA_FIN.CRITERIO_COMISSAO_MARGEM (ID_CRITERIO_COMISSAO_MARGEM, ID_TIPO_COMISSAO,"
      " ALIQUOTA) VALUES (901, :t, 2)",
      {{"t", owner}});

  // The margin band still points at the type, so its deletion fails: the transaction goes back, taxes included.
  dataBase_.StartTransaction();
  // Uses the raw ApplyUpdates inside an explicit transaction, so the test itself decides between
  // commit and rollback.
  header->query.Delete();
  EXPECT_THROW(header->query.ApplyUpdates(), vcl::EDatabaseError);
  dataBase_.Rollback();
  // CancelUpdates drops the cached deletion, so the type is on the dataset again for the next
  // Delete.
  header->query.CancelUpdates();
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO_IMPOSTO"), 1) << "a failed deletion keeps the taxes";

  // With the band removed by SQL, the tax is the only row left pointing at the type.
  database_.Exec("DELETE FROM KOVRA_FIN.CRITERIO_COMISSAO_MARGEM");
  dataBase_.StartTransaction();
  header->query.Delete();
  header->query.ApplyUpdates();
  dataBase_.Commit();
  // The cache is cleared only after Commit has kept the rows.
  header->query.CommitUpdates();
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO"), 0);
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO_IMPOSTO"), 0);
}

// The row has COMISSAO_FIXA but no DESCRICAO, so applying fails. No transaction is left open,
// nothing is stored, and the cached insert stays pending with the typed value.
TEST_F(ComissaoDataSetTest, AFailedApplyRollsBackAndKeepsTheTypedValues) {
  auto header = Open(commission::TipoComissao());
  header->query.Insert();
  header->query.FieldByName("COMISSAO_FIXA").SetAsFloat(2.5);
  header->query.Post();  // DESCRICAO is required by the table
  EXPECT_THROW(commission::AplicaAtualizacoes(header->query), vcl::EDatabaseError);
  EXPECT_FALSE(dataBase_.InTransaction());
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO"), 0);
  EXPECT_TRUE(header->query.UpdatesPending());
  EXPECT_EQ(header->query.FieldByName("COMISSAO_FIXA").AsFloat(), 2.5);

  // Editing the still pending row and applying again sends the one cached insert, now with its
  // description.
  header->query.Edit();
  header->query.FieldByName("DESCRICAO").SetAsString("Margem - Representantes");
  header->query.Post();
  commission::AplicaAtualizacoes(header->query);
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO", "DESCRICAO = 'Margem - Representantes'"), 1);
}

// With a transaction already open, AplicaAtualizacoes writes the row but leaves both the
// transaction and the cached update to the caller; the rollback then leaves the table empty.
TEST_F(ComissaoDataSetTest, InsideTheCallersTransactionNothingIsCommitted) {
  auto header = Open(commission::TipoComissao());
  dataBase_.StartTransaction();
  header->query.Insert();
  header->query.FieldByName("DESCRICAO").SetAsString("Repasse");
  header->query.Post();
  commission::AplicaAtualizacoes(header->query);
  EXPECT_TRUE(dataBase_.InTransaction());
  EXPECT_TRUE(header->query.UpdatesPending()) << "the caller clears the cache once it has committed";
  dataBase_.Rollback();
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO"), 0);
}

// The key comes from the sequence at Insert and Cancel does not give it back, so 10 drawn first
// means the second Insert gets 11.
TEST_F(ComissaoDataSetTest, ACancelledRowLeavesAGapInTheKeys) {
  auto header = Open(commission::TipoComissao());
  header->query.Insert();
  const double first = header->query.FieldByName("ID_TIPO_COMISSAO").AsFloat();
  header->query.Cancel();
  header->query.Insert();
  EXPECT_EQ(header->query.FieldByName("ID_TIPO_COMISSAO").AsFloat(), first + 1);
}

// A copy of the margin descriptor whose sequence does not exist. The error comes at Insert, when
// the key is drawn, and its text names the sequence.
TEST_F(ComissaoDataSetTest, AMissingSequenceIsNamedWhenARowIsInserted) {
  TComissaoTabela semSequencia = commission::CriterioMargem();
  semSequencia.Sequencia = "KOVRA_FIN.SQ_INEXISTENTE";
  auto header = NewHeader();
  auto detail = Open(semSequencia, &header->query);
  try {
    detail->query.Insert();
    // Reached only when Insert did not throw.
    ADD_FAILURE() << "no error";
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Sequence KOVRA_FIN.SQ_INEXISTENTE não existe!");
  }
}

// The table holds no key to the tax types nor to the species: a tax of an unknown tax type, or without a species,
// is stored and still listed, with the names it lacks empty, so that it can be completed or deleted.
TEST_F(ComissaoDataSetTest, ATaxOfAnUnknownTaxTypeOrWithoutASpeciesIsStoredAndListed) {
  // Two taxes: type 99, which TIPO_IMPOSTO lacks, with species key 4, and type 1 with no species.
  auto header = NewHeader();
  auto impostos = Open(commission::Impostos(), &header->query);
  impostos->query.Insert();
  impostos->query.FieldByName("CODIGO_TIPO_IMPOSTO").SetAsFloat(99);
  impostos->query.FieldByName("SEQUENCIAL_ESPECIE_COMISSAO").SetAsFloat(4);
  impostos->query.Post();
  impostos->query.Insert();
  impostos->query.FieldByName("CODIGO_TIPO_IMPOSTO").SetAsFloat(1);
  impostos->query.Post();
  commission::AplicaAtualizacoes(impostos->query);
  EXPECT_EQ(Count("KOVRA_FIN.TIPO_COMISSAO_IMPOSTO"), 2);
  impostos->query.Close();
  impostos->query.Open();
  ASSERT_EQ(impostos->query.RecordCount(), 2);
  using TNomes = std::pair<std::string, std::string>;  // the tax type's name, the species code
  // Keyed by tax type code; if a row were not listed, the lookups below would yield a pair of
  // empty strings.
  std::map<double, TNomes> listed;
  for (impostos->query.First(); !impostos->query.Eof(); impostos->query.Next()) {
    listed[impostos->query.FieldByName("CODIGO_TIPO_IMPOSTO").AsFloat()] = {
        impostos->query.FieldByName("DESCRICAO_IMPOSTOS").AsString(), impostos->query.FieldByName("CODIGO_ESPECIE").AsString()};
  }
  // Species key 4 lists its code 301, while tax type 99 has no name.
  EXPECT_EQ(listed[99], TNomes("", "301"));
  EXPECT_EQ(listed[1], TNomes("IRRF", ""));
}

TEST_F(ComissaoDataSetTest, AnAppliedTaxIsReadBackWithItsNames) {
  auto header = NewHeader();
  auto impostos = Open(commission::Impostos(), &header->query);
  impostos->query.Insert();
  impostos->query.FieldByName("CODIGO_TIPO_IMPOSTO").SetAsFloat(1);
  impostos->query.FieldByName("SEQUENCIAL_ESPECIE_COMISSAO").SetAsFloat(4);
  impostos->query.Post();
  commission::AplicaAtualizacoes(impostos->query);
  // Read right after applying, with no Close and Open, so the applied row already carries its
  // names.
  EXPECT_EQ(impostos->query.FieldByName("DESCRICAO_IMPOSTOS").AsString(), "IRRF");
  EXPECT_EQ(impostos->query.FieldByName("CODIGO_ESPECIE").AsString(), "301");
}

// Saves two award bands of goal 7 for a type, then runs MetasSql for that type. Goal 7 is listed
// with 2 and Sim for its two bands, and goal 8, with none, with 0 and Não.
TEST_F(ComissaoDataSetTest, IndicatorsTellWhetherTheTypeHasAwardBands) {
  auto header = NewHeader();
  const vcl::Variant owner = header->query.FieldByName("ID_TIPO_COMISSAO").Value();
  auto awards = Open(commission::ComissaoVarIndicador(), &header->query, 7);
  for (double band : {0.0, 80.0}) {
    awards->query.Insert();
    // Insert fills ID_META_VENDA from the id_meta_venda parameter bound in Open.
    EXPECT_EQ(awards->query.FieldByName("ID_META_VENDA").AsFloat(), 7) << "the indicator comes from the parameter";
    awards->query.FieldByName("FAIXA_INICIAL").SetAsFloat(band);
    awards->query.Post();
  }
  commission::AplicaAtualizacoes(awards->query);

  vcl::TQuery metas;
  metas.SetDatabaseName("Data_Base");
  // MetasSql gives the statement line by line, and it needs only the type parameter.
  for (const std::string& line : commission::MetasSql()) metas.SQL().Add(line);
  metas.ParamByName("id_tipo_comissao").SetValue(owner);
  metas.Open();
  std::vector<std::string> rows;
  for (metas.First(); !metas.Eof(); metas.Next())
    rows.push_back(metas.FieldByName("ID_META_VENDA").AsString() + " " + metas.FieldByName("INDICADOR").AsString() +
                   " " + metas.FieldByName("POSSUI_REGRAS").AsString() + " " +
                   metas.FieldByName("ID_TIPO_COMISSAO").AsString());
  // Rows are expected in goal order, 7 before 8.
  EXPECT_EQ(rows, (std::vector<std::string>{"7 2 Sim " + owner.AsString(), "8 0 Não " + owner.AsString()}));
}

}  // namespace
}  // namespace kovra::test
