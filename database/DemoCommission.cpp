/*
 * Generates demo commission types. Each index picks one of seven methods in turn and writes the
 * type's TIPO_COMISSAO row, then the rule rows that method uses in the related KOVRA_FIN tables.
 * CommissionWriter pairs every table with a SequenceReader for its keys and a RowWriter for its
 * rows, and each rule row carries the key of its type. Every choice comes from the shared
 * DemoRandom, so the number and order of draws in each step decide every value written after it.
 */
#include <string>
#include <vector>

#include "database/DemoData.h"

namespace kovra::database::demo {

using vcl::Variant;

namespace {

const Variant kNull = Variant::Null();

struct Method {
  char code;
  const char* name;
};
// Write takes kMethods[index % 7], so indices 0–6 give one type per method and index 7 starts
// again at 'S'. The code letter is stored in COMPOSICAO and selects the rule tables.
const std::vector<Method> kMethods = {{'S', "Padrão"},
                                      {'O', "Sobre Preço"},
                                      {'R', "Repasse"},
                                      {'M', "Margem"},
                                      {'P', "Porcentagem do Sobre Preço"},
                                      {'V', "Variável"},
                                      {'L', "Volume Recebido Período"}};

// WriteHeader takes group index / 7 % 8, so each run of seven types, one per method, shares a
// group, and the cycle repeats every 56 types.
const std::vector<const char*> kAgentGroups = {
    "Representantes Capital", "Representantes Interior", "Vendedores Internos", "Televendas",
    "Food Service",           "Key Account Redes",       "Açougues Parceiros",  "Exportação",
};

// The rows of the rule tables, each through one prepared statement.
class CommissionWriter {
 public:
  // Each Add below gives its values by position, in the order of that writer's column list here.
  // In the award table ID_META_VENDA comes before the type key; in the other rule tables the type
  // key is second.
  CommissionWriter(vcl::IDriverConnection& connection, DemoRandom& random)
      : random_(random),
        typeKeys_(connection, "KOVRA_FIN.SQ_TIPO_COMISSAO"),
        fixedKeys_(connection, "KOVRA_FIN.SQ_CRITERIO_COMISSAO_FIXA"),
        onPriceKeys_(connection, "KOVRA_FIN.SQ_CRITERIO_COMISSAO_SOBRE_PRE"),
        marginKeys_(connection, "KOVRA_FIN.SQ_CRITERIO_COMISSAO_MARGEM"),
        taxKeys_(connection, "KOVRA_FIN.SQ_TIPO_COMISSAO_IMPOSTO"),
        volumeKeys_(connection, "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_VOLUME"),
        awardKeys_(connection, "KOVRA_FIN.SQ_COMISSAO_VARIAVEL_INDICADOR"),
        variableKeys_(connection, "KOVRA_FIN.SQ_TIPO_COMISSAO_VARIAVEL"),
        types_(connection, "KOVRA_FIN.TIPO_COMISSAO",
               {"ID_TIPO_COMISSAO",
                "DESCRICAO",
                "COMPOSICAO",
                "COMISSAO_FIXA",
                "COMISSAO_ABAIXO_TABELA",
                "COMISSAO_VARIAVEL",
                "FATURAMENTO",
                "LIQUIDACAO",
                "DEDUZ_ALIQUOTA_COMISSAO",
                "APLICAR_ALIQUOTA_SOBRE_PRECO",
                "ALIQUOTA_SOBREPRECO",
                "EMITE_BOLETO_NOTA",
                "CODIGO_EMPRESA_TIT_MARCHANT",
                "CODIGO_EMP_LOCAL_TIT_MARCHANT",
                "SEQ_ESPECIE_COBRANCA_MARCHANT",
                "SEQ_ESPECIE_TIT_MARCHANT",
                "TABELA_PRECO",
                "BONUS_EXTRA",
                "SEQUENCIAL_ESPECIE_COMISSAO",
                "ESPECIE_COMISSAO_VARIAVEL",
                "ESPECIE_COMISSAO_PAGAMENTO",
                "ESPECIE_COMISSAO_DEVOLUCAO",
                "ESPECIE_PRECO_ABAIXO_TABELA",
                "ESPECIE_ESTORNO_LIQUIDACAO",
                "ESPECIE_ESTORNO_DEBITO",
                "ESPECIE_CONTA_GRAFICA",
                "ESPECIE_COMISSAO_CONVERSAO",
                "ESPECIE_COMISSAO_DEB_GNRE",
                "ESPECIE_COMISSAO_FUNDERSUL",
                "ESPECIE_COMISSAO_IRRF",
                "ALIQUOTA_IRRF"}),
        fixed_(connection, "KOVRA_FIN.CRITERIO_COMISSAO_FIXA",
               {"ID_CRITERIO_COMISSAO_FIXA", "ID_TIPO_COMISSAO", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_LINHA",
                "SEQUENCIAL_PRODUTO", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "COMISSAO"}),
        onPrice_(connection, "KOVRA_FIN.CRITERIO_COMISSAO_SOBRE_PRECO",
                 {"ID_CRITERIO_COMISSAO_SOBRE_PRE", "ID_TIPO_COMISSAO", "SEQUENCIAL_LINHA",
                  "SEQUENCIAL_CONDICAO_PAGAMENTO", "PREMIO"}),
        margin_(connection, "KOVRA_FIN.CRITERIO_COMISSAO_MARGEM",
                {"ID_CRITERIO_COMISSAO_MARGEM", "ID_TIPO_COMISSAO", "ALIQUOTA_MARGEM_INICIAL", "ALIQUOTA_MARGEM_FINAL",
                 "DIAS_VENCIMENTO_INICIAL", "DIAS_VENCIMENTO_FINAL", "ALIQUOTA"}),
        taxes_(connection, "KOVRA_FIN.TIPO_COMISSAO_IMPOSTO",
               {"ID_TIPO_COMISSAO_IMPOSTO", "ID_TIPO_COMISSAO", "CODIGO_TIPO_IMPOSTO", "SEQUENCIAL_ESPECIE_COMISSAO",
                "ALIQUOTA", "ID_TIPO_RETENCAO_IRRF"}),
        volume_(connection, "KOVRA_FIN.COMISSAO_VARIAVEL_VOLUME",
                {"ID_COMISSAO_VARIAVEL_VOLUME", "ID_TIPO_COMISSAO", "ID_META_VENDA", "FAIXA_INICIAL", "FAIXA_FINAL",
                 "ALIQUOTA", "BASE_CALCULO", "SEQUENCIAL_ESPECIE_COMISSAO"}),
        awards_(connection, "KOVRA_FIN.COMISSAO_VARIAVEL_INDICADOR",
                {"ID_COMISSAO_VARIAVEL_INDICADOR", "ID_META_VENDA", "ID_TIPO_COMISSAO", "FAIXA_INICIAL", "FAIXA_FINAL",
                 "ALIQUOTA", "TIPO_COMISSAO", "COR"}),
        variable_(connection, "KOVRA_FIN.TIPO_COMISSAO_VARIAVEL",
                  {"ID_TIPO_COMISSAO_VARIAVEL", "ID_TIPO_COMISSAO", "TIPO", "DESCRICAO", "FAIXA_INICIAL", "FAIXA_FINAL",
                   "PREMIO", "SEQUENCIAL_LINHA", "SEQUENCIAL_ESPECIE_COMISSAO", "TIPO_PREMIO", "TIPO_VALOR_PREMIO",
                   "VALOR_PREMIO"}) {}

