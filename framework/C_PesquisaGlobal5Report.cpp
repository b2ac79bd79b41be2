/*
 * Builds the report search dialog: the Localizar design without the data grid, replaced by a table
 * view with a checkbox column, nine data columns and a hidden active-flag column, plus a situation
 * panel and a panel of marking buttons. Each Open reads parametrosPesquisa, wraps its Sql as
 * derived table T, binds the fixed grid columns to the fields, shows the dialog and turns the
 * chosen rows into a list before resetting the parameters. Every search rewrites the statement
 * from Sql, adds the situation condition and confirms a lone row.
 */
#include "framework/C_PesquisaGlobal5Report.h"

#include <exception>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Dialogs.h"

namespace kovra {
namespace {

constexpr const char* kSel = "SEL";
constexpr const char* kAtivo = "ATIVO";
constexpr int kColunasDeDados = 10;  // the selection column and nine data columns; grdAtivo comes after them
// Background of the current row, drawn with white text by PintaCelula.
constexpr vcl::TColor kAzulSelecao = 0x6A240A;

// The three rules MarcaTodos applies to each row's old mark, 1 or 0: set, clear, or invert (1
// gives 0, 0 gives 1).
int Marcado(int) { return 1; }
int Desmarcado(int) { return 0; }
int Invertido(int marca) { return marca == 1 ? 0 : 1; }

}  // namespace

// The fifth generation's design, with a grid of the grid pack instead of the data grid.
TF_PesquisaGlobalBase::TDesenho TF_PesquisaGlobal5Report::DesenhoReport() {
  TDesenho desenho = DesenhoLocalizar("F_PesquisaGlobal5Report");
  // Without GradeDB the base builds no DBGrid1, so there is no title sort or grid popup, and
  // FocaGrade is overridden to focus cxGrid1.
  desenho.GradeDB = false;
  return desenho;
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(vcl::TComponent* AOwner)
    : TF_PesquisaGlobalBase(AOwner, DesenhoReport()), UPD_Query(std::make_unique<vcl::TUpdateSQL>()) {
  B_Localiza = PreparaLocalizar();
  // The marks of the SEL column live in the cache only: the update object has no statement to write them with.
  Query->SetCachedUpdates(true);
  Query->SetUpdateObject(UPD_Query.get());
  BuildSituacao();
  BuildMarcacao();
  BuildGrade();
  OnShow = [this](vcl::TComponent*) { AoMostrar(); };
  OnClose = [this](vcl::TComponent*, vcl::TCloseAction&) {
    // An OK close keeps the parameters because Open still reads ResultField and the selection flag
    // in Escolhidos, then resets them itself.
    if (ModalResult() != vcl::mrOk) LimpaParametros();
  };
  LimpaParametros();
  DoCreate();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
  Query->Close();
  // Query, a base member, outlives UPD_Query, so it is detached here before the update object is
  // destroyed.
  Query->SetUpdateObject(nullptr);
}

void TF_PesquisaGlobal5Report::BuildSituacao() {
  pnlAtivo = Novo<vcl::TPanel>(this, Panel1, "pnlAtivo", 336, 34, 216, 26);
  chkAtivos = Novo<vcl::TCheckBox>(this, pnlAtivo, "chkAtivos", 8, 4, 90, 17);
  chkAtivos->SetCaption("Ativos");
  chkAtivos->SetChecked(true);
  chkInativos = Novo<vcl::TCheckBox>(this, pnlAtivo, "chkInativos", 108, 4, 90, 17);
  chkInativos->SetCaption("Inativos");
  for (vcl::TCheckBox* situacao : {chkAtivos, chkInativos})
    situacao->OnClick = [this](vcl::TComponent*) {
      // ajustandoSituacao_ keeps AoMostrar's resetting of the boxes from starting searches of its
      // own.
      if (!ajustandoSituacao_) Pesquisa();
    };
}

void TF_PesquisaGlobal5Report::BuildMarcacao() {
  pnlMultiplasSelecao = Novo<vcl::TPanel>(this, this, "pnlMultiplasSelecao", 0, 328, 560, 32);
  pnlMultiplasSelecao->SetAlign(vcl::TAlign::alBottom);
  b_SelecionarTodos = NovoBotaoMarca("b_SelecionarTodos", "Selecionar Todos", 4, Marcado);
  b_DesmarcarTodos = NovoBotaoMarca("b_DesmarcarTodos", "Desmarcar Todos", 32, Desmarcado);
  b_InverterSelecao = NovoBotaoMarca("b_InverterSelecao", "Inverter Seleção", 60, Invertido);
}

vcl::TSpeedButton* TF_PesquisaGlobal5Report::NovoBotaoMarca(const std::string& name, const std::string& hint, int left,
                                                            int (*novo)(int)) {
  auto* botao = Novo<vcl::TSpeedButton>(this, pnlMultiplasSelecao, name, left, 4, 24, 24);
  botao->SetHint(hint);
  botao->SetShowHint(true);
  botao->OnClick = [this, novo](vcl::TComponent*) { MarcaTodos(novo); };
  return botao;
}

void TF_PesquisaGlobal5Report::BuildGrade() {
  cxGrid1 = Novo<vcl::TcxGrid>(this, this, "cxGrid1", 0, 104, 560, 224);
  cxGrid1->SetAlign(vcl::TAlign::alClient);
  cxGrid1DBTableView1 = new vcl::TcxGridDBTableView(this);
  cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
  cxGrid1DBTableView1->SetDataSource(DataSource1.get());
  cxGrid1DBTableView1->SetDeleting(false);
  cxGrid1DBTableView1->SetGroupByBox(false);
  cxGrid1->SetActiveView(cxGrid1DBTableView1);

  // Column 0 holds the SEL marks; its "1" and "0" are the texts Escolhidos and MarcaTodos compare.
  grdColunSelecionado = cxGrid1DBTableView1->CreateColumn();
  grdColunSelecionado->SetName("grdColunSelecionado");
  vcl::TcxEditProperties caixa;
  caixa.Kind = vcl::TcxEditKind::CheckBox;
  caixa.ValueChecked = "1";
  caixa.ValueUnchecked = "0";
  grdColunSelecionado->SetProperties(caixa);
  // Creates view columns 1 to 9 (named 2 to 10), so grdAtivo becomes column 10.
  for (int i = 2; i <= kColunasDeDados; ++i) {
    vcl::TcxGridDBColumn* coluna = cxGrid1DBTableView1->CreateColumn();
    coluna->SetName("cxGrid1DBTableView1Column" + std::to_string(i));
    coluna->SetEditing(false);
  }
  grdAtivo = cxGrid1DBTableView1->CreateColumn();
  grdAtivo->SetName("grdAtivo");
  grdAtivo->SetEditing(false);
  grdAtivo->SetVisible(false);

  cxGrid1DBTableView1->OnCustomDrawCell = [this](vcl::TcxGridDBTableView&, vcl::TcxGridDBColumn& column, int row,
                                                 vcl::TcxCellStyle& style) { PintaCelula(column, row, style); };
  cxGrid1DBTableView1->OnDblClick = [this](vcl::TComponent*) { MarcaEConfirma(); };
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

void TF_PesquisaGlobal5Report::EscreveSqlBase() {
  vcl::TStringList& linhas = Query->SQL();
  linhas.Clear();
  linhas.Add("SELECT T.*  FROM (");
  linhas.Add(parametrosPesquisa.Sql);
  linhas.Add(") T ");
  linhas.Add(kMarcaWhere);
  linhas.Add(kMarcaOrderBy);
}

void TF_PesquisaGlobal5Report::MontaSqlBase() {
  Query->Close();
  EscreveSqlBase();
  Query->Open();
}

std::unique_ptr<vcl::TStringList> TF_PesquisaGlobal5Report::Open() {
  std::unique_ptr<vcl::TStringList> escolhidos;
  try {
    pnlMultiplasSelecao->SetVisible(MultiplaSelecao());
    grdColunSelecionado->SetVisible(MultiplaSelecao());
    TParametrosPesquisa& p = parametrosPesquisa;
    // With no active column given, the text ATIVO anywhere in the upper-cased statement, not only
    // as a column name, selects the ATIVO column.
    if (p.nomeCampoAtivo.empty() && vcl::UpperCase(p.Sql).find(kAtivo) != std::string::npos) p.nomeCampoAtivo = kAtivo;
    pnlAtivo->SetVisible(!p.nomeCampoAtivo.empty());
    if (pnlAtivo->Visible()) grdAtivo->SetFieldName(p.nomeCampoAtivo);
    // The query must be open before PreparaGrade, which reads its field names.
    MontaSqlBase();
    B_Localiza->SetVisible(true);
    Panel1->SetVisible(true);
    ItemPesquisa->SetEnabled(true);
    PreparaGrade();
    // Tag 1 makes AoMostrar focus the search text.
    SetTag(1);
    if (ShowModal() == vcl::mrOk) {
      escolhidos = Escolhidos();
      // Escolhidos reads ResultField and the selection flag, so the reset comes after it.
      LimpaParametros();
    }
    Query->Close();
  } catch (...) {
    // The contract of this dialog is to hand back a list or nothing, never an exception: the error is shown here.
    LimpaParametros();
    Query->Close();
    // The error goes to the application's handler, and Open then returns nullptr.
    AplicacaoDe(*this).HandleException(this, std::current_exception());
  }
  return escolhidos;
}

void TF_PesquisaGlobal5Report::PreparaGrade() {
  const std::string& nomeAtivo = parametrosPesquisa.nomeCampoAtivo;
  std::vector<std::string> campos;
  indiceAtivo_ = -1;
  indiceSel_ = -1;
  for (int i = 0; i < Query->FieldCount(); ++i) {
    const std::string nome = Query->Fields(i).FieldName();
    campos.push_back(nome);
    const std::string maiusculo = vcl::UpperCase(nome);
    if (!nomeAtivo.empty() && maiusculo == nomeAtivo) indiceAtivo_ = i;
    if (MultiplaSelecao() && maiusculo == kSel) indiceSel_ = i;
    // A statement with more columns than the grid has shows the first ones.
    const int coluna = MultiplaSelecao() ? i : i + 1;
    if (coluna < kColunasDeDados) {
      cxGrid1DBTableView1->Columns(coluna).SetFieldName(nome);
      cxGrid1DBTableView1->Columns(coluna).SetCaption(nome);
    }
  }
  if (MultiplaSelecao() && indiceSel_ < 0)
    throw vcl::Exception("A pesquisa com seleção múltipla precisa da coluna SEL como primeira coluna.");
  if (indiceAtivo_ >= 0) campos.erase(campos.begin() + indiceAtivo_);
  // The columns a previous use hid come back when this statement has fields for them.
  const int visiveis = static_cast<int>(campos.size()) + (MultiplaSelecao() ? 0 : 1);
  for (int coluna = 1; coluna < kColunasDeDados; ++coluna)
    cxGrid1DBTableView1->Columns(coluna).SetVisible(coluna < visiveis);
  if (MultiplaSelecao()) grdColunSelecionado->SetCaption("");
  // More than three columns to search (SEL counted) are fitted to their contents; fewer share the grid's width.
  const bool ajusta = campos.size() > 3;
  cxGrid1DBTableView1->SetColumnAutoWidth(!ajusta);
  if (ajusta) cxGrid1DBTableView1->ApplyBestFit();
  // SEL is dropped so the column list offers data columns only.
  if (MultiplaSelecao()) campos.erase(campos.begin() + indiceSel_);
  ComboBox1->SetItemIndex(-1);
  ComboBox1->Items().Assign(std::move(campos));
  // The defaults, 2 and 3, choose the second column and, in the Localizar operator order,
  // "Contendo".
  ComboBox1->SetItemIndex(parametrosPesquisa.DefaultField.AsInteger() - 1);
  ComboBox2->SetItemIndex(parametrosPesquisa.DefaultOperator.AsInteger() - 1);
}

std::unique_ptr<vcl::TStringList> TF_PesquisaGlobal5Report::Escolhidos() {
  auto escolhidos = std::make_unique<vcl::TStringList>();
  const int resultField = static_cast<int>(parametrosPesquisa.ResultField.AsInteger());
  if (!MultiplaSelecao()) {
    escolhidos->Add(Query->Fields(resultField - 1).AsString());
    return escolhidos;
  }
  // Behind SEL, field ResultField counts from the first data column.
  vcl::TField& valor = Query->Fields(resultField);
  Query->First();
  // A list of one row is returned whether or not that row is marked.
  if (Query->RecordCount() == 1) {
    escolhidos->Add(valor.AsString());
    return escolhidos;
  }
  // Marked rows are collected in query order; ResultField 1 reads Fields(1), the first column
  // after SEL.
  for (; !Query->Eof(); Query->Next())
    if (Query->Fields(indiceSel_).AsString() == "1") escolhidos->Add(valor.AsString());
  return escolhidos;
}

void TF_PesquisaGlobal5Report::AoMostrar() {
  // Open sets Tag to 1, so after Open the search text takes focus.
  if (Tag() == 1) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else {
    FocaGrade();
  }
  ajustandoSituacao_ = true;
  chkInativos->SetChecked(false);
  chkAtivos->SetChecked(true);
  ajustandoSituacao_ = false;
  try {
    // Each show searches at once with the current text, column and operator, restricted to active
    // rows.
    Pesquisa();
  } catch (const vcl::EAbort&) {
    // Several rows found: the list stays, on its first row.
  }
}

std::string TF_PesquisaGlobal5Report::CondicaoSituacao() const {
  const bool ativos = chkAtivos->Checked();
  const bool inativos = chkInativos->Checked();
  // Both boxes give an empty line; only Inativos gives AND "ATIVO" = 0. Pesquisa never calls this
  // with neither box checked.
  if (ativos && inativos) return "";
  return "AND " + NomeColunaSQL(parametrosPesquisa.nomeCampoAtivo) + " = " + (ativos ? "1" : "0");
}

void TF_PesquisaGlobal5Report::Pesquisa() {
  if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
    vcl::MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", vcl::TMsgDlgType::mtInformation,
                    vcl::mbOK);
    return;
  }
  vcl::TCursorGuard espera(AplicacaoDe(*this), vcl::crSQLWait);
  // The condition is built before Close, so a missing column choice throws while the query and its
  // statement are untouched.
  const std::string condicao = CondicaoPesquisa();
  Query->Close();
  // Rewriting from Sql drops the previous condition and situation line.
  EscreveSqlBase();
  AplicaCondicao(Query->SQL(), condicao);
  // For Sql S, column NOME, Maiúsculas and only Ativos checked, the lines are: SELECT T.* FROM (,
  // S, ) T, the where marker, WHERE Upper("NOME") with the operator's predicate, the order-by
  // marker, and AND "ATIVO" = 1.
  if (pnlAtivo->Visible()) Query->SQL().Add(CondicaoSituacao());
  Query->Open();
  AposPesquisa();
}

void TF_PesquisaGlobal5Report::AposPesquisa() { ConfirmaLinhaUnica(); }

void TF_PesquisaGlobal5Report::FocaGrade() {
  if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
}

void TF_PesquisaGlobal5Report::MarcaTodos(int (*novo)(int)) {
  if (!Query->Active()) Query->Open();
  // There is nothing to mark when the list is empty or has no SEL field, as happens outside
  // multiple selection.
  if (Query->IsEmpty() || indiceSel_ < 0) return;
  // The bookmark returns the cursor to its row after the walk.
  const vcl::TBookmark atual = Query->GetBookmark();
  vcl::TField& sel = Query->Fields(indiceSel_);
  for (Query->First(); !Query->Eof(); Query->Next()) {
    Query->Edit();
    // Under Invertido, marks 1, 0, 1 become 0, 1, 0; each change is posted to the cache.
    sel.SetAsInteger(novo(sel.AsString() == "1" ? 1 : 0));
    Query->Post();
  }
  Query->GotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::MarcaEConfirma() {
  if (!Query->Active() || Query->IsEmpty()) return;
  // In multiple selection the double-clicked row is marked and joins any rows marked before.
  if (MultiplaSelecao() && indiceSel_ >= 0) {
    Query->Edit();
    Query->Fields(indiceSel_).SetAsInteger(1);
    Query->Post();
  }
  B_OK->Click();
}

void TF_PesquisaGlobal5Report::PintaCelula(vcl::TcxGridDBColumn&, int row, vcl::TcxCellStyle& style) const {
  if (!Query->Active()) return;
  // The current row is drawn white on blue whatever its situation.
  if (row == Query->RecNo()) {
    style.FontColor = vcl::clWhite;
    style.Color = kAzulSelecao;
    return;
  }
  // Any active value other than "1", such as 0, draws the row in red.
  const bool inativo = pnlAtivo->Visible() && indiceAtivo_ >= 0 && Query->ValueAt(row, indiceAtivo_).AsString() != "1";
  style.FontColor = inativo ? vcl::clRed : vcl::clBlack;
}

}  // namespace kovra
