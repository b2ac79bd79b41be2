#pragma once

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/cxGrid.h"

// The lists of the editor's variable commission rules: the volume bands, shown on two pages that differ in the
// bases a band may use, and the sales indicators whose award bands "&Detalhes" opens.
namespace kovra::commission {

class TF_Tipo_Comissao_Detalhe;

// The indicator list of "Prêmio por Indicador": each indicator and whether it has award bands for the type.
struct TListaIndicadores {
  vcl::TcxGrid* Grid = nullptr;
  vcl::TcxGridDBTableView* View = nullptr;
  vcl::TSpeedButton* B_Detalhes = nullptr;
};

// Builds the volume band lists of the inner page "Comissão por Volume" of "Comissão Variável" (bases by weight or
// value; deleting asks nothing) and of the page "Comissão por Volume" (the quantity base; deleting asks first), and
// the indicator list, into the editor's list members.
void MontaListasVariaveis(TF_Tipo_Comissao_Detalhe& editor);

// Enables the page "Comissão por Volume"'s "&Modifica" and "&Exclui" exactly when there is a band.
void HabilitaFaixasVolume(TF_Tipo_Comissao_Detalhe& editor);

// "&Detalhes": the award bands of the current indicator for the type, created on the server from the indicator's
// performance bands and shown in the award dialog. Nothing happens on an empty list. Whatever happens, the indicator
// list is read again afterwards, on the same indicator.
void DetalhesIndicador(TF_Tipo_Comissao_Detalhe& editor);

}  // namespace kovra::commission
