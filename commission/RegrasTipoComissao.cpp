/*
 * Validates a commission type row before it is posted and resolves its typed species codes into
 * keys, and binds that check and the insert and post side effects to the type's query.
 * ValidaTipoComissao runs in a fixed order: description, title species key, billing fields, the
 * listed species slots, the graphic-account species, the GNRE slot, payment form and on-price
 * rate. Each refusal shows a dialog, can bring a page forward and focus a control, then throws
 * EAbort. The first failing step therefore stops the post, and the later steps do not run.
 */
#include "commission/RegrasTipoComissao.h"

#include "commission/MetodoApuracao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {
namespace {

constexpr const char* kEspecieComissao = "KOVRA_FIN.ESPECIE_COMISSAO";
constexpr const char* kVisivel = " AND VISIBILIDADE_VENDAS = 1";

// Where a refusal leaves the user: a page of the editor brought forward (none for the header) and the control that
// takes the focus when it can.
struct TDestino {
  vcl::TTabSheet* Pagina = nullptr;
  vcl::TWinControl* Foco = nullptr;
};

[[noreturn]] void Recusa(const std::string& mensagem, vcl::TMsgDlgType tipo, const TDestino& destino) {
  vcl::MessageDlg(mensagem, tipo, vcl::mbOK);
  // The page is activated before the focus is tried, so a control on a page that was in the
  // background can pass CanFocus.
  if (destino.Pagina) destino.Pagina->PageControl()->SetActivePage(destino.Pagina);
  if (destino.Foco && destino.Foco->Enabled() && destino.Foco->CanFocus()) destino.Foco->SetFocus();
  throw vcl::EAbort();
}

bool Vazio(const vcl::TField& field) { return field.IsNull() || vcl::Trim(field.AsString()).empty(); }

vcl::Variant ChaveEspecie(const vcl::Variant& codigo, const std::string& condicao) {
  // Returns SEQUENCIAL_ESPECIE_COMISSAO of the species whose CODIGO_ESPECIE is the code and which
  // meets the extra condition, or Null when none does.
  return BuscaValorCampo(kEspecieComissao, "SEQUENCIAL_ESPECIE_COMISSAO", "CODIGO_ESPECIE", condicao, codigo);
}

// An ordinary species slot: its code as the editor shows it, the key column it resolves into, what the species
// must be and the message when it is not.
struct TSlot {
  const char* Codigo;
  const char* Chave;
  std::string Condicao;
  const char* Mensagem;
  // The editor's code control pair for this slot; its Codigo takes the focus on refusal.
  TCampoCodigo TF_Tipo_Comissao_Detalhe::*Campo;
  // A required slot goes to the lookup even when blank, instead of having its key cleared.
  bool Obrigatorio = false;
};

// 'C' gives OPERACAO = 'C'. Every slot except the below-table one also appends the visibility
// filter.
std::string Operacao(char operacao) { return std::string("OPERACAO = '") + operacao + "'"; }

const std::vector<TSlot>& Slots() {
  using E = TF_Tipo_Comissao_Detalhe;
  // Resolved in this order; only the payment slot is required.
  static const std::vector<TSlot> slots{
      {"CODIGO_ESPECIE_COMISSAO", "SEQUENCIAL_ESPECIE_COMISSAO", Operacao('C') + kVisivel,
       "Espécie de Comissão Fixa não encontrada ou não possui visibilidade para a comissão sobre vendas!",
       &E::Especie_Fixa},
      {"CODIGO_ESPECIE_VARIAVEL", "ESPECIE_COMISSAO_VARIAVEL", Operacao('C') + kVisivel,
       "Espécie de Comissão Variável não encontrada ou não possui visibilidade para a comissão sobre vendas!",
       &E::Especie_Variavel},
      {"CODIGO_ESPECIE_PAGAMENTO", "ESPECIE_COMISSAO_PAGAMENTO", Operacao('D') + kVisivel,
       "Espécie de Comissão de Pagamento (Fechamento) não encontrada ou não possui visibilidade para a comissão "
       "sobre vendas!",
       &E::Especie_Pagamento, true},
      {"CODIGO_ESPECIE_DEVOLUCAO", "ESPECIE_COMISSAO_DEVOLUCAO", Operacao('D') + kVisivel,
       "Espécie de Comissão de Devolução/Descontos não encontrada ou não possui visibilidade para a comissão sobre "
       "vendas!",
       &E::Especie_Devolucao},
      {"CODIGO_ESPECIE_ESTORNO", "ESPECIE_ESTORNO_LIQUIDACAO", Operacao('D') + kVisivel,
       "Espécie de Comissão de Estorno Comissão não encontrada ou não possui visibilidade para a comissão sobre "
       "vendas!",
       &E::Especie_Estorno},
      {"CODIGO_CONVERSAO_TITULOS", "ESPECIE_COMISSAO_CONVERSAO", Operacao('D') + kVisivel,
       "Espécie de Comissão de Estorno Conversão de Títulos não encontrada ou não possui visibilidade para a "
       "comissão sobre vendas!",
       &E::Especie_Conversao},
      {"CODIGO_ESPECIE_ESTORNO_DEBITO", "ESPECIE_ESTORNO_DEBITO", Operacao('C') + kVisivel,
       "Espécie de Comissão de Estorno Devolução/Descontos não encontrada ou não possui visibilidade para a "
       "comissão sobre vendas!",
       &E::Especie_Estorno_Debito},
      {"CD_ESPECIE_PRECO_ABAIXO_TABELA", "ESPECIE_PRECO_ABAIXO_TABELA", Operacao('D'),
       "Espécie de Comissão de Preço Abaixo Tabela não encontrada ou não possui operação de débito para a comissão "
       "sobre vendas!",
       &E::Especie_Abaixo_Tabela},
  };
  return slots;
}

const TSlot& SlotGNRE() {
  // Resolved like the listed slots, but after the graphic-account species.
  static const TSlot slot{
      "CODIGO_ESPECIE_DEV_GNRE", "ESPECIE_COMISSAO_DEB_GNRE", Operacao('D') + kVisivel,
      "Espécie de Comissão de Estorno de GNRE não encontrada ou não possui visibilidade para a comissão sobre vendas!",
      &TF_Tipo_Comissao_Detalhe::Especie_GNRE};
  return slot;
}

void ValidaDescricao(vcl::TDataSet& tipo, TF_Tipo_Comissao_Detalhe& editor) {
  if (Vazio(tipo.FieldByName("DESCRICAO")))
    Recusa("A Descrição para o tipo de comissão deve ser informada.!", vcl::TMsgDlgType::mtWarning,
           {nullptr, editor.DBEdit_Descricao});
}

void ResolveEspecieTitulo(vcl::TDataSet& tipo) {
  const vcl::TField& codigo = tipo.FieldByName("CODIGO_ESPECIE");
  // A blank code clears the key, and an unknown code also leaves it null. This must run before
  // ValidaBoleto, which reads SEQ_ESPECIE_TIT_MARCHANT.
  tipo.FieldByName("SEQ_ESPECIE_TIT_MARCHANT")
      .SetValue(Vazio(codigo) ? vcl::Variant::Null()
                              : BuscaValorCampo("KOVRA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO",
                                                "CODIGO_ESPECIE", "", codigo.Value()));
}

void ValidaBoleto(vcl::TDataSet& tipo, TF_Tipo_Comissao_Detalhe& editor) {
  // Only a row with EMITE_BOLETO_NOTA equal to 1 needs the billing fields. These fields are tested
  // for null, not for blanks.
  if (tipo.FieldByName("EMITE_BOLETO_NOTA").AsFloat() != 1) return;
  std::string faltam;
  auto falta = [&](const char* campo, const std::string& item) {
    if (!tipo.FieldByName(campo).IsNull()) return;
    faltam += (faltam.empty() ? "" : ", ") + item;
  };
  falta("CODIGO_EMPRESA_TIT_MARCHANT", "Empresa do título");
  falta("CODIGO_EMP_LOCAL_TIT_MARCHANT", "Empresa local do título");
  falta("SEQ_ESPECIE_COBRANCA_MARCHANT", "Espécie Cobrança");
  // With the company and the title species missing, the list reads "Empresa do título para o
  // título do agente e Espécie do Título do cliente". With only the title species missing, it
  // reads "Espécie Título do cliente".
  if (!faltam.empty()) faltam += " para o título do agente";
  if (tipo.FieldByName("SEQ_ESPECIE_TIT_MARCHANT").IsNull())
    faltam += faltam.empty() ? "Espécie Título do cliente" : " e Espécie do Título do cliente";
  if (faltam.empty()) return;
  Recusa("Os seguinte(s) campo(s): " + faltam +
             " que se encontram na aba Finenceiro, devem ser informados quando parametro Gera Boleto Para Cliente "
             "estiver selecionado!",
         vcl::TMsgDlgType::mtInformation, {editor.TS_Financeiro, editor.DBCheckBox_Gera_Boleto});
}

void ResolveSlot(vcl::TDataSet& tipo, TF_Tipo_Comissao_Detalhe& editor, const TSlot& slot) {
  const vcl::TField& codigo = tipo.FieldByName(slot.Codigo);
  // An optional slot left blank has its key cleared with no lookup.
  if (Vazio(codigo) && !slot.Obrigatorio) {
    tipo.FieldByName(slot.Chave).SetValue(vcl::Variant::Null());
    return;
  }
  const vcl::Variant chave = ChaveEspecie(codigo.Value(), slot.Condicao);
  if (chave.IsNull())
    Recusa(slot.Mensagem, vcl::TMsgDlgType::mtError, {editor.TS_Parametros, (editor.*slot.Campo).Codigo});
  tipo.FieldByName(slot.Chave).SetValue(chave);
}

void ResolveContaGrafica(vcl::TDataSet& tipo, TF_Tipo_Comissao_Detalhe& editor) {
  const vcl::TField& codigo = tipo.FieldByName("CODIGO_ESPECIE_CONTA_GRAFICA");
  // Only a null code clears the key here; unlike ResolveSlot, this step has no blank test.
  if (codigo.IsNull()) {
    tipo.FieldByName("ESPECIE_CONTA_GRAFICA").SetValue(vcl::Variant::Null());
    return;
  }
  const TDestino destino{editor.TS_Parametros, editor.Especie_Conta_Grafica.Codigo};
  // The operation is read first, so an unknown code and a species of another operation get
  // different messages. Only 'M' passes, and the key is then read under that operation.
  const vcl::Variant operacao = BuscaValorCampo(kEspecieComissao, "OPERACAO", "CODIGO_ESPECIE", "", codigo.Value());
  if (operacao.IsNull())
    Recusa("Espécie de Comissão Conta Gráfica (Demonstrativo) não Cadastrada no Sistema!", vcl::TMsgDlgType::mtError,
           destino);
  if (operacao.AsString() != "M")
    Recusa("Conta Gráfica informada não é da espécie Demonstrativo! ", vcl::TMsgDlgType::mtError, destino);
  tipo.FieldByName("ESPECIE_CONTA_GRAFICA").SetValue(ChaveEspecie(codigo.Value(), Operacao('M')));
}

void ValidaFormaPagamento(vcl::TDataSet& tipo, TF_Tipo_Comissao_Detalhe& editor) {
  // The row is refused only when both are 0; either one nonzero passes.
  if (tipo.FieldByName("FATURAMENTO").AsFloat() == 0 && tipo.FieldByName("LIQUIDACAO").AsFloat() == 0)
    Recusa("Informe as parametrizações no grupo \"Forma de Pagamento\" na aba \"Parâmetros\".! ",
           vcl::TMsgDlgType::mtWarning, {editor.TS_Parametros, editor.DBEdit_Faturamento});
}

void ValidaSobrePreco(vcl::TDataSet& tipo, TF_Tipo_Comissao_Detalhe& editor) {
  if (tipo.FieldByName("APLICAR_ALIQUOTA_SOBRE_PRECO").AsFloat() != 1) return;
  const vcl::TField& aliquota = tipo.FieldByName("ALIQUOTA_SOBREPRECO");
  // Null or 0 is refused with the focus on the field. Above 100 or below 0 is refused with no page
  // or focus. For example, 100 passes, 100.5 is refused and -3 is refused.
  if (aliquota.IsNull() || aliquota.AsFloat() == 0)
    Recusa("Por favor informe um percentual de Aliquota Sobre Preço maior que zero .!", vcl::TMsgDlgType::mtWarning,
           {editor.TS_Parametros, editor.DBEdit_Aliquota_Sobre_Preco});
  if (aliquota.AsFloat() > 100)
    Recusa("Porcentagem de Aliquota Sobre Preço Excede 100%.!", vcl::TMsgDlgType::mtError, {});
  if (aliquota.AsFloat() < 0) Recusa("Porcentagem de Aliquota Sobre Preço Menor 0%.", vcl::TMsgDlgType::mtError, {});
}

}  // namespace

