#pragma once

#include <string>
#include <vector>

// The methods of computation of a commission type, in the order of the editor's "Método de Apuração" list, with the
// code that COMPOSICAO stores for each.
namespace kovra::commission {

struct TMetodoApuracao {
  const char* Texto;
  char Codigo;
};

enum : int {
  kPadrao = 0,
  kSobrePreco = 1,
  kRepasse = 2,
  kMargem = 3,
  kPorcentagemSobrePreco = 4,
  kVariavel = 5,
  kVolumeRecebido = 6,
};

const std::vector<TMetodoApuracao>& MetodosApuracao();
// The method at that position of the list; none outside it.
const TMetodoApuracao* MetodoDoIndice(int indice);
// The position of the method whose code is COMPOSICAO; -1 for a code of no method.
int IndiceDoMetodo(const std::string& composicao);

}  // namespace kovra::commission
