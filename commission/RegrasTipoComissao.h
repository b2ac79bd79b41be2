#pragma once

#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "platform/data/Query.h"

// What the list's dataset of commission types does on its own events, with the editor that shows its current row.
namespace kovra::commission {

// Binds the dataset's events to the editor: a new row starts on the method "Padrão"; the complete check runs before
// every post; a saved type keeps its method. The dataset has been prepared as the commission type table already.
void LigaEditor(vcl::TQuery& Q_Tipo_Comissao, TF_Tipo_Comissao_Detalhe& editor);

// The complete check of a commission type before its row is posted, in this order: the description, the customer
// title species, the boleto data, the commission species (each code resolved into its key column), the payment
// form and the rate on price. A refusal shows its message, brings the editor's page forward, moves the focus to the
// field concerned and stops the post with the silent abort.
void ValidaTipoComissao(vcl::TDataSet& tipo, TF_Tipo_Comissao_Detalhe& editor);

// The display formats of the list's percentages and amounts, set each time the dataset opens.
void FormataTipoComissao(vcl::TDataSet& tipo);

}  // namespace kovra::commission