  // The first type of each method has rows in every list its pages show; the rows it gets beyond what the draw
  // gave it take nothing from the draw, so the types after it stay as they were.
  void Write(int index) {
    const Method& method = kMethods[static_cast<std::size_t>(index % kMethods.size())];
    const bool full = index < static_cast<int>(kMethods.size());
    const std::int64_t id = typeKeys_.Next();
    WriteHeader(id, index, method);
    switch (method.code) {
      case 'S':
        WriteFixedCriteria(id);
        // Standard types get volume bands on base P or V, with or without an indicator, then
        // optional awards and variable bands.
        WriteVolumeBands(id, random_.Percent(50) ? "P" : "V", random_.Percent(50));
        // WriteAwards sits left of the && so it runs, and draws, for every standard type; putting
        // full first would skip it for later types and shift their draws.
        if (!WriteAwards(id) && full) WriteAwardsOf(id, 1);
        if (!WriteVariableBands(id) && full) WriteDefaultingBand(id);
        break;
      case 'O':
      // Both on-price methods share the premium table. 'R' has no case, so a pass-through type
      // gets only its header and taxes.
      case 'P': WriteOnPricePremiums(id); break;
      case 'M': WriteMarginBands(id); break;
      case 'V':
      case 'L': WriteVolumeBands(id, "Q", method.code == 'V'); break;
      default: break;
    }
    // Percent(70) sends most types to WriteTaxes; of the rest, only the first type of each method
    // still gets its IRRF row.
    if (random_.Percent(70))
      WriteTaxes(id, method.code == 'R');
    else if (full)
      WriteIncomeTax(id);
  }

