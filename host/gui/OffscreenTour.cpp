#include "host/gui/OffscreenTour.h"

#include <utility>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/cxGrid.h"

namespace kovra::host {
namespace {

// Printing refreshes the list, which clears the selection; each print starts from a fresh one.
void SelectFirst(THostFretesForm& form, int documents) {
  vcl::TQuery& fretes = *form.Q_Fretes;
  form.DBGrid1->SelectedRows().Clear();
  fretes.First();
  for (int i = 0; i < documents && !fretes.Eof(); ++i, fretes.Next())
    form.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
  fretes.First();
}

// The commission maintenance belongs to the module: the tour reaches its windows by the names of their components,
// as a user finds them on the screen.
class TCommissionTour {
 public:
  explicit TCommissionTour(vcl::qt::TOffscreenWindowSystem& offscreen) : offscreen_(offscreen) {}

  void operator()(vcl::TForm& form) {
    if (form.Name() == "F_Tipo_Comissao")
      ThroughList(form);
    else if (form.Name() == "F_Tipo_Comissao_Detalhe")
      ThroughPages(form);
    else if (form.Name() == "F_Tipo_Comissao_Detalhe_VarVolume" && !calculatorDrawn_)
      ThroughCalculator(form);
  }

 private:
  void ThroughList(vcl::TForm& list) {
    situation_ = "Novo_Padrao";
    Click(list, "B_Novo");
    auto* grid = list.Find<vcl::TDBGrid>("DBGrid1");
    vcl::TDataSet* types = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!types) return;
    // The first existing type of each method: its pages with their lists, and the dialogs its lists open for one use.
    const std::pair<const char*, const char*> methods[] = {{"R", "Repasse"},
                                                           {"S", "Padrao"},
                                                           {"O", "Metodo_Sobre_Preco"},
                                                           {"M", "Metodo_Margem"},
                                                           {"P", "Metodo_Porcentagem_Sobre_Preco"},
                                                           {"V", "Metodo_Variavel"},
                                                           {"L", "Metodo_Volume_Recebido"}};
    for (const auto& [method, situation] : methods) {
      for (types->First(); !types->Eof(); types->Next()) {
        if (types->FieldByName("COMPOSICAO").AsString() != method) continue;
        situation_ = situation;
        Click(list, "B_Altera");
        break;
      }
    }
  }

  void ThroughPages(vcl::TForm& editor) {
    auto* pages = editor.Find<vcl::TPageControl>("PageControl1");
    if (!pages) return;
    for (int i = 0; i < pages->PageCount(); ++i) {
      vcl::TTabSheet* page = pages->Pages(i);
      if (!page->TabVisible()) continue;
      pages->SetActivePage(page);
      offscreen_.Draw(editor, editor.Name() + "_" + situation_ + "_" + page->Name());
      if (page->Name() == "TS_Comissao_Variavel") ThroughIndicators(editor);
    }
    if (situation_ == "Novo_Padrao") return;
    // The dialogs the editor keeps are drawn on two types; the ones its lists open for one use on each type that
    // has them.
    if (situation_ == "Repasse" || situation_ == "Padrao") ThroughDialogs(editor);
    ThroughOneUseDialogs(editor);
  }

  // The inner page of the indicator list, beside the volume list that the page shows first.
  void ThroughIndicators(vcl::TForm& editor) {
    auto* inner = editor.Find<vcl::TPageControl>("PageControl_Variavel");
    auto* indicators = editor.Find<vcl::TTabSheet>("TS_Premio_Indicador");
    if (!inner || !indicators) return;
    vcl::TTabSheet* first = inner->ActivePage();
    inner->SetActivePage(indicators);
    offscreen_.Draw(editor, editor.Name() + "_" + situation_ + "_" + indicators->Name());
    inner->SetActivePage(first);
  }

