/*
 * Helpers the rule files share: a blank test for fields, resolution of a typed code into its key
 * through BuscaValorCampo, the "Atenção" box followed by the EAbort that stops a post, a range
 * check for commission rates, and chaining of dataset events so that a new handler runs after the
 * one already bound.
 */
#include "commission/RegrasCampos.h"

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {

bool Vazio(const vcl::TField& field) { return field.IsNull() || vcl::Trim(field.AsString()).empty(); }

vcl::Variant Chave(const vcl::TField& codigo, const std::string& tabela, const std::string& chave,
                   const std::string& coluna, const std::string& condicao) {
  // A blank code gives Null without querying; otherwise the trimmed text is looked up, so " 12 "
  // searches for "12".
  if (Vazio(codigo)) return vcl::Variant::Null();
  return BuscaValorCampo(tabela, chave, coluna, condicao, vcl::Trim(codigo.AsString()));
}

void RecusaAtencao(const std::string& mensagem) {
  vcl::CurrentWindowSystem().MessageBox(mensagem, "Atenção", vcl::MB_OK | vcl::MB_ICONERROR);
  throw vcl::EAbort();
}

void ValidaAliquotaComissao(double aliquota) {
  constexpr double kMaxima = 999;
  // Both bounds are inclusive: 999 and 0 pass, while 999.5 and -0.5 are refused.
  if (aliquota > kMaxima)
    RecusaAtencao("Atenção! Porcentagem de Alíquota Comissão é maior que 4 digitos. Por favor verifique!");
  if (aliquota < 0)
    RecusaAtencao("Atenção! Porcentagem de Alíquota Comissão não pode ser Menor que 0(zero)%. Por favor verifique!");
}

void Encadeia(vcl::TDataSet::TDataSetNotifyEvent& evento, vcl::TDataSet::TDataSetNotifyEvent acao) {
  // The earlier handler is captured by value, so chaining twice runs the handlers in the order
  // they were bound, the original first.
  evento = [anterior = evento, acao = std::move(acao)](vcl::TDataSet& dataSet) {
    if (anterior) anterior(dataSet);
    acao(dataSet);
  };
}

void FormataAoAbrir(vcl::TQuery& query, std::initializer_list<const char*> campos, const std::string& formato) {
  Encadeia(query.AfterOpen, [lista = std::vector<const char*>(campos), formato](vcl::TDataSet& dataSet) {
    for (const char* campo : lista) dataSet.FieldByName(campo).SetDisplayFormat(formato);
  });
}

}  // namespace kovra::commission
