/*
 * Builds the volume-band dialog. The indicator row is made by NovoCampoRegra but gets its search,
 * F3 and exit handlers wired by hand. Those handlers go through PesquisaIndicador and
 * SaiIndicador, which write the code and check it against indicators with TIPO_APURACAO = 0.
 * FormShow applies FBaseCalculo after the base has shown the form, and may rewrite the combo lists
 * and the row's BASE_CALCULO. The rate box only warns when it is left; it never stops the user.
 */
#include "commission/U_Tipo_Comissao_Detalhe_VarVolume.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "session/ModuleState.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {
namespace {

// The key is not zeroed in the handler, so the box still receives F3 after the search runs.
constexpr vcl::Word kF3 = 114;
// This uses the same TIPO_APURACAO = 0 filter as the check in SaiIndicador, so an indicator picked
// here passes that check.
constexpr const char* kIndicadores =
    "SELECT DESCRICAO \"Descrição\", id_meta_venda \"Código\" FROM KOVRA_VEN.META_VENDA WHERE TIPO_APURACAO = 0"
    " ORDER BY descricao";

}  // namespace

TF_Tipo_Comissao_Detalhe_VarVolume::TF_Tipo_Comissao_Detalhe_VarVolume(vcl::TComponent* AOwner,
                                                                       vcl::TDataSource* fonte)
    : TF_DetailGrid5(AOwner), dsrComissaoVarVolume(fonte) {
  SetName("F_Tipo_Comissao_Detalhe_VarVolume");
  SetCaption("Detalhes Comissão Variável Volume");
  SetClientWidth(567);
  SetClientHeight(242);
  NovoRotuloRegra(this, this, "Label_Codigo", "Código", 8, 52, 120);
  // The band's code is shown read-only, with no box to edit it.
  DBText_Codigo = new vcl::TDBText(this);
  DBText_Codigo->SetName("DBText_Codigo");
  DBText_Codigo->SetParent(this);
  DBText_Codigo->SetBounds(136, 55, 80, 17);
  DBText_Codigo->SetDataSource(fonte);
  DBText_Codigo->SetDataField("ID_COMISSAO_VARIAVEL_VOLUME");

  TPosicaoCampo posicao;
  posicao.Top = 78;
  posicao.LeftCodigo = 136;
  posicao.LarguraCodigo = 80;
  posicao.LarguraDescricao = 320;
  Indicador = NovoCampoRegra(this, fonte, "Indicador", "b_indicador", "Indicador Comercial", "ID_META_VENDA",
                             "META_VENDA_DESCRICAO", posicao);
  Indicador.Pesquisa->OnClick = [this](vcl::TComponent*) { PesquisaIndicador(); };
  Indicador.Codigo->OnKeyDown = [this](vcl::TComponent*, vcl::Word& key, vcl::TShiftState) {
    if (key == kF3) PesquisaIndicador();
  };
  Indicador.Codigo->OnExit = [this](vcl::TComponent*) { SaiIndicador(); };

  auto* rotulo = NovoRotuloRegra(this, this, "Label_Base_Calculo", "Base Cálculo", 8, 106, 120);
  cmbBaseCalculo = NovoEditRegra<vcl::TRxDBComboBox>(this, fonte, "cmbBaseCalculo", "BASE_CALCULO", 136, 106, 200);
  cmbBaseCalculo->SetStyle(vcl::TComboBoxStyle::csDropDownList);
  // Items and Values are paired by position: "Sobre Peso Vendido" stores P and "Sobre Valor
  // Vendido" stores V. The drop-down-list style allows only these entries.
  cmbBaseCalculo->Items().Assign({"Sobre Peso Vendido", "Sobre Valor Vendido"});
  cmbBaseCalculo->Values().Assign({"P", "V"});
  rotulo->SetFocusControl(cmbBaseCalculo);

  edtFaixaInicial = Numero("edtFaixaInicial", "Faixa Inicial", "FAIXA_INICIAL", ",0.00", 134);
  edtFaixaInicial->SetButtonVisible(false);
  edtFaixaFinal = Numero("edtFaixaFinal", "Faixa Final", "FAIXA_FINAL", ",0.00", 162);
  edtAliquota = Numero("edtAliquota", "Alíquota Comissão", "ALIQUOTA", "0.00", 190);
  // With the format 0.00, five characters fit values up to 99.99. SaiAliquota checks the stored
  // value separately.
  edtAliquota->SetMaxLength(5);
  edtAliquota->OnExit = [this](vcl::TComponent*) { SaiAliquota(); };
  DoCreate();
}

