/*
 * Holds the fixed list of computation methods and translates between a list position and the
 * one-character code that COMPOSICAO stores. Both lookups read the same static list, so each
 * position equals the matching k-constant of the header (Padrão 0 through Volume Recebido Período
 * 6).
 */
#include "commission/MetodoApuracao.h"

namespace kovra::commission {

const std::vector<TMetodoApuracao>& MetodosApuracao() {
  static const std::vector<TMetodoApuracao> metodos{
      {"Padrão", 'S'},
      {"Sobre Preço", 'O'},
      {"Repasse", 'R'},
      {"Margem", 'M'},
      {"Porcentagem do Sobre Preço", 'P'},
      {"Variável", 'V'},
      {"Volume Recebido Período", 'L'},
  };
  return metodos;
}

const TMetodoApuracao* MetodoDoIndice(int indice) {
  const auto& metodos = MetodosApuracao();
  return indice >= 0 && indice < static_cast<int>(metodos.size()) ? &metodos[static_cast<std::size_t>(indice)]
                                                                   : nullptr;
}

int IndiceDoMetodo(const std::string& composicao) {
  const auto& metodos = MetodosApuracao();
  for (std::size_t i = 0; i < metodos.size(); ++i)
    if (composicao.size() == 1 && composicao[0] == metodos[i].Codigo) return static_cast<int>(i);
  return -1;
}

}  // namespace kovra::commission
