/*
 * Shows and edits the award bands of one indicator in a grid. The constructor hides the new-record
 * button and prepares a two-row query of award kinds without opening it. It then builds a header
 * panel that shows the indicator name, plus a grid whose five columns come from Coluna. FormShow
 * runs the base first, then refills the Tipo lookup from that query, then calls Cancela. Only
 * after that does it decide whether to show the no-bands message. Because the lookup is filled on
 * show and not at construction, the kinds are read again each time the dialog opens.
 */
#include "commission/U_Tipo_Comissao_Detalhe_VarIndicador.h"

#include "commission/CamposRegra.h"
#include "framework/NovoControle.h"

namespace kovra::commission {
namespace {

// Coluna uses this background only on editable columns, which marks the cells the user may change.
constexpr vcl::TColor kFundoEditavel = 8454143;
// This text is hidden at first, and FormShow shows it only when the main table has no rows.
constexpr const char* kSemFaixas =
    "Não foram encontradas informações de faixas de desempenho no cadastro de Indicador Comercial para serem "
    "apresentadas aqui.";

// The properties are returned by value, so each column gets its own copy and the Alíquota column
// can add spin limits without touching the others.
vcl::TcxEditProperties Percentual() {
  vcl::TcxEditProperties propriedades;
  propriedades.DisplayFormat = ",0.00 %";
  return propriedades;
}

}  // namespace

TF_Tipo_Comissao_Detalhe_VarIndicador::TF_Tipo_Comissao_Detalhe_VarIndicador(vcl::TComponent* AOwner,
                                                                             vcl::TDataSource* indicador,
                                                                             vcl::TDataSource* metas)
    : TF_DetailGrid5(AOwner), dsrComissaoVarIndicador(indicador), dsrMetas(metas) {
  SetName("F_Tipo_Comissao_Detalhe_VarIndicador");
  SetCaption("Prêmio por Indicador");
  SetClientWidth(660);
  SetClientHeight(437);
  // Bands cannot be added here, and BuildGrade also turns off deleting, so the user can only
  // change existing rows.
  B_Novo->SetVisible(false);
  qryTipoComissao = std::make_unique<vcl::TQuery>();
  qryTipoComissao->SetName("qryTipoComissao");
  qryTipoComissao->SetDatabaseName("data_base");
  // The query yields two fixed rows, F/Fixo and V/Variável. It is not opened here; ReleTipos opens
  // it on each show.
  qryTipoComissao->SQL().Add("SELECT 'F' CODIGO, 'Fixo' DESCRICAO FROM DUAL");
  qryTipoComissao->SQL().Add("UNION ALL");
  qryTipoComissao->SQL().Add("SELECT 'V' CODIGO, 'Variável' DESCRICAO FROM DUAL");
  BuildCabecalho();
  BuildGrade();
  DoCreate();
}

void TF_Tipo_Comissao_Detalhe_VarIndicador::BuildCabecalho() {
  // The panel takes the top 72 pixels, and the grid, aligned to client, fills the rest.
  pnlIndicador = NovoControle<vcl::TPanel>(this, this, "pnlIndicador", vcl::TAlign::alTop, 72);
  pnlIndicador->SetBevelOuter(vcl::TBevelCut::bvNone);
  NovoRotuloRegra(this, pnlIndicador, "lblIndicador", "Indicador", 8, 6, 60);
  dbtIndicador = new vcl::TDBText(this);
  dbtIndicador->SetName("dbtIndicador");
  dbtIndicador->SetParent(pnlIndicador);
  dbtIndicador->SetBounds(72, 9, 576, 17);
  dbtIndicador->SetDataSource(dsrMetas);
  dbtIndicador->SetDataField("DESCRICAO");
  // The font is copied, bold is added, and the copy is set back; changing only the copy would
  // leave the label unchanged.
  vcl::TFont negrito = dbtIndicador->Font();
  negrito.Style |= vcl::fsBold;
  dbtIndicador->SetFont(negrito);
  lblMensagem = NovoRotuloRegra(this, pnlIndicador, "lblMensagem", kSemFaixas, 8, 30, 644);
  lblMensagem->SetHeight(34);
  lblMensagem->SetAutoSize(false);
  lblMensagem->SetAlignment(vcl::TAlignment::taCenter);
  lblMensagem->SetWordWrap(true);
  lblMensagem->SetVisible(false);
}

void TF_Tipo_Comissao_Detalhe_VarIndicador::BuildGrade() {
  cxGrid1 = NovoControle<vcl::TcxGrid>(this, this, "cxGrid1", vcl::TAlign::alClient, 0);
  cxGrid1DBTableView1 = new vcl::TcxGridDBTableView(this);
  cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
  cxGrid1DBTableView1->SetDataSource(dsrComissaoVarIndicador);
  cxGrid1DBTableView1->SetGroupByBox(false);
  cxGrid1DBTableView1->SetDeleting(false);
  cxGrid1->SetActiveView(cxGrid1DBTableView1);
  // The band limits and the colour are read-only. The rate is a spin edit bounded to 0 through
  // 100, and the kind is a lookup whose items ReleTipos fills in later.
  cxColFaixaInicial = Coluna("cxColFaixaInicial", "Faixa Inicial", "FAIXA_INICIAL", Percentual(), false, 120);
  cxColFaixaFinal = Coluna("cxColFaixaFinal", "Faixa Final", "FAIXA_FINAL", Percentual(), false, 120);
  vcl::TcxEditProperties aliquota = Percentual();
  aliquota.Kind = vcl::TcxEditKind::SpinEdit;
  aliquota.MinValue = 0;
  aliquota.MaxValue = 100.0;
  cxColAliquota = Coluna("cxColAliquota", "Alíquota", "ALIQUOTA", aliquota, true, 120);
  vcl::TcxEditProperties tipo;
  tipo.Kind = vcl::TcxEditKind::LookupComboBox;
  tipo.ShowLookupHeader = false;
  cxColTipo = Coluna("cxColTipo", "Tipo", "TIPO_COMISSAO", tipo, true, 140);
  vcl::TcxEditProperties cor;
  cor.Kind = vcl::TcxEditKind::ColorComboBox;
  cor.ColorItems = {vcl::clBlack, vcl::clRed, 33023, vcl::clYellow, vcl::clLime};
  cor.ShowColorNames = false;
  cor.ReadOnly = true;
  cxColCor = Coluna("cxColCor", "Cor", "COR", cor, false, 120);
}

vcl::TcxGridDBColumn* TF_Tipo_Comissao_Detalhe_VarIndicador::Coluna(const std::string& nome,
                                                                  const std::string& titulo,
                                                                  const std::string& campo,
                                                                  vcl::TcxEditProperties propriedades, bool editavel,
                                                                  int largura) {
  vcl::TcxGridDBColumn* coluna = cxGrid1DBTableView1->CreateColumn();
  coluna->SetName(nome);
  coluna->SetCaption(titulo);
  coluna->SetFieldName(campo);
  coluna->SetWidth(largura);
  coluna->SetEditing(editavel);
  // Properties are moved into the column, so the caller's copy is not used afterwards.
  coluna->SetProperties(std::move(propriedades));
  if (editavel) coluna->SetContentColor(kFundoEditavel);
  return coluna;
}

void TF_Tipo_Comissao_Detalhe_VarIndicador::ReleTipos() {
  // Close then Open re-runs the query, and the lookup list is cleared before it is refilled, so
  // repeated shows do not stack duplicates. After one pass the list holds exactly F→Fixo and
  // V→Variável.
  qryTipoComissao->Close();
  qryTipoComissao->Open();
  vcl::TcxEditProperties tipo = cxColTipo->Properties();
  tipo.LookupItems.clear();
  for (qryTipoComissao->First(); !qryTipoComissao->Eof(); qryTipoComissao->Next())
    tipo.LookupItems.emplace_back(qryTipoComissao->FieldByName("CODIGO").AsString(),
                                  qryTipoComissao->FieldByName("DESCRICAO").AsString());
  cxColTipo->SetProperties(std::move(tipo));
}

void TF_Tipo_Comissao_Detalhe_VarIndicador::FormShow(vcl::TComponent* Sender) {
  // The base FormShow runs first, then the lookup is refilled, then Cancela runs. The emptiness
  // test comes last so it counts only stored rows; when MainTable is null, the message stays
  // hidden.
  TF_DetailGrid5::FormShow(Sender);
  ReleTipos();
  Cancela();
  lblMensagem->SetVisible(MainTable && MainTable->IsEmpty());
}

}  // namespace kovra::commission