 private:
  // Sometimes makes one Percent draw. An argument such as random_.Between(1, 12) is evaluated
  // before the call, so its draw happens even when null comes back.
  Variant Rate(double low, double high) { return random_.Amount(low, high, 2); }
  Variant Sometimes(int chance, const Variant& value) { return random_.Percent(chance) ? value : kNull; }

  void WriteHeader(std::int64_t id, int index, const Method& method) {
    using namespace species;
    const bool standard = method.code == 'S';
    const bool onPrice = method.code == 'O' || method.code == 'P';
    const bool passThrough = method.code == 'R';
    const bool margin = method.code == 'M';
    // Margin types skip the draw and bill 0. LIQUIDACAO gets 100 - billing, so the pair sums to
    // 100, for example 30 and 70.
    const double billing = margin ? 0 : random_.Pick(std::vector<double>{0, 30, 50, 70, 100});
    // Example: index 60 gives method 60 % 7 = 4 ('P'), group 60 / 7 % 8 = 0 and suffix 60 / 56 + 1
    // = 2, giving "Porcentagem do Sobre Preço - Representantes Capital 2". Indices below 56 get no
    // suffix.
    const std::string description = std::string(method.name) + " - " +
                                    kAgentGroups[static_cast<std::size_t>(index / 7 % kAgentGroups.size())] +
                                    (index >= 56 ? " " + std::to_string(index / 56 + 1) : "");
    // Drawn for every method but used only by pass-through types, whose local-company column
    // stores company 3 as 1.
    const int company = random_.Between(1, 3);
    // The braced list is evaluated left to right, so draws follow column order. The ternaries draw
    // only on the branch taken, so each method uses a different number of draws.
    types_.Add({id,
                description,
                std::string(1, method.code),
                standard ? Rate(1, 4) : Variant(0),
                onPrice ? Rate(0.5, 1.5) : kNull,
                standard ? Rate(0.5, 2) : Variant(0),
                billing,
                100 - billing,
                random_.Percent(30) ? 1 : 0,
                onPrice ? 1 : 0,
                onPrice ? Rate(5, 40) : kNull,
                passThrough ? 1 : 0,
                passThrough ? Variant(company) : kNull,
                passThrough ? Variant(company == 3 ? 1 : company) : kNull,
                passThrough ? Variant(random_.Between(2, 3)) : kNull,
                passThrough ? Variant(1) : kNull,
                0,
                0,
                kComissaoVendas,
                margin ? kNull : Variant(standard ? kComissaoVariavel : kComissaoRecebimentos),
                kPagamento,
                Sometimes(80, kDevolucao),
                onPrice ? Variant(kAbaixoTabela) : kNull,
                Sometimes(70, kEstornoInadimplencia),
                Sometimes(60, kEstornoDevolucao),
                Sometimes(40, kContaGrafica),
                Sometimes(30, kConversaoTitulos),
                Sometimes(25, kEstornoGnre),
                Sometimes(20, kFundersulCodigo),
                Sometimes(30, kRetencaoIrrf),
                Sometimes(30, 1.5)});
  }

