#pragma once

#include <string>

#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

// What the datasets of the editor's variable commission rules do on their own events: the volume bands, the award
// bands of an indicator and the variable bands. The dialogs post their rows through them, so these rules run on
// every save of a row, whichever way the dialog was left.
namespace kovra::commission {

// Binds the rules below, the award bands' parameters and the display formats to the editor's volume, award and
// variable band datasets. Volume band deletions and award band changes are stored as soon as they are made.
void LigaRegrasVariaveis(TF_Tipo_Comissao_Detalhe& editor);

// The check of a volume band before it is posted, in this order: both limits given, the final one above the
// initial one, a rate and a base given, the rate between 0 and 999; then the base's description is written, and
// the band may carry an indicator only when the type's stored bands do (and must when they do). A refusal shows its
// "Atenção" box and stops the post with the silent abort.
void ValidaFaixaVolume(vcl::TDataSet& faixa);

// A new variable band's description, from its kind (TIPO).
std::string DescricaoTipoVariavel(const std::string& tipo);

// A variable band's typed line and commission species codes resolved into their keys (null when empty or unknown).
void ResolveFaixaVariavel(vcl::TDataSet& faixa);

// Stores the query's cached changes now, in a transaction of their own, and clears the cache; a failure rolls back
// and keeps the cache. Inside a transaction (a dialog saving the row) nothing is done here: that save applies and
// commits right after.
void GravaJa(vcl::TQuery& query);

}  // namespace kovra::commission
