#pragma once

#include <optional>

#include "host/fretes/PrintRequest.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace kovra::host {

// Which layout's form the user is about to line up: one button per layout, as the list's print buttons name them
// (Alt+1, Alt+2), and "Cancelar" or Esc to give up.
class TLayoutChoiceForm : public vcl::TForm {
 public:
  explicit TLayoutChoiceForm(vcl::TComponent* AOwner);

  // The layout of the button clicked; none when the user gave up.
  std::optional<TPrintLayout> Chosen() const { return chosen_; }

  vcl::TLabel* L_Pergunta = nullptr;
  vcl::TButton* B_Tolvesk = nullptr;
  vcl::TButton* B_Quindara = nullptr;
  vcl::TButton* B_Cancela = nullptr;

 private:
  vcl::TButton* NewButton(const std::string& name, const std::string& caption, int left);
  void Choose(TPrintLayout layout);

  std::optional<TPrintLayout> chosen_;
};

// Asks the layout in a modal TLayoutChoiceForm; none when the user gave up.
std::optional<TPrintLayout> AskLayout(vcl::TComponent* owner);

}  // namespace kovra::host
