#pragma once

#include <string>

#include "commission/U_Tipo_Comissao_Detalhe.h"
#include "framework/C_EntryGrid2.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/DBGrids.h"

namespace kovra::commission {

// The list of every commission type, the entry of the commission maintenance: from it the user creates, opens,
// deletes and prints commission types. Its one editor edits the list's current row in place and lives as long as
// the list.
class TF_Tipo_Comissao : public TF_EntryGrid2 {
 public:
  explicit TF_Tipo_Comissao(vcl::TComponent* AOwner);
  ~TF_Tipo_Comissao() override;
  std::string ClassName() const override { return "TF_Tipo_Comissao"; }

  void B_AlteraClick(vcl::TComponent* Sender) override;
  void B_ExcluiClick(vcl::TComponent* Sender) override;
  void B_PrintClick(vcl::TComponent* Sender) override;

  vcl::TQuery Q_Tipo_Comissao;
  vcl::TUpdateSQL UPD_Tipo_Comissao;
  vcl::TDataSource DSQ_Tipo_Comissao;
  vcl::TDBGrid* DBGrid1 = nullptr;
  TF_Tipo_Comissao_Detalhe* F_Tipo_Comissao_Detalhe = nullptr;

 private:
  void BuildGrid();
};

// The open commission type list, set from the start of its creation until it is destroyed.
extern TF_Tipo_Comissao* F_Tipo_Comissao;

// Whether the local clock is within 0.125 day of the server's, both bounds accepted.
bool RelogiosProximos(vcl::TDateTime servidor, vcl::TDateTime local);

// Shows the list modeless (it then lives until its owner goes), or modally when the local clock agrees with the
// server's (otherwise a warning and no list); a modal list is destroyed when it closes.
void MostraTipoComissao(TF_Tipo_Comissao* form, bool Modal);

// What the export ex_tipo_comissao does: creates the list, owned by the module's application, and shows it.
void AbreTipoComissao(bool Modal);

}  // namespace kovra::commission
