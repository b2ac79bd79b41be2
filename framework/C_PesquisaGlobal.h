#pragma once

#include <string>
#include <vector>

#include "framework/C_PesquisaGlobalBase.h"

namespace kovra {

// Re-sorts the query behind `Grid` by the clicked column: ascending, then descending on the next click of the same
// column; a statement ordered by exactly that column loses its ordering. The condition and the parameters stay. A
// statement that no longer opens shows "Erro no filtro!", is put back as it was and stops silently. Does nothing
// when the grid is not over an open query.
void OrdenaGridPelaColuna(vcl::TDBGrid* Grid, vcl::TColumn* Column);

// The search dialog whose caller writes the statement into Query itself. With WordSearch the statement compares a
// column LIKE :wordsearch, and the search text, raised to upper case, fills it by the match mode of RadioButton1 to
// RadioButton3; without it the list is the statement's whole result.
class TF_PesquisaGlobal : public TF_PesquisaGlobalBase {
 public:
  explicit TF_PesquisaGlobal(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_PesquisaGlobal"; }

  // The value of column ResultField (1-based) of the chosen row, or Null when the user cancels. A confirmed choice
  // also keeps every column of the row for GetResults; a cancelled one leaves them as they were. Query is left
  // closed, its statement in place.
  vcl::Variant Open();

  // Column `index` (1-based) of the last confirmed row.
  vcl::Variant GetResults(int index) const;

  vcl::TSpeedButton* B_Pesquisa = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TRadioButton* RadioButton1 = nullptr;
  vcl::TRadioButton* RadioButton2 = nullptr;
  vcl::TRadioButton* RadioButton3 = nullptr;

 protected:
  void Pesquisa() override;

 private:
  vcl::TRadioButton* NovoModo(const std::string& name, const std::string& caption, const std::string& hint, int left);
  void PreparaAoMostrar();
  // The search text in the parameter by the match mode.
  void PreenchePalavra();

  std::vector<vcl::Variant> Results;
};

}  // namespace kovra
