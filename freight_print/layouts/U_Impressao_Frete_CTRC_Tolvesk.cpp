/*
 * Places one freight document on the first client's pre-printed form, which mixes normal and
 * compressed fonts. Each place on the form is a TFormItem constant that carries its font.
 * PlaceDocument is called once per document through the layout that TolveskLayout builds once, and
 * fills the places from the document's fields; the sender and receiver blocks go through
 * PlacePartyTexts. Unlike the second client's layout, it needs no database lookup: QUEMPAGA alone
 * chooses the payment mark from two positions, and the issue date is split into day, month and
 * year boxes. ImprimeFreteCTRCTolvesk hands the host form and this layout to the shared print job.
 */
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Tolvesk.h"

#include "freight_print/PartyPlaces.h"

namespace kovra::freight_print {
namespace {

using enum vcl::TCellFont;
// Short names keep the table of places readable; Normal and Compressed come from the using-enum
// above.
constexpr TItemAlign L = TItemAlign::Left;
constexpr TItemAlign R = TItemAlign::Right;

// The places of the form, by item number; the alignment page marks them, so every placement goes through them.
constexpr TFormItem kNaturezaOperacao{1, 6, 86, L, Normal};
// The date's three boxes are separate items, so each can be checked on the alignment page.
constexpr TFormItem kDia{2, 8, 83, L, Normal};
constexpr TFormItem kMes{3, 8, 90, L, Normal};
constexpr TFormItem kAno{4, 8, 97, L, Normal};
constexpr TFormItem kNomeRemetente{5, 10, 11, L, Normal};
constexpr TFormItem kEnderecoRemetente{6, 12, 11, L, Normal};
constexpr TFormItem kCidadeRemetente{7, 13, 11, L, Normal};
constexpr TFormItem kUfRemetente{8, 13, 76, L, Normal};
constexpr TFormItem kCpfCnpjRemetente{9, 14, 11, L, Normal};
constexpr TFormItem kInscricaoRemetente{10, 15, 11, L, Normal};
constexpr TFormItem kNomeDestinatario{11, 17, 11, L, Normal};
constexpr TFormItem kEnderecoDestinatario{12, 19, 11, L, Normal};
constexpr TFormItem kCidadeDestinatario{13, 20, 11, L, Normal};
constexpr TFormItem kUfDestinatario{14, 20, 76, L, Normal};
constexpr TFormItem kCpfCnpjDestinatario{15, 21, 11, L, Normal};
constexpr TFormItem kInscricaoDestinatario{16, 22, 11, L, Normal};
// Both payment places share item 17 because only one is printed per document.
constexpr TFormItem kFretePago{17, 24, 12, L, Normal};
constexpr TFormItem kFreteAPagar{17, 24, 24, L, Normal};
constexpr TFormItem kCidadeEntrega{18, 24, 63, L, Normal};
// The long fields on this form, such as nature, freight weight and most charges, use the
// compressed font to fit their boxes.
constexpr TFormItem kNatureza{19, 28, 1, L, Compressed};
constexpr TFormItem kVolumes{20, 28, 29, L, Normal};
constexpr TFormItem kEspecie{21, 28, 42, L, Normal};
constexpr TFormItem kPesoFatura{22, 28, 71, R, Normal};
constexpr TFormItem kM3Litros{23, 28, 83, R, Normal};
constexpr TFormItem kNotaTransportada{24, 28, 86, L, Normal};
constexpr TFormItem kTotalFatura{25, 28, 130, R, Normal};
constexpr TFormItem kPesoFrete{26, 32, 16, R, Compressed};
constexpr TFormItem kValorFrete{27, 32, 35, R, Normal};
constexpr TFormItem kSecCat{28, 32, 47, R, Compressed};
constexpr TFormItem kDespesas{29, 32, 58, R, Compressed};
constexpr TFormItem kPedagio{30, 32, 67, R, Compressed};
constexpr TFormItem kOutros{31, 32, 76, R, Compressed};
constexpr TFormItem kValorTotal{32, 32, 94, R, Normal};
constexpr TFormItem kBaseCalculo{33, 32, 110, R, Normal};
constexpr TFormItem kAliquota{34, 32, 119, R, Normal};
constexpr TFormItem kValorIcms{35, 32, 130, R, Normal};
constexpr TFormItem kTransportadora{36, 36, 10, L, Normal};
constexpr TFormItem kMotorista{37, 36, 78, L, Normal};
constexpr TFormItem kEnderecoTransportadora{38, 37, 10, L, Normal};
constexpr TFormItem kCnhMotorista{39, 37, 78, L, Normal};
constexpr TFormItem kRgMotorista{40, 37, 105, L, Normal};
constexpr TFormItem kCidadeTransportadora{41, 38, 10, L, Normal};
constexpr TFormItem kPlaca{42, 38, 78, L, Normal};
constexpr TFormItem kPlacaCarreta{43, 38, 112, L, Normal};
constexpr TFormItem kCgcTransportadora{44, 39, 10, L, Normal};
constexpr TFormItem kTelefoneTransportadora{45, 39, 47, L, Normal};
constexpr TFormItem kCidadePlaca{46, 39, 78, L, Normal};
constexpr TFormItem kFoneMotorista{47, 40, 78, L, Normal};
constexpr TFormItem kCpfMotorista{48, 40, 105, L, Normal};
// The observation has the highest item number although it sits above the carrier block; item
// numbers here need not follow print order.
constexpr TFormItem kObservacao{49, 34, 82, L, Compressed};

constexpr TPartyPlaces kRemetente{kEnderecoRemetente, kCidadeRemetente, kUfRemetente, kCpfCnpjRemetente,
                                  kInscricaoRemetente};
// A rural receiver uses the same places as any other, since this form has no separate producer
// registration place.
constexpr TPartyPlaces kDestinatario{kEnderecoDestinatario, kCidadeDestinatario, kUfDestinatario,
                                     kCpfCnpjDestinatario, kInscricaoDestinatario};

void PlaceDocument(vcl::TRDprint& rd, const TFreightDocument& doc) {
  const std::string emissao = doc.Text("DATA_EMISSAO");  // dd/mm/yyyy, cut by position
  Place(rd, kNaturezaOperacao, doc.Text("CODIGO_NATUREZA_OPERACAO"));
  // In dd/mm/yyyy the starts 1, 4 and 7 with lengths 2, 2 and 4 take day, month and year, skipping
  // the slashes at 3 and 6. A shorter or differently shaped date text leaves the boxes cut short
  // or wrong.
  Place(rd, kDia, Copy(emissao, 1, 2));
  Place(rd, kMes, Copy(emissao, 4, 2));
  Place(rd, kAno, Copy(emissao, 7, 4));

  Place(rd, kNomeRemetente, doc.Text("NOME_REMETENTE"));
  PlacePartyTexts(rd, kRemetente, doc.Sender());

  Place(rd, kNomeDestinatario, doc.Text("NOME_DESTINATARIO"));
  PlacePartyTexts(rd, kDestinatario, doc.Receiver());

  // Any non-zero QUEMPAGA marks the freight as to be paid.
  Place(rd, doc.Integer("QUEMPAGA") == 0 ? kFretePago : kFreteAPagar, "X");
  // The registered city, not the property's, when no delivery city was typed.
  Place(rd, kCidadeEntrega,
        doc.IsNull("CIDADE_DESTINATARIO") ? doc.Text("CID_DESTIN") : doc.Text("CIDADE_DESTINATARIO"));

  Place(rd, kNatureza, doc.Text("DESCRICAO_NATUREZA"));
  Place(rd, kVolumes, doc.Number("QTDE_VOLUMES", "0"));
  Place(rd, kEspecie, doc.Text("ESPECIE"));
  Place(rd, kPesoFatura, doc.Number("PESO_FATURA", "0.00"));
  // Printed as text, not through a number pattern.
  Place(rd, kM3Litros, doc.Text("M3_LITROS"));
  Place(rd, kNotaTransportada, doc.Number("NOTA_SAIDA_TRANSPORTADA", "000000"));
  Place(rd, kTotalFatura, doc.Number("TOTAL_FATURA", "0.00"));

  Place(rd, kPesoFrete, doc.Number("PESO_FRETE", "0.00"));
  Place(rd, kValorFrete, doc.Number("VALOR_SUBTOTAL", "0.00"));
  // Unlike the second client's form, SEC/CAT and toll are printed from the document's own values.
  Place(rd, kSecCat, doc.Number("VALOR_SEC_CAT", "0.00"));
  Place(rd, kDespesas, doc.Number("VALOR_DESPESAS", "0.00"));
  Place(rd, kPedagio, doc.Number("VALOR_PEDAGIO", "0.00"));
  Place(rd, kOutros, doc.Number("VALOR_OUTROS", "0.00"));
  Place(rd, kValorTotal, doc.Number("VALOR_TOTAL", "0.00"));
  Place(rd, kBaseCalculo, doc.Number("BASE_CALCULO", "0.00"));
  Place(rd, kAliquota, doc.Number("ALIQUOTA", "0.0"));
  Place(rd, kValorIcms, doc.Number("VALOR_ICMS", "0.00"));

  Place(rd, kTransportadora, doc.Text("RAZAO_SOCIAL_TRANSPORTADORA"));
  Place(rd, kMotorista, doc.Text("NOME_MOTORISTA"));
  Place(rd, kEnderecoTransportadora, doc.Text("ENDERECO_TRANSPORTADORA"));
  Place(rd, kCnhMotorista, doc.Text("CNH_MOTORISTA"));
  Place(rd, kRgMotorista, doc.Text("RG_MOTORISTA"));
  Place(rd, kCidadeTransportadora, doc.Text("CIDADE_TRANSPORTADORA"));
  Place(rd, kPlaca, doc.Text("PLACA"));
  Place(rd, kPlacaCarreta, doc.Text("PLACA_CARRETA"));
  Place(rd, kCgcTransportadora, doc.Text("CGC_TRANSPORTADORA"));
  Place(rd, kTelefoneTransportadora, doc.Text("TELEFONE_TRANSPORTADORA"));
  Place(rd, kCidadePlaca, doc.Text("CIDADE_PLACA"));
  Place(rd, kFoneMotorista, doc.Text("FONE_MOTORISTA"));
  Place(rd, kCpfMotorista, doc.Text("CPF_MOTORISTA"));

  Place(rd, kObservacao, doc.Observation());
}

}  // namespace

const TFreightLayout& TolveskLayout() {
  // Built on the first call and shared afterwards. The list holds both payment places so the
  // alignment page shows them all.
  static const TFreightLayout layout{
      48,
      {kNaturezaOperacao, kDia, kMes, kAno, kNomeRemetente, kEnderecoRemetente, kCidadeRemetente, kUfRemetente,
       kCpfCnpjRemetente, kInscricaoRemetente, kNomeDestinatario, kEnderecoDestinatario, kCidadeDestinatario,
       kUfDestinatario, kCpfCnpjDestinatario, kInscricaoDestinatario, kFretePago, kFreteAPagar, kCidadeEntrega,
       kNatureza, kVolumes, kEspecie, kPesoFatura, kM3Litros, kNotaTransportada, kTotalFatura, kPesoFrete,
       kValorFrete, kSecCat, kDespesas, kPedagio, kOutros, kValorTotal, kBaseCalculo, kAliquota, kValorIcms,
       kTransportadora, kMotorista, kEnderecoTransportadora, kCnhMotorista, kRgMotorista, kCidadeTransportadora,
       kPlaca, kPlacaCarreta, kCgcTransportadora, kTelefoneTransportadora, kCidadePlaca, kFoneMotorista,
       kCpfMotorista, kObservacao},
      PlaceDocument};
  return layout;
}

// Everything is taken from the host form behind *FormRef and handed to the shared print job with
// this layout.
void ImprimeFreteCTRCTolvesk(TF_Fretes_CTRC** FormRef, const vcl::TFormatSettings& settings) {
  PrintFreightDocuments(HostForm(FormRef), TolveskLayout(), settings);
}

}  // namespace kovra::freight_print
