#pragma once

#include <array>
#include <string>

#include "framework/C_DetailGridBase.h"

namespace kovra {

// The first generation of the detail editing dialogs: its messages are Portuguese in every language, the save runs
// the focused field's exit itself, and a descendant sets FirstTabField in its own show handler before calling
// FormShow. A descendant calls DoCreate() last in its constructor.
class TF_DetailGrid2 : public TF_DetailGridBase {
 public:
  explicit TF_DetailGrid2(vcl::TComponent* AOwner);
  std::string ClassName() const override { return "TF_DetailGrid2"; }

  // Asks "Deseja excluir registro?" and deletes the current record of MTable on Yes.
  void ExcluiRegistro(vcl::TQuery* MTable);
  void Grava() override;
  // Focuses FirstTabField when it can take the focus; a failure to focus leaves the focus where it is.
  void FormShow(vcl::TComponent* Sender) override;

 protected:
  std::string Mensagem(const std::string& chave) const override;
  bool TiraFocoAoSair(vcl::TWinControl* control) const override;
  void RestauraAposConsulta(const std::array<bool, 4>& antes) override;
};

}  // namespace kovra
