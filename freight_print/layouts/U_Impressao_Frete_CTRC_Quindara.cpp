#include "freight_print/layouts/U_Impressao_Frete_CTRC_Quindara.h"

#include "platform/data/Query.h"

namespace kovra::freight_print {
namespace {

// The column of the payment mark: cash sales on the left pair, other kinds on the right; in each pair the first
// place is freight paid by the sender.
int PaymentMarkColumn(const std::string& tipoCobranca, std::int64_t quemPaga) {
  if (tipoCobranca == "AV") return quemPaga == 0 ? 24 : 30;
  return quemPaga == 0 ? 50 : 57;
}

void PlaceDocument(vcl::TRDprint& rd, const TFreightDocument& doc) {
  const std::string tipoCobranca = TipoCobranca(doc.Float("SEQUENCIAL_NOTA_SAIDA_FRETE"));

  rd.Impf(3, 120, doc.Number("NUMERO_CTRC", "000000"));
  rd.Impf(2, 120, doc.Text("CODIGO_NATUREZA_OPERACAO"));
  rd.Impf(4, 120, doc.Text("DATA_EMISSAO"));

  rd.Impf(8, 12, doc.Text("NOME_REMETENTE"));
  const TPartyTexts sender = doc.Sender();
  rd.Impf(9, 12, sender.Address);
  rd.Impf(10, 12, sender.City);
  rd.Impf(10, 60, sender.State);
  rd.Impf(11, 41, sender.TaxNumber);
  rd.Impf(11, 12, sender.Registration);

  rd.Impf(8, 81, doc.Text("NOME_DESTINATARIO"));
  const TPartyTexts receiver = doc.Receiver();
  rd.Impf(9, 81, receiver.Address);
  rd.Impf(10, 81, receiver.City);
  rd.Impf(10, 130, receiver.State);
  rd.Impf(11, 110, receiver.TaxNumber);
  rd.Impf(11, receiver.Rural ? 80 : 81, receiver.Registration);

  rd.Impf(13, 12, doc.Text("NOME_CONSIGNATARIO"));
  rd.Impf(14, 12, doc.Text("ENDERECO_CONSIGNATARIO"));
  rd.Impf(15, 12, doc.Text("CIDADE_CONSIGNATARIO"));
  rd.Impf(15, 60, doc.Text("UF_CONSIGNATARIO"));

  rd.Impf(17, PaymentMarkColumn(tipoCobranca, doc.Integer("QUEMPAGA")), "X");

  rd.ImpD(20, 11, doc.Number("PESO_FRETE", "0.00"));
  rd.ImpD(20, 29, doc.Number("VALOR_SUBTOTAL", "0.00"));
  // The form's SEC/CAT and toll boxes are always printed empty of value, whatever the locale.
  rd.ImpD(20, 43, "0,00");
  rd.ImpD(20, 56, "0,00");
  rd.ImpD(20, 66, doc.Number("VALOR_DESPESAS", "0.00"));
  rd.ImpD(20, 76, doc.Number("VALOR_OUTROS", "0.00"));
  rd.ImpD(20, 94, doc.Number("VALOR_TOTAL", "0.00"));
  rd.ImpD(20, 110, doc.Number("BASE_CALCULO", "0.00"));
  rd.ImpD(20, 119, doc.Number("ALIQUOTA", "0.0"));
  rd.ImpD(20, 132, doc.Number("VALOR_ICMS", "0.00"));

  rd.Impf(23, 3, doc.Text("DESCRICAO_NATUREZA"));
  rd.Impf(23, 25, doc.Number("QTDE_VOLUMES", "0"));
  rd.Impf(23, 37, doc.Text("ESPECIE"));
  rd.ImpD(23, 63, doc.Number("PESO_FATURA", "0.00"));
  rd.ImpD(23, 84, doc.Number("TOTAL_FATURA", "0.00"));

  rd.Impf(25, 3, doc.Number("NOTA_SAIDA_TRANSPORTADA", "000000"));
  rd.Impf(28, 6, doc.Observation());
}

}  // namespace

std::string TipoCobranca(double sequencialNotaFrete) {
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  for (const char* line : {"SELECT DISTINCT TMP.tipo",
                           " FROM ( ",
                           "SELECT EC.TIPO ",
                           "   FROM KOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RC,",
                           "   KOVRA_FIN.ESPECIE_COBRANCA EC,     ",
                           "KOVRA_FIN.TITULO_RECEBER TR    ",
                           "  WHERE TR.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA ",
                           "    AND TR.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER  ",
                           "    AND RC.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_FRETE  ) TMP"})
    query.SQL().Add(line);
  query.ParamByName("SEQUENCIAL_NOTA_FRETE").SetAsFloat(sequencialNotaFrete);
  query.Open();
  return query.IsEmpty() ? "AV" : query.FieldByName("TIPO").AsString();
}

const TFreightLayout& QuindaraLayout() {
  static const TFreightLayout layout{36, PlaceDocument};
  return layout;
}

void ImprimeFreteCTRCQuindara(TF_Fretes_CTRC** FormRef, const vcl::TFormatSettings& settings) {
  PrintFreightDocuments(HostForm(FormRef), QuindaraLayout(), settings);
}

}  // namespace kovra::freight_print
