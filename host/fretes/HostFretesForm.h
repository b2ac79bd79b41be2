#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/fretes/FretesCtrc.h"
#include "host/fretes/PrintRequest.h"
#include "platform/data/DataSource.h"
#include "platform/ui/ExtCtrls.h"

namespace kovra::host {

// The host's freight-document list form: the filters above the list, the print buttons below it, the components the
// module prints from, with their queries on the host's database `databaseName` (which must be connected: the company
// list opens at once), and the refresh of the list by its filters.
class THostFretesForm : public TF_Fretes_CTRC {
 public:
  THostFretesForm(vcl::TComponent* AOwner, const std::string& databaseName,
                  const vcl::TFormatSettings& formatSettings);
  ~THostFretesForm() override;

  // The module asks for the list again after a print job, so that it shows the new statuses.
  void AtualizaFretes() override;
  std::string RetiraQuebrasLinha(const std::string& texto) const override;

  // Reads the list by its filters.
  void ReadList();
  // Sets every filter at once and reads the list once (set one by one, a box or the company reads it on each):
  // the documents of the statuses given by their letters ('P', 'I', 'C') issued by the company in the period.
  void SetFilters(const std::string& statuses, const vcl::Variant& company, const vcl::Variant& from,
                  const vcl::Variant& to);
  // A list no one sees again (the command line prints and ends) is not read again when a print job closes.
  void SetReadAgainAfterPrinting(bool value) { readAgainAfterPrinting_ = value; }

  // Sets the period to the first and last issue dates of the chosen company's documents (today's date when it has
  // none), so that the list shows all of them.
  void ShowWholePeriod();

  vcl::TPanel* P_Filtros = nullptr;
  vcl::TButton* B_Atualiza = nullptr;
  vcl::TPanel* P_Botoes = nullptr;
  vcl::TButton* B_Imprime_Tolvesk = nullptr;
  vcl::TButton* B_Imprime_Quindara = nullptr;
  vcl::TButton* B_Alinha = nullptr;
  vcl::TButton* B_Fecha = nullptr;

  // Prints the selected documents in a layout; the host connects it to the module's export. A print button with no
  // document selected asks for a selection instead.
  std::function<void(TPrintLayout)> OnImprime;
  // Lines a layout's pre-printed form up on the printer; "Alinhar formulário..." asks the layout first.
  std::function<void(TPrintLayout)> OnAlinha;

 private:
  void BuildFilters(const vcl::TFormatSettings& formatSettings);
  void BuildList();
  void BuildButtons();
  void BuildPrinter();
  void Imprime(TPrintLayout layout);
  void Alinha();
  void FiltrosKeyDown(vcl::Word& Key, vcl::TShiftState Shift);

  // The filters as they stand, to tell whether the list shown was read with them.
  struct TFiltros {
    std::string empresa;
    std::optional<double> inicio, fim;  // none for an empty date
    bool pendentes, impressos, cancelados;
    bool operator==(const TFiltros&) const = default;
  };
  TFiltros Filtros() const;
  // Re-reads the list when a filter differs from the ones it was read with, so that what is shown (and printed) is
  // always what the filters ask for.
  void FiltroAlterado();

  std::string databaseName_;
  std::unique_ptr<vcl::TQuery> fretes_;
  std::unique_ptr<vcl::TQuery> propriedadeRural_;
  std::unique_ptr<vcl::TQuery> empresas_;
  vcl::TDataSource dsFretes_;
  vcl::TDataSource dsEmpresas_;
  std::optional<TFiltros> listados_;
  bool settingFilters_ = false;
  bool readAgainAfterPrinting_ = true;
};

}  // namespace kovra::host
