/*
 * Builds two forms in code. TF_Global_Form5 lays out a white toolbar strip: a 37-high top panel
 * holding a 5-high spacer, a bottom-line bevel and the client-aligned ToolBar1, with a 1-high
 * separator panel below the strip. TF_Single_Form5 builds on it. It puts the exit button on
 * ToolBar1, ties Esc to that button through a pop-up menu and routes every key press through
 * AvancaComEnter.
 */
#include "framework/C_Single_Form5.h"

#include "framework/C_DetailGridBase.h"
#include "framework/RepeteBotao.h"
#include "platform/ui/Application.h"

namespace kovra {
namespace {

// Every panel of the strip is white and borderless. The height counts only for top and bottom
// alignment; a client-aligned panel fills whatever space is left.
vcl::TPanel* NovoPainel(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, vcl::TAlign align,
                        int height) {
  auto* panel = new vcl::TPanel(form);
  panel->SetName(name);
  panel->SetParent(parent);
  panel->SetHeight(height);
  panel->SetAlign(align);
  panel->SetColor(vcl::clWhite);
  panel->SetBevelOuter(vcl::TBevelCut::bvNone);
  return panel;
}

}  // namespace

TF_Global_Form5::TF_Global_Form5(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("F_Global_Form5");
  SetCaption("<Inserir um Título>");
  SetBorderStyle(vcl::TBorderStyle::bsSingle);
  SetPosition(vcl::TPosition::poScreenCenter);
  SetClientWidth(480);
  SetClientHeight(320);
  Panel_ToolBar = NovoPainel(this, this, "Panel_ToolBar", vcl::TAlign::alTop, 37);
  Panel_TopToolBar = NovoPainel(this, Panel_ToolBar, "Panel_TopToolBar", vcl::TAlign::alTop, 5);
  Bevel_Panel = new vcl::TBevel(this);
  Bevel_Panel->SetName("Bevel_Panel");
  Bevel_Panel->SetParent(Panel_ToolBar);
  Bevel_Panel->SetHeight(2);
  Bevel_Panel->SetAlign(vcl::TAlign::alBottom);
  Bevel_Panel->SetShape(vcl::TBevelShape::bsBottomLine);
  ToolBar1 = NovoPainel(this, Panel_ToolBar, "ToolBar1", vcl::TAlign::alClient, 26);
  Panel_Separator_1 = NovoPainel(this, this, "Panel_Separator_1", vcl::TAlign::alTop, 1);
}

TF_Global_Form5::~TF_Global_Form5() { DestroyComponents(); }

TF_Single_Form5::TF_Single_Form5(vcl::TComponent* AOwner) : TF_Global_Form5(AOwner) {
  SetName("F_Single_Form5");
  SetBorderStyle(vcl::TBorderStyle::bsSizeable);
  // With key preview the form sees each key before the focused control does, so OnKeyPress can act
  // on Enter in any field.
  SetKeyPreview(true);
  B_Sair = new vcl::TSpeedButton(this);
  B_Sair->SetName("B_Sair");
  B_Sair->SetParent(ToolBar1);
  B_Sair->SetBounds(0, 0, 70, 26);
  B_Sair->SetCaption("&Sair");
  B_Sair->SetHint("Fechar a tela");
  B_Sair->SetShowHint(true);
  B_Sair->SetFlat(true);
  B_Sair->SetLayout(vcl::TButtonLayout::blGlyphTop);
  B_Sair->OnClick = [this](vcl::TComponent*) { Close(); };
  PopupMenu3 = new vcl::TPopupMenu(this);
  PopupMenu3->SetName("PopupMenu3");
  Sair1 = new vcl::TMenuItem(this);
  Sair1->SetName("Sair1");
  Sair1->SetCaption("&Sair");
  Sair1->SetShortCut(vcl::ShortCut(vcl::VK_ESCAPE, vcl::ssNone));
  // The menu item reaches the button through RepeteBotao, so Esc closes the form only while B_Sair
  // is showing and enabled.
  Sair1->OnClick = RepeteBotao(B_Sair);
  PopupMenu3->Items().Add(Sair1);
  SetPopupMenu(PopupMenu3);
  // Runs the application's pending messages when the form is created. If no application is found
  // for the form, it does nothing.
  OnCreate = [this](vcl::TComponent*) {
    if (vcl::TApplication* application = vcl::FindApplication(this)) application->ProcessMessages();
  };
  OnKeyPress = [this](vcl::TComponent*, char& key) { AvancaComEnter(*this, key); };
}

}  // namespace kovra
