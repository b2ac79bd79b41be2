/*
 * Builds the dialog for one fixed-commission criterion row: five code fields for region, line,
 * price table, product and customer, each with a search, and the rate edit. Every control is bound
 * to the data source passed in, so the dialog edits that dataset's current row in place. Region,
 * line, product and customer fill their descriptions through LigaDescricao. The price table
 * instead runs SaiTabelaPreco when its code is left, which also rejects numbers that are not
 * found. FormShow makes the region code the first tab field.
 */
#include "commission/U_Tipo_Comissao_Detalhe_Fixa.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {
namespace {

// Inserted right after SELECT in every search query below.
constexpr const char* kTag = "/*PRG#4747*/";

// Only the vertical position differs between rows. The rows sit 28 apart (56, 84, 112, 140, 168),
// and the rate at 196 keeps that step.
TPosicaoCampo NaLinha(int top) {
  TPosicaoCampo posicao;
  posicao.Top = top;
  posicao.LeftCodigo = 112;
  posicao.LarguraCodigo = 96;
  posicao.LarguraDescricao = 480;
  return posicao;
}

// resultField counts the selected columns from 1 and picks the one written back as the code.
// Region selects name then code, so it uses 2. The price table lists the number first, so it uses
// 1.
TPesquisaCodigo Pesquisa(std::vector<std::string> sql, int resultField, bool wordSearch, TEscritaCodigo escrita) {
  return {std::move(sql), resultField, wordSearch, escrita};
}

}  // namespace

TF_Tipo_Comissao_Detalhe_Fixa::TF_Tipo_Comissao_Detalhe_Fixa(vcl::TComponent* AOwner, vcl::TDataSource* fonte)
    : TF_DetailGrid2(AOwner), DS_Comissao_Fixa(fonte) {
  SetName("F_Tipo_Comissao_Detalhe_Fixa");
  SetCaption("Detalhes Comissão Fixa");
  SetClientWidth(733);
  SetClientHeight(275);
  const std::string tag = kTag;
  Regiao = NovoCampoRegra(this, fonte, "Regiao", "b_regiao", "Região Venda", "SEQUENCIAL_REGIAO_VENDA",
                          "NOME_REGIAO_VENDA", NaLinha(56));
  // wordSearch is true only where the query has a :wordsearch filter. The line search has no
  // filter and lists every line.
  LigaPesquisa(Regiao,
               Pesquisa({"SELECT " + tag + " nome \"Nome\", sequencial_regiao_venda \"Código\"",
                         "FROM kovra_fin.regiao_venda", "WHERE nome like :wordsearch"},
                        2, true, TEscritaCodigo::Numero),
               true);
  LigaDescricao(Regiao, fonte,
                {"kovra_fin.regiao_venda", "nome", "sequencial_regiao_venda", "", true, "SEQUENCIAL_REGIAO_VENDA",
                 "nome_regiao_venda"});

  Linha = NovoCampoRegra(this, fonte, "Linha", "b_linha", "Linha", "CODIGO_LINHA", "DESCRICAO_LINHA",
                         NaLinha(84));
  LigaPesquisa(Linha,
               Pesquisa({"SELECT " + tag + " descricao \"Descrição\", Codigo_Linha \"Código\"", "FROM KOVRA_VEN.Linha"},
                        2, false, TEscritaCodigo::Texto),
               true);
  LigaDescricao(Linha, fonte,
                {"KOVRA_VEN.Linha", "Descricao", "Codigo_Linha", "", false, "CODIGO_LINHA", "descricao_linha"});

  TabelaPreco = NovoCampoRegra(this, fonte, "TabelaPreco", "b_tbpreco", "Tabela Preço", "NUMERO_TABELA",
                               "DESCRICAO_TABELA_PRECO", NaLinha(112));
  // The search leaves out cancelled tables. SaiTabelaPreco applies the same cancelado <> 1 filter,
  // so a number picked here also passes the exit check.
  LigaPesquisa(TabelaPreco,
               Pesquisa({"SELECT " + tag + " t.numero_tabela \"Número\", t.descricao \"Descrição\"",
                         "FROM kovra_ven.tabela_preco t", "WHERE t.cancelado <> 1"},
                        1, false, TEscritaCodigo::Numero),
               true);
  // The price table gets no LigaDescricao. Its description is written by this exit handler
  // instead.
  TabelaPreco.Codigo->OnExit = [this](vcl::TComponent*) { SaiTabelaPreco(); };

  Produto = NovoCampoRegra(this, fonte, "Produto", "b_produto", "Produto", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO",
                           NaLinha(140));
  LigaPesquisa(Produto,
               Pesquisa({"SELECT " + tag + " p.descricao \"Descrição\", p.codigo_produto \"Código\"",
                         "FROM kovra_ven.produto p", "WHERE p.descricao like :wordsearch"},
                        2, true, TEscritaCodigo::ComoVeio),
               true);
  LigaDescricao(Produto, fonte,
                {"kovra_ven.produto", "descricao", "codigo_produto", "", false, "CODIGO_PRODUTO", "descricao_produto"});

  Cliente = NovoCampoRegra(this, fonte, "Cliente", "b_cliente", "Cliente", "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE",
                           NaLinha(168));
  LigaPesquisa(Cliente,
               Pesquisa({"SELECT " + tag + " razao_social \"Razão Social\", Codigo_Cliente \"Código\", cgc \"CGC\"",
                         "FROM kovra_fin.cliente", "WHERE razao_social like :wordsearch"},
                        2, true, TEscritaCodigo::ComoVeio),
               true);
  LigaDescricao(Cliente, fonte,
                {"kovra_fin.cliente", "razao_social", "codigo_cliente", "", true, "CODIGO_CLIENTE",
                 "razao_social_cliente"});

  auto* rotulo = NovoRotuloRegra(this, this, "Label_Comissao", "Comissão", 8, 196);
  DBEdit_Comissao = NovoEditRegra<vcl::TDBEdit>(this, fonte, "DBEdit_Comissao", "COMISSAO", 112, 196, 96);
  rotulo->SetFocusControl(DBEdit_Comissao);
  NovoRotuloRegra(this, this, "Label_Comissao_Percentual", "%", 212, 196, 12);
  // Called only after every control and binding above exists.
  DoCreate();
}

