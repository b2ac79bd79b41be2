/*
 * Fills the demo database's reference tables, each through its own RowWriter, from lists
 * hard-coded in each writer. WriteReferenceData is the only entry point and calls the writers in a
 * fixed order, so cities, companies, regions, lines and indicators exist before the rows that
 * refer to their codes. Companies and customers draw tax numbers, registrations, addresses, cities
 * and regions from one shared DemoRandom. For a given seed, the output therefore depends on the
 * order of the calls and of the draws within each row. Most keys are counters that restart at 1
 * for each table and follow list position. Cities and companies instead carry fixed codes.
 */
#include <string>
#include <vector>

#include "database/DemoData.h"
#include "platform/core/DateUtils.h"

namespace kovra::database::demo {

using vcl::Variant;

namespace {

// One SQL NULL, bound wherever a row has no value, such as a commission species without an account
// or a withholding without a rate.
const Variant kNull = Variant::Null();

// Writes one CIDADE row and one CEP row for each entry of Cities(), both with the city's code, so
// every postal code names a city written in the same pass. Every postal code gets the same street
// text.
void WriteCities(vcl::IDriverConnection& connection) {
  RowWriter cities(connection, "KOVRA_FIN.CIDADE", {"CODIGO_CIDADE", "DESCRICAO", "UF"});
  RowWriter postalCodes(connection, "KOVRA_FIN.CEP", {"CEP", "LOGRADOURO", "CODIGO_CIDADE"});
  for (const auto& city : Cities()) {
    cities.Add({city.code, city.name, city.state});
    postalCodes.Add({city.postalCode, "Zona Rural", city.code});
  }
}

void WriteCompanies(vcl::IDriverConnection& connection, DemoRandom& random) {
  // city is a code listed in Cities(). red, green and blue are the logo colour handed to
  // LogoBitmap.
  struct Company {
    const char* name;
    const char* tradeName;
    int city;
    unsigned char red, green, blue;
  };
  const std::vector<Company> companies = {
      {"Frigorífico Kovra Ltda", "Kovra Carnes", 5002704, 140, 20, 30},
      {"Kovra Distribuidora de Alimentos Ltda", "Kovra Distribuição", 3550308, 20, 70, 140},
      {"Kovra Transportes e Logística Ltda", "Kovra Log", 5003702, 20, 110, 50},
      {"Açougue e Casa de Carnes Kovra Ltda", "Casa Kovra", 5103403, 150, 90, 20},
  };
  RowWriter writer(connection, "KOVRA_FIS.EMPRESA",
                   {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CNPJ", "INSCRICAO_ESTADUAL", "ENDERECO",
                    "CODIGO_CIDADE", "LOGOTIPO", "ATIVA"});
  // Company codes are 1 to 4 in list order. WriteUsers links users to these codes.
  int code = 0;
  for (const auto& c : companies) {
    ++code;
    // A braced list evaluates its items left to right, so each company draws its CNPJ, then a
    // state registration from 280000000 to 289999999, then a highway kilometre from 10 to 480.
    // Moving any of these draws changes every later random value for the same seed.
    writer.Add({code, c.name, c.tradeName, Cnpj(random), std::to_string(random.Between(280000000, 289999999)),
                "Rodovia BR-163, Km " + std::to_string(random.Between(10, 480)), c.city,
                LogoBitmap(96, 48, c.red, c.green, c.blue), 1});
  }
}

void WriteUsers(vcl::IDriverConnection& connection) {
  RowWriter users(connection, "KOVRA.USUARIO", {"USUARIO", "NOME", "ATIVO"});
  users.Add({"ADMIN", "Administrador do Sistema", 1});
  users.Add({"VENDAS", "Maria Aparecida Souza", 1});
  users.Add({"CONSULTA", "João Batista Lima", 1});
  users.Add({"DESLIGADO", "Carlos Eduardo Nunes", 0});

  RowWriter companies(connection, "KOVRA.USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"});
  // ADMIN is linked to every company from 1 to kCompanyCount. The other users get only the links
  // added below.
  for (int company = 1; company <= kCompanyCount; ++company) companies.Add({"ADMIN", company});
  companies.Add({"VENDAS", 1});
  companies.Add({"VENDAS", 2});
  companies.Add({"CONSULTA", 1});
  companies.Add({"DESLIGADO", 1});