  // A volume band opened by "&Modifica" of each list that shows it, and the award bands of an indicator that has
  // rules, by "&Detalhes"; each dialog is drawn as it is shown.
  void ThroughOneUseDialogs(vcl::TForm& editor) {
    if (ShowPage(editor, "PageControl1", "TS_Comissao_Variavel") &&
        ShowPage(editor, "PageControl_Variavel", "TS_Variavel_Volume"))
      ClickIfEnabled(editor, "B_Modifica_Var_Volume");
    if (ShowPage(editor, "PageControl1", "TS_Comissao_Volume")) ClickIfEnabled(editor, "B_Modifica_Volume");
    if (!ShowPage(editor, "PageControl1", "TS_Comissao_Variavel") ||
        !ShowPage(editor, "PageControl_Variavel", "TS_Premio_Indicador"))
      return;
    auto* grid = editor.Find<vcl::TcxGrid>("cxGrid_Indicadores");
    vcl::TDataSet* indicators = grid && grid->ActiveView() && grid->ActiveView()->DataSource()
                                    ? grid->ActiveView()->DataSource()->DataSet()
                                    : nullptr;
    if (!indicators) return;
    for (indicators->First(); !indicators->Eof(); indicators->Next()) {
      if (indicators->FieldByName("POSSUI_REGRAS").AsString() != "Sim") continue;
      ClickIfEnabled(editor, "B_Detalhes");
      return;
    }
  }

  // The pop-up calculator of the final limit, once.
  void ThroughCalculator(vcl::TForm& dialog) {
    calculatorDrawn_ = true;
    if (auto* limit = dialog.Find<vcl::TRxDBCalcEdit>("edtFaixaFinal")) limit->DropDown();
  }

  // Brings a page forward when its tab is shown; false when the form has no such page or hides it.
  static bool ShowPage(vcl::TForm& form, const std::string& control, const std::string& name) {
    auto* pages = form.Find<vcl::TPageControl>(control);
    auto* page = form.Find<vcl::TTabSheet>(name);
    if (!pages || !page || !page->TabVisible()) return false;
    pages->SetActivePage(page);
    return true;
  }

  static void ClickIfEnabled(vcl::TForm& form, const std::string& button) {
    auto* found = form.Find<vcl::TSpeedButton>(button);
    if (found && found->Enabled()) found->Click();
  }

  // The dialogs the editor owns, as they stand on the existing type's rows.
  void ThroughDialogs(vcl::TForm& editor) {
    for (int i = 0; i < editor.ComponentCount(); ++i)
      if (auto* dialog = dynamic_cast<vcl::TForm*>(editor.Components(i)))
        offscreen_.Draw(*dialog, dialog->Name() + "_" + situation_);
  }

  static void Click(vcl::TForm& form, const std::string& button) {
    if (auto* found = form.Find<vcl::TSpeedButton>(button)) found->Click();
  }

  vcl::qt::TOffscreenWindowSystem& offscreen_;
  std::string situation_;
  bool calculatorDrawn_ = false;
};

}  // namespace

void RunOffscreenTour(THostGui& gui, vcl::qt::TOffscreenWindowSystem& offscreen, int documents) {
  gui.MainForm().Show();
  THostFretesForm& fretes = gui.Fretes();
  SelectFirst(fretes, documents);
  fretes.Show();
  for (vcl::TButton* print : {fretes.B_Imprime_Tolvesk, fretes.B_Imprime_Quindara}) {
    SelectFirst(fretes, documents);
    print->Click();
  }
  // The question "Alinhar formulário..." asks (left there, as every modal form is), then the first layout's alignment.
  fretes.B_Alinha->Click();
  gui.Align(TPrintLayout::Tolvesk);
  // The list as a keyboard user sees it: the documents selected and counted under the grid, the focus on a button.
  SelectFirst(fretes, documents);
  fretes.B_Imprime_Tolvesk->SetFocus();
  offscreen.Draw(fretes, fretes.Name() + "_Foco");
  fretes.Close();
  offscreen.OnModalShown = TCommissionTour(offscreen);
  gui.OpenTipoComissao(true);
  offscreen.OnModalShown = nullptr;
}

}  // namespace kovra::host