  // One to three criteria. Each of the region, line, product, customer and price-table columns is
  // null by its own chance; the commission is always set.
  void WriteFixedCriteria(std::int64_t id) {
    const int count = random_.Between(1, 3);
    for (int i = 0; i < count; ++i) {
      fixed_.Add({fixedKeys_.Next(), id, Sometimes(60, random_.Between(1, 12)), Sometimes(60, random_.Between(1, 8)),
                  Sometimes(30, random_.Between(1, kProductCount)), Sometimes(25, random_.Between(1, kCustomerCount)),
                  Sometimes(40, random_.Pick(std::vector<int>{1, 2, 3, 4, 7, 8})), Rate(0.5, 5)});
    }
  }

  void WriteOnPricePremiums(std::int64_t id) {
    const int count = random_.Between(2, 4);
    for (int i = 0; i < count; ++i) {
      onPrice_.Add({onPriceKeys_.Next(), id, random_.Between(1, 8), Sometimes(80, random_.Between(1, 8)), Rate(1, 15)});
    }
  }

  void WriteMarginBands(std::int64_t id) {
    // No draws. The columns are margin from, margin to, due days from, due days to and rate; for
    // example, margin 10–19.99 within 0–30 days pays 1.5.
    const std::vector<std::vector<double>> bands = {
        {0, 9.99, 0, 30, 0.5}, {10, 19.99, 0, 30, 1.5}, {20, 29.99, 0, 45, 2.5}, {30, 100, 0, 60, 4}};
    for (const auto& band : bands) {
      margin_.Add({marginKeys_.Next(), id, band[0], band[1], band[2], band[3], band[4]});
    }
  }

  // A type's volume bands are either all tied to one indicator or all without one.
  void WriteVolumeBands(std::int64_t id, const std::string& base, bool withIndicator) {
    // The indicator is drawn once before the loop, so every band gets the same one or null.
    const Variant indicator = withIndicator ? Variant(random_.Pick(std::vector<int>{1, 2, 3, 4, 7})) : kNull;
    const double step = base == "V" ? 50000 : base == "P" ? 5000 : 500;
    const int count = random_.Between(2, 4);
    for (int i = 0; i < count; ++i) {
      // The band width is 50000 for base V, 5000 for P and 500 otherwise. For example, base P with
      // three bands gives 0–4999.99, 5000–9999.99 and 10000–14999.99, with rates drawn in
      // 0.25–0.75, 1.25–1.75 and 2.25–2.75.
      volume_.Add(
          {volumeKeys_.Next(), id, indicator, i * step, (i + 1) * step - 0.01, Rate(0.25 + i, 0.75 + i), base, kNull});
    }
  }

  struct AwardBand {
    double from, to, rate;
    int colour;
  };
  // An indicator's award bands, as the server procedure copies them from its performance bands.
  static const std::vector<AwardBand>& AwardBands() {
    // Five bands covering 0 to 999 with rates 0, 1, 2, 3 and 5; the last field fills the COR
    // column.
    static const std::vector<AwardBand> bands = {
        {0, 49.99, 0, 0}, {50, 79.99, 1, 255}, {80, 94.99, 2, 33023}, {95, 99.99, 3, 65535}, {100, 999, 5, 65280}};
    return bands;
  }

  // The award bands of one or two indicators; false when the draw gave none.
  bool WriteAwards(std::int64_t id) {
    bool written = false;
    for (int indicator : {1, 2}) {
      // Indicator 1 passes at 60 and indicator 2 at 30, each checked on its own, so a type gets
      // none, one or both sets of five bands.
      if (!random_.Percent(indicator == 1 ? 60 : 30)) continue;
      for (const auto& band : AwardBands()) {
        awards_.Add({awardKeys_.Next(), indicator, id, band.from, band.to, band.rate, random_.Percent(80) ? "F" : "V",
                     band.colour});
      }
      written = true;
    }
    return written;
  }

