/*
 * Builds the margin-band dialog. Each of its five numeric rows comes from Numero, which makes the
 * caption label, the bound numeric box and the unit label at offsets from one left/top pair. Rows
 * sit in two columns, at left 8 and 288, and 48 pixels apart. FormShow only chooses the first tab
 * stop before the base form shows.
 */
#include "commission/U_Tipo_Comissao_Detalhe_Margem.h"

#include "commission/CamposRegra.h"

namespace kovra::commission {

TF_Tipo_Comissao_Detalhe_Margem::TF_Tipo_Comissao_Detalhe_Margem(vcl::TComponent* AOwner, vcl::TDataSource* fonte)
    : TF_DetailGrid2(AOwner), ds_criterio_comissao_margem(fonte) {
  SetName("F_Tipo_Comissao_Detalhe_Margem");
  SetCaption("Margem de Comissão");
  SetClientWidth(565);
  SetClientHeight(260);
  DBNumEdit_Margem_Inicial = Numero("Margem_Inicial", "Margem Inicial", "ALIQUOTA_MARGEM_INICIAL", 2, "%", 8, 64);
  DBNumEdit_Margem_Final = Numero("Margem_Final", "Margem Final", "ALIQUOTA_MARGEM_FINAL", 2, "%", 288, 64);
  DBNumEdit_Vencimento_Inicial =
      Numero("Vencimento_Inicial", "Vencimento Inicial", "DIAS_VENCIMENTO_INICIAL", 0, "dias", 8, 112);
  DBNumEdit_Vencimento_Final =
      Numero("Vencimento_Final", "Vencimento Final", "DIAS_VENCIMENTO_FINAL", 0, "dias", 288, 112);
  DBNumEdit_Aliquota = Numero("Aliquota", "Aliquota", "ALIQUOTA", 2, "%", 8, 160);
  DoCreate();
}

// Layout example for Margem Final at left 288: the box starts at 412 and, at 96 wide, ends at 508;
// the unit label spans 512 to 540, inside the width of 565. Percentages get 2 decimals, while days
// get 0.
vcl::TDBNumEdit* TF_Tipo_Comissao_Detalhe_Margem::Numero(const std::string& nome, const std::string& rotulo,
                                                         const std::string& campo, int decimais,
                                                         const std::string& unidade, int left, int top) {
  auto* label = NovoRotuloRegra(this, this, "Label_" + nome, rotulo, left, top, 120);
  auto* edit = NovoEditRegra<vcl::TDBNumEdit>(this, ds_criterio_comissao_margem, "DBNumEdit_" + nome, campo,
                                              left + 124, top, 96);
  edit->SetDecimals(decimais);
  edit->SetShowSeparator(true);
  label->SetFocusControl(edit);
  NovoRotuloRegra(this, this, "Label_" + nome + "_Unidade", unidade, left + 224, top, 28);
  return edit;
}

void TF_Tipo_Comissao_Detalhe_Margem::FormShow(vcl::TComponent* Sender) {
  // FirstTabField is assigned before the base FormShow runs, so the base already sees the margin
  // box.
  FirstTabField = DBNumEdit_Margem_Inicial;
  TF_DetailGrid2::FormShow(Sender);
}

}  // namespace kovra::commission
