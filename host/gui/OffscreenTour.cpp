#include "host/gui/OffscreenTour.h"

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

}  // namespace

void RunOffscreenTour(THostGui& gui, int documents) {
  gui.MainForm().Show();
  THostFretesForm& fretes = gui.Fretes();
  SelectFirst(fretes, documents);
  fretes.Show();
  for (vcl::TButton* print : {fretes.B_Imprime_Tolvesk, fretes.B_Imprime_Quindara}) {
    SelectFirst(fretes, documents);
    print->Click();
  }
  fretes.Close();
  gui.OpenTipoComissao(true);
}

}  // namespace kovra::host
