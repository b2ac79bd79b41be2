#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"

namespace kovra::freight_print {
namespace {

using enum vcl::TCellFont;

void PlaceDocument(vcl::TRDprint& rd, const TFreightDocument& doc) {
  const std::string emissao = doc.Text("DATA_EMISSAO");  // dd/mm/yyyy, cut by position
  rd.Impf(6, 86, doc.Text("CODIGO_NATUREZA_OPERACAO"), Normal);
  rd.Impf(8, 83, Copy(emissao, 1, 2), Normal);
  rd.Impf(8, 90, Copy(emissao, 4, 2), Normal);
  rd.Impf(8, 97, Copy(emissao, 7, 4), Normal);

  rd.Impf(10, 11, doc.Text("NOME_REMETENTE"), Normal);
  const TPartyTexts sender = doc.Sender();
  rd.Impf(12, 11, sender.Address, Normal);
  rd.Impf(13, 11, sender.City, Normal);
  rd.Impf(13, 76, sender.State, Normal);
  rd.Impf(14, 11, sender.TaxNumber, Normal);
  rd.Impf(15, 11, sender.Registration, Normal);

  rd.Impf(17, 11, doc.Text("NOME_DESTINATARIO"), Normal);
  const TPartyTexts receiver = doc.Receiver();
  rd.Impf(19, 11, receiver.Address, Normal);
  rd.Impf(20, 11, receiver.City, Normal);
  rd.Impf(20, 76, receiver.State, Normal);
  rd.Impf(21, 11, receiver.TaxNumber, Normal);
  rd.Impf(22, 11, receiver.Registration, Normal);

  rd.Impf(24, doc.Integer("QUEMPAGA") == 0 ? 12 : 24, "X", Normal);
  // The registered city, not the property's, when no delivery city was typed.
  rd.Impf(24, 63, doc.IsNull("CIDADE_DESTINATARIO") ? doc.Text("CID_DESTIN") : doc.Text("CIDADE_DESTINATARIO"),
          Normal);

  rd.Impf(28, 1, doc.Text("DESCRICAO_NATUREZA"), Compressed);
  rd.Impf(28, 29, doc.Number("QTDE_VOLUMES", "0"), Normal);
  rd.Impf(28, 42, doc.Text("ESPECIE"), Normal);
  rd.ImpD(28, 71, doc.Number("PESO_FATURA", "0.00"), Normal);
  rd.ImpD(28, 83, doc.Text("M3_LITROS"), Normal);
  rd.Impf(28, 86, doc.Number("NOTA_SAIDA_TRANSPORTADA", "000000"), Normal);
  rd.ImpD(28, 130, doc.Number("TOTAL_FATURA", "0.00"), Normal);

  rd.ImpD(32, 16, doc.Number("PESO_FRETE", "0.00"), Compressed);
  rd.ImpD(32, 35, doc.Number("VALOR_SUBTOTAL", "0.00"), Normal);
  rd.ImpD(32, 47, doc.Number("VALOR_SEC_CAT", "0.00"), Compressed);
  rd.ImpD(32, 58, doc.Number("VALOR_DESPESAS", "0.00"), Compressed);
  rd.ImpD(32, 67, doc.Number("VALOR_PEDAGIO", "0.00"), Compressed);
  rd.ImpD(32, 76, doc.Number("VALOR_OUTROS", "0.00"), Compressed);
  rd.ImpD(32, 94, doc.Number("VALOR_TOTAL", "0.00"), Normal);
  rd.ImpD(32, 110, doc.Number("BASE_CALCULO", "0.00"), Normal);
  rd.ImpD(32, 119, doc.Number("ALIQUOTA", "0.0"), Normal);
  rd.ImpD(32, 130, doc.Number("VALOR_ICMS", "0.00"), Normal);

  rd.Impf(36, 10, doc.Text("RAZAO_SOCIAL_TRANSPORTADORA"), Normal);
  rd.Impf(36, 78, doc.Text("NOME_MOTORISTA"), Normal);
  rd.Impf(37, 10, doc.Text("ENDERECO_TRANSPORTADORA"), Normal);
  rd.Impf(37, 78, doc.Text("CNH_MOTORISTA"), Normal);
  rd.Impf(37, 105, doc.Text("RG_MOTORISTA"), Normal);
  rd.Impf(38, 10, doc.Text("CIDADE_TRANSPORTADORA"), Normal);
  rd.Impf(38, 78, doc.Text("PLACA"), Normal);
  rd.Impf(38, 112, doc.Text("PLACA_CARRETA"), Normal);
  rd.Impf(39, 10, doc.Text("CGC_TRANSPORTADORA"), Normal);
  rd.Impf(39, 47, doc.Text("TELEFONE_TRANSPORTADORA"), Normal);
  rd.Impf(39, 78, doc.Text("CIDADE_PLACA"), Normal);
  rd.Impf(40, 78, doc.Text("FONE_MOTORISTA"), Normal);
  rd.Impf(40, 105, doc.Text("CPF_MOTORISTA"), Normal);

  rd.Impf(34, 82, doc.Observation(), Compressed);
}

}  // namespace

const TFreightLayout& TolveskLayout() {
  static const TFreightLayout layout{48, PlaceDocument};
  return layout;
}

void ImprimeFreteCTRCTolvesk(TF_Fretes_CTRC** FormRef, const vcl::TFormatSettings& settings) {
  PrintFreightDocuments(HostForm(FormRef), TolveskLayout(), settings);
}

}  // namespace kovra::freight_print
