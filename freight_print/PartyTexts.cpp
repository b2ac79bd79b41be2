#include "freight_print/PartyTexts.h"

#include <string_view>

#include "host/fretes/FretesCtrc.h"

namespace kovra::freight_print {
namespace {

std::string TextOf(const vcl::TDataSet& data, std::string_view column) { return data.FieldByName(column).AsString(); }

// A party is rural when its flag reads 1; a null flag reads 0.
bool IsRural(const vcl::TDataSet& fretes, std::string_view flagColumn) {
  return fretes.FieldByName(flagColumn).AsInteger() == 1;
}

// Q_PropriedadeRural on the property of that identifier; no matching row leaves every text empty.
const vcl::TQuery& OpenProperty(TF_Fretes_CTRC& form, std::string_view idColumn) {
  vcl::TQuery& property = *form.Q_PropriedadeRural;
  property.Close();
  property.ParamByName("Propriedade").SetAsFloat(form.Q_Fretes->FieldByName(idColumn).AsFloat());
  property.Open();
  return property;
}

// The column typed on the document when it holds a value, else the fallback.
std::string TypedOr(const vcl::TDataSet& fretes, std::string_view typedColumn, std::string fallback) {
  const vcl::TField& typed = fretes.FieldByName(typedColumn);
  return typed.IsNull() ? fallback : typed.AsString();
}

}  // namespace

TPartyTexts SenderTexts(TF_Fretes_CTRC& form) {
  const vcl::TQuery& fretes = *form.Q_Fretes;
  if (IsRural(fretes, "PROPRIEDADE_RURAL_REMETENTE")) {
    const vcl::TQuery& property = OpenProperty(form, "ID_PROPRIEDADE_REMETENTE");
    return {TextOf(property, "PROPRIEDADE"), TextOf(property, "CIDADE"), TextOf(property, "UF"),
            TextOf(property, "CPF"), TextOf(property, "INSCRICAO"), true};
  }
  return {TextOf(fretes, "END_REMETENTE"), TextOf(fretes, "CID_REMETENTE"), TextOf(fretes, "UF_REMETENTE"),
          TextOf(fretes, "CPF_CNPJ_REMETENTE"), TextOf(fretes, "RG_INSC_REMETENTE"), false};
}

TPartyTexts ReceiverTexts(TF_Fretes_CTRC& form) {
  const vcl::TQuery& fretes = *form.Q_Fretes;
  if (IsRural(fretes, "PROPRIEDADE_RURAL_DESTINATARIO")) {
    const vcl::TQuery& property = OpenProperty(form, "ID_PROPRIEDADE_DESTINATARIO");
    return {TypedOr(fretes, "ENDERECO_DESTINATARIO", TextOf(property, "PROPRIEDADE")),
            TypedOr(fretes, "CIDADE_DESTINATARIO", TextOf(property, "CIDADE")),
            TypedOr(fretes, "UF_DESTINATARIO", TextOf(property, "UF")),
            TextOf(property, "CPF"), TextOf(property, "INSCRICAO"), true};
  }
  return {TypedOr(fretes, "ENDERECO_DESTINATARIO", TextOf(fretes, "END_DESTIN")),
          TypedOr(fretes, "CIDADE_DESTINATARIO", TextOf(fretes, "CID_DESTIN")),
          TypedOr(fretes, "UF_DESTINATARIO", TextOf(fretes, "UF_DESTIN")),
          TextOf(fretes, "CPF_CNPJ_DESTINATARIO"), TextOf(fretes, "RG_INSC_DESTINATARIO"), false};
}

}  // namespace kovra::freight_print
