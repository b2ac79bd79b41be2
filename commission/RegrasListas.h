#pragma once

#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Control.h"

// What the datasets of the editor's criteria and tax lists do on their own events. Each dialog posts its row
// through them, so these checks run on every save of a row, whichever way the dialog was left.
namespace kovra::commission {

// Binds the checks and the display formats below to the editor's datasets of fixed criteria, on-price premiums,
// margin bands and taxes.
void LigaListas(TF_Tipo_Comissao_Detalhe& editor);

// The check of a fixed criterion before its row is posted, in this order: the rate between 0 and 999, the typed
// line and product codes resolved into their keys, some dimension or a rate given, the typed price table number
// resolved into the key of a table that is not cancelled (`tabelaPreco`, when given, takes the focus when there is
// none), and no stored criterion of the type with the same dimensions. A refusal shows its message and stops the
// post with the silent abort.
void ValidaCriterioFixo(vcl::TDataSet& criterio, vcl::TWinControl* tabelaPreco);

// An on-price premium's typed line and payment term codes resolved into their keys (null when empty or unknown).
void ResolveCriterioSobrePreco(vcl::TDataSet& criterio);

// A tax's typed species and withholding codes resolved into their keys; a code that names nothing leaves its key
// as it was.
void ResolveImposto(vcl::TDataSet& imposto);

}  // namespace kovra::commission
