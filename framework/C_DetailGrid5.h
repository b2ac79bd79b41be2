#pragma once

#include <array>
#include <string>

#include "framework/C_DetailGridBase.h"

namespace kovra {

// The second generation of the detail editing dialogs: its messages follow the module's language, the buttons and
// the close question run the focused field's exit before saving, FirstTabField is the control the descendant makes
// active in its constructor, and a grid of the dialog can be sorted by a clicked title. A descendant calls
// DoCreate() last in its constructor.
class TF_DetailGrid5 : public TF_DetailGridBase {
 public:
  explicit TF_DetailGrid5(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_DetailGrid5"; }

  // Deletes the current record of MTable: with Pergunta the user is asked, otherwise Retorno is the answer
  // (mrYes deletes).
  void ExcluiRegistro(vcl::TQuery* MTable, bool Pergunta, int Retorno);
  void FormShow(vcl::TComponent* Sender) override;
  // Re-opens the column's grid query ordered by the column's field, ascending.
  void CliqueTitulo(vcl::TColumn* Column);

  vcl::TBevel* Template_Separator1 = nullptr;
  vcl::TBevel* Template_Separator2 = nullptr;

 protected:
  std::string Mensagem(const std::string& chave) const override;
  bool TiraFocoAoSair(vcl::TWinControl*) const override { return true; }
  void AntesDeGravar() override { ExecutaOnExit(); }
  void RestauraAposConsulta(const std::array<bool, 4>& antes) override;

 private:
  void BuildSeparators();
};

// Replaces what follows the statement's last ORDER BY marker with an ascending ordering by `campo`; a statement
// without the marker first gets the WHERE marker line, so that a later condition finds its place.
void OrdenaPorCampo(vcl::TStringList& sql, const std::string& campo);

}  // namespace kovra
