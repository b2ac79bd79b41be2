#include "host/gui/OffscreenTour.h"

#include <utility>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"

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
  }

 private:
  void ThroughList(vcl::TForm& list) {
    situation_ = "Novo_Padrao";
    Click(list, "B_Novo");
    auto* grid = list.Find<vcl::TDBGrid>("DBGrid1");
    vcl::TDataSet* types = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!types) return;
    // An existing type of each of these methods: its pages, and the dialogs the editor keeps on its rows.
    for (const auto& [method, situation] : {std::pair{"R", "Repasse"}, std::pair{"S", "Padrao"}}) {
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
    }
    if (situation_ != "Novo_Padrao") ThroughDialogs(editor);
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
  fretes.Close();
  offscreen.OnModalShown = TCommissionTour(offscreen);
  gui.OpenTipoComissao(true);
  offscreen.OnModalShown = nullptr;
}

}  // namespace kovra::host
