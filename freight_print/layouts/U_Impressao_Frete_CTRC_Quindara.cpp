/*
 * Places one freight document on the second client's pre-printed form and supplies that layout for
 * printing and alignment. Each place on the form is a TFormItem constant. PlaceDocument, called
 * once per document through the TFreightLayout that QuindaraLayout builds, puts the document's
 * fields into those places; the sender and receiver blocks go through PlacePartyTexts with a
 * TPartyPlaces group. The payment mark depends on a database lookup of the collection kind, run on
 * a query the document supplies. TipoCobranca runs the same statement on a query of its own, and
 * ImprimeFreteCTRCQuindara hands the host form and this layout to the shared print job.
 */
#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"

#include "freight_print/PartyPlaces.h"
#include "platform/data/Query.h"

namespace kovra::freight_print {
namespace {

constexpr TItemAlign L = TItemAlign::Left;
constexpr TItemAlign R = TItemAlign::Right;

// The places of the form, by item number, all in the default font; the alignment page marks them, so every
// placement goes through them.
constexpr TFormItem kNumero{1, 3, 120, L};
// The first number is the item number, which the alignment page shows for each place.
constexpr TFormItem kNaturezaOperacao{2, 2, 120, L};
constexpr TFormItem kEmissao{3, 4, 120, L};
constexpr TFormItem kNomeRemetente{4, 8, 12, L};
constexpr TFormItem kEnderecoRemetente{5, 9, 12, L};
constexpr TFormItem kCidadeRemetente{6, 10, 12, L};
constexpr TFormItem kUfRemetente{7, 10, 60, L};
constexpr TFormItem kCpfCnpjRemetente{8, 11, 41, L};
constexpr TFormItem kInscricaoRemetente{9, 11, 12, L};
constexpr TFormItem kNomeDestinatario{10, 8, 81, L};
constexpr TFormItem kEnderecoDestinatario{11, 9, 81, L};
constexpr TFormItem kCidadeDestinatario{12, 10, 81, L};
constexpr TFormItem kUfDestinatario{13, 10, 130, L};
constexpr TFormItem kCpfCnpjDestinatario{14, 11, 110, L};
constexpr TFormItem kInscricaoDestinatario{15, 11, 81, L};
// Shares item number 15 with kInscricaoDestinatario because a document prints only one of the two.
constexpr TFormItem kInscricaoProdutor{15, 11, 80, L};
constexpr TFormItem kNomeConsignatario{16, 13, 12, L};
constexpr TFormItem kEnderecoConsignatario{17, 14, 12, L};
constexpr TFormItem kCidadeConsignatario{18, 15, 12, L};
constexpr TFormItem kUfConsignatario{19, 15, 60, L};
// The payment mark: cash sales on the left pair, other kinds on the right; in each pair the first place is freight
// paid by the sender.
constexpr TFormItem kAVistaPago{20, 17, 24, L};
// All four payment places share item 20: PaymentMark picks exactly one per document.
constexpr TFormItem kAVistaAPagar{20, 17, 30, L};
constexpr TFormItem kAPrazoPago{20, 17, 50, L};
constexpr TFormItem kAPrazoAPagar{20, 17, 57, L};
constexpr TFormItem kPesoFrete{21, 20, 11, R};
constexpr TFormItem kValorFrete{22, 20, 29, R};
constexpr TFormItem kSecCat{23, 20, 43, R};
constexpr TFormItem kPedagio{24, 20, 56, R};
constexpr TFormItem kDespesas{25, 20, 66, R};
constexpr TFormItem kOutros{26, 20, 76, R};
constexpr TFormItem kValorTotal{27, 20, 94, R};
constexpr TFormItem kBaseCalculo{28, 20, 110, R};
constexpr TFormItem kAliquota{29, 20, 119, R};
constexpr TFormItem kValorIcms{30, 20, 132, R};
constexpr TFormItem kNatureza{31, 23, 3, L};
constexpr TFormItem kVolumes{32, 23, 25, L};
constexpr TFormItem kEspecie{33, 23, 37, L};
constexpr TFormItem kPesoFatura{34, 23, 63, R};
constexpr TFormItem kTotalFatura{35, 23, 84, R};
constexpr TFormItem kNotaTransportada{36, 25, 3, L};
constexpr TFormItem kObservacao{37, 28, 6, L};

// Groups the places PlacePartyTexts fills from the sender's TPartyTexts below the name.
constexpr TPartyPlaces kRemetente{kEnderecoRemetente, kCidadeRemetente, kUfRemetente, kCpfCnpjRemetente,
                                  kInscricaoRemetente};
constexpr TPartyPlaces kDestinatario{kEnderecoDestinatario, kCidadeDestinatario, kUfDestinatario,
                                     kCpfCnpjDestinatario, kInscricaoDestinatario};
// A rural receiver's registration is the producer's, one column to the left.
constexpr TPartyPlaces kDestinatarioRural{kEnderecoDestinatario, kCidadeDestinatario, kUfDestinatario,
                                          kCpfCnpjDestinatario, kInscricaoProdutor};

// The payment-kind statement, line by line.
constexpr const char* kTipoCobrancaSql[] = {
    "SELECT DISTINCT TMP.tipo",
    " FROM ( ",
    "SELECT EC.TIPO ",
    "   FROM KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RC,",
    "   KOVRA_FIN.ESPECIE_COBRANCA EC,     ",
    "KOVRA_FIN.TITULO_RECEBER TR    ",
    "  WHERE TR.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA ",
    "    AND TR.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER  ",
    "    AND RC.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_FRETE  ) TMP"};

// Runs the payment-kind statement on `query`, which holds it.
std::string TipoCobrancaOn(vcl::TQuery& query, double sequencialNotaFrete) {
  // The query is reused for every document, so it is closed before its parameter changes;
  // otherwise Open would keep the previous document's result.
  query.Close();
  query.ParamByName("SEQUENCIAL_NOTA_FRETE").SetAsFloat(sequencialNotaFrete);
  query.Open();
  // With no linked receivables the kind counts as cash ("AV"). With several kinds only the first
  // row is read.
  return query.IsEmpty() ? "AV" : query.FieldByName("TIPO").AsString();
}

// Only the exact kind "AV" is treated as cash, and only QUEMPAGA 0 as paid by the sender. For
// example, kind "AV" with 0 gives kAVistaPago at column 24, while any other kind with 1 gives
// kAPrazoAPagar at column 57.
const TFormItem& PaymentMark(const std::string& tipoCobranca, std::int64_t quemPaga) {
  if (tipoCobranca == "AV") return quemPaga == 0 ? kAVistaPago : kAVistaAPagar;
  return quemPaga == 0 ? kAPrazoPago : kAPrazoAPagar;
}

void PlaceDocument(vcl::TRDprint& rd, const TFreightDocument& doc) {
  // One query for the whole walk, prepared once.
  const std::string tipoCobranca =
      TipoCobrancaOn(doc.Query(kTipoCobrancaSql), doc.Float("SEQUENCIAL_NOTA_SAIDA_FRETE"));

  Place(rd, kNumero, doc.Number("NUMERO_CTRC", "000000"));
  Place(rd, kNaturezaOperacao, doc.Text("CODIGO_NATUREZA_OPERACAO"));
  Place(rd, kEmissao, doc.Text("DATA_EMISSAO"));

  Place(rd, kNomeRemetente, doc.Text("NOME_REMETENTE"));
  PlacePartyTexts(rd, kRemetente, doc.Sender());

  Place(rd, kNomeDestinatario, doc.Text("NOME_DESTINATARIO"));
  const TPartyTexts receiver = doc.Receiver();
  // The rural group differs only in the registration place, so the producer's registration moves
  // one column left while address, city, state and tax number stay put.
  PlacePartyTexts(rd, receiver.Rural ? kDestinatarioRural : kDestinatario, receiver);

  Place(rd, kNomeConsignatario, doc.Text("NOME_CONSIGNATARIO"));
  Place(rd, kEnderecoConsignatario, doc.Text("ENDERECO_CONSIGNATARIO"));
  Place(rd, kCidadeConsignatario, doc.Text("CIDADE_CONSIGNATARIO"));
  Place(rd, kUfConsignatario, doc.Text("UF_CONSIGNATARIO"));

  // Exactly one of the four payment places gets the mark, and the other three stay blank.
  Place(rd, PaymentMark(tipoCobranca, doc.Integer("QUEMPAGA")), "X");

  Place(rd, kPesoFrete, doc.Number("PESO_FRETE", "0.00"));
  Place(rd, kValorFrete, doc.Number("VALOR_SUBTOTAL", "0.00"));
  // The form's SEC/CAT and toll boxes are always printed empty of value, whatever the locale.
  Place(rd, kSecCat, "0,00");
  Place(rd, kPedagio, "0,00");
  Place(rd, kDespesas, doc.Number("VALOR_DESPESAS", "0.00"));
  Place(rd, kOutros, doc.Number("VALOR_OUTROS", "0.00"));
  Place(rd, kValorTotal, doc.Number("VALOR_TOTAL", "0.00"));
  Place(rd, kBaseCalculo, doc.Number("BASE_CALCULO", "0.00"));
  // The rate keeps one decimal, unlike the two of the money fields.
  Place(rd, kAliquota, doc.Number("ALIQUOTA", "0.0"));
  Place(rd, kValorIcms, doc.Number("VALOR_ICMS", "0.00"));

  Place(rd, kNatureza, doc.Text("DESCRICAO_NATUREZA"));
  Place(rd, kVolumes, doc.Number("QTDE_VOLUMES", "0"));
  Place(rd, kEspecie, doc.Text("ESPECIE"));
  Place(rd, kPesoFatura, doc.Number("PESO_FATURA", "0.00"));
  Place(rd, kTotalFatura, doc.Number("TOTAL_FATURA", "0.00"));

  Place(rd, kNotaTransportada, doc.Number("NOTA_SAIDA_TRANSPORTADA", "000000"));
  // The observation comes last, from the document's own text rather than a single named field.
  Place(rd, kObservacao, doc.Observation());
}

}  // namespace

// Builds its own query on the "Data_Base" connection from the same statement lines, for callers
// outside the print walk; each call opens a new query.
std::string TipoCobranca(double sequencialNotaFrete) {
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  for (const char* line : kTipoCobrancaSql) query.SQL().Add(line);
  return TipoCobrancaOn(query, sequencialNotaFrete);
}

const TFreightLayout& QuindaraLayout() {
  // Built on the first call and shared afterwards. The list holds every place, including the
  // alternatives sharing numbers 15 and 20, so the alignment page can show them all.
  static const TFreightLayout layout{
      36,
      {kNumero, kNaturezaOperacao, kEmissao, kNomeRemetente, kEnderecoRemetente, kCidadeRemetente, kUfRemetente,
       kCpfCnpjRemetente, kInscricaoRemetente, kNomeDestinatario, kEnderecoDestinatario, kCidadeDestinatario,
       kUfDestinatario, kCpfCnpjDestinatario, kInscricaoDestinatario, kInscricaoProdutor, kNomeConsignatario,
       kEnderecoConsignatario, kCidadeConsignatario, kUfConsignatario, kAVistaPago, kAVistaAPagar, kAPrazoPago,
       kAPrazoAPagar, kPesoFrete, kValorFrete, kSecCat, kPedagio, kDespesas, kOutros, kValorTotal, kBaseCalculo,
       kAliquota, kValorIcms, kNatureza, kVolumes, kEspecie, kPesoFatura, kTotalFatura, kNotaTransportada,
       kObservacao},
      PlaceDocument};
  return layout;
}

// Everything is taken from the host form behind *FormRef and handed to the shared print job with
// this layout.
void ImprimeFreteCTRCQuindara(TF_Fretes_CTRC** FormRef, const vcl::TFormatSettings& settings) {
  PrintFreightDocuments(HostForm(FormRef), QuindaraLayout(), settings);
}

}  // namespace kovra::freight_print