void ValidaTipoComissao(vcl::TDataSet& tipo, TF_Tipo_Comissao_Detalhe& editor) {
  ValidaDescricao(tipo, editor);
  ResolveEspecieTitulo(tipo);
  ValidaBoleto(tipo, editor);
  // A refusal throws, so the slots after it keep the keys they had.
  for (const TSlot& slot : Slots()) ResolveSlot(tipo, editor, slot);
  ResolveContaGrafica(tipo, editor);
  ResolveSlot(tipo, editor, SlotGNRE());
  ValidaFormaPagamento(tipo, editor);
  ValidaSobrePreco(tipo, editor);
}

void LigaEditor(vcl::TQuery& Q_Tipo_Comissao, TF_Tipo_Comissao_Detalhe& editor) {
  vcl::TDataSet::TDataSetNotifyEvent iniciaLinha = Q_Tipo_Comissao.AfterInsert;
  // The AfterInsert handler already bound runs first, and then the method list is set to Padrão,
  // position 0. These handlers hold a reference to the editor, so the editor must outlive the
  // query's use of them.
  Q_Tipo_Comissao.AfterInsert = [iniciaLinha, &editor](vcl::TDataSet& tipo) {
    if (iniciaLinha) iniciaLinha(tipo);
    editor.CMB_Metodo->SetItemIndex(kPadrao);
  };
  Q_Tipo_Comissao.BeforePost = [&editor](vcl::TDataSet& tipo) { ValidaTipoComissao(tipo, editor); };
  // Once a row is posted, its method can no longer be changed from the list.
  Q_Tipo_Comissao.AfterPost = [&editor](vcl::TDataSet&) { editor.CMB_Metodo->SetEnabled(false); };
}

void FormataTipoComissao(vcl::TDataSet& tipo) {
  for (const char* campo : {"COMISSAO_FIXA", "COMISSAO_VARIAVEL", "FATURAMENTO", "LIQUIDACAO",
                            "COMISSAO_ABAIXO_TABELA", "ALIQUOTA_SOBREPRECO"})
    tipo.FieldByName(campo).SetDisplayFormat("##0.00");
  tipo.FieldByName("ALIQUOTA_IRRF").SetDisplayFormat(",0.00");
  // ALIQUOTA_IRRF gets thousands separators, and BONUS_EXTRA also gets an R$ prefix.
  tipo.FieldByName("BONUS_EXTRA").SetDisplayFormat("R$###,##0.00");
}

}  // namespace kovra::commission
