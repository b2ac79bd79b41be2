/*
 * Tests the host's freight list form on the fixture's database. It covers the columns the layouts
 * read and which invoice number the list reports. It also covers the status, company and period
 * filters and how often they reread the list, the selection after a refresh, the line-break
 * helper, the rural property's tax number and the print component's settings. The filter tests
 * share one set of four documents, so each case names only the numbers it expects listed.
 */
#include "FreightFixture.h"
#include "platform/core/DateUtils.h"

namespace kovra::freight_print::testing {
namespace {

class HostFretesForm : public FreightTest {};

TEST_F(HostFretesForm, ListHasEveryColumnTheLayoutsRead) {
  InsertFrete({1, {}});
  form_->AtualizaFretes();
  for (const char* column :
       {"NUMERO_CTRC", "CODIGO_NATUREZA_OPERACAO", "DATA_EMISSAO", "NOME_REMETENTE", "END_REMETENTE",
        "CID_REMETENTE", "UF_REMETENTE", "CPF_CNPJ_REMETENTE", "RG_INSC_REMETENTE", "PROPRIEDADE_RURAL_REMETENTE",
        "ID_PROPRIEDADE_REMETENTE", "NOME_DESTINATARIO", "END_DESTIN", "CID_DESTIN", "UF_DESTIN",
        "CPF_CNPJ_DESTINATARIO", "RG_INSC_DESTINATARIO", "ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO",
        "UF_DESTINATARIO", "PROPRIEDADE_RURAL_DESTINATARIO", "ID_PROPRIEDADE_DESTINATARIO", "NOME_CONSIGNATARIO",
        "ENDERECO_CONSIGNATARIO", "CIDADE_CONSIGNATARIO", "UF_CONSIGNATARIO", "QUEMPAGA", "DESCRICAO_NATUREZA",
        "QTDE_VOLUMES", "ESPECIE", "PESO_FATURA", "M3_LITROS", "TOTAL_FATURA", "NOTA_SAIDA_TRANSPORTADA",
        "PESO_FRETE", "VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
        "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "RAZAO_SOCIAL_TRANSPORTADORA",
        "ENDERECO_TRANSPORTADORA", "CIDADE_TRANSPORTADORA", "CGC_TRANSPORTADORA", "TELEFONE_TRANSPORTADORA",
        "NOME_MOTORISTA", "CNH_MOTORISTA", "CPF_MOTORISTA", "RG_MOTORISTA", "FONE_MOTORISTA", "PLACA",
        "PLACA_CARRETA", "CIDADE_PLACA", "OBSERVACAO", "SEQUENCIAL_NOTA_SAIDA_FRETE"})
    EXPECT_NE(form_->Q_Fretes->FindField(column), nullptr) << column;
  // Entity 11 has a NULL rural flag, and the list reports it as "0".
  EXPECT_EQ(form_->Q_Fretes->FieldByName("PROPRIEDADE_RURAL_DESTINATARIO").AsString(), "0");
}

TEST_F(HostFretesForm, TransportedInvoiceIsTheDocumentsOwnElseTheLinkedOneElseZero) {
  // Document 1 has its own number, 123. Document 2 falls back to invoice 900, number 4567.
  // Document 3 has no invoice and gets 0.
  InsertFrete({1, {{"NUMERO_NOTA_TRANSPORTADA", 123}}});
  InsertFrete({2, {}});
  InsertFrete({3, {{"SEQUENCIAL_NOTA_SAIDA", vcl::Variant::Null()}}});
  form_->AtualizaFretes();
  std::vector<double> numbers;
  for (form_->Q_Fretes->First(); !form_->Q_Fretes->Eof(); form_->Q_Fretes->Next())
    numbers.push_back(form_->Q_Fretes->FieldByName("NOTA_SAIDA_TRANSPORTADA").AsFloat());
  EXPECT_EQ(numbers, (std::vector<double>{123, 4567, 0}));
}

struct TFilterCase {
  const char* Name;
  bool Pendentes, Impressos, Cancelados;
  int Empresa;
  int FirstDay, LastDay;  // of March 2024
  std::vector<int> Listed;
};

// The documents are: 1 pending and 2 printed on 5 March, 3 cancelled at 23:00 on 10 March, and 4
// pending on 20 March. A period of 5 to 10 keeps document 3, since the last day counts whole.
const TFilterCase kFilterCases[] = {
    {"Everything", true, true, true, 1, 1, 31, {1, 2, 3, 4}},
    {"PendingOnly", true, false, false, 1, 1, 31, {1, 4}},
    {"PrintedAndCancelled", false, true, true, 1, 1, 31, {2, 3}},
    {"NoStatus", false, false, false, 1, 1, 31, {}},
    {"OtherCompany", true, true, true, 2, 1, 31, {}},
    {"PeriodBoundsAreWholeDays", true, true, true, 1, 5, 10, {1, 2, 3}},
    {"PeriodBeforeTheDocuments", true, true, true, 1, 1, 4, {}},
};

class HostFretesFilters : public FreightTest, public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(HostFretesFilters, ListKeepsTheChosenDocumentsOrderedByNumber) {
  Exec("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (2, 'Outra', '1')");
  // Inserted out of number order, so the expected lists also check the ordering.
  InsertFrete({4, {{"DATA_EMISSAO", vcl::EncodeDate(2024, 3, 20)}}});
  // 23/24 of a day past midnight is 23:00 on the 10th.
  InsertFrete({3, {{"STATUS", "C"}, {"DATA_EMISSAO", vcl::TDateTime{vcl::EncodeDate(2024, 3, 10).value + 23.0 / 24}}}});
  InsertFrete({1, {}});
  InsertFrete({2, {{"STATUS", "I"}}});
  const TFilterCase& c = GetParam();
  form_->cbPendentes->SetChecked(c.Pendentes);
  form_->cbImpressos->SetChecked(c.Impressos);
  form_->cbCancelados->SetChecked(c.Cancelados);
  // Company 2 exists but has no documents.
  form_->DBLookupComboBox1->SetKeyValue(c.Empresa);
  form_->AdrockDateTimeEdit1->SetDate(vcl::EncodeDate(2024, 3, c.FirstDay));
  form_->AdrockDateTimeEdit2->SetDate(vcl::EncodeDate(2024, 3, c.LastDay));
  form_->AtualizaFretes();
  std::vector<int> listed;
  for (form_->Q_Fretes->First(); !form_->Q_Fretes->Eof(); form_->Q_Fretes->Next())
    listed.push_back(static_cast<int>(form_->Q_Fretes->FieldByName("NUMERO_CTRC").AsInteger()));
  EXPECT_EQ(listed, c.Listed);
}

TEST_P(HostFretesFilters, FiltersSetAtOnceReadTheListOnceWithTheSameDocuments) {
  Exec("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (2, 'Outra', '1')");
  InsertFrete({4, {{"DATA_EMISSAO", vcl::EncodeDate(2024, 3, 20)}}});
  InsertFrete({3, {{"STATUS", "C"}, {"DATA_EMISSAO", vcl::TDateTime{vcl::EncodeDate(2024, 3, 10).value + 23.0 / 24}}}});
  InsertFrete({1, {}});
  InsertFrete({2, {{"STATUS", "I"}}});
  const TFilterCase& c = GetParam();
  int reads = 0;
  // Counts each opening of the list query.
  form_->Q_Fretes->AfterOpen = [&](vcl::TDataSet&) { ++reads; };
  // For example, Pendentes alone gives "P" and all three give "PIC".
  std::string statuses = std::string(c.Pendentes ? "P" : "") + (c.Impressos ? "I" : "") + (c.Cancelados ? "C" : "");
  form_->SetFilters(statuses, c.Empresa, vcl::EncodeDate(2024, 3, c.FirstDay), vcl::EncodeDate(2024, 3, c.LastDay));
  // Setting all four filters at once opens the list once, not once per filter.
  EXPECT_EQ(reads, 1);
  std::vector<int> listed;
  for (form_->Q_Fretes->First(); !form_->Q_Fretes->Eof(); form_->Q_Fretes->Next())
    listed.push_back(static_cast<int>(form_->Q_Fretes->FieldByName("NUMERO_CTRC").AsInteger()));
  EXPECT_EQ(listed, c.Listed);
  form_->cbPendentes->SetChecked(!c.Pendentes);  // the filters act on their own again
  EXPECT_EQ(reads, 2);
}

// Each instance is named after its case, e.g.
// Filters/HostFretesFilters.ListKeepsTheChosenDocumentsOrderedByNumber/PendingOnly.
INSTANTIATE_TEST_SUITE_P(Filters, HostFretesFilters, ::testing::ValuesIn(kFilterCases),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(HostFretesForm, AListNoOneSeesIsNotReadAgainWhenAPrintJobCloses) {
  InsertFrete({1, {}});
  int reads = 0;
  form_->Q_Fretes->AfterOpen = [&](vcl::TDataSet&) { ++reads; };
  form_->AtualizaFretes();
  EXPECT_EQ(reads, 1);
  // Once this is switched off, AtualizaFretes leaves the list as it is, while ReadList still opens
  // it.
  form_->SetReadAgainAfterPrinting(false);
  form_->AtualizaFretes();
  EXPECT_EQ(reads, 1);
  form_->ReadList();
  EXPECT_EQ(reads, 2);
}

TEST_F(HostFretesForm, CompanyLookupListsTheCompanies) {
  // Company 1 is the only company in the fixture, and it is the one chosen.
  EXPECT_EQ(form_->DBLookupComboBox1->ListItems(), std::vector<std::string>{"Kovra Alimentos"});
  EXPECT_EQ(form_->DBLookupComboBox1->ItemIndex(), 0);
}

TEST_F(HostFretesForm, RefreshClearsTheSelection) {
  InsertFrete({1, {}});
  Select({1});
  ASSERT_EQ(form_->DBGrid1->SelectedRows().Count(), 1);
  form_->AtualizaFretes();
  EXPECT_EQ(form_->DBGrid1->SelectedRows().Count(), 0);
}

TEST_F(HostFretesForm, LineBreaksBecomeOneBlankEach) {
  // Each of \r and \n becomes its own blank, so "\r\n" gives two blanks.
  EXPECT_EQ(form_->RetiraQuebrasLinha("a\r\nb\rc\n"), "a  b c ");
  EXPECT_EQ(form_->RetiraQuebrasLinha("sem quebra"), "sem quebra");
}

TEST_F(HostFretesForm, PropertyTaxNumberIsItsOwnElseItsOwners) {
  vcl::TQuery& property = *form_->Q_PropriedadeRural;
  // Property 500 has no CNPJ and reports its owner's CPF, entity 13's; property 501 reports its
  // own CNPJ.
  for (const auto& [id, cpf] : {std::pair{500, "123.456.789-00"}, std::pair{501, "33.333.333/0001-33"}}) {
    property.Close();
    // The query is closed first, so Open runs it again with the new parameter value.
    property.ParamByName("Propriedade").SetAsFloat(id);
    property.Open();
    EXPECT_EQ(property.FieldByName("CPF").AsString(), cpf) << id;
  }
}

TEST_F(HostFretesForm, PrinterHasTheHostsSettings) {
  // Checked on a freshly built form, before any print job has run.
  const vcl::TRDprint& rd = *form_->RDprint1;
  EXPECT_EQ(rd.Titulo, "Emissão dos Fretes");
  EXPECT_TRUE(rd.OpcoesPreview.Preview);
  EXPECT_EQ(rd.TipoImpressora, vcl::TTipoImpressora::Epson);
  EXPECT_EQ(rd.PortaComunicacao, "LPT1");
  EXPECT_TRUE(rd.MostrarProgresso);
  EXPECT_EQ(rd.Acentuacao, vcl::TAcentuacao::Transliterate);
  EXPECT_EQ(rd.MargemSuperior, 10);
  EXPECT_EQ(rd.MargemEsquerda, 10);
}

}  // namespace
}  // namespace kovra::freight_print::testing
