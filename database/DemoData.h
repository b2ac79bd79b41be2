#pragma once

#include <vector>

#include "database/DemoSupport.h"

// The parts of the demo data. Reference rows have fixed keys, which the later parts refer to.
namespace kovra::database::demo {

inline constexpr int kCompanyCount = 4;
inline constexpr int kCustomerCount = 80;
inline constexpr int kProductCount = 36;

// Keys of the commission species that the commission types name.
namespace species {
inline constexpr int kComissaoVendas = 1;
inline constexpr int kComissaoVariavel = 2;
inline constexpr int kPremioIndicador = 3;
inline constexpr int kEstornoDevolucao = 4;
inline constexpr int kComissaoRecebimentos = 5;
inline constexpr int kBonificacaoSemConta = 6;  // no accounting account: provokes the online accounting check
inline constexpr int kPagamento = 8;
inline constexpr int kDevolucao = 9;
inline constexpr int kDescontos = 10;
inline constexpr int kAbaixoTabela = 11;
inline constexpr int kEstornoInadimplencia = 12;
inline constexpr int kConversaoTitulos = 13;
inline constexpr int kEstornoGnre = 14;
inline constexpr int kFundersul = 15;
inline constexpr int kFundersulCodigo = 208;  // the Fundersul slot of a commission type keeps the species' code
inline constexpr int kRetencaoIrrf = 16;
inline constexpr int kRetencaoIss = 17;
inline constexpr int kContaGrafica = 20;
inline constexpr int kInss = 22;
}  // namespace species

struct City {
  int code;  // IBGE code
  const char* name;
  const char* state;
  const char* postalCode;  // of the city's rural area, for the properties there
};
const std::vector<City>& Cities();

// Companies, users and their permissions, places, species, lines, products, customers, price tables,
// payment terms, tax and withholding types, sales indicators with their performance bands.
void WriteReferenceData(vcl::IDriverConnection& connection, DemoRandom& random);

// Commission types of every method, each with the rules its method uses.
void WriteCommissionTypes(vcl::IDriverConnection& connection, DemoRandom& random, int count);

// Parties, rural properties, carriers, drivers, invoices, freight documents and their receivables.
void WriteFreight(vcl::IDriverConnection& connection, DemoRandom& random, int count);

}  // namespace kovra::database::demo
