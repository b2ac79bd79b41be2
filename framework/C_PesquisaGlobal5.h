#pragma once

#include <string>

#include "framework/C_PesquisaGlobalBase.h"

namespace kovra {

// The search dialog of the commission forms: like TF_PesquisaGlobal2, with an ordering column at start, a search
// ("&Localizar") that takes a single match at once, and a ROWID column that is kept for the caller but never
// shown nor offered for searching.
class TF_PesquisaGlobal5 : public TF_PesquisaGlobalBase {
 public:
  explicit TF_PesquisaGlobal5(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_PesquisaGlobal5"; }

  // As TF_PesquisaGlobal2::Open; a non-empty orderField orders the list by that column at start.
  vcl::Variant Open(const std::string& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                    const std::string& orderField);

  vcl::TSpeedButton* B_Localiza = nullptr;

 protected:
  void PreencheCampos(int defaultField) override;
  // One row found confirms it; several stop silently on the first, the dialog staying open.
  void AposPesquisa() override;

 private:
  void EscondeRowid();
};

}  // namespace kovra
