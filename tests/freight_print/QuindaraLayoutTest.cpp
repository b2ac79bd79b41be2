/*
 * Tests the Quindara layout on freight rows made by the FreightTest fixture: InsertFrete adds a
 * row with some columns overridden, Select chooses the numbers and Print runs the layout into a
 * cell document. One test checks every placement of a document in order; a table of rule cases
 * then checks a few places each, with MarkAt covering the four candidate columns of the payment
 * mark, and two tests cover how the receivable's kind picks that mark.
 */
#include "FreightFixture.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"

namespace kovra::freight_print::testing {
namespace {

using vcl::TCellFont::Default;

class QuindaraLayoutTest : public FreightTest {};

TEST_F(QuindaraLayoutTest, PlacesEveryItemOfADocumentWithConsigneeInTheTablesOrder) {
  InsertFrete({1,
               {{"SEQUENCIAL_CONSIGNATARIO", 15}, {"ENDERECO_CONSIGNATARIO", "Rua E 5"},
                {"CIDADE_CONSIGNATARIO", "Sinop"}, {"UF_CONSIGNATARIO", "MT"}}});
  Select({1});
  const vcl::TCellDocument document = Print(QuindaraLayout());

  // A Quindara page is 36 lines by 140 columns, and one selected document gives one page.
  EXPECT_EQ(document.Lines, 36);
  EXPECT_EQ(document.Columns, 140);
  ASSERT_EQ(document.Pages.size(), 1u);
  // In the default font a right-aligned text of n characters takes the n columns before its column.
  const std::vector<vcl::TCellPlacement> expected{
      {3, 120, "000001", Default},
      {2, 120, "5352", Default},
      {4, 120, "05/03/2024", Default},
      {8, 12, "Frigorifico Boi Bom", Default},
      {9, 12, "Rua A 100", Default},
      {10, 12, "Campo Grande", Default},
      {10, 60, "MS", Default},
      {11, 41, "11.111.111/0001-11", Default},
      {11, 12, "283000001", Default},
      {8, 81, "Mercado Central", Default},
      {9, 81, "Av B 200", Default},
      {10, 81, "Cuiaba", Default},
      {10, 130, "MT", Default},
      {11, 110, "22.222.222/0001-22", Default},
      {11, 81, "131000002", Default},
      {13, 12, "Distribuidora Norte", Default},
      {14, 12, "Rua E 5", Default},
      {15, 12, "Sinop", Default},
      {15, 60, "MT", Default},
      {17, 24, "X", Default},
      {20, 11 - 7, "1480,25", Default},
      {20, 29 - 6, "350,46", Default},
      {20, 43 - 4, "0,00", Default},
      {20, 56 - 4, "0,00", Default},
      {20, 66 - 5, "10,00", Default},
      {20, 76 - 4, "0,00", Default},
      {20, 94 - 6, "381,21", Default},
      {20, 110 - 6, "381,21", Default},
      {20, 119 - 4, "12,0", Default},
      {20, 132 - 5, "45,74", Default},
      {23, 3, "Carne bovina resfriada", Default},
      {23, 25, "12", Default},
      {23, 37, "Caixas", Default},
      {23, 63 - 7, "1500,50", Default},
      {23, 84 - 7, "1234,50", Default},
      {25, 3, "004567", Default},
      {28, 6, "Entrega pela manha", Default},
  };
  // For example 1480,25 has 7 characters and ends before column 11, so it is placed at column 4;
  // the whole vector is compared, so the order of placements counts as well.
  EXPECT_EQ(document.Pages[0].Placements, expected);
}

// One place to check on the printed page.
struct TPlace {
  int Line;
  int Column;
  std::optional<std::string> Text;  // std::nullopt: nothing is placed there
};

// Columns override the inserted freight row; Places lists what must, or must not, be printed.
struct TRuleCase {
  const char* Name;
  TColumnValues Columns;
  std::vector<std::pair<int, int>> Receivables;  // title and collection kind, linked to the freight invoice 901
  std::vector<TPlace> Places;
};

std::vector<TPlace> MarkAt(int column) {
  std::vector<TPlace> places;
  for (int candidate : {24, 30, 50, 57})
    places.push_back({17, candidate, candidate == column ? std::optional<std::string>("X") : std::nullopt});
  return places;
}

// Traced by these cases: without a freight invoice QUEMPAGA 0 marks column 24 and 1 marks 30; a
// freight invoice with no receivables marks 30 even with QUEMPAGA 3; a receivable of kind 1 with
// QUEMPAGA 0 marks 24, while another kind marks 50 when paid and 57 when to pay or paid by a
// third. Fee and toll print 0,00 even when the row holds 99.9 and 12.34, each line break character
// in the observation becomes a blank, and the transported invoice is padded to six digits.
const TRuleCase kRuleCases[] = {
    {"NoFreightInvoicePaidIsCashOnTheLeft", {{"QUEMPAGA", 0}}, {}, MarkAt(24)},
    {"NoFreightInvoiceToPayIsCashOnTheRight", {{"QUEMPAGA", 1}}, {}, MarkAt(30)},
    {"FreightInvoiceWithoutReceivablesIsCash",
     {{"SEQUENCIAL_NOTA_SAIDA_FRETE", 901}, {"QUEMPAGA", 3}}, {}, MarkAt(30)},
    {"CashReceivablePaid", {{"SEQUENCIAL_NOTA_SAIDA_FRETE", 901}, {"QUEMPAGA", 0}}, {{1, 1}}, MarkAt(24)},
    {"OtherKindPaid", {{"SEQUENCIAL_NOTA_SAIDA_FRETE", 901}, {"QUEMPAGA", 0}}, {{1, 2}}, MarkAt(50)},
    {"OtherKindToPay", {{"SEQUENCIAL_NOTA_SAIDA_FRETE", 901}, {"QUEMPAGA", 1}}, {{1, 3}}, MarkAt(57)},
    {"OtherKindPaidByAThird",
     {{"SEQUENCIAL_NOTA_SAIDA_FRETE", 901}, {"QUEMPAGA", 3}}, {{1, 2}, {2, 2}}, MarkAt(57)},
    {"RuralSenderPrintsItsProperty",
     {{"SEQUENCIAL_REMETENTE", 12}},
     {},
     {{9, 12, "Fazenda Santa Rita"}, {10, 12, "Dourados"}, {10, 60, "MS"}, {11, 41, "123.456.789-00"},
      {11, 12, "PR-500"}}},
    {"RuralReceiverRegistrationOneColumnFurtherLeft",
     {{"SEQUENCIAL_DESTINATARIO", 14}},
     {},
     {{9, 81, "Fazenda Boa Vista"}, {10, 81, "Dourados"}, {10, 130, "MS"}, {11, 110, "33.333.333/0001-33"},
      {11, 80, "PR-501"}, {11, 81, std::nullopt}}},
    {"RuralReceiverWithTypedAddressAndState",
     {{"SEQUENCIAL_DESTINATARIO", 14}, {"ENDERECO_DESTINATARIO", "Sitio do Porto"}, {"UF_DESTINATARIO", "PR"}},
     {},
     {{9, 81, "Sitio do Porto"}, {10, 81, "Dourados"}, {10, 130, "PR"}}},
    {"FeeAndTollPrintAsFixedZeros",
     {{"VALOR_SEC_CAT", 99.9}, {"VALOR_PEDAGIO", 12.34}},
     {},
     {{20, 43 - 4, "0,00"}, {20, 56 - 4, "0,00"}}},
    {"NoConsigneePrintsEmptyConsigneeLines",
     {},
     {},
     {{13, 12, std::nullopt}, {14, 12, std::nullopt}, {15, 12, std::nullopt}, {15, 60, std::nullopt}}},
    {"TransportedInvoiceOfTheDocumentItself", {{"NUMERO_NOTA_TRANSPORTADA", 123}}, {}, {{25, 3, "000123"}}},
    {"ObservationOnOneLine", {{"OBSERVACAO", "A\r\nB"}}, {}, {{28, 6, "A  B"}}},
};

class QuindaraRules : public FreightTest, public ::testing::WithParamInterface<TRuleCase> {};

TEST_P(QuindaraRules, PlacesTheRulesTexts) {
  // Receivables go in before the freight row that points at invoice 901.
  for (const auto& [titulo, especie] : GetParam().Receivables) InsertReceivable(titulo, especie);
  InsertFrete({1, GetParam().Columns});
  Select({1});
  const vcl::TCellDocument document = Print(QuindaraLayout());
  ASSERT_EQ(document.Pages.size(), 1u);
  for (const TPlace& place : GetParam().Places)
    EXPECT_EQ(TextAt(document.Pages[0], place.Line, place.Column), place.Text)
        << "line " << place.Line << " column " << place.Column;
}

// Each instance is named after its case, so a failure names the rule.
INSTANTIATE_TEST_SUITE_P(Documents, QuindaraRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(QuindaraLayoutTest, SeveralKindsLetTheFirstRowDecide) {
  // Two receivables of different kinds on the same invoice; the test does not fix which row comes
  // first, so it asks TipoCobranca for the first kind and expects the mark that kind gets: AV at
  // column 24, BL at column 50.
  InsertReceivable(1, 1);
  InsertReceivable(2, 2);
  InsertFrete({1, {{"SEQUENCIAL_NOTA_SAIDA_FRETE", 901}, {"QUEMPAGA", 0}}});
  Select({1});
  const vcl::TCellDocument document = Print(QuindaraLayout());

  const std::string first = TipoCobranca(901);
  ASSERT_TRUE(first == "AV" || first == "BL") << first;
  for (const TPlace& place : MarkAt(first == "AV" ? 24 : 50))
    EXPECT_EQ(TextAt(document.Pages[0], place.Line, place.Column), place.Text) << place.Column;
}

TEST_F(QuindaraLayoutTest, KindIsComparedExactly) {
  // A kind whose code is the lower-case av must not count as AV: its mark goes to column 50, where
  // other kinds are marked when paid.
  Exec("INSERT INTO KOVRA_FIN.ESPECIE_COBRANCA VALUES (4, 'A vista minusculo', 'av')");
  InsertReceivable(1, 4);
  EXPECT_EQ(TipoCobranca(901), "av");
  InsertFrete({1, {{"SEQUENCIAL_NOTA_SAIDA_FRETE", 901}, {"QUEMPAGA", 0}}});
  Select({1});
  EXPECT_EQ(TextAt(Print(QuindaraLayout()).Pages[0], 17, 50), "X");
}

}  // namespace
}  // namespace kovra::freight_print::testing