void TF_Tipo_Comissao_Detalhe_Fixa::FormShow(vcl::TComponent* Sender) {
  // Set before the base FormShow so the base opening steps see it.
  FirstTabField = Regiao.Codigo;
  TF_DetailGrid2::FormShow(Sender);
}

// Trims the typed number first, so an entry of only spaces counts as empty. An empty number clears
// the description and is accepted.
void TF_Tipo_Comissao_Detalhe_Fixa::SaiTabelaPreco() {
  vcl::TDataSet& criterio = *DS_Comissao_Fixa->DataSet();
  const std::string numero = vcl::Trim(TabelaPreco.Codigo->Text());
  if (numero.empty()) {
    EscreveDescricao(criterio, "DESCRICAO_TABELA_PRECO", vcl::Variant::Null());
    return;
  }
  const vcl::Variant descricao =
      BuscaValorCampo("KOVRA_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", "cancelado <> 1", numero);
  // A null result means no table with this number exists outside the cancelled ones.
  if (descricao.IsNull()) {
    vcl::MessageDlg("ATENÇÃO! Tabela Preço não encontrado. Por favor verifique.", vcl::TMsgDlgType::mtError,
                    vcl::mbOK);
    EscreveDescricao(criterio, "DESCRICAO_TABELA_PRECO", vcl::Variant::Null());
    if (TabelaPreco.Codigo->CanFocus()) TabelaPreco.Codigo->SetFocus();
    // EAbort ends the exit handling silently, since the message was already shown. The stale
    // description has been cleared and focus returned to the code.
    throw vcl::EAbort();
  }
  EscreveDescricao(criterio, "DESCRICAO_TABELA_PRECO", descricao);
}

}  // namespace kovra::commission
