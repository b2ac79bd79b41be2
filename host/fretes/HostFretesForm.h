#pragma once

#include <memory>
#include <string>

#include "host/fretes/FretesCtrc.h"
#include "platform/data/DataSource.h"

namespace kovra::host {

// The host's freight-document list form: builds the components the module prints from, with their queries on
// the host's database `databaseName` (which must be connected: the company list opens at once), and refreshes
// the list by its filters.
class THostFretesForm : public TF_Fretes_CTRC {
 public:
  THostFretesForm(vcl::TComponent* AOwner, const std::string& databaseName,
                  const vcl::TFormatSettings& formatSettings);
  ~THostFretesForm() override;

  void AtualizaFretes() override;
  std::string RetiraQuebrasLinha(const std::string& texto) const override;

 private:
  void BuildFilters(const vcl::TFormatSettings& formatSettings);
  void BuildList();
  void BuildPrinter();

  std::string databaseName_;
  std::unique_ptr<vcl::TQuery> fretes_;
  std::unique_ptr<vcl::TQuery> propriedadeRural_;
  std::unique_ptr<vcl::TQuery> empresas_;
  vcl::TDataSource dsFretes_;
  vcl::TDataSource dsEmpresas_;
};

}  // namespace kovra::host
