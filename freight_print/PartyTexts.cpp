/*
 * Builds the sender's and receiver's address texts for a document. A party flagged rural takes
 * them from the host's Q_PropriedadeRural, reopened on the property's identifier; any other party
 * takes them from the document's own columns. For the receiver, the address, city and state typed
 * on the document win over either source whenever they are not null, while tax number and
 * registration always come from the chosen source. The result's final flag is true only on the
 * rural path.
 */
#include "freight_print/PartyTexts.h"

#include <string_view>

#include "freight_print/FreightDocument.h"
#include "host/fretes/FretesCtrc.h"

namespace kovra::freight_print {
namespace {

std::string TextOf(const vcl::TDataSet& data, std::string_view column) { return data.FieldByName(column).AsString(); }

// A party is rural when its flag reads 1; a null flag reads 0.
bool IsRural(const TFreightDocument& document, std::string_view flagColumn) {
  return document.Integer(flagColumn) == 1;
}

// Q_PropriedadeRural on the property of that identifier; no matching row leaves every text empty.
const vcl::TQuery& OpenProperty(const TFreightDocument& document, TF_Fretes_CTRC& form, std::string_view idColumn) {
  // The host has one property query, shared by both parties, so opening it for the receiver
  // replaces the sender's row; TextOf copies the texts out before that can happen.
  vcl::TQuery& property = *form.Q_PropriedadeRural;
  // Closing first lets the new parameter take effect when the query opens again.
  property.Close();
  property.ParamByName("Propriedade").SetAsFloat(document.Float(idColumn));
  property.Open();
  return property;
}

// The column typed on the document when it holds a value, else the fallback.
std::string TypedOr(const TFreightDocument& document, std::string_view typedColumn, std::string fallback) {
  // Uses Field rather than Text so the null test sees the column's state, not its formatted text.
  const vcl::TField& typed = document.Field(typedColumn);
  return typed.IsNull() ? fallback : typed.AsString();
}

}  // namespace

TPartyTexts SenderTexts(const TFreightDocument& document, TF_Fretes_CTRC& form) {
  if (IsRural(document, "PROPRIEDADE_RURAL_REMETENTE")) {
    const vcl::TQuery& property = OpenProperty(document, form, "ID_PROPRIEDADE_REMETENTE");
    return {TextOf(property, "PROPRIEDADE"), TextOf(property, "CIDADE"), TextOf(property, "UF"),
            TextOf(property, "CPF"), TextOf(property, "INSCRICAO"), true};
  }
  return {document.Text("END_REMETENTE"), document.Text("CID_REMETENTE"), document.Text("UF_REMETENTE"),
          document.Text("CPF_CNPJ_REMETENTE"), document.Text("RG_INSC_REMETENTE"), false};
}

TPartyTexts ReceiverTexts(const TFreightDocument& document, TF_Fretes_CTRC& form) {
  if (IsRural(document, "PROPRIEDADE_RURAL_DESTINATARIO")) {
    const vcl::TQuery& property = OpenProperty(document, form, "ID_PROPRIEDADE_DESTINATARIO");
    // Each fallback is read from the property before TypedOr runs, whether or not the typed column
    // then wins.
    return {TypedOr(document, "ENDERECO_DESTINATARIO", TextOf(property, "PROPRIEDADE")),
            TypedOr(document, "CIDADE_DESTINATARIO", TextOf(property, "CIDADE")),
            TypedOr(document, "UF_DESTINATARIO", TextOf(property, "UF")),
            TextOf(property, "CPF"), TextOf(property, "INSCRICAO"), true};
  }
  // Each fallback column is read here even when the typed column holds a value and wins.
  return {TypedOr(document, "ENDERECO_DESTINATARIO", document.Text("END_DESTIN")),
          TypedOr(document, "CIDADE_DESTINATARIO", document.Text("CID_DESTIN")),
          TypedOr(document, "UF_DESTINATARIO", document.Text("UF_DESTIN")),
          document.Text("CPF_CNPJ_DESTINATARIO"), document.Text("RG_INSC_DESTINATARIO"), false};
}

}  // namespace kovra::freight_print
