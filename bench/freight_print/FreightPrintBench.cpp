// The freight print job over 10,000 selected documents of the host's list: into the page model for the preview,
// and printed as ESC/P to a port, beside a baseline that reads and formats the same texts of the same
// rows into a buffer without placing them. Each layout is measured on its own; the second one runs its
// payment-kind query per document. The list the job prints from is measured as it is read, and the heap's peak
// while the job prints with and without the preview.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"
#include "host/fretes/HostFretesForm.h"
#include "platform/core/DateUtils.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Database.h"
#include "platform/ui/WindowSystem.h"
#include "tests/support/TestDatabase.h"

namespace kovra::freight_print {
namespace {

constexpr int kDocuments = 10000;

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Points at the previewed document, which the report keeps until it opens again (a copy would be timed with the
// job); the heap in use is sampled when the preview is shown and at every printed page.
class TCapturingWindowSystem : public vcl::THeadlessWindowSystem {
 public:
  void ShowPreview(const vcl::TCellDocument& document) override {
    SampleHeap();
    Document = &document;
  }
  void StepProgress(int) override { SampleHeap(); }
  void SampleHeap() { HeapPeak = std::max(HeapPeak, HeapInUse()); }

  const vcl::TCellDocument* Document = nullptr;
  std::size_t HeapPeak = 0;
};

using vcl::test::Exec;

// Every fifth document comes from a farm and every seventh goes to one; every third has its own invoice with a
// receivable of another kind than cash.
void FillDocuments(vcl::IDriverConnection& db) {
  db.StartTransaction();
  Exec(db, "INSERT INTO KOVRA_FIN.CIDADE VALUES (1, 'Campo Grande', 'MS')");
  Exec(db, "INSERT INTO KOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000-000', 1)");
  Exec(db, "INSERT INTO KOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Kovra', '1')");
  Exec(db, "INSERT INTO KOVRA_VEN.ENTIDADE (SEQUENCIAL_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, CPF_CNPJ, "
           "RG_INSCRICAO, FONE, PROPRIEDADE_RURAL, ID_PROPRIEDADE) VALUES "
           "(1, 'Frigorifico Boi Bom Ltda', 'Rua das Industrias', '1500', 'Campo Grande', 'MS', "
           "'11.111.111/0001-11', '283000001', NULL, 0, NULL), "
           "(2, 'Supermercado Central do Norte', 'Avenida Brasil', '2000', 'Cuiaba', 'MT', '22.222.222/0001-22', "
           "'131000002', NULL, 0, NULL), "
           "(3, 'Fazenda Santa Rita', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 1), "
           "(4, 'Carlos Motorista', NULL, NULL, NULL, NULL, '987.654.321-00', '7654321', '(67) 99999-0000', 0, "
           "NULL)");
  Exec(db, "INSERT INTO KOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE, DESCRICAO, SEQUENCIAL_ENTIDADE, CEP, "
           "INSCRICAO_PRODUTOR) VALUES (1, 'Fazenda Santa Rita', 4, '79000-000', 'PR-1')");
  Exec(db, "INSERT INTO KOVRA_VEN.TRANSPORTADORA VALUES (1, 'Transportes Rapido Ltda', 'Rua C', '300', "
           "'Campo Grande', 'MS', '44.444.444/0001-44', '(67) 3333-4444')");
  Exec(db, "INSERT INTO KOVRA_RH.FUNCIONARIO VALUES (1, 'Carlos Motorista', '01234567890', 'Motorista', 4)");
  Exec(db, "INSERT INTO KOVRA_PEC.NATUREZA_CARGA VALUES (1, 'Carne bovina resfriada')");
  Exec(db, "INSERT INTO KOVRA_FIN.ESPECIE_TITULO VALUES (1, 'DM', 'Duplicata mercantil')");
  Exec(db, "INSERT INTO KOVRA_FIN.ESPECIE_COBRANCA VALUES (1, 'Boleto', 'BL')");
  const vcl::Variant issued = vcl::EncodeDate(2024, 3, 5);
  auto invoice = db.Prepare("INSERT INTO KOVRA_MAT.NOTA_SAIDA VALUES (:N, 1, :N, '1', :D, 2, 500, NULL)");
  auto receivable = db.Prepare(
      "INSERT INTO KOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, SEQUENCIAL_ENTIDADE, "
      "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) "
      "VALUES (:N, 1, 2, :N, 1, 1, :D, :D, 500)");
  auto link = db.Prepare("INSERT INTO KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (:N, :N)");
  auto frete = db.Prepare(
      "INSERT INTO KOVRA_PEC.FRETE_CTRC (SEQUENCIAL_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO, "
      "CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_REMETENTE, SEQUENCIAL_DESTINATARIO, QUEMPAGA, CODIGO_NATUREZA_CARGA, "
      "QTDE_VOLUMES, ESPECIE, PESO_FATURA, M3_LITROS, TOTAL_FATURA, NUMERO_NOTA_TRANSPORTADA, PESO_FRETE, "
      "VALOR_FRETE, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO, VALOR_TOTAL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, "
      "CODIGO_TRANSPORTADORA, CODIGO_MOTORISTA, PLACA, PLACA_CARRETA, CODIGO_CIDADE_PLACA, OBSERVACAO, "
      "SEQUENCIAL_NOTA_SAIDA_FRETE) VALUES (:N, 1, :N, '1', :D, 5352, :R, :E, :Q, 1, 12, 'Caixas', 1500.5, 2.5, "
      ":T, 4567, 1480.25, 350.456, 5, 10, 15.75, 381.206, 381.206, 12, 45.74, 1, 1, 'ABC1D23', 'XYZ9K87', 1, "
      "'Entrega pela manha'||CHR(13)||CHR(10)||'Nao tombar', :F)");
  for (int n = 1; n <= kDocuments; ++n) {
    vcl::Variant freightInvoice = vcl::Variant::Null();
    if (n % 3 == 0) {
      for (auto* statement : {invoice.get(), receivable.get(), link.get()}) {
        statement->Bind("N", n);
        if (statement != link.get()) statement->Bind("D", issued);
        statement->Execute();
      }
      freightInvoice = n;
    }
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, vcl::Variant>>{
             {"N", n}, {"D", issued}, {"R", n % 5 == 0 ? 3 : 1}, {"E", n % 7 == 0 ? 3 : 2}, {"Q", n % 2},
             {"T", 1000.0 + n / 100.0}, {"F", freightInvoice}})
      frete->Bind(name, value);
    frete->Execute();
  }
  db.Commit();
}

// The host's settings, with the decimal comma.
vcl::TFormatSettings HostSettings() {
  vcl::TFormatSettings settings;
  settings.DecimalSeparator = ",";
  return settings;
}

// One database, the host's list form on it and the module's database, for the whole run.
class TBench {
 public:
  TBench() {
    FillDocuments(database_.Connection());
    host_.SetDatabaseName("Host_Base");
    host_.SetFormatSettings(&settings_);
    host_.SetHandle(database_.Handle());
    database_.Database().SetFormatSettings(&settings_);
    auto display = std::make_unique<TCapturingWindowSystem>();
    display_ = display.get();
    vcl::SetWindowSystem(std::move(display));
    form_ = std::make_unique<host::THostFretesForm>(nullptr, "Host_Base", settings_);
    form_->DBLookupComboBox1->SetKeyValue(1);
    form_->AdrockDateTimeEdit1->SetDate(vcl::EncodeDate(2024, 1, 1));
    form_->AdrockDateTimeEdit2->SetDate(vcl::EncodeDate(2024, 12, 31));
    form_->AtualizaFretes();
  }
  ~TBench() {
    form_.reset();
    vcl::SetWindowSystem(nullptr);
    host_.SetHandle(nullptr);
  }

