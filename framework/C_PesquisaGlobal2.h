#pragma once

#include <string>

#include "framework/C_PesquisaGlobalBase.h"

namespace kovra {

// The search dialog whose caller hands the statement to Open: the user may narrow the list with a condition on
// one column ("&Pesquisar") and re-sort it by a column title, then picks a row.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobalBase {
 public:
  explicit TF_PesquisaGlobal2(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_PesquisaGlobal2"; }

  // The value of column resultField (1-based) of the chosen row, or Null when the user cancels. defaultField and
  // defaultOperator are the 1-based entries of ComboBox1 and ComboBox2 selected at start.
  vcl::Variant Open(const std::string& sql, int resultField, int defaultField, int defaultOperator, pgStyle style);

  vcl::TSpeedButton* B_Pesquisa = nullptr;
};

}  // namespace kovra
