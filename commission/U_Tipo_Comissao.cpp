/*
 * Holds the commission type list. The constructor prepares the type query with its update object,
 * builds a read-only grid over it, creates the single detail editor on the list's data source and
 * binds the type rules between them. The new, change and delete buttons and a double click hand
 * the current row to that editor, and printing goes through the inherited handler with the grid.
 * MostraTipoComissao shows a created list modeless, or modally after comparing the local clock
 * with the server's, and destroys it whenever it is not left open.
 */
#include "commission/U_Tipo_Comissao.h"

#include "commission/ComissaoDataSet.h"
#include "commission/ComissaoTabelas.h"
#include "commission/RegrasTipoComissao.h"
#include "platform/core/DateUtils.h"
#include "platform/ui/Dialogs.h"
#include "session/ModuleState.h"
#include "session/SharedRoutines.h"

namespace kovra::commission {

// Cleared by the destructor only while it still points at that list, and by MostraTipoComissao
// when it destroys one.
TF_Tipo_Comissao* F_Tipo_Comissao = nullptr;

namespace {

// One eighth of a day: three hours either way.
constexpr double kToleranciaRelogio = 0.125;  // day

struct TColuna {
  const char* Campo;
  const char* Titulo;
  vcl::TAlignment Alinhamento;
  int Largura;
};

constexpr TColuna kColunas[] = {
    {"ID_TIPO_COMISSAO", "Código", vcl::TAlignment::taRightJustify, 50},
    {"DESCRICAO", "Descrição", vcl::TAlignment::taLeftJustify, 250},
    {"COMISSAO_FIXA", "Fixa", vcl::TAlignment::taRightJustify, 70},
    {"COMISSAO_VARIAVEL", "Variável", vcl::TAlignment::taRightJustify, 70},
    {"FATURAMENTO", "Faturamento", vcl::TAlignment::taRightJustify, 80},
    {"LIQUIDACAO", "Liquidação", vcl::TAlignment::taRightJustify, 80},
};

}  // namespace

// The global is set first so anything reached during construction finds the list. The editor is
// created after the grid and before LigaEditor, which binds to it, and DoCreate runs last.
TF_Tipo_Comissao::TF_Tipo_Comissao(vcl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
  F_Tipo_Comissao = this;
  SetName("F_Tipo_Comissao");
  SetCaption("Tipo Comissão");
  PreparaDataSet(Q_Tipo_Comissao, UPD_Tipo_Comissao, TipoComissao());
  Q_Tipo_Comissao.AfterOpen = [](vcl::TDataSet& tipo) { FormataTipoComissao(tipo); };
  DSQ_Tipo_Comissao.SetDataSet(&Q_Tipo_Comissao);
  BuildGrid();
  MainTable = &Q_Tipo_Comissao;
  // The editor member is read when the button is clicked, by which time it has been created below.
  B_Novo->OnClick = [this](vcl::TComponent*) { F_Tipo_Comissao_Detalhe->NovoRegistro(&Q_Tipo_Comissao); };
  B_Print->SetEnabled(true);
  F_Tipo_Comissao_Detalhe = new TF_Tipo_Comissao_Detalhe(this, &DSQ_Tipo_Comissao);
  LigaEditor(Q_Tipo_Comissao, *F_Tipo_Comissao_Detalhe);
  DoCreate();
}

TF_Tipo_Comissao::~TF_Tipo_Comissao() {
  FormDestroy();
  DestroyComponents();
  if (F_Tipo_Comissao == this) F_Tipo_Comissao = nullptr;
}

void TF_Tipo_Comissao::BuildGrid() {
  DBGrid1 = new vcl::TDBGrid(this);
  DBGrid1->SetName("DBGrid1");
  DBGrid1->SetParent(this);
  DBGrid1->SetAlign(vcl::TAlign::alClient);
  DBGrid1->SetTabStop(true);
  // Rows change only through the editor, which a double click opens just like the change button.
  DBGrid1->SetReadOnly(true);
  for (const TColuna& coluna : kColunas) {
    vcl::TColumn& column = DBGrid1->AddColumn();
    column.SetFieldName(coluna.Campo);
    column.SetTitleCaption(coluna.Titulo);
    column.SetAlignment(coluna.Alinhamento);
    column.SetWidth(coluna.Largura);
  }
  DBGrid1->SetDataSource(&DSQ_Tipo_Comissao);
  DBGrid1->OnDblClick = [this](vcl::TComponent* Sender) { B_AlteraClick(Sender); };
  DBGrid1->OnTitleClick = [this](vcl::TColumn* column) { OnCliqueTitulo(column); };
}

void TF_Tipo_Comissao::B_AlteraClick(vcl::TComponent* Sender) {
  TF_EntryGrid2::B_AlteraClick(Sender);
  F_Tipo_Comissao_Detalhe->AlteraRegistro(&Q_Tipo_Comissao);
}

void TF_Tipo_Comissao::B_ExcluiClick(vcl::TComponent* Sender) {
  TF_EntryGrid2::B_ExcluiClick(Sender);
  F_Tipo_Comissao_Detalhe->ExcluiRegistro(&Q_Tipo_Comissao);
}

void TF_Tipo_Comissao::B_PrintClick(vcl::TComponent* Sender) {
  // The inherited print works on Grid, so it is pointed at this list's grid first.
  Grid = DBGrid1;
  TF_EntryGrid2::B_PrintClick(Sender);
}

bool RelogiosProximos(vcl::TDateTime servidor, vcl::TDateTime local) {
  // Both ends count: with the server at 45000.0, a local 45000.125 passes and 45000.13 does not.
  return local.value >= servidor.value - kToleranciaRelogio && local.value <= servidor.value + kToleranciaRelogio;
}

void MostraTipoComissao(TF_Tipo_Comissao* form, bool Modal) {
  // A list that cannot be shown is not left behind hidden.
  auto destroi = [form] {
    delete form;
    F_Tipo_Comissao = nullptr;
  };
  try {
    // The server time is read even for a modeless list, so a failure to read it also destroys the
    // list.
    const vcl::TDateTime servidor = DataHoraServidor();
    const vcl::TDateTime local = vcl::Now();
    // A modeless list skips the clock check and stays alive after showing.
    if (!Modal) return form->Show();
    if (RelogiosProximos(servidor, local))
      form->ShowModal();
    else
      vcl::MessageDlg("Data/hora do servidor é muito diferente do computador local.", vcl::TMsgDlgType::mtWarning,
                      vcl::mbOK);
  } catch (...) {
    destroi();
    throw;
  }
  // A modal list is destroyed once it closes, or right after the clock warning when it never
  // opened.
  if (Modal) destroi();
}

void AbreTipoComissao(bool Modal) { MostraTipoComissao(new TF_Tipo_Comissao(&Application()), Modal); }

}  // namespace kovra::commission
