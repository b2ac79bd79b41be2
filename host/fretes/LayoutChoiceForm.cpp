#include "host/fretes/LayoutChoiceForm.h"

#include <memory>

namespace kovra::host {

TLayoutChoiceForm::TLayoutChoiceForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("F_Alinha_Formulario");
  SetCaption("Alinhar formulário");
  SetBorderStyle(vcl::TBorderStyle::bsDialog);
  SetPosition(vcl::TPosition::poOwnerFormCenter);
  SetClientWidth(524);
  SetClientHeight(80);
  SetKeyPreview(true);

  L_Pergunta = new vcl::TLabel(this);
  L_Pergunta->SetName("L_Pergunta");
  L_Pergunta->SetParent(this);
  L_Pergunta->SetBounds(8, 12, 500, 13);
  L_Pergunta->SetCaption("Alinhar o formulário de qual modelo?");
  B_Tolvesk = NewButton("B_Tolvesk", "Modelo &1 (Tolvesk)", 8);
  B_Tolvesk->OnClick = [this](vcl::TComponent*) { Choose(TPrintLayout::Tolvesk); };
  B_Quindara = NewButton("B_Quindara", "Modelo &2 (Quindara)", 206);
  B_Quindara->OnClick = [this](vcl::TComponent*) { Choose(TPrintLayout::Quindara); };
  B_Cancela = NewButton("B_Cancela", "Cancelar", 404);
  B_Cancela->SetWidth(112);
  B_Cancela->SetModalResult(vcl::mrCancel);
  OnKeyDown = [this](vcl::TComponent*, vcl::Word& Key, vcl::TShiftState Shift) {
    if (Key != vcl::VK_ESCAPE || Shift != vcl::ssNone) return;
    Key = 0;
    SetModalResult(vcl::mrCancel);
  };
  DoCreate();
}

vcl::TButton* TLayoutChoiceForm::NewButton(const std::string& name, const std::string& caption, int left) {
  auto* button = new vcl::TButton(this);
  button->SetName(name);
  button->SetParent(this);
  button->SetBounds(left, 40, 190, 25);
  button->SetCaption(caption);
  return button;
}

void TLayoutChoiceForm::Choose(TPrintLayout layout) {
  chosen_ = layout;
  SetModalResult(vcl::mrOk);
}

std::optional<TPrintLayout> AskLayout(vcl::TComponent* owner) {
  const std::unique_ptr<TLayoutChoiceForm> form = std::make_unique<TLayoutChoiceForm>(owner);
  form->ShowModal();
  return form->Chosen();
}

}  // namespace kovra::host
