/*
 * Builds controls through the model and checks the Qt widgets the view makes of them: places from
 * alignment and bounds, captions, hints, buddies, live updates, tabs, window placement, the menu
 * bar, border limits and a saved picture. The checks expect the fixture's form to be 400 by 300
 * with the caption "Teste". Make given a container puts the new control's widget inside that
 * container's widget. Some checks run before ShowForm, so the widgets and their places must exist
 * before the window appears.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>

#include "platform/qt/FormPicture.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/qt/QtFixture.h"

namespace vcl::qt::test {
namespace {

using FormViewTest = QtFixture;

// Aligned panels share the 400 by 300 area in turn: the top bar takes 0 to 40, the bottom bar 280
// to 300 (300 minus its 20), and the client panel gets what is left, from 40 with a height of 240.
TEST_F(FormViewTest, ControlsAreDrawnWhereTheModelPutsThem) {
  auto* toolBar = Make<TPanel>("P_Botoes");
  toolBar->SetAlign(TAlign::alTop);
  toolBar->SetHeight(40);
  auto* status = Make<TPanel>("P_Rodape");
  status->SetAlign(TAlign::alBottom);
  status->SetHeight(20);
  auto* client = Make<TPanel>("P_Dados");
  client->SetAlign(TAlign::alClient);
  auto* novo = Make<TSpeedButton>("B_Novo", toolBar);
  novo->SetBounds(4, 2, 60, 36);
  novo->SetCaption("&Novo");
  novo->SetHint("Novo registro");
  auto* edit = Make<TEdit>("E_Descricao", client);
  edit->SetBounds(10, 20, 150, 21);
  auto* label = Make<TLabel>("L_Descricao", client);
  label->SetBounds(10, 4, 80, 13);
  label->SetCaption("&Descrição");
  // The focus control becomes the Qt label's buddy, which lets the label's & mnemonic move the
  // focus to the edit.
  label->SetFocusControl(edit);

  // No ShowForm here: the widgets are checked as built, before the window appears.
  QWidget* window = &qt->ViewOf(*form).Window();
  EXPECT_EQ(window->size(), QSize(400, 300));
  EXPECT_EQ(window->windowTitle(), "Teste");
  EXPECT_EQ(WidgetOf(*toolBar)->geometry(), QRect(0, 0, 400, 40));
  EXPECT_EQ(WidgetOf(*status)->geometry(), QRect(0, 280, 400, 20));
  EXPECT_EQ(WidgetOf(*client)->geometry(), QRect(0, 40, 400, 240));
  EXPECT_EQ(WidgetOf(*edit)->geometry(), QRect(10, 20, 150, 21));
  EXPECT_EQ(WidgetOf(*edit)->parentWidget(), WidgetOf(*client));
  auto* button = WidgetOf<QToolButton>(*novo);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "&Novo");
  EXPECT_EQ(button->toolTip(), "Novo registro");
  auto* caption = WidgetOf<QLabel>(*label);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "&Descrição");
  EXPECT_EQ(caption->buddy(), WidgetOf(*edit));
}

TEST_F(FormViewTest, GroupBoxFramesItsControlsUnderItsCaption) {
  auto* group = Make<TGroupBox>("GroupBox1");
  group->SetBounds(10, 10, 200, 100);
  group->SetCaption("Operadores");
  // Made inside the group, so its widget is a child of the QGroupBox and its bounds count from the
  // frame's corner.
  auto* button = Make<TSpeedButton>("SpeedButton3", group);
  button->SetBounds(8, 20, 46, 30);
  auto* frame = WidgetOf<QGroupBox>(*group);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->title(), "Operadores");
  EXPECT_EQ(WidgetOf(*button)->parentWidget(), frame);
  EXPECT_EQ(WidgetOf(*button)->geometry(), QRect(8, 20, 46, 30));
  EXPECT_EQ(frame->layout(), nullptr) << "its controls keep their own places";
}

TEST_F(FormViewTest, StateFollowsTheModelLive) {
  auto* button = Make<TButton>("B_Grava");
  button->SetBounds(10, 10, 75, 25);
  button->SetCaption("&Grava");
  auto* edit = Make<TEdit>("E_Codigo");
  edit->SetBounds(10, 50, 100, 21);
  // Everything below happens after the window is shown, so each setter has to reach the widget
  // that already exists.
  ShowForm();

  button->SetEnabled(false);
  edit->SetReadOnly(true);
  edit->SetText("123");
  button->SetCaption("&Salva");
  EXPECT_FALSE(WidgetOf(*button)->isEnabled());
  EXPECT_TRUE(WidgetOf<QLineEdit>(*edit)->isReadOnly());
  EXPECT_EQ(WidgetOf<QLineEdit>(*edit)->text(), "123");
  EXPECT_EQ(WidgetOf<QPushButton>(*button)->text(), "&Salva");

  edit->SetBounds(20, 60, 120, 21);
  EXPECT_EQ(WidgetOf(*edit)->geometry(), QRect(20, 60, 120, 21));
  edit->Hide();
  // isVisible is true only when the widget's window is also visible, which ShowForm made so.
  EXPECT_FALSE(WidgetOf(*edit)->isVisible());
  edit->Show();
  EXPECT_TRUE(WidgetOf(*edit)->isVisible());
}

TEST_F(FormViewTest, ControlsAddedAndFreedLaterFollow) {
  ShowForm();
  auto* box = Make<TCheckBox>("CB_Ativo");
  box->SetBounds(10, 10, 100, 17);
  box->SetCaption("Ativo");
  box->SetChecked(true);
  auto* drawn = WidgetOf<QCheckBox>(*box);
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->isChecked());
  // Deleting the model control also drops it from the form's components; events are pumped first
  // so anything the view queued for the removal has run.
  delete box;
  QApplication::processEvents();
  EXPECT_EQ(form->FindComponent("CB_Ativo"), nullptr);
}

TEST_F(FormViewTest, PageControlShowsTheModelsPage) {
  auto* pages = Make<TPageControl>("PC_Paginas");
  pages->SetAlign(TAlign::alClient);
  auto* first = new TTabSheet(form);
  first->SetCaption("Geral");
  first->SetPageControl(pages);
  auto* second = new TTabSheet(form);
  second->SetCaption("Faixas");
  second->SetPageControl(pages);
  pages->SetActivePage(second);

  auto* tabs = WidgetOf<QTabWidget>(*pages);
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Geral");
  EXPECT_EQ(tabs->currentIndex(), 1);
  // Hiding the active tab may change the model's active page; whichever page that is, the widget's
  // current index must match it.
  second->SetTabVisible(false);
  EXPECT_FALSE(tabs->isTabVisible(1));
  EXPECT_EQ(tabs->currentIndex(), pages->ActivePageIndex());
}

TEST_F(FormViewTest, WindowGoesWhereThePositionSays) {
  form->SetPosition(TPosition::poScreenCenter);
  ShowForm();
  QWidget* window = WidgetOf(*form);
  const QRect area = window->screen()->availableGeometry();
  // Centring puts the window's centre on the centre of the screen's available area, so its
  // position is that centre minus half the window's own rect.
  EXPECT_EQ(window->pos(), area.center() - window->rect().center());
  form->Hide();

  // A second form owned by the application, with no position set, opens at its designed left and
  // top, 30 and 40.
  auto* designed = new TForm(&application);
  designed->SetBounds(30, 40, 200, 100);
  designed->Show();
  EXPECT_EQ(qt->ViewOf(*designed).Window().pos(), QPoint(30, 40));
  delete designed;
}

TEST_F(FormViewTest, MenuBarSitsAboveTheClientAreaAndItsItemsReachTheModel) {
  auto* bar = new TMainMenu(form);
  auto* cadastros = new TMenuItem(form);
  cadastros->SetCaption("&Cadastros");
  bar->Items().Add(cadastros);
  auto* tipos = new TMenuItem(form);
  tipos->SetCaption("&Tipos de Comissão");
  tipos->SetShortCut(ShortCut('T', ssCtrl));
  int clicks = 0;
  tipos->OnClick = [&clicks](TComponent*) { ++clicks; };
  cadastros->Add(tipos);
  form->SetMenu(bar);
  // The client height, not the window height, is set to 200, so the client panel is 400 by 200 and
  // starts at the bar's height.
  form->SetClientHeight(200);
  auto* client = Make<TPanel>("P_Dados");
  client->SetAlign(TAlign::alClient);
  ShowForm();

  auto* drawn = WidgetOf(*form)->findChild<QMenuBar*>();
  ASSERT_NE(drawn, nullptr);
  const int barHeight = drawn->geometry().height();
  EXPECT_GT(barHeight, 0);
  EXPECT_EQ(WidgetOf(*client)->geometry(), QRect(0, barHeight, 400, 200)) << "the client area starts below the bar";
  ASSERT_EQ(drawn->actions().size(), 1);
  QMenu* sub = drawn->actions().at(0)->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->title(), "&Cadastros");

  tipos->SetEnabled(false);
  // Emitting aboutToShow plays the menu opening: items are read from the model then, so the
  // disabled state and the shortcut text show only after it.
  emit sub->aboutToShow();
  ASSERT_EQ(sub->actions().size(), 1);
  EXPECT_EQ(sub->actions().at(0)->text(), "&Tipos de Comissão\tCtrl+T") << "items are read as the menu opens";
  EXPECT_FALSE(sub->actions().at(0)->isEnabled());
  tipos->SetEnabled(true);
  // Re-enabling takes effect only on the next read, so the menu is read again before the action is
  // triggered.
  emit sub->aboutToShow();
  sub->actions().at(0)->trigger();
  EXPECT_EQ(clicks, 1);

  // Removing the menu takes the bar away and moves the client area back to the top.
  form->SetMenu(nullptr);
  EXPECT_EQ(WidgetOf(*form)->findChild<QMenuBar*>(), nullptr);
  EXPECT_EQ(WidgetOf(*client)->geometry().top(), 0);
}

TEST_F(FormViewTest, DialogBorderKeepsTheGivenSize) {
  form->SetBorderStyle(TBorderStyle::bsDialog);
  ShowForm();
  QWidget* window = WidgetOf(*form);
  EXPECT_EQ(window->minimumSize(), QSize(400, 300));
  EXPECT_EQ(window->maximumSize(), QSize(400, 300));
  form->SetBorderStyle(TBorderStyle::bsSizeable);
  EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(FormViewTest, FormPictureIsSavedAsPng) {
  auto* button = Make<TButton>("B_Ok");
  button->SetBounds(10, 10, 75, 25);
  button->SetCaption("OK");
  const auto path = std::filesystem::path(::testing::TempDir()) / "form_picture.png";
  // A leftover file is removed first so only a picture written by this call can pass the check.
  std::filesystem::remove(path);
  // The form is never shown; the picture still has the form's full 400 by 300 size.
  SaveFormPicture(*form, path.string());
  QImage picture(QString::fromStdString(path.string()));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(400, 300));
  std::filesystem::remove(path);
}

TEST_F(FormViewTest, PictureToAnUnwritablePathRaises) {
  // A folder that does not exist makes the write fail, which has to surface as EWindowSystemError.
  EXPECT_THROW(SaveFormPicture(*form, "/nonexistent/folder/form.png"), EWindowSystemError);
}

}  // namespace
}  // namespace vcl::qt::test
