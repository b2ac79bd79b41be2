/*
 * Tests the Tolvesk layout through the same FreightTest steps: insert freight rows, select them,
 * print into a cell document and check placements. One test fixes the whole page for an ordinary
 * document, a table of rule cases checks chosen places for senders, receivers, payment marks,
 * nulls and text clean-up, and one test rewrites the list query so a row can lack an issue date.
 */
#include "FreightFixture.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "platform/core/StrUtils.h"

namespace kovra::freight_print::testing {
namespace {

using vcl::TCellFont::Compressed;
using vcl::TCellFont::Normal;

class TolveskLayoutTest : public FreightTest {};

TEST_F(TolveskLayoutTest, PlacesEveryItemOfAnOrdinaryDocumentInTheTablesOrder) {
  InsertFrete({1, {}});
  Select({1});
  const vcl::TCellDocument document = Print(TolveskLayout());

  // A Tolvesk page is 48 lines by 140 columns, at 17 characters per inch and 6 lines per inch.
  EXPECT_EQ(document.Lines, 48);
  EXPECT_EQ(document.Columns, 140);
  EXPECT_EQ(document.DefaultCpi, 17);
  EXPECT_EQ(document.LinesPerInch, 6);
  ASSERT_EQ(document.Pages.size(), 1u);
  // Right-aligned amounts start n*f - 0.49 (rounded) columns before their column: f is 1.7 for the normal font
  // and 0.9942 for the compressed one.
  const std::vector<vcl::TCellPlacement> expected{
      {6, 86, "5352", Normal},
      {8, 83, "05", Normal},
      {8, 90, "03", Normal},
      {8, 97, "2024", Normal},
      {10, 11, "Frigorifico Boi Bom", Normal},
      {12, 11, "Rua A 100", Normal},
      {13, 11, "Campo Grande", Normal},
      {13, 76, "MS", Normal},
      {14, 11, "11.111.111/0001-11", Normal},
      {15, 11, "283000001", Normal},
      {17, 11, "Mercado Central", Normal},
      {19, 11, "Av B 200", Normal},
      {20, 11, "Cuiaba", Normal},
      {20, 76, "MT", Normal},
      {21, 11, "22.222.222/0001-22", Normal},
      {22, 11, "131000002", Normal},
      {24, 12, "X", Normal},
      {24, 63, "Cuiaba", Normal},
      {28, 1, "Carne bovina resfriada", Compressed},
      {28, 29, "12", Normal},
      {28, 42, "Caixas", Normal},
      {28, 71 - 11, "1500,50", Normal},
      {28, 83 - 5, "2,5", Normal},
      {28, 86, "004567", Normal},
      {28, 130 - 11, "1234,50", Normal},
      {32, 16 - 6, "1480,25", Compressed},
      {32, 35 - 10, "350,46", Normal},
      {32, 47 - 3, "5,00", Compressed},
      {32, 58 - 4, "10,00", Compressed},
      {32, 67 - 4, "15,75", Compressed},
      {32, 76 - 3, "0,00", Compressed},
      {32, 94 - 10, "381,21", Normal},
      {32, 110 - 10, "381,21", Normal},
      {32, 119 - 6, "12,0", Normal},
      {32, 130 - 8, "45,74", Normal},
      {36, 10, "Transportes Rapido", Normal},
      {36, 78, "Carlos Motorista", Normal},
      {37, 10, "Rua C 300", Normal},
      {37, 78, "01234567890", Normal},
      {37, 105, "7654321", Normal},
      {38, 10, "Campo Grande", Normal},
      {38, 78, "ABC1D23", Normal},
      {38, 112, "XYZ9K87", Normal},
      {39, 10, "44.444.444/0001-44", Normal},
      {39, 47, "(67) 3333-4444", Normal},
      {39, 78, "Campo Grande", Normal},
      {40, 78, "(67) 99999-0000", Normal},
      {40, 105, "987.654.321-00", Normal},
      {34, 82, "Entrega pela manha", Compressed},
  };
  EXPECT_EQ(document.Pages[0].Placements, expected);
}

// What one document prints at a few places; std::nullopt: nothing is placed there.
struct TPlace {
  int Line;
  int Column;
  std::optional<std::string> Text;
};

// Columns override the inserted freight row; Places are checked one by one.
struct TRuleCase {
  const char* Name;
  TColumnValues Columns;
  std::vector<TPlace> Places;
};

// These cases pin down that a rural sender prints its property name on both the name and address
// lines with its owner's tax number; a null rural flag reads as plain; typed receiver fields win
// over registered ones, and a typed state alone changes only the state; QUEMPAGA 0 marks column 12
// while 1 and 3 mark 24; a null weight prints 0,00 (4 characters, 6 columns back) and a null
// invoice 000000; the observation is trimmed, with one blank per line break character; a
// fractional operation code keeps its point.
const TRuleCase kRuleCases[] = {
    {"RuralSenderPrintsItsPropertyAndTheOwnersTaxNumber",
     {{"SEQUENCIAL_REMETENTE", 12}},
     {{10, 11, "Fazenda Santa Rita"}, {12, 11, "Fazenda Santa Rita"}, {13, 11, "Dourados"}, {13, 76, "MS"},
      {14, 11, "123.456.789-00"}, {15, 11, "PR-500"}}},
    {"SenderWithNullRuralFlagIsPlain",
     {{"SEQUENCIAL_REMETENTE", 17}},
     {{12, 11, "Rua F 6"}, {13, 11, "Corumba"}, {13, 76, "MS"}, {14, 11, "66.666.666/0001-66"}, {15, 11, "1400"}}},
    {"RuralReceiverPrintsItsPropertyAndRegisteredCityBesideTheMark",
     {{"SEQUENCIAL_DESTINATARIO", 14}},
     {{17, 11, "Fazenda Boa Vista"}, {19, 11, "Fazenda Boa Vista"}, {20, 11, "Dourados"}, {20, 76, "MS"},
      {21, 11, "33.333.333/0001-33"}, {22, 11, "PR-501"}, {24, 63, "Caarapo"}}},
    {"RuralReceiverWithTypedCityKeepsThePropertysState",
     {{"SEQUENCIAL_DESTINATARIO", 14}, {"CIDADE_DESTINATARIO", "Ponta Pora"}},
     {{19, 11, "Fazenda Boa Vista"}, {20, 11, "Ponta Pora"}, {20, 76, "MS"}, {24, 63, "Ponta Pora"}}},
    {"TypedDeliveryAddressWinsOverTheRegisteredOne",
     {{"ENDERECO_DESTINATARIO", "Rodovia BR 163 km 10"}, {"CIDADE_DESTINATARIO", "Sorriso"},
      {"UF_DESTINATARIO", "GO"}},
     {{19, 11, "Rodovia BR 163 km 10"}, {20, 11, "Sorriso"}, {20, 76, "GO"}, {21, 11, "22.222.222/0001-22"},
      {22, 11, "131000002"}, {24, 63, "Sorriso"}}},
    {"TypedStateAloneKeepsTheRegisteredAddressAndCity",
     {{"UF_DESTINATARIO", "GO"}},
     {{19, 11, "Av B 200"}, {20, 11, "Cuiaba"}, {20, 76, "GO"}, {24, 63, "Cuiaba"}}},
    {"FreightPaidMarksColumn12", {{"QUEMPAGA", 0}}, {{24, 12, "X"}, {24, 24, std::nullopt}}},
    {"FreightToPayMarksColumn24", {{"QUEMPAGA", 1}}, {{24, 12, std::nullopt}, {24, 24, "X"}}},
    {"FreightPaidByAThirdMarksColumn24", {{"QUEMPAGA", 3}}, {{24, 12, std::nullopt}, {24, 24, "X"}}},
    {"OwnTransportedInvoiceNumberWinsWithSixDigits",
     {{"NUMERO_NOTA_TRANSPORTADA", 123}},
     {{28, 86, "000123"}}},
    {"NullsPrintNothingAndNullNumbersPrintZero",
     {{"ESPECIE", vcl::Variant::Null()}, {"PESO_FATURA", vcl::Variant::Null()},
      {"SEQUENCIAL_NOTA_SAIDA", vcl::Variant::Null()}, {"CODIGO_TRANSPORTADORA", vcl::Variant::Null()},
      {"CODIGO_MOTORISTA", vcl::Variant::Null()}, {"OBSERVACAO", vcl::Variant::Null()},
      {"CODIGO_NATUREZA_CARGA", vcl::Variant::Null()}},
     {{28, 42, std::nullopt}, {28, 71 - 6, "0,00"}, {28, 86, "000000"}, {36, 10, std::nullopt},
      {37, 10, std::nullopt}, {36, 78, std::nullopt}, {40, 105, std::nullopt}, {34, 82, std::nullopt},
      {28, 1, std::nullopt}}},
    {"ObservationPrintsOnOneLineWithABlankPerLineBreak",
     {{"OBSERVACAO", "  Carga viva\r\nNao tombar\rFragil\n  "}},
     {{34, 82, "Carga viva  Nao tombar Fragil"}}},
    {"FractionalOperationCodeKeepsItsDecimal",
     {{"CODIGO_NATUREZA_OPERACAO", 5102.5}},
     {{6, 86, "5102.5"}}},
};

class TolveskRules : public FreightTest, public ::testing::WithParamInterface<TRuleCase> {};

TEST_P(TolveskRules, PlacesTheRulesTexts) {
  // Each case inserts one freight row with its overrides and prints only that document.
  InsertFrete({1, GetParam().Columns});
  Select({1});
  const vcl::TCellDocument document = Print(TolveskLayout());
  ASSERT_EQ(document.Pages.size(), 1u);
  for (const TPlace& place : GetParam().Places)
    EXPECT_EQ(TextAt(document.Pages[0], place.Line, place.Column), place.Text)
        << "line " << place.Line << " column " << place.Column;
}

// Each instance is named after its case, so a failure names the rule.
INSTANTIATE_TEST_SUITE_P(Documents, TolveskRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(TolveskLayoutTest, NullIssueDatePrintsNothingInTheDateBoxes) {
  // The document table requires an issue date; a list that has none for a row is what this case needs.
  vcl::TStringList& sql = form_->Q_Fretes->SQL();
  // The list query's text is rewritten before the row is inserted and selected, so the print reads
  // a NULL issue date even though the table itself requires one.
  for (int i = 0; i < sql.Count(); ++i)
    sql[i] = vcl::StringReplace(sql[i], "TRUNC(FR.DATA_EMISSAO) DATA_EMISSAO", "NULL DATA_EMISSAO");
  InsertFrete({1, {}});
  Select({1});
  const vcl::TCellDocument document = Print(TolveskLayout());
  ASSERT_EQ(document.Pages.size(), 1u);
  for (int column : {83, 90, 97}) EXPECT_EQ(TextAt(document.Pages[0], 8, column), std::nullopt) << column;
  // The operation code still prints, so the empty date boxes come from the null date and not from
  // an empty page.
  EXPECT_EQ(TextAt(document.Pages[0], 6, 86), "5352");
}

}  // namespace
}  // namespace kovra::freight_print::testing