  // An indicator's award bands at fixed rates.
  void WriteAwardsOf(std::int64_t id, int indicator) {
    for (const auto& band : AwardBands())
      awards_.Add({awardKeys_.Next(), indicator, id, band.from, band.to, band.rate, "F", band.colour});
  }

  // False when the draw gave none.
  bool WriteVariableBands(std::int64_t id) {
    struct Kind {
      const char* code;
      const char* text;
    };
    const std::vector<Kind> kinds = {{"IN", "Inadimplência"},
                                     {"CO", "Cobertura de Cadastro"},
                                     {"VI", "Positivação de Visitas"},
                                     {"CA", "Cobertura de Cota"},
                                     {"LU", "Margem de Lucro(Tabela Preços)"},
                                     {"EX", "Cobertura Cota - Prêmio Extra"},
                                     {"MI", "Cobertura Cota - MIX"}};
    // Zero to two bands, so a false return happens, which Write answers with WriteDefaultingBand
    // on the first standard type.
    const int count = random_.Between(0, 2);
    for (int i = 0; i < count; ++i) {
      const Kind& kind = random_.Pick(kinds);
      const bool fixedValue = random_.Percent(30);
      // Band i covers 80 + 10i to 89.99 + 10i, so two bands give 80–89.99 and 90–99.99. With
      // TIPO_VALOR_PREMIO F the row carries a drawn 100–1500; with C it carries 0.
      variable_.Add({variableKeys_.Next(), id, kind.code, kind.text, 80 + 10 * i, 89.99 + 10 * i, Rate(0.5, 3),
                     Sometimes(40, random_.Between(1, 8)), species::kPremioIndicador, random_.Percent(70) ? "F" : "I",
                     fixedValue ? "F" : "C", fixedValue ? Variant(random_.Amount(100, 1500, 2)) : Variant(0)});
    }
    return count > 0;
  }

  // A band on defaulting customers, with a fixed award on the commission.
  void WriteDefaultingBand(std::int64_t id) {
    // Fixed values and no draws: 0 to 2.5 at rate 1.5, with no line.
    variable_.Add({variableKeys_.Next(), id, "IN", "Inadimplência", 0, 2.5, 1.5, kNull, species::kPremioIndicador, "F",
                   "C", 0});
  }

  // Tax type 1 at a fixed 1.5 with withholding type 2; takes no draws.
  void WriteIncomeTax(std::int64_t id) { taxes_.Add({taxKeys_.Next(), id, 1, species::kRetencaoIrrf, 1.5, 2}); }

  void WriteTaxes(std::int64_t id, bool passThrough) {
    WriteIncomeTax(id);
    // ISS goes on 40% of these types at 2–5. INSS at a fixed 11 applies only to pass-through types
    // and takes no draw.
    if (random_.Percent(40)) taxes_.Add({taxKeys_.Next(), id, 2, species::kRetencaoIss, Rate(2, 5), kNull});
    if (passThrough) taxes_.Add({taxKeys_.Next(), id, 3, species::kInss, 11, kNull});
  }

  // Held by reference, so the DemoRandom must outlive the writer.
  DemoRandom& random_;
  SequenceReader typeKeys_, fixedKeys_, onPriceKeys_, marginKeys_, taxKeys_, volumeKeys_, awardKeys_, variableKeys_;
  RowWriter types_, fixed_, onPrice_, margin_, taxes_, volume_, awards_, variable_;
};

}  // namespace

void WriteCommissionTypes(vcl::IDriverConnection& connection, DemoRandom& random, int count) {
  CommissionWriter writer(connection, random);
  // Indices run from 0, so the first seven types are the full ones; a count of 0 or less writes no
  // type.
  for (int i = 0; i < count; ++i) writer.Write(i);
}

}  // namespace kovra::database::demo