  // 4745 is the commission-type list, 4746 its editor.
  RowWriter programs(connection, "KOVRA.PERMISSAO_PROGRAMA",
                     {"USUARIO", "PROGRAMA", "NO_INSERT", "NO_UPDATE", "NO_DELETE"});
  // A NO_ flag of 1 takes that action away. ADMIN keeps all three, VENDAS can insert and update
  // but not delete, and CONSULTA can do none of them. DESLIGADO, written inactive above, gets no
  // rows here.
  programs.Add({"ADMIN", 4745, 0, 0, 0});
  programs.Add({"ADMIN", 4746, 0, 0, 0});
  programs.Add({"VENDAS", 4745, 0, 0, 1});
  programs.Add({"VENDAS", 4746, 0, 0, 1});
  programs.Add({"CONSULTA", 4745, 1, 1, 1});
  programs.Add({"CONSULTA", 4746, 1, 1, 1});
}

void WriteCommissionSpecies(vcl::IDriverConnection& connection) {
  struct Species {
    int key;
    int code;
    const char* name;
    const char* operation;
    int visibleToSales;
    const char* account;
  };
  // key runs 1 to 22 in list order, but code does not follow it: key 22 carries code 213, after
  // key 21 with code 302. A null account is stored as NULL.
  const std::vector<Species> rows = {
      {1, 101, "Comissão sobre Vendas", "C", 1, "3.1.01.001"},
      {2, 102, "Comissão Variável por Desempenho", "C", 1, "3.1.01.002"},
      {3, 103, "Prêmio por Indicador Comercial", "C", 1, "3.1.01.003"},
      {4, 104, "Estorno de Devolução e Descontos", "C", 1, "3.1.01.004"},
      {5, 105, "Comissão sobre Recebimentos", "C", 1, "3.1.01.005"},
      {6, 106, "Bonificação Extra de Campanha", "C", 1, nullptr},
      {7, 109, "Crédito Manual da Diretoria", "C", 0, "3.1.01.009"},
      {8, 201, "Pagamento de Comissões (Fechamento)", "D", 1, "2.1.05.001"},
      {9, 202, "Devolução de Vendas", "D", 1, "2.1.05.002"},
      {10, 203, "Descontos Concedidos", "D", 1, "2.1.05.003"},
      {11, 204, "Venda Abaixo da Tabela", "D", 1, "2.1.05.004"},
      {12, 205, "Estorno de Comissão por Inadimplência", "D", 1, "2.1.05.005"},
      {13, 206, "Conversão de Títulos", "D", 1, "2.1.05.006"},
      {14, 207, "Estorno GNRE - ICMS Substituição Tributária", "D", 1, "2.1.05.007"},
      {15, 208, "Desconto Fundersul", "D", 1, "2.1.05.008"},
      {16, 209, "Retenção de IRRF sobre Comissão", "D", 1, "2.1.03.001"},
      {17, 210, "Retenção de ISS sobre Comissão", "D", 1, "2.1.03.002"},
      {18, 211, "Adiantamento de Comissão", "D", 0, "1.1.04.010"},
      {19, 212, "Multa Contratual do Representante", "D", 1, nullptr},
      {20, 301, "Conta Gráfica - Demonstrativo", "M", 0, nullptr},
      {21, 302, "Demonstrativo de Metas", "M", 0, nullptr},
      {22, 213, "Retenção de INSS sobre Comissão", "D", 1, "2.1.03.003"},
  };
  RowWriter writer(
      connection, "KOVRA_FIN.ESPECIE_COMISSAO",
      {"SEQUENCIAL_ESPECIE_COMISSAO", "CODIGO_ESPECIE", "NOME", "OPERACAO", "VISIBILIDADE_VENDAS", "CONTA_CONTABIL"});
  for (const auto& s : rows) {
    // Names are stored in capitals, accented letters included, so "Comissão sobre Vendas" becomes
    // "COMISSÃO SOBRE VENDAS". Null account pointers are bound as kNull.
    writer.Add(
        {s.key, s.code, UpperCaseName(s.name), s.operation, s.visibleToSales, s.account ? Variant(s.account) : kNull});
  }
}

void WriteTitleAndCollectionSpecies(vcl::IDriverConnection& connection) {
  RowWriter titles(connection, "KOVRA_FIN.ESPECIE_TITULO",
                   {"SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "DESCRICAO"});
  const std::vector<std::pair<const char*, const char*>> titleRows = {
      {"DP", "Duplicata Mercantil"},        {"NF", "Nota Fiscal"}, {"BL", "Boleto Bancário"},  {"CH", "Cheque"},
      {"CT", "Conhecimento de Transporte"}, {"RC", "Recibo"},      {"NP", "Nota Promissória"},
  };
  int key = 0;
  // Title keys are 1 to 7 in list order. Title descriptions are stored as written, without
  // UpperCaseName.
  for (const auto& [code, description] : titleRows) titles.Add({++key, code, description});

  RowWriter collections(connection, "KOVRA_FIN.ESPECIE_COBRANCA", {"ID_ESPECIE_COBRANCA", "DESCRICAO", "TIPO"});
  const std::vector<std::pair<const char*, const char*>> collectionRows = {
      {"À Vista", "AV"},
      {"Boleto Bancário - Banco do Brasil", "BL"},
      {"Boleto Bancário - Bradesco", "BL"},
      {"Carteira", "CA"},
      {"Cheque Pré-datado", "CH"},
      {"Depósito em Conta", "DE"},
      {"Dinheiro no Caixa", "AV"},
      {"Cartão BNDES", "CB"},
  };
  // The counter restarts, so collection keys also begin at 1. TIPO repeats across rows: AV and BL
  // each appear twice.
  key = 0;
  for (const auto& [description, kind] : collectionRows) collections.Add({++key, UpperCaseName(description), kind});
}

void WriteRegionsAndCustomers(vcl::IDriverConnection& connection, DemoRandom& random) {
  const std::vector<const char*> regions = {
      "Grande São Paulo",
      "Interior de São Paulo",
      "Campo Grande e Região",
      "Sul de Mato Grosso do Sul",
      "Cuiabá e Baixada",
      "Triângulo Mineiro",
      "Norte do Paraná",
      "Goiânia e Entorno",
      "Distrito Federal",
      "Rio de Janeiro",
      "Pantanal",
      "Bolsão Sul-Mato-Grossense",
  };
  RowWriter regionWriter(connection, "KOVRA_FIN.REGIAO_VENDA", {"SEQUENCIAL_REGIAO_VENDA", "NOME"});
  int key = 0;
  // Region keys are 1 to 12. Customers below draw their region from this same range.
  for (const char* name : regions) regionWriter.Add({++key, UpperCaseName(name)});

  const std::vector<std::string> kinds = {"Supermercado", "Açougue",           "Casa de Carnes", "Churrascaria",
                                          "Restaurante",  "Mercearia",         "Atacadão",       "Empório",
                                          "Hipermercado", "Boutique de Carnes"};
  const std::vector<std::string> names = {"São Jorge", "Boi Gordo", "Bom Preço",   "Santa Rita", "Dois Irmãos",
                                          "Pantanal",  "Estrela",   "Central",     "do Povo",    "Nova Era",
                                          "Paulista",  "Real",      "Ipê Amarelo", "Guarani",    "Primavera"};
  const std::vector<std::string> suffixes = {" Ltda", " ME", " Eireli", " S.A."};
  RowWriter customers(connection, "KOVRA_FIN.CLIENTE",
                      {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "CGC", "CODIGO_CIDADE", "SEQUENCIAL_REGIAO_VENDA"});
  for (int code = 1; code <= kCustomerCount; ++code) {
    // Names come from the code, not from random: kind is code mod 10, name is code*7 mod 15 and
    // suffix is code mod 4. For code 1 this gives "Açougue", "Central" and " ME", stored as
    // "AÇOUGUE CENTRAL ME". The combination repeats every 60 codes, so names recur once
    // kCustomerCount passes 60.
    const auto& kind = kinds[static_cast<std::size_t>(code % kinds.size())];
    const auto& name = names[static_cast<std::size_t>((code * 7) % names.size())];
    // Each customer draws in this order: CNPJ, then a city from Cities(), then a region key from 1
    // to regions.size().
    customers.Add({code, UpperCaseName(kind + " " + name + suffixes[static_cast<std::size_t>(code % suffixes.size())]),
                   Cnpj(random), random.Pick(Cities()).code, random.Between(1, static_cast<int>(regions.size()))});
  }
}

void WriteLinesAndProducts(vcl::IDriverConnection& connection) {
  const std::vector<const char*> lines = {
      "Bovinos Resfriados", "Bovinos Congelados",        "Suínos", "Aves", "Miúdos", "Embutidos e Defumados",
      "Industrializados",   "Subprodutos (Couro e Sebo)"};
  RowWriter lineWriter(connection, "KOVRA_VEN.LINHA", {"SEQUENCIAL_LINHA", "CODIGO_LINHA", "DESCRICAO"});
  for (int key = 1; key <= static_cast<int>(lines.size()); ++key) {
    // CODIGO_LINHA is the key padded to two digits, so key 3 gives "03".
    lineWriter.Add(
        {key, (key < 10 ? "0" : "") + std::to_string(key), UpperCaseName(lines[static_cast<std::size_t>(key - 1)])});
  }

  struct Product {
    const char* name;
    int line;
    const char* unit;
  };
  // line is the SEQUENCIAL_LINHA of the product's line in the list above, where 1 is "Bovinos
  // Resfriados".
  const std::vector<Product> products = {
      {"Picanha Bovina Resfriada", 1, "KG"},
      {"Alcatra Bovina Resfriada", 1, "KG"},
      {"Contrafilé Bovino Resfriado", 1, "KG"},
      {"Fraldinha Bovina Resfriada", 1, "KG"},
      {"Maminha Bovina Resfriada", 1, "KG"},
      {"Costela Bovina Resfriada", 1, "KG"},
      {"Cupim Bovino Resfriado", 1, "KG"},
      {"Filé Mignon Bovino Resfriado", 1, "KG"},
      {"Patinho Bovino Congelado", 2, "KG"},
      {"Acém Bovino Congelado", 2, "KG"},
      {"Músculo Bovino Congelado", 2, "KG"},
      {"Paleta Bovina Congelada", 2, "KG"},
      {"Lombo Suíno", 3, "KG"},
      {"Pernil Suíno", 3, "KG"},
      {"Costela Suína", 3, "KG"},
      {"Panceta Suína", 3, "KG"},
      {"Frango Inteiro Congelado", 4, "KG"},
      {"Coxa e Sobrecoxa de Frango", 4, "KG"},
      {"Peito de Frango sem Osso", 4, "KG"},
      {"Asa de Frango", 4, "KG"},
      {"Fígado Bovino", 5, "KG"},
      {"Coração de Frango", 5, "KG"},
      {"Língua Bovina", 5, "KG"},
      {"Rabada Bovina", 5, "KG"},
      {"Bucho Bovino", 5, "KG"},
      {"Linguiça Toscana", 6, "KG"},
      {"Linguiça Calabresa Defumada", 6, "KG"},
      {"Bacon Manta", 6, "KG"},
      {"Salsicha Hot Dog", 6, "CX"},
      {"Mortadela Tradicional", 6, "KG"},
      {"Hambúrguer Bovino 120 g", 7, "CX"},
      {"Carne Seca Dianteiro", 7, "KG"},
      {"Charque Ponta de Agulha", 7, "KG"},
      {"Almôndega Bovina", 7, "CX"},
      {"Couro Bovino Salgado", 8, "UN"},
      {"Sebo Bovino Industrial", 8, "KG"},
  };
  RowWriter productWriter(connection, "KOVRA_VEN.PRODUTO",
                          {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "SEQUENCIAL_LINHA", "UNIDADE"});
  int key = 0;
  for (const auto& p : products) {
    ++key;
    productWriter.Add({key, std::to_string(p.line * 1000 + key), UpperCaseName(p.name), p.line, p.unit});
  }
}

void WritePriceTablesAndTerms(vcl::IDriverConnection& connection) {
  struct PriceTable {
    int number;
    const char* name;
    int cancelled;
  };
  // A re-issued table keeps its number: the cancelled 2024 table and the current one share number 100.
  const std::vector<PriceTable> tables = {
      {100, "Tabela Padrão 2025", 0},  {101, "Tabela Atacado", 0},     {102, "Tabela Varejo Capital", 0},
      {103, "Tabela Food Service", 0}, {104, "Promoção Churrasco", 1}, {100, "Tabela Padrão 2024", 1},
      {105, "Tabela Exportação", 0},   {106, "Tabela Interior SP", 0},
  };
  RowWriter tableWriter(connection, "KOVRA_VEN.TABELA_PRECO",
                        {"SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "DESCRICAO", "DATA_VIGENCIA", "CANCELADO"});
  int key = 0;
  for (const auto& t : tables) {
    ++key;
    // Only the cancelled table numbered 100 gets year 2024. Every other table gets 2025, including
    // the cancelled table 104.
    const int year = t.number == 100 && t.cancelled ? 2024 : 2025;
    tableWriter.Add({key, t.number, t.name, vcl::EncodeDate(year, 1, 2), t.cancelled});
  }

  struct Term {
    const char* code;
    const char* name;
    int days;
  };
  // days becomes PRAZO_MEDIO, the mean of the instalment terms. 30/60 gives (30 + 60) / 2 = 45,
  // 30/60/90 gives 180 / 3 = 60, and cash and prepaid give 0.
  const std::vector<Term> terms = {
      {"AV", "À Vista", 0},
      {"07", "7 Dias", 7},
      {"14", "14 Dias", 14},
      {"21", "21 Dias", 21},
      {"28", "28 Dias", 28},
      {"30/60", "30 e 60 Dias", 45},
      {"30/60/90", "30, 60 e 90 Dias", 60},
      {"ANT", "Pagamento Antecipado", 0},
  };
  RowWriter termWriter(connection, "KOVRA_VEN.CONDICAO_PAGAMENTO",
                       {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO", "PRAZO_MEDIO"});
  key = 0;
  for (const auto& t : terms) termWriter.Add({++key, t.code, UpperCaseName(t.name), t.days});
}

void WriteTaxes(vcl::IDriverConnection& connection) {
  RowWriter taxes(connection, "KOVRA_FIS.TIPO_IMPOSTO", {"CODIGO_TIPO_IMPOSTO", "DESCRICAO"});
  const std::vector<const char*> taxNames = {"IRRF - Imposto de Renda Retido na Fonte",
                                             "ISS - Imposto Sobre Serviços",
                                             "INSS - Contribuição Previdenciária",
                                             "PIS",
                                             "COFINS",
                                             "CSLL"};
  int code = 0;
  // Tax codes are 1 to 6 in list order. Names are stored as written, without UpperCaseName.
  for (const char* name : taxNames) taxes.Add({++code, name});

  RowWriter withholdings(connection, "KOVRA_FIS.TIPO_RETENCAO_IRRF",
                         {"ID_TIPO_RETENCAO_IRRF", "CODIGO_RETENCAO", "DESCRICAO", "ALIQUOTA"});
  withholdings.Add({1, 1708, "Remuneração de serviços profissionais prestados por pessoa jurídica", 1.5});
  withholdings.Add({2, 8045, "Comissões e corretagens pagas a pessoa jurídica", 1.5});
  // This withholding has no rate, so ALIQUOTA is NULL. The other rows bind their rate as a double.
  withholdings.Add({3, 588, "Rendimentos do trabalho sem vínculo empregatício", kNull});
  withholdings.Add({4, 5952, "Retenção de CSLL, COFINS e PIS sobre pagamentos a pessoa jurídica", 4.65});
}

// Colours of the performance bands, as the form library numbers them (blue, green, red bytes).
constexpr int kBlack = 0;
constexpr int kRed = 255;
constexpr int kOrange = 33023;
constexpr int kYellow = 65535;
constexpr int kLime = 65280;

void WriteIndicators(vcl::IDriverConnection& connection) {
  struct Indicator {
    const char* name;
    int kind;
    int bands;  // 0, 3 or 5 performance bands
  };
  const std::vector<Indicator> indicators = {
      {"Positivação de Clientes", 0, 5}, {"Volume de Bovinos Vendido (kg)", 0, 5},
      {"Faturamento Mensal", 0, 5},      {"Mix de Produtos por Cliente", 0, 3},
      {"Cobertura de Carteira", 1, 5},   {"Inadimplência da Carteira", 1, 3},
      {"Visitas Realizadas", 0, 3},      {"Margem de Contribuição", 1, 0},
  };
  struct Band {
    // from and to bound an achievement range, leaving a 0.01 gap between adjacent bands. rate is
    // stored as ALIQUOTA and colour as COR.
    double from, to, rate;
    int colour;
  };
  const std::vector<Band> five = {{0, 49.99, 0, kBlack},
                                  {50, 79.99, 1, kRed},
                                  {80, 94.99, 2, kOrange},
                                  {95, 99.99, 3, kYellow},
                                  {100, 999, 5, kLime}};
  const std::vector<Band> three = {{0, 79.99, 0, kRed}, {80, 99.99, 2, kYellow}, {100, 999, 4, kLime}};

  RowWriter indicatorWriter(connection, "KOVRA_VEN.META_VENDA", {"ID_META_VENDA", "DESCRICAO", "TIPO_APURACAO"});
  RowWriter bandWriter(
      connection, "KOVRA_VEN.META_VENDA_DESEMPENHO",
      {"ID_META_VENDA_DESEMPENHO", "ID_META_VENDA", "FAIXA_INICIAL", "FAIXA_FINAL", "ALIQUOTA", "COR"});
  // id and bandId count separately, and each band row points at the indicator id current when it
  // is written. The first three indicators take band ids 1 to 5, 6 to 10 and 11 to 15, and the
  // fourth, with three bands, takes 16 to 18.
  int id = 0;
  int bandId = 0;
  for (const auto& indicator : indicators) {
    indicatorWriter.Add({++id, indicator.name, indicator.kind});
    // An indicator with 0 bands gets only its META_VENDA row.
    if (indicator.bands == 0) continue;
    // Any count other than 5 selects the three-band table.
    for (const auto& band : indicator.bands == 5 ? five : three) {
      bandWriter.Add({++bandId, id, band.from, band.to, band.rate, band.colour});
    }
  }
}

}  // namespace

const std::vector<City>& Cities() {
  // Built on the first call and returned by reference afterwards. WriteCities writes every entry
  // and customers pick from it, so a city added here is both written and drawable.
  static const std::vector<City> cities = {
      {5002704, "Campo Grande", "MS", "79124-899"},
      {5003702, "Dourados", "MS", "79849-899"},
      {5103403, "Cuiabá", "MT", "78099-899"},
      {3550308, "São Paulo", "SP", "05899-899"},
      {3543402, "Ribeirão Preto", "SP", "14099-899"},
      {3509502, "Campinas", "SP", "13099-899"},
      {4113700, "Londrina", "PR", "86099-899"},
      {4106902, "Curitiba", "PR", "82999-899"},
      {5208707, "Goiânia", "GO", "74899-899"},
      {5300108, "Brasília", "DF", "73099-899"},
      {3304557, "Rio de Janeiro", "RJ", "23099-899"},
      {3170206, "Uberlândia", "MG", "38414-899"},
      {5002407, "Aquidauana", "MS", "79209-899"},
      {5008305, "Três Lagoas", "MS", "79649-899"},
      {5107602, "Rondonópolis", "MT", "78749-899"},
      {3541406, "Presidente Prudente", "SP", "19099-899"},
      {5003207, "Corumbá", "MS", "79339-899"},
      {5006606, "Ponta Porã", "MS", "79909-899"},
      {5007109, "Ribas do Rio Pardo", "MS", "79179-899"},
      {5003306, "Coxim", "MS", "79409-899"},
  };
  return cities;
}

// random is shared, so companies draw before customers. Swapping those two calls would change both
// sets of values for the same seed.
void WriteReferenceData(vcl::IDriverConnection& connection, DemoRandom& random) {
  WriteCities(connection);
  WriteCompanies(connection, random);
  WriteUsers(connection);
  WriteCommissionSpecies(connection);
  WriteTitleAndCollectionSpecies(connection);
  WriteRegionsAndCustomers(connection, random);
  WriteLinesAndProducts(connection);
  WritePriceTablesAndTerms(connection);
  WriteTaxes(connection);
  WriteIndicators(connection);
}

}  // namespace kovra::database::demo