  void SelectEverything() { SelectFirst(kDocuments); }
  void SelectFirst(int documents) {
    vcl::TQuery& fretes = *form_->Q_Fretes;
    fretes.First();
    for (int i = 0; i < documents && !fretes.Eof(); ++i, fretes.Next())
      form_->DBGrid1->SelectedRows().SetCurrentRowSelected(true);
  }

  host::THostFretesForm& Form() { return *form_; }
  const vcl::TFormatSettings& Settings() const { return settings_; }
  const vcl::TCellDocument& Previewed() const { return *display_->Document; }
  TCapturingWindowSystem& Display() { return *display_; }

 private:
  vcl::TFormatSettings settings_ = HostSettings();
  // "Data_Base" is the module's database.
  vcl::test::TestDatabase database_{"freight_bench", vcl::test::TestContents::Schema};
  vcl::TDatabase host_;
  TCapturingWindowSystem* display_ = nullptr;
  std::unique_ptr<host::THostFretesForm> form_;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

const TFreightLayout& LayoutOf(const benchmark::State& state) {
  return state.range(0) == 0 ? TolveskLayout() : QuindaraLayout();
}

void Report(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "tolvesk" : "quindara");
  state.counters["per_document"] =
      benchmark::Counter(kDocuments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PageModel(benchmark::State& state) {
  TBench& bench = Bench();
  for (auto _ : state) {
    state.PauseTiming();
    bench.SelectEverything();
    state.ResumeTiming();
    PrintFreightDocuments(bench.Form(), LayoutOf(state), bench.Settings());
    benchmark::DoNotOptimize(bench.Previewed().Pages.size());
  }
  if (bench.Previewed().Pages.size() != kDocuments) state.SkipWithError("not every document was printed");
  Report(state);
}

// Printed without the preview, as ESC/P to the null device: each page written to the port as the next one starts.
void BM_EscP(benchmark::State& state) {
  TBench& bench = Bench();
  vcl::TRDprint& report = *bench.Form().RDprint1;
  report.OpcoesPreview.Preview = false;
  report.MostrarProgresso = false;
  report.PortaComunicacao = "/dev/null";
  for (auto _ : state) {
    state.PauseTiming();
    bench.SelectEverything();
    state.ResumeTiming();
    PrintFreightDocuments(bench.Form(), LayoutOf(state), bench.Settings());
  }
  report.OpcoesPreview.Preview = true;
  report.MostrarProgresso = true;
  Report(state);
}

// The heap's peak over what it held before the job, while the first layout prints the first documents of the list:
// with the preview (every page held until it is shown) or without it to a file of the temporary folder (each
// page written as the next one starts). The host's list is held throughout and not counted.
void BM_PeakMemory(benchmark::State& state) {
  TBench& bench = Bench();
  const int documents = static_cast<int>(state.range(0));
  const bool preview = state.range(1) == 1;
  vcl::TRDprint& report = *bench.Form().RDprint1;
  const std::filesystem::path port = std::filesystem::temp_directory_path() / "freight_print_bench.prn";
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The pages the report keeps from the last run until it opens again go.
    report.OpcoesPreview.Preview = false;
    report.Abrir();
    report.Fechar();
    bench.SelectFirst(documents);
    report.OpcoesPreview.Preview = preview;
    report.PortaComunicacao = port.string();
    const std::size_t before = HeapInUse();
    bench.Display().HeapPeak = before;
    state.ResumeTiming();
    PrintFreightDocuments(bench.Form(), TolveskLayout(), bench.Settings());
    peak = bench.Display().HeapPeak - before;
  }
  report.OpcoesPreview.Preview = true;
  std::filesystem::remove(port);
  state.SetLabel(preview ? "preview" : "printed");
  state.counters["peak_kb"] = static_cast<double>(peak) / 1024;
  state.counters["per_document"] =
      benchmark::Counter(documents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same columns of the same rows read and formatted as the first layout does, appended to a buffer.
void BM_FormatOnlyBaseline(benchmark::State& state) {
  TBench& bench = Bench();
  vcl::TQuery& fretes = *bench.Form().Q_Fretes;
  const char* texts[] = {"CODIGO_NATUREZA_OPERACAO", "DATA_EMISSAO", "NOME_REMETENTE", "END_REMETENTE",
                         "CID_REMETENTE", "UF_REMETENTE", "CPF_CNPJ_REMETENTE", "RG_INSC_REMETENTE",
                         "NOME_DESTINATARIO", "END_DESTIN", "CID_DESTIN", "UF_DESTIN", "CPF_CNPJ_DESTINATARIO",
                         "RG_INSC_DESTINATARIO", "DESCRICAO_NATUREZA", "ESPECIE", "M3_LITROS",
                         "RAZAO_SOCIAL_TRANSPORTADORA", "NOME_MOTORISTA", "ENDERECO_TRANSPORTADORA",
                         "CNH_MOTORISTA", "RG_MOTORISTA", "CIDADE_TRANSPORTADORA", "PLACA", "PLACA_CARRETA",
                         "CGC_TRANSPORTADORA", "TELEFONE_TRANSPORTADORA", "CIDADE_PLACA", "FONE_MOTORISTA",
                         "CPF_MOTORISTA", "OBSERVACAO"};
  const std::pair<const char*, const char*> numbers[] = {
      {"QTDE_VOLUMES", "0"},      {"PESO_FATURA", "0.00"},    {"NOTA_SAIDA_TRANSPORTADA", "000000"},
      {"TOTAL_FATURA", "0.00"},   {"PESO_FRETE", "0.00"},     {"VALOR_SUBTOTAL", "0.00"},
      {"VALOR_SEC_CAT", "0.00"},  {"VALOR_DESPESAS", "0.00"}, {"VALOR_PEDAGIO", "0.00"},
      {"VALOR_OUTROS", "0.00"},   {"VALOR_TOTAL", "0.00"},    {"BASE_CALCULO", "0.00"},
      {"ALIQUOTA", "0.0"},        {"VALOR_ICMS", "0.00"}};
  std::string buffer;
  for (auto _ : state) {
    buffer.clear();
    for (fretes.First(); !fretes.Eof(); fretes.Next()) {
      for (const char* column : texts) buffer += fretes.FieldByName(column).AsString();
      for (const auto& [column, mask] : numbers)
        buffer += vcl::FormatFloat(mask, fretes.FieldByName(column).AsFloat(), bench.Settings());
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["per_document"] =
      benchmark::Counter(kDocuments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The host's list read again as a print command and a filter change read it: every document of the period, with
// its parties joined and the texts its query trims and joins.
void BM_FreightList(benchmark::State& state) {
  TBench& bench = Bench();
  for (auto _ : state) {
    bench.Form().AtualizaFretes();
    benchmark::DoNotOptimize(bench.Form().Q_Fretes->RecordCount());
  }
  if (bench.Form().Q_Fretes->RecordCount() != kDocuments) state.SkipWithError("the list does not hold every document");
  state.counters["per_row"] =
      benchmark::Counter(kDocuments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FreightList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormatOnlyBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PageModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EscP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PeakMemory)
    ->ArgsProduct({{1000, kDocuments}, {1, 0}})
    ->ArgNames({"documents", "preview"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
}  // namespace kovra::freight_print
