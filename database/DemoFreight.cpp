/*
 * Writes the freight part of the demo data. Parties turns the companies and customers already in
 * the database into ENTIDADE rows, then adds producers with rural properties and drivers, keeping
 * each group's entity keys. Cargo natures and carriers come from fixed lists. FreightWriter then
 * writes each freight document, sometimes with an invoice for its cargo and an invoice of its own
 * with linked receivables. WriteFreight runs these steps in that order because documents pick
 * senders, receivers, carriers and drivers from what the earlier steps wrote.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "database/DemoData.h"
#include "platform/core/DateUtils.h"

namespace kovra::database::demo {

using vcl::Variant;

namespace {

const Variant kNull = Variant::Null();

const std::vector<std::string> kFirstNames = {"José",   "João",   "Antônio", "Francisco", "Luiz",      "Paulo",
                                              "Carlos", "Marcos", "Ana",     "Maria",     "Sebastião", "Raimundo",
                                              "Pedro",  "Valdir", "Odair",   "Jussara"};
const std::vector<std::string> kSurnames = {"da Silva", "dos Santos", "Pereira", "Oliveira", "Rodrigues",
                                            "Ferreira", "Alves",      "Lima",    "Gomes",    "Ribeiro",
                                            "Carvalho", "Barbosa",    "Martins", "Rocha",    "Nogueira"};
const std::vector<std::string> kFarms = {"Fazenda Santa Helena", "Fazenda Boa Vista",   "Fazenda São João",
                                         "Fazenda Três Barras",  "Estância Bela Vista", "Fazenda Rio Negro",
                                         "Fazenda Água Limpa",   "Sítio Recanto",       "Fazenda Santa Fé",
                                         "Fazenda Pantaneira",   "Fazenda Ipanema",     "Fazenda Campo Alegre"};
const std::vector<std::string> kStreets = {"Rua das Flores",       "Avenida Afonso Pena",    "Rua 14 de Julho",
                                           "Avenida Brasil",       "Rua Dom Aquino",         "Avenida Mato Grosso",
                                           "Rua Sete de Setembro", "Avenida Marcelino Pires"};

struct Party {
  int key;
  bool rural;
};

// The parties of the documents: the companies themselves, the customers, the cattle producers (rural
// properties) and the drivers.
class Parties {
 public:
  // Companies are read in CODIGO_EMPRESA order, so Companies()[0] belongs to the lowest code;
  // FreightWriter looks up company c at index c - 1.
  Parties(vcl::IDriverConnection& connection, DemoRandom& random)
      : random_(random),
        writer_(connection, "KOVRA_VEN.ENTIDADE",
                {"SEQUENCIAL_ENTIDADE", "NOME", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "CPF_CNPJ",
                 "RG_INSCRICAO", "FONE", "PROPRIEDADE_RURAL", "ID_PROPRIEDADE"}) {
    const auto companies = connection.Prepare(
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CNPJ, E.INSCRICAO_ESTADUAL, E.ENDERECO, C.DESCRICAO, C.UF"
        " FROM KOVRA_FIS.EMPRESA E, KOVRA_FIN.CIDADE C WHERE C.CODIGO_CIDADE = E.CODIGO_CIDADE"
        " ORDER BY E.CODIGO_EMPRESA");
    companies->Execute();
    while (companies->Fetch()) {
      // CODIGO_EMPRESA in column 0 only orders the rows, because the entity gets its own key from
      // Add. CNPJ and state registration fill the CPF_CNPJ and RG_INSCRICAO slots.
      companies_.push_back(
          Add({companies->Value(1), companies->Value(4), "S/N", "Distrito Industrial", companies->Value(5),
               companies->Value(6), kNull, companies->Value(2), companies->Value(3), Phone(), 0, kNull}));
    }
    const auto customers = connection.Prepare(
        "SELECT CL.RAZAO_SOCIAL, CL.CGC, C.DESCRICAO, C.UF FROM KOVRA_FIN.CLIENTE CL, KOVRA_FIN.CIDADE C"
        " WHERE C.CODIGO_CIDADE = CL.CODIGO_CIDADE ORDER BY CL.CODIGO_CLIENTE");
    customers->Execute();
    while (customers->Fetch()) {
      // Customers get a drawn street and number and a nine-digit registration; PROPRIEDADE_RURAL
      // is 0 or null at even odds.
      customers_.push_back(Add({customers->Value(0), random_.Pick(kStreets), std::to_string(random_.Between(10, 3999)),
                                "Centro", customers->Value(2), customers->Value(3), kNull, customers->Value(1),
                                std::to_string(random_.Between(100000000, 999999999)), Phone(),
                                random_.Percent(50) ? Variant(0) : kNull, kNull}));
    }
  }

  // Producers own the properties; a producer that is a property points to it.
  void AddProducers(vcl::IDriverConnection& connection) {
    // Writes 24 owners and their properties; property keys are 1–24 by loop position.
    RowWriter properties(
        connection, "KOVRA_PEC.PROPRIEDADE_RURAL",
        {"ID_PROPRIEDADE", "DESCRICAO", "SEQUENCIAL_ENTIDADE", "CEP", "CNPJ", "INSCRICAO_PRODUTOR", "AREA_HECTARES"});
    const auto update = connection.Prepare(
        "UPDATE KOVRA_VEN.ENTIDADE SET PROPRIEDADE_RURAL = 1, ID_PROPRIEDADE = :propriedade"
        " WHERE SEQUENCIAL_ENTIDADE = :entidade");
    for (int i = 0; i < 24; ++i) {
      // Any city index from 0 to size - 1, so Cities() must not be empty.
      const City& city = Cities()[static_cast<std::size_t>(random_.Between(0, static_cast<int>(Cities().size()) - 1))];
      const int owner =
          Add({PersonName(), "Zona Rural", "S/N", kNull, city.name, city.state, city.postalCode, Cpf(random_),
               std::to_string(random_.Between(1000000, 9999999)) + " SSP/" + city.state, Phone(), 0, kNull});
      const int property = i + 1;
      // The twelve farm names are used twice, with " II" on the second round; for example, i = 12
      // gives "Fazenda Santa Helena II".
      properties.Add({property, kFarms[static_cast<std::size_t>(i) % kFarms.size()] + (i >= 12 ? " II" : ""), owner,
                      city.postalCode, random_.Percent(30) ? Variant(Cnpj(random_)) : kNull,
                      std::to_string(random_.Between(280000000, 289999999)), random_.Amount(120, 8000, 2)});
      // Every fourth owner (i = 3, 7, ..., 23) keeps its property but is neither marked as one nor
      // added to Producers(), which leaves 18 producers for the documents.
      if (i % 4 != 3) {
        update->Bind("propriedade", property);
        update->Bind("entidade", owner);
        update->Execute();
        producers_.push_back(owner);
      }
    }
  }

  int AddDriver() {
    // Every driver lives in the first city of Cities().
    const City& city = Cities()[0];
    return Add({PersonName(), random_.Pick(kStreets), std::to_string(random_.Between(10, 999)), "Jardim Aeroporto",
                city.name, city.state, kNull, Cpf(random_), std::to_string(random_.Between(1000000, 9999999)), Phone(),
                0, kNull});
  }

  const std::vector<int>& Companies() const { return companies_; }
  const std::vector<int>& Customers() const { return customers_; }
  const std::vector<int>& Producers() const { return producers_; }

 private:
  int Add(std::initializer_list<Variant> values) {
    // Prepends the next key, so entities are numbered 1, 2, 3 across companies, customers,
    // producers and drivers in the order they are added.
    std::vector<Variant> row{Variant(++lastKey_)};
    row.insert(row.end(), values.begin(), values.end());
    writer_.Add(row);
    return lastKey_;
  }

  std::string PersonName() { return random_.Pick(kFirstNames) + " " + random_.Pick(kSurnames); }
  std::string Phone() {
    // The format is (67) 9dddd-dddd with the first group drawn from 8000–9999, for example (67)
    // 98123-4567.
    return "(67) 9" + std::to_string(random_.Between(8000, 9999)) + "-" + std::to_string(random_.Between(1000, 9999));
  }

  DemoRandom& random_;
  RowWriter writer_;
  int lastKey_ = 0;
  std::vector<int> companies_, customers_, producers_;
};

void WriteCargoNatures(vcl::IDriverConnection& connection) {
  RowWriter writer(connection, "KOVRA_PEC.NATUREZA_CARGA", {"CODIGO_NATUREZA_CARGA", "DESCRICAO"});
  const std::vector<const char*> natures = {
      "Carne bovina resfriada", "Carne bovina congelada", "Carne suína congelada", "Miúdos congelados",
      "Gado bovino em pé",      "Couro bovino salgado",   "Embutidos e defumados", "Sebo bovino"};
  // Codes follow the list order from 1 to 8, so code 5, the value of kLiveCattle, is the
  // live-cattle entry.
  int code = 0;
  for (const char* nature : natures) writer.Add({++code, nature});
}
constexpr int kLiveCattle = 5;

int WriteCarriers(vcl::IDriverConnection& connection, DemoRandom& random) {
  // The number beside each name is an index into Cities(), so Cities() needs at least 13 entries.
  const std::vector<std::pair<const char*, int>> carriers = {
      {"Kovra Transportes e Logística Ltda", 1},       {"Transportadora Pantanal Ltda", 0},
      {"Rodofrio Transportes Frigorificados Ltda", 3}, {"Expresso Boiadeiro Ltda", 12},
      {"TransMato Cargas Refrigeradas Eireli", 2},     {"Frigotrans Logística S.A.", 3},
  };
  RowWriter writer(connection, "KOVRA_VEN.TRANSPORTADORA",
                   {"CODIGO_TRANSPORTADORA", "RAZAO_SOCIAL", "ENDERECO", "NUMERO", "CIDADE", "UF", "CGC", "TELEFONE"});
  int code = 0;
  for (const auto& [name, city] : carriers) {
    const City& c = Cities()[static_cast<std::size_t>(city)];
    writer.Add(
        {++code, name, "Rodovia BR-" + random.Pick(std::vector<std::string>{"163", "262", "267", "060"}),
         "Km " + std::to_string(random.Between(1, 500)), c.name, c.state, Cnpj(random),
         "(67) 3" + std::to_string(random.Between(100, 999)) + "-" + std::to_string(random.Between(1000, 9999))});
  }
  // Carrier codes run from 1 to the returned count, six here, and FreightWriter draws within that
  // range.
  return code;
}

std::vector<int> WriteDrivers(vcl::IDriverConnection& connection, DemoRandom& random, Parties& parties) {
  RowWriter writer(connection, "KOVRA_RH.FUNCIONARIO",
                   {"CODIGO_FUNCIONARIO", "NOME", "CNH", "CARGO", "SEQUENCIAL_ENTIDADE"});
  const auto name = connection.Prepare("SELECT NOME FROM KOVRA_VEN.ENTIDADE WHERE SEQUENCIAL_ENTIDADE = :entidade");
  std::vector<int> drivers;
  // Twelve drivers with codes 1–12, each backed by a new ENTIDADE row from AddDriver.
  for (int code = 1; code <= 12; ++code) {
    const int party = parties.AddDriver();
    name->Bind("entidade", party);
    name->Execute();
    // The name is read back from the entity just written, because AddDriver returns only its key.
    name->Fetch();
    const std::string driverName = name->Value(0).AsString();
    // Nine drawn digits plus a trailing 0 make a ten-character licence.
    const std::string licence = std::to_string(random.Between(100000000, 999999999)) + "0";
    writer.Add({code, driverName, licence, "Motorista Carreteiro", party});
    drivers.push_back(code);
  }
  return drivers;
}

std::string Plate(DemoRandom& random) {
  std::string plate;
  for (int i = 0; i < 3; ++i) plate += static_cast<char>('A' + random.Between(0, 25));
  // Half the plates take the form ABC-1234 and the rest ABC1D23; Between(0, 9) limits the middle
  // letter to A–J.
  if (random.Percent(50)) return plate + "-" + std::to_string(random.Between(1000, 9999));
  return plate + std::to_string(random.Between(0, 9)) + static_cast<char>('A' + random.Between(0, 9)) +
         std::to_string(random.Between(10, 99));
}

Variant Observation(DemoRandom& random) {
  // Four of the ten cases give null. One text has leading and trailing spaces, and others hold
  // CRLF or bare LF line breaks.
  switch (random.Between(0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3: return kNull;
    case 4: return "Carga resfriada: manter entre 0 e 4 graus.";
    case 5: return "  Entregar até as 6h. Descarga por conta do destinatário.  ";
    case 6: return "GTA nº " + std::to_string(random.Between(100000, 999999)) + "\r\nAnimais vacinados contra aftosa.";
    case 7: return "Pedido do cliente " + std::to_string(random.Between(1000, 9999)) + "\r\nAgendar descarga\r\n";
    case 8: return "Lacre " + std::to_string(random.Between(10000, 99999)) + "\nTemperatura de saída -18 graus";
    default: return "Frete conforme contrato de prestação de serviço.";
  }
}

// The freight documents with the invoices they carry and the invoices and receivables of the freight itself.
class FreightWriter {
 public:
  // drivers is moved in; random and parties are held by reference and must outlive the writer.
  FreightWriter(vcl::IDriverConnection& connection, DemoRandom& random, Parties& parties, int carriers,
                std::vector<int> drivers)
      : random_(random),
        parties_(parties),
        carriers_(carriers),
        drivers_(std::move(drivers)),
        documents_(connection, "KOVRA_PEC.FRETE_CTRC",
                   {"SEQUENCIAL_FRETE_CTRC",
                    "CODIGO_EMPRESA",
                    "NUMERO_CTRC",
                    "SERIE",
                    "STATUS",
                    "DATA_EMISSAO",
                    "CODIGO_NATUREZA_OPERACAO",
                    "SEQUENCIAL_REMETENTE",
                    "SEQUENCIAL_DESTINATARIO",
                    "ENDERECO_DESTINATARIO",
                    "CIDADE_DESTINATARIO",
                    "UF_DESTINATARIO",
                    "SEQUENCIAL_CONSIGNATARIO",
                    "ENDERECO_CONSIGNATARIO",
                    "CIDADE_CONSIGNATARIO",
                    "UF_CONSIGNATARIO",
                    "QUEMPAGA",
                    "CODIGO_NATUREZA_CARGA",
                    "QTDE_VOLUMES",
                    "ESPECIE",
                    "PESO_FATURA",
                    "M3_LITROS",
                    "TOTAL_FATURA",
                    "NUMERO_NOTA_TRANSPORTADA",
                    "SEQUENCIAL_NOTA_SAIDA",
                    "PESO_FRETE",
                    "VALOR_FRETE",
                    "VALOR_SEC_CAT",
                    "VALOR_DESPESAS",
                    "VALOR_PEDAGIO",
                    "VALOR_OUTROS",
                    "VALOR_TOTAL",
                    "BASE_CALCULO",
                    "ALIQUOTA",
                    "VALOR_ICMS",
                    "CODIGO_TRANSPORTADORA",
                    "CODIGO_MOTORISTA",
                    "PLACA",
                    "PLACA_CARRETA",
                    "CODIGO_CIDADE_PLACA",
                    "OBSERVACAO",
                    "SEQUENCIAL_NOTA_SAIDA_FRETE"}),
        invoices_(connection, "KOVRA_MAT.NOTA_SAIDA",
                  {"SEQUENCIAL_NOTA_SAIDA", "CODIGO_EMPRESA", "NUMERO_NOTA", "SERIE", "DATA_EMISSAO",
                   "SEQUENCIAL_ENTIDADE", "VALOR_TOTAL", "PESO_BRUTO"}),
        titles_(connection, "KOVRA_FIN.TITULO_RECEBER",
                {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPRESA", "SEQUENCIAL_ENTIDADE", "NUMERO_TITULO", "PARCELA",
                 "SEQUENCIAL_ESPECIE_TITULO", "ID_ESPECIE_COBRANCA", "DATA_EMISSAO", "DATA_VENCIMENTO", "VALOR"}),
        links_(connection, "KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER",
               {"SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_NOTA_SAIDA"}) {}

  void Write(int index, int count) {
    // Company 1 comes up three times in eight, 2 twice and 3 three times, so Companies() needs at
    // least three entries for the lookups below.
    const int company = random_.Pick(std::vector<int>{1, 1, 1, 2, 2, 3, 3, 3});
    // Issue dates run from 2 January 2025 to 30 June 2025 in the order of the documents.
    const double day = vcl::EncodeDate(2025, 1, 2).value + static_cast<double>(index) * 179.0 / std::max(count, 1);
    // 30% of documents get a whole hour from 6 to 20 as a fraction of a day; the rest stay at
    // midnight.
    const vcl::TDateTime issued{std::floor(day) + (random_.Percent(30) ? random_.Between(6, 20) / 24.0 : 0)};
    // A quarter are cattle loads: a producer sends to the first company's entity (80%) or to a
    // producer. Other loads go from the issuing company's entity to a customer.
    const bool cattle = random_.Percent(25);
    const int sender = cattle ? random_.Pick(parties_.Producers()) : parties_.Companies()[company - 1];
    const int receiver = cattle ? (random_.Percent(80) ? parties_.Companies()[0] : random_.Pick(parties_.Producers()))
                                : random_.Pick(parties_.Customers());
    const double weight = cattle ? random_.Amount(9000, 18000, 3) : random_.Amount(800, 26000, 3);
    // Cargo value is weight times a drawn unit price, 9–13 for cattle and 14–35 otherwise, rounded
    // to two places.
    const double cargoValue = Round(weight * random_.Amount(cattle ? 9 : 14, cattle ? 13 : 35, 2), 2);
    // Drawn before the freight amounts, so a document's cargo invoice gets its key before its
    // freight invoice.
    const Variant transported = TransportedInvoice(company, issued, receiver, cargoValue, weight);

    // Freight is weight times 0.08–0.25 at four places. The total adds the optional charges and is
    // reused as the ICMS base; for example, a total of 1000 at rate 12 gives ICMS 120.
    const double freight = Round(weight * random_.Amount(0.08, 0.25, 4), 4);
    const double secCat = random_.Percent(30) ? random_.Amount(2, 15, 2) : 0;
    const double expenses = random_.Percent(20) ? random_.Amount(20, 300, 2) : 0;
    const double toll = random_.Percent(60) ? random_.Amount(15, 350, 2) : 0;
    const double others = random_.Percent(15) ? random_.Amount(10, 200, 2) : 0;
    const double total = freight + secCat + expenses + toll + others;
    const double rate = random_.Pick(std::vector<double>{12, 12, 7, 17, 0});
    // A per-company counter that starts at 0 in the map, so company 2's first document is number
    // 1001.
    const int number = 1000 + ++lastNumber_[company];

    // typed 6–9 fills the destination address, city and state; 3, 4 and 5 fill only the address,
    // the city or the state; 0–2 leave all three null.
    const int typed = random_.Between(0, 9);
    const bool consignee = random_.Percent(40);
    // The braced list is evaluated left to right, so draws follow column order and FreightInvoice,
    // being last, draws after all the others. A document without a cargo invoice may still carry a
    // drawn NUMERO_NOTA_TRANSPORTADA, and company 3 always uses carrier 1.
    documents_.Add(
        {index + 1,
         company,
         number,
         "1",
         random_.Pick(std::vector<std::string>{"P", "P", "I", "I", "I", "C"}),
         issued,
         random_.Percent(10) ? Variant(5353.1) : Variant(random_.Pick(std::vector<int>{5353, 6353, 5352, 6352})),
         sender,
         receiver,
         typed >= 6 || typed == 3 ? Variant("Rodovia MS-" + std::to_string(random_.Between(10, 480)) + ", Km " +
                                            std::to_string(random_.Between(1, 90)))
                                  : kNull,
         typed >= 6 || typed == 4 ? Variant(random_.Pick(Cities()).name) : kNull,
         typed >= 6 || typed == 5 ? Variant(random_.Pick(Cities()).state) : kNull,
         consignee ? Variant(random_.Pick(parties_.Customers())) : kNull,
         consignee && random_.Percent(80)
             ? Variant(random_.Pick(kStreets) + ", " + std::to_string(random_.Between(1, 2000)))
             : kNull,
         consignee ? Variant(random_.Pick(Cities()).name) : kNull,
         consignee ? Variant(random_.Pick(Cities()).state) : kNull,
         random_.Pick(std::vector<int>{0, 0, 1, 1, 3}),
         cattle ? kLiveCattle : random_.Pick(std::vector<int>{1, 1, 2, 3, 4, 6, 7, 8}),
         cattle ? random_.Between(18, 40) : random_.Between(100, 1200),
         cattle ? "Cabeças" : "Caixas",
         weight,
         random_.Percent(40) ? Variant(random_.Amount(30, 90, 3)) : kNull,
         cargoValue,
         transported.IsNull() && random_.Percent(50) ? Variant(random_.Between(1000, 99999)) : kNull,
         transported,
         weight,
         freight,
         secCat,
         expenses,
         toll,
         others,
         total,
         total,
         rate,
         Round(total * rate / 100, 2),
         company == 3 ? 1 : random_.Between(1, carriers_),
         random_.Pick(drivers_),
         Plate(random_),
         random_.Percent(70) ? Variant(Plate(random_)) : kNull,
         random_.Pick(Cities()).code,
         Observation(random_),
         FreightInvoice(company, issued, receiver, total)});
  }

 private:
  int NewInvoice(int company, vcl::TDateTime issued, int party, double value, const Variant& weight) {
    // Invoice keys are shared by all companies, while invoice numbers count per company from 5001.
    invoices_.Add({++lastInvoice_, company, 5000 + ++lastInvoiceNumber_[company], "1", issued, party, value, weight});
    return lastInvoice_;
  }

  Variant TransportedInvoice(int company, vcl::TDateTime issued, int receiver, double value, double weight) {
    // 55% of documents carry a cargo invoice to the receiver, with the cargo value and weight.
    if (!random_.Percent(55)) return kNull;
    return NewInvoice(company, issued, receiver, value, weight);
  }

  // Half the documents have an invoice of their own; most of those are receivable at sight ("AV"), others in
  // instalments of other kinds, a few both; some have no receivable at all.
  Variant FreightInvoice(int company, vcl::TDateTime issued, int customer, double total) {
    if (!random_.Percent(50)) return kNull;
    const int invoice = NewInvoice(company, issued, customer, Round(total, 2), kNull);
    // A plan of 0–1 gives an invoice without receivables. A plan of 2–5 gives one title of
    // collection kind 1 or 7, and 6–8 gives one to three titles of a single kind drawn once. A
    // plan of 9 gives two titles, of kinds 1 and 2.
    const int plan = random_.Between(0, 9);
    if (plan <= 1) return invoice;
    std::vector<int> collections;
    if (plan <= 5) collections = {random_.Pick(std::vector<int>{1, 7})};
    if (plan >= 6 && plan <= 8)
      collections.assign(static_cast<std::size_t>(random_.Between(1, 3)),
                         random_.Pick(std::vector<int>{2, 3, 4, 5, 6, 8}));
    if (plan == 9) collections = {1, 2};
    // Each title gets an equal share rounded to cents; for example, 900 over three titles is 300
    // each.
    const double share = Round(total / static_cast<double>(collections.size()), 2);
    int instalment = 0;
    for (int collection : collections) {
      ++instalment;
      // Titles are numbered CT plus the invoice key, use title species 5 and fall due 30 days per
      // instalment after issue; each gets a link row to its invoice.
      titles_.Add({++lastTitle_, company, customer, "CT" + std::to_string(invoice), instalment, 5, collection, issued,
                   vcl::TDateTime{issued.value + 30.0 * instalment}, share});
      links_.Add({lastTitle_, invoice});
    }
    return invoice;
  }

  DemoRandom& random_;
  Parties& parties_;
  int carriers_;
  std::vector<int> drivers_;
  RowWriter documents_, invoices_, titles_, links_;
  int lastInvoice_ = 0;
  int lastTitle_ = 0;
  // Per-company counters for document and invoice numbers; a company not yet in a map reads as 0.
  std::map<int, int> lastNumber_;
  std::map<int, int> lastInvoiceNumber_;
};

}  // namespace

void WriteFreight(vcl::IDriverConnection& connection, DemoRandom& random, int count) {
  // Parties reads companies and customers from the database, so the reference data must already be
  // written.
  Parties parties(connection, random);
  parties.AddProducers(connection);
  WriteCargoNatures(connection);
  const int carriers = WriteCarriers(connection, random);
  auto drivers = WriteDrivers(connection, random, parties);
  FreightWriter writer(connection, random, parties, carriers, std::move(drivers));
  // count goes with each index so that issue dates spread across the whole period.
  for (int i = 0; i < count; ++i) writer.Write(i, count);
}

}  // namespace kovra::database::demo
