#pragma once

#include <string>

#include "platform/data/Query.h"
#include "platform/print/RDprint.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEditors.h"

// The host's freight-document list form as host and module both see it. The module receives the host's form
// across the dlopen boundary and works on these components directly, so this class is header-only: the module
// links none of the host's code and reaches the host's behaviour only through the virtual methods.
//
// The components are built and owned by the host's implementation; the members here only name them.
class TF_Fretes_CTRC : public vcl::TForm {
 public:
  explicit TF_Fretes_CTRC(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}
  std::string ClassName() const override { return "TF_Fretes_CTRC"; }

  // The freight documents, ordered by NUMERO_CTRC then DATA_EMISSAO; its current row is the document printed.
  vcl::TQuery* Q_Fretes = nullptr;
  // Multiple row selection: its SelectedRows are bookmarks of Q_Fretes in the dataset's order.
  vcl::TDBGrid* DBGrid1 = nullptr;
  vcl::TRDprint* RDprint1 = nullptr;
  // One rural property, by the parameter Propriedade.
  vcl::TQuery* Q_PropriedadeRural = nullptr;
  // The list's filters, read when the list is refreshed.
  vcl::TCheckBox* cbPendentes = nullptr;
  vcl::TCheckBox* cbImpressos = nullptr;
  vcl::TCheckBox* cbCancelados = nullptr;
  vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // the company, by its key value
  vcl::TcxDateEdit* AdrockDateTimeEdit1 = nullptr;       // first day of the period
  vcl::TcxDateEdit* AdrockDateTimeEdit2 = nullptr;       // last day of the period

  // Re-opens Q_Fretes with the filters as they stand; the grid's selection is gone afterwards.
  virtual void AtualizaFretes() = 0;
  // The text with every CR and every LF replaced by one blank each, so its length is unchanged.
  virtual std::string RetiraQuebrasLinha(const std::string& texto) const = 0;
};
