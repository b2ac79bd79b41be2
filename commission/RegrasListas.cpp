/*
 * Checks and resolves rows of the editor's fixed-criterion, on-price premium and tax datasets
 * before each post, and formats their percentage columns when they open. LigaListas binds the
 * BeforePost and AfterOpen handlers. A fixed criterion runs the rate check, line and product key
 * resolution, the some-dimension check, price table resolution and a duplicate query, in that
 * order. The first refusal shows its message and throws EAbort, so the post stops and the later
 * steps are skipped.
 */
#include "commission/RegrasListas.h"

#include <string>

#include "commission/RegrasCampos.h"
#include "commission/U_Tipo_Comissao_Detalhe_Fixa.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

namespace kovra::commission {
namespace {

constexpr const char* kDataBase = "Data_Base";
constexpr const char* kFormatoPercentual = ",0.00";

// The focus moves only when a control is given and can take it; the abort then stops the post.
[[noreturn]] void RecusaErro(const std::string& mensagem, vcl::TWinControl* foco = nullptr) {
  vcl::MessageDlg(mensagem, vcl::TMsgDlgType::mtError, vcl::mbOK);
  if (foco && foco->CanFocus()) foco->SetFocus();
  throw vcl::EAbort();
}

void ValidaAlgumCampo(const vcl::TDataSet& criterio) {
  // One non-blank dimension is enough. Only when all five are blank must COMISSAO be nonzero: all
  // blank with COMISSAO 2.5 passes, and all blank with 0 is refused.
  for (const char* campo :
       {"SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_LINHA", "CODIGO_PRODUTO", "CODIGO_CLIENTE", "NUMERO_TABELA"})
    if (!Vazio(criterio.FieldByName(campo))) return;
  if (criterio.FieldByName("COMISSAO").AsFloat() == 0) RecusaErro("É necessário informar algum dos campos!");
}

void ResolveTabelaPreco(vcl::TDataSet& criterio, vcl::TWinControl* tabelaPreco) {
  const vcl::TField& numero = criterio.FieldByName("NUMERO_TABELA");
  const vcl::Variant chave =
      Chave(numero, "KOVRA_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "NVL(CANCELADO, 0) <> 1");
  // A blank number passes and leaves a null key. A typed number with no table that is not
  // cancelled is refused.
  if (!Vazio(numero) && chave.IsNull())
    RecusaErro("ATENÇÃO! Tabela Preço não encontrado! Por favor verifique!", tabelaPreco);
  criterio.FieldByName("SEQUENCIAL_TABELA_PRECO").SetValue(chave);
}

// Nulls count as 0 on both sides, so a dimension left empty matches only another one left empty (or 0).
void ValidaDuplicado(const vcl::TDataSet& criterio) {
  vcl::TQuery duplicado;
  duplicado.SetDatabaseName(kDataBase);
  for (const char* linha : {
           "SELECT /*PRG#4746*/ CF.COMISSAO",
           "  FROM KOVRA_FIN.CRITERIO_COMISSAO_FIXA CF",
           " WHERE CF.ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO",
           "   AND NVL(CF.SEQUENCIAL_REGIAO_VENDA, 0) = NVL(:SEQUENCIAL_REGIAO_VENDA, 0)",
           "   AND NVL(CF.SEQUENCIAL_LINHA, 0) = NVL(:SEQUENCIAL_LINHA, 0)",
           "   AND NVL(CF.SEQUENCIAL_PRODUTO, 0) = NVL(:SEQUENCIAL_PRODUTO, 0)",
           "   AND NVL(CF.CODIGO_CLIENTE, 0) = NVL(:CODIGO_CLIENTE, 0)",
           "   AND NVL(CF.SEQUENCIAL_TABELA_PRECO, 0) = NVL(:SEQUENCIAL_TABELA_PRECO, 0)",
           "   AND CF.ID_CRITERIO_COMISSAO_FIXA <> :ID_CRITERIO_COMISSAO_FIXA",
       })
    duplicado.SQL().Add(linha);
  // The parameters read the key columns that ValidaCriterioFixo fills just before, so this query
  // must run last. ID_CRITERIO_COMISSAO_FIXA leaves out the stored version of the row itself.
  for (const char* campo : {"ID_TIPO_COMISSAO", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_LINHA", "SEQUENCIAL_PRODUTO",
                            "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "ID_CRITERIO_COMISSAO_FIXA"})
    duplicado.ParamByName(campo).SetValue(criterio.FieldByName(campo).Value());
  duplicado.Open();
  if (duplicado.IsEmpty()) return;
  RecusaAtencao(
      "Já existe um Critério de Comissão Fixa com esse mesmo dados: \r\n"
      "Região de Venda, Tipo Linha Produto, Produto e Cliente. Por favor Verifique!\r\n"
      "Comissão Já lançada pra esse critério com o Percentual de " +
      duplicado.FieldByName("COMISSAO").AsString() + " %");
}

}  // namespace

void ValidaCriterioFixo(vcl::TDataSet& criterio, vcl::TWinControl* tabelaPreco) {
  ValidaAliquotaComissao(criterio.FieldByName("COMISSAO").AsFloat());
  // An unknown line or product code gives a null key, not a refusal. The duplicate query then
  // treats that key as 0.
  criterio.FieldByName("SEQUENCIAL_LINHA")
      .SetValue(Chave(criterio.FieldByName("CODIGO_LINHA"), "KOVRA_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA"));
  criterio.FieldByName("SEQUENCIAL_PRODUTO")
      .SetValue(
          Chave(criterio.FieldByName("CODIGO_PRODUTO"), "KOVRA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO"));
  ValidaAlgumCampo(criterio);
  ResolveTabelaPreco(criterio, tabelaPreco);
  ValidaDuplicado(criterio);
}

void ResolveCriterioSobrePreco(vcl::TDataSet& criterio) {
  criterio.FieldByName("SEQUENCIAL_LINHA")
      .SetValue(Chave(criterio.FieldByName("CODIGO_LINHA"), "KOVRA_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA"));
  criterio.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
      .SetValue(Chave(criterio.FieldByName("CODIGO_CONDICAO_PAGAMENTO"), "KOVRA_VEN.CONDICAO_PAGAMENTO",
                      "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"));
}

void ResolveImposto(vcl::TDataSet& imposto) {
  const vcl::Variant especie = Chave(imposto.FieldByName("CODIGO_ESPECIE"), "KOVRA_FIN.ESPECIE_COMISSAO",
                                     "SEQUENCIAL_ESPECIE_COMISSAO", "CODIGO_ESPECIE");
  // An empty or unknown code leaves the stored key unchanged, whereas the criterion resolutions
  // overwrite theirs with null.
  if (!especie.IsNull()) imposto.FieldByName("SEQUENCIAL_ESPECIE_COMISSAO").SetValue(especie);
  const vcl::Variant retencao = Chave(imposto.FieldByName("CODIGO_RETENCAO"), "KOVRA_FIS.TIPO_RETENCAO_IRRF",
                                      "ID_TIPO_RETENCAO_IRRF", "CODIGO_RETENCAO");
  if (!retencao.IsNull()) imposto.FieldByName("ID_TIPO_RETENCAO_IRRF").SetValue(retencao);
}

void LigaListas(TF_Tipo_Comissao_Detalhe& editor) {
  vcl::TWinControl* tabelaPreco = editor.F_Tipo_Comissao_Detalhe_Fixa->TabelaPreco.Codigo;
  // The price-table control is read once, when LigaListas runs, and the handler keeps that
  // pointer.
  editor.Q_Comissao_Fixa->BeforePost = [tabelaPreco](vcl::TDataSet& criterio) {
    ValidaCriterioFixo(criterio, tabelaPreco);
  };
  editor.Q_Criterio_Sobre_Preco->BeforePost = [](vcl::TDataSet& criterio) { ResolveCriterioSobrePreco(criterio); };
  editor.Q_Impostos->BeforePost = [](vcl::TDataSet& imposto) { ResolveImposto(imposto); };
  // The formatting is added after any AfterOpen handler already bound. ",0.00" shows two decimals
  // with thousands separators.
  FormataAoAbrir(*editor.Q_Comissao_Fixa, {"COMISSAO"}, kFormatoPercentual);
  FormataAoAbrir(*editor.Q_Criterio_Sobre_Preco, {"PREMIO"}, kFormatoPercentual);
  FormataAoAbrir(*editor.Q_criterio_comissao_margem, {"ALIQUOTA", "ALIQUOTA_MARGEM_INICIAL", "ALIQUOTA_MARGEM_FINAL"},
                 kFormatoPercentual);
}

}  // namespace kovra::commission