vcl::TRxDBCalcEdit* TF_Tipo_Comissao_Detalhe_VarVolume::Numero(const std::string& nome, const std::string& rotulo,
                                                              const std::string& campo, const std::string& formato,
                                                              int top) {
  auto* label = NovoRotuloRegra(this, this, "Label_" + nome, rotulo, 8, top, 120);
  // Each number row has its label at 8 and a box at 136 that is 120 wide; the rows sit 28 pixels
  // apart (134, 162, 190).
  auto* edit = NovoEditRegra<vcl::TRxDBCalcEdit>(this, dsrComissaoVarVolume, nome, campo, 136, top, 120);
  edit->SetDisplayFormat(formato);
  label->SetFocusControl(edit);
  return edit;
}

void TF_Tipo_Comissao_Detalhe_VarVolume::FormShow(vcl::TComponent* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  // Only 0 leaves the combo enabled. For example, 2 disables it but keeps the P/V lists, and only
  // 1 goes on to replace them.
  cmbBaseCalculo->SetEnabled(FBaseCalculo == 0);
  if (FBaseCalculo != 1) return;
  cmbBaseCalculo->Items().Assign({"Sobre Quantidade Vendida"});
  cmbBaseCalculo->Values().Assign({"Q"});
  cmbBaseCalculo->SetItemIndex(0);
  vcl::TDataSet& faixa = *dsrComissaoVarVolume->DataSet();
  // The row is put into edit only when it is not already being edited or inserted. Then Q is
  // written, so the band takes that base even if the user never touches the combo.
  if (faixa.State() != vcl::TDataSetState::dsEdit && faixa.State() != vcl::TDataSetState::dsInsert) faixa.Edit();
  faixa.FieldByName("BASE_CALCULO").SetAsString("Q");
}

void TF_Tipo_Comissao_Detalhe_VarVolume::PesquisaIndicador() {
  // The focus goes into the box before the search, so the box's own exit check runs later when the
  // user leaves it.
  if (Indicador.Codigo->CanFocus()) Indicador.Codigo->SetFocus();
  const vcl::Variant valor = F_PesquisaGlobal5->Open(kIndicadores, 2, 1, 1, pgStyle::pgWordSearch, "");
  if (valor.IsNull()) return;
  // The code is written as a number, and SaiIndicador is then called directly, because writing the
  // field does not fire OnExit.
  EscreveCodigo(*Indicador.Codigo->Field(), valor, TEscritaCodigo::Numero);
  SaiIndicador();
}

void TF_Tipo_Comissao_Detalhe_VarVolume::SaiIndicador() {
  vcl::TDataSet& faixa = *dsrComissaoVarVolume->DataSet();
  // Clearing the box clears the description too, and that is not treated as an error.
  if (Indicador.Codigo->Text().empty()) {
    EscreveDescricao(faixa, "META_VENDA_DESCRICAO", vcl::Variant::Null());
    return;
  }
  const vcl::Variant descricao =
      BuscaDescricao(faixa, {"KOVRA_VEN.META_VENDA", "DESCRICAO", "ID_META_VENDA", "TIPO_APURACAO = 0", true,
                             "ID_META_VENDA", "META_VENDA_DESCRICAO"});
  if (descricao.IsNull()) {
    EscreveDescricao(faixa, "META_VENDA_DESCRICAO", vcl::Variant::Null());
    vcl::MessageDlg("O Indicador Comercial informado não foi encontrado", vcl::TMsgDlgType::mtError, vcl::mbOK);
    if (Indicador.Codigo->CanFocus()) Indicador.Codigo->SetFocus();
    // The description is cleared before the message, and the abort then stops the exit or the
    // search that called this.
    throw vcl::EAbort();
  }
  EscreveDescricao(faixa, "META_VENDA_DESCRICAO", descricao);
}

void TF_Tipo_Comissao_Detalhe_VarVolume::Atencao(const std::string& texto) {
  Aplicacao().MessageBox(texto, "Atenção", vcl::MB_OK | vcl::MB_ICONERROR);
}

void TF_Tipo_Comissao_Detalhe_VarVolume::SaiAliquota() {
  const double aliquota = dsrComissaoVarVolume->DataSet()->FieldByName("ALIQUOTA").AsFloat();
  // Both checks only warn: the value stays and nothing is aborted. For example, 1000 gets the
  // first message and -5 the second, while anything from 0 to 999 passes silently.
  if (aliquota > 999)
    Atencao("Atenção! Porcentagem de Alíquota Comissão é maior que 4 digitos. Por favor verifique!");
  if (aliquota < 0)
    Atencao("Atenção! Porcentagem de Alíquota Comissão não pode ser Menor que 0(zero)%. Por favor verifique!");
}

}  // namespace kovra::commission
