/*
 * Builds each freight test's world. SetUp installs the scripted window system and fills the schema
 * with the reference rows the documents point to. It then points the host database at the test
 * database with comma decimals and opens the host's list form on company 1 over 2024. InsertFrete
 * writes one document as the ordinary row plus a test's overrides; Select and Print then drive the
 * form, with Print capturing the one preview the job shows.
 */
#include "FreightFixture.h"

#include "platform/core/DateUtils.h"

namespace kovra::freight_print::testing {
namespace {

// The ordinary document: plain sender 10 and receiver 11, no consignee, issued on 5 March 2024.
TColumnValues OrdinaryFrete(int numero) {
  // VALOR_TOTAL is the sum of its parts, 350.456 + 5 + 10 + 15.75 + 0 = 381.206. VALOR_ICMS is 12%
  // of that, 45.74472, held as 45.74.
  return {
      {"SEQUENCIAL_FRETE_CTRC", numero},
      {"CODIGO_EMPRESA", 1},
      {"NUMERO_CTRC", numero},
      {"SERIE", "1"},
      {"STATUS", "P"},
      {"DATA_EMISSAO", vcl::EncodeDate(2024, 3, 5)},
      {"CODIGO_NATUREZA_OPERACAO", 5352},
      {"SEQUENCIAL_REMETENTE", 10},
      {"SEQUENCIAL_DESTINATARIO", 11},
      {"QUEMPAGA", 0},
      {"CODIGO_NATUREZA_CARGA", 1},
      {"QTDE_VOLUMES", 12},
      {"ESPECIE", "Caixas"},
      {"PESO_FATURA", 1500.5},
      {"M3_LITROS", 2.5},
      {"TOTAL_FATURA", 1234.5},
      {"SEQUENCIAL_NOTA_SAIDA", 900},
      {"PESO_FRETE", 1480.25},
      {"VALOR_FRETE", 350.456},
      {"VALOR_SEC_CAT", 5},
      {"VALOR_DESPESAS", 10},
      {"VALOR_PEDAGIO", 15.75},
      {"VALOR_OUTROS", 0},
      {"VALOR_TOTAL", 381.206},
      {"BASE_CALCULO", 381.206},
      {"ALIQUOTA", 12},
      {"VALOR_ICMS", 45.74},
      {"CODIGO_TRANSPORTADORA", 7},
      {"CODIGO_MOTORISTA", 70},
      {"PLACA", "ABC1D23"},
      {"PLACA_CARRETA", "XYZ9K87"},
      {"CODIGO_CIDADE_PLACA", 1},
      {"OBSERVACAO", "Entrega pela manha"},
  };
}

}  // namespace

void FreightTest::SetUp() {
  // Installed before the form is built, so whatever the form shows goes to this script.
  windows_ = &vcl::TScriptedWindowSystem::Install();
  Exec("INSERT INTO KOVRA_FIN.CIDADE VALUES (1, 'Campo Grande', 'MS')");
  Exec("INSERT INTO KOVRA_FIN.CIDADE VALUES (2, 'Dourados', 'MS')");
  // Postal code 79800-000 is in Dourados; both rural properties below use it.
  Exec("INSERT INTO KOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79800-000', 2)");
  Exec("INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Kovra Alimentos', "
       "'55.555.555/0001-55')");
  Exec("INSERT INTO KOVRA_VEN.ENTIDADE (SEQUENCIAL_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, CPF_CNPJ, "
       "RG_INSCRICAO, FONE, PROPRIEDADE_RURAL, ID_PROPRIEDADE) VALUES "
       "(10, 'Frigorifico Boi Bom', 'Rua A', '100', 'Campo Grande', 'MS', '11.111.111/0001-11', '283000001', NULL, "
       "0, NULL), "
       "(11, 'Mercado Central', 'Av B', '200', 'Cuiaba', 'MT', '22.222.222/0001-22', '131000002', NULL, NULL, NULL), "
       "(12, 'Fazenda Santa Rita', 'Estrada X', 'km 5', 'Itaquirai', 'MS', '999', '888', NULL, 1, 500), "
       "(13, 'Joao Pecuarista', 'Rua D', '1', 'Dourados', 'MS', '123.456.789-00', '1234567', NULL, 0, NULL), "
       "(14, 'Fazenda Boa Vista', NULL, NULL, 'Caarapo', 'MS', '777', '666', NULL, 1, 501), "
       "(15, 'Distribuidora Norte', 'Rua E', '5', 'Sinop', 'MT', NULL, NULL, NULL, 0, NULL), "
       "(16, 'Carlos Motorista', NULL, NULL, NULL, NULL, '987.654.321-00', '7654321', '(67) 99999-0000', 0, NULL), "
       "(17, 'Loja Sem Cadastro Rural', 'Rua F', '6', 'Corumba', 'MS', '66.666.666/0001-66', '1400', NULL, NULL, "
       "NULL)");
  // Both properties belong to entity 13. Property 500 has no CNPJ of its own and 501 has one,
  // which the tax number test tells apart.
  Exec("INSERT INTO KOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE, DESCRICAO, SEQUENCIAL_ENTIDADE, CEP, CNPJ, "
       "INSCRICAO_PRODUTOR) VALUES (500, 'Fazenda Santa Rita', 13, '79800-000', NULL, 'PR-500'), "
       "(501, 'Fazenda Boa Vista', 13, '79800-000', '33.333.333/0001-33', 'PR-501')");
  Exec("INSERT INTO KOVRA_VEN.TRANSPORTADORA VALUES (7, 'Transportes Rapido', 'Rua C', '300', 'Campo Grande', 'MS', "
       "'44.444.444/0001-44', '(67) 3333-4444')");
  Exec("INSERT INTO KOVRA_RH.FUNCIONARIO VALUES (70, 'Carlos Motorista', '01234567890', 'Motorista', 16)");
  Exec("INSERT INTO KOVRA_PEC.NATUREZA_CARGA VALUES (1, 'Carne bovina resfriada')");
  // Invoice 900 is number 4567, the one the ordinary document carries. Invoice 901 is number 4568,
  // valued at the document's total rounded to 381.21.
  Exec("INSERT INTO KOVRA_MAT.NOTA_SAIDA VALUES (900, 1, 4567, '1', :D, 11, 1000, NULL), "
       "(901, 1, 4568, '1', :D, 11, 381.21, NULL)",
       {{"D", vcl::EncodeDate(2024, 3, 5)}});
  Exec("INSERT INTO KOVRA_FIN.ESPECIE_TITULO VALUES (1, 'DM', 'Duplicata mercantil')");
  Exec("INSERT INTO KOVRA_FIN.ESPECIE_COBRANCA VALUES (1, 'A vista', 'AV'), (2, 'Boleto', 'BL'), (3, 'Cheque', 'CH')");

  // Both databases are handed a pointer to this one object, so they read the same separators.
  settings_.DecimalSeparator = ",";
  settings_.ThousandSeparator = ".";
  hostDatabase_.SetDatabaseName("Host_Base");
  hostDatabase_.SetFormatSettings(&settings_);
  // The host's database shares the test database's connection; TearDown destroys the form before
  // it clears this handle.
  hostDatabase_.SetHandle(database_.Handle());
  database_.Database().SetFormatSettings(&settings_);

  form_ = std::make_unique<host::THostFretesForm>(nullptr, "Host_Base", settings_);
  // Company 1 over the whole of 2024, so the ordinary document of 5 March is listed.
  form_->DBLookupComboBox1->SetKeyValue(1);
  form_->AdrockDateTimeEdit1->SetDate(vcl::EncodeDate(2024, 1, 1));
  form_->AdrockDateTimeEdit2->SetDate(vcl::EncodeDate(2024, 12, 31));
}

void FreightTest::TearDown() {
  form_.reset();
  hostDatabase_.SetHandle(nullptr);
  vcl::SetWindowSystem(nullptr);
}

void FreightTest::Exec(const std::string& sql, const TColumnValues& params) {
  database_.Exec(sql, {params.begin(), params.end()});
}

void FreightTest::InsertFrete(const TFrete& frete) {
  // Overrides replace ordinary values or add columns the ordinary row lacks. Numero fills both
  // SEQUENCIAL_FRETE_CTRC and NUMERO_CTRC unless a test overrides one of them.
  TColumnValues row = OrdinaryFrete(frete.Numero);
  for (const auto& [column, value] : frete.Columns) row[column] = value;
  std::string columns;
  std::string values;
  // The map iterates in key order, so the column list and the parameter list come out in the same
  // order, e.g. "ALIQUOTA, BASE_CALCULO, ..." and ":ALIQUOTA, :BASE_CALCULO, ...".
  for (const auto& [column, value] : row) {
    columns += (columns.empty() ? "" : ", ") + column;
    values += (values.empty() ? ":" : ", :") + column;
  }
  Exec("INSERT INTO KOVRA_PEC.FRETE_CTRC (" + columns + ") VALUES (" + values + ")", row);
}

void FreightTest::InsertReceivable(int titulo, int especieCobranca, int nota) {
  // The title number doubles as its sequence number; the receivable is for entity 11, 100, issued
  // and due on 5 March 2024.
  Exec("INSERT INTO KOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, SEQUENCIAL_ENTIDADE, "
       "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) "
       "VALUES (:T, 1, 11, :T, 1, :E, :D, :D, 100)",
       {{"T", titulo}, {"E", especieCobranca}, {"D", vcl::EncodeDate(2024, 3, 5)}});
  Exec("INSERT INTO KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (:T, :N)", {{"T", titulo}, {"N", nota}});
}

void FreightTest::Select(const std::vector<int>& numeros) {
  // Refreshing clears any earlier selection, so only these numbers end up selected.
  form_->AtualizaFretes();
  for (int numero : numeros) {
    // An ASSERT here returns from this helper only; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_TRUE(form_->Q_Fretes->Locate("NUMERO_CTRC", numero)) << "document " << numero << " is not listed";
    form_->DBGrid1->SelectedRows().SetCurrentRowSelected(true);
  }
}

// The preview expectation is queued before the job runs. On a throw, VerifyDone still runs so an
// unmet preview is reported, and then the error goes on to the caller.
vcl::TCellDocument FreightTest::Print(const TFreightLayout& layout) {
  vcl::TCellDocument previewed;
  windows_->ExpectPreview([&](const vcl::TCellDocument& document) { previewed = document; });
  try {
    PrintFreightDocuments(*form_, layout, settings_);
  } catch (...) {
    windows_->VerifyDone();
    throw;
  }
  windows_->VerifyDone();
  return previewed;
}

std::optional<std::string> TextAt(const vcl::TCellPage& page, int line, int column) {
  // A later placement at the same cell overwrites an earlier one; the result is nullopt when
  // nothing sits there.
  std::optional<std::string> text;
  for (const auto& placement : page.Placements)
    if (placement.Line == line && placement.Column == column) text = placement.Text;
  return text;
}

}  // namespace kovra::freight_print::testing
