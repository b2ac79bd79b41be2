/*
 * Checks that input made on the Qt widgets reaches the model controls and their handlers. This
 * covers clicks, double clicks, ticks, combo choices, typed keys, accelerators, menu shortcuts and
 * focus changes. It also checks that the model's answers, such as a dropped key, a refused exit or
 * a disabled control, show in the widgets. The fixture adds two edits, one above the other. Each
 * test makes its own controls with Make before ShowForm, then acts on the widgets that WidgetOf
 * returns.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/qt/QtFixture.h"
#include "tests/support/TestDatabase.h"

namespace vcl::qt::test {
namespace {

using vcl::test::TestDatabase;

class FormInputTest : public QtFixture {
 protected:
  // Both edits are 100 by 21, at y 10 and y 40, so moving to the next control from first lands on
  // second.
  void SetUp() override {
    QtFixture::SetUp();
    first = Make<TEdit>("E_Primeiro");
    first->SetBounds(10, 10, 100, 21);
    second = Make<TEdit>("E_Segundo");
    second->SetBounds(10, 40, 100, 21);
  }

  QLineEdit* Line(TControl& control) { return WidgetOf<QLineEdit>(control); }

  // A click at a place of the window goes to what the window shows there, as the mouse's does.
  void ClickAt(QPoint place) {
    // The point is given in window coordinates. childAt picks the topmost widget there, so an
    // overlapping label or edit decides who gets the click, and the point is then mapped into that
    // widget's coordinates.
    QWidget& window = qt->ViewOf(*form).Window();
    QWidget* target = window.childAt(place);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, place));
  }

  TEdit* first = nullptr;
  TEdit* second = nullptr;
};

TEST_F(FormInputTest, ClickOnADrawnButtonRunsTheModelsHandler) {
  auto* button = Make<TButton>("B_Grava");
  button->SetBounds(10, 80, 75, 25);
  int clicks = 0;
  button->OnClick = [&](TComponent* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  };
  auto* speed = Make<TSpeedButton>("B_Novo");
  speed->SetBounds(100, 80, 60, 25);
  int speedClicks = 0;
  speed->OnClick = [&](TComponent*) { ++speedClicks; };
  ShowForm();

  // After both clicks the TButton is the active control, so the speed button's click did not take
  // the focus away.
  QTest::mouseClick(WidgetOf(*button), Qt::LeftButton);
  QTest::mouseClick(WidgetOf(*speed), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(speedClicks, 1);
  EXPECT_EQ(form->ActiveControl(), button);

  // A disabled control takes no click, so the count stays at 1.
  button->SetEnabled(false);
  QTest::mouseClick(WidgetOf(*button), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

// The period's "a" sits between two dates with a frame wider than its text, as forms are often designed.
TEST_F(FormInputTest, ALabelIsAsWideAsItsTextAndAClickOnItsFrameReachesTheEditUnderIt) {
  // Second now spans x 40 to 139 and the label x 30 to 109, so the point (60, 18) lies inside both
  // the label's frame and the edit.
  second->SetBounds(40, 10, 100, 21);
  auto* ate = Make<TLabel>("L_Ate");
  ate->SetBounds(30, 14, 80, 13);
  ate->SetCaption("a");
  ate->SetFocusControl(second);
  auto* right = Make<TLabel>("L_Direita");
  right->SetBounds(200, 14, 80, 13);
  right->SetCaption("Valor");
  right->SetAlignment(TAlignment::taRightJustify);
  ShowForm();
  first->SetFocus();

  QWidget* label = WidgetOf(*ate);
  EXPECT_EQ(label->x(), 30);
  // The auto-sized label "a" shrinks to 10 pixels or less from x 30, which leaves (60, 18) on the
  // edit. The right-justified label keeps its right edge at 200 + 80 - 1 = 279, since QRect::right
  // counts the last pixel.
  EXPECT_LE(label->width(), 10) << "an auto-sized label ends with its text";
  EXPECT_EQ(WidgetOf(*right)->geometry().right(), 279) << "a right-justified one keeps its right edge";
  ClickAt(QPoint(60, 18));
  EXPECT_EQ(form->ActiveControl(), second);

  // With AutoSize off, the label is 80 wide and covers (60, 18), yet the click still ends on
  // second.
  ate->SetAutoSize(false);
  EXPECT_EQ(label->width(), 80);
  first->SetFocus();
  ClickAt(QPoint(60, 18));
  EXPECT_EQ(form->ActiveControl(), second) << "a caption's frame takes no clicks";
}

TEST_F(FormInputTest, TicksChoicesAndDoubleClicksReachTheModel) {
  auto* box = Make<TCheckBox>("CB_Ativo");
  box->SetBounds(10, 80, 100, 17);
  int ticks = 0;
  box->OnClick = [&](TComponent*) { ++ticks; };
  auto* combo = Make<TComboBox>("CMB_Tipo");
  combo->SetBounds(10, 110, 120, 21);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->Items().Assign({"Faturamento", "Liquidação"});
  int changes = 0;
  combo->OnChange = [&](TComponent*) { ++changes; };
  int doubleClicks = 0;
  first->OnDblClick = [&](TComponent*) { ++doubleClicks; };
  ShowForm();

  // The click at (6, 8) falls on the box's indicator. It ticks the model, fires OnClick once and
  // checks the widget.
  QTest::mouseClick(WidgetOf(*box), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(WidgetOf<QCheckBox>(*box)->isChecked());

  // Emitting activated(1) acts as if the user chose index 1. The model's ItemIndex, Text and
  // OnChange follow, and the combo becomes the active control.
  emit WidgetOf<QComboBox>(*combo)->activated(1);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "Liquidação");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(form->ActiveControl(), combo);

  QTest::mouseDClick(Line(*first), Qt::LeftButton);
  EXPECT_EQ(doubleClicks, 1);
}

TEST_F(FormInputTest, TypedKeysGoThroughTheFormsKeyboardRouting) {
  // With KeyPreview on, the form's OnKeyPress sees every character before the edit does, and
  // setting key to 0 drops it. So "abxc" is previewed whole, but the edit keeps only "abc".
  form->SetKeyPreview(true);
  std::string previewed;
  form->OnKeyPress = [&](TComponent*, char& key) {
    previewed += key;
    if (key == 'x') key = 0;
  };
  ShowForm();
  first->SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(Line(*first)->hasFocus());

  QTest::keyClicks(Line(*first), "abxc");
  EXPECT_EQ(first->Text(), "abc");
  EXPECT_EQ(previewed, "abxc");
  EXPECT_EQ(Line(*first)->text(), "abc");

  // Backspace removes the "c", giving "ab". Home then Delete removes the "a", giving "b".
  QTest::keyClick(Line(*first), Qt::Key_Backspace);
  EXPECT_EQ(first->Text(), "ab");
  QTest::keyClick(Line(*first), Qt::Key_Home);
  QTest::keyClick(Line(*first), Qt::Key_Delete);
  EXPECT_EQ(first->Text(), "b");
  // The key event carries key code 0 and only the text "ç", which is inserted at the cursor, still
  // at position 0, giving "çb".
  QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ç"));
  QApplication::sendEvent(Line(*first), &accented);
  EXPECT_EQ(first->Text(), "çb");
}

TEST_F(FormInputTest, EnterMovesToTheNextFieldThroughKeyPreview) {
  form->SetKeyPreview(true);
  // On Return the handler moves forward from the active control and zeroes the key, so the edit
  // never handles it.
  form->OnKeyDown = [this](TComponent*, Word& key, TShiftState) {
    if (key == VK_RETURN) {
      form->SelectNext(form->ActiveControl(), true, true);
      key = 0;
    }
  };
  ShowForm();
  first->SetFocus();
  QApplication::processEvents();
  QTest::keyClick(Line(*first), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(form->ActiveControl(), second);
  EXPECT_TRUE(Line(*second)->hasFocus());
}

TEST_F(FormInputTest, PopupMenuShortcutsAndF3ReachTheModel) {
  // The menu is attached to the form, so its Ctrl+S item fires while an edit has the focus. F3
  // reaches the edit's own OnKeyDown. Neither key types text, so second stays empty.
  auto* menu = new TPopupMenu(form);
  auto* save = new TMenuItem(form);
  save->SetCaption("Grava");
  save->SetShortCut(ShortCut('S', ssCtrl));
  int saves = 0;
  save->OnClick = [&](TComponent*) { ++saves; };
  menu->Items().Add(save);
  form->SetPopupMenu(menu);
  int searches = 0;
  second->OnKeyDown = [&](TComponent*, Word& key, TShiftState) {
    if (key == VK_F3) ++searches;
  };
  ShowForm();
  second->SetFocus();
  QApplication::processEvents();

  QTest::keyClick(Line(*second), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(Line(*second), Qt::Key_F3);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(second->Text(), "");
}

TEST_F(FormInputTest, AltAndACaptionsMarkedCharacterGoesThroughTheModel) {
  auto* speed = Make<TSpeedButton>("B_Novo");
  speed->SetBounds(10, 80, 60, 25);
  speed->SetCaption("&Novo");
  int clicks = 0;
  speed->OnClick = [&](TComponent*) { ++clicks; };
  auto* box = Make<TCheckBox>("CB_Ativo");
  box->SetBounds(10, 110, 100, 17);
  box->SetCaption("A&tivo");
  ShowForm();
  first->SetFocus();
  QApplication::processEvents();

  // Alt+N clicks the speed button without moving the focus or typing an "n". Alt+T then ticks the
  // "A&tivo" box and focuses it.
  QTest::keyClick(Line(*first), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ActiveControl(), first);
  EXPECT_EQ(first->Text(), "");
  QTest::keyClick(Line(*first), Qt::Key_T, Qt::AltModifier);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(WidgetOf<QCheckBox>(*box)->isChecked());
  EXPECT_EQ(form->ActiveControl(), box);

  // A disabled speed button no longer answers its accelerator.
  speed->SetEnabled(false);
  QTest::keyClick(WidgetOf(*box), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormInputTest, AnExitHandlersRefusalKeepsTheFocus) {
  int exits = 0;
  // Throwing EAbort while first is empty refuses the move, so focus stays on first. Once "1" is
  // typed, the handler lets the focus reach second.
  first->OnExit = [&](TComponent*) {
    ++exits;
    if (first->Text().empty()) throw EAbort();
  };
  ShowForm();
  first->SetFocus();
  QApplication::processEvents();

  QTest::mouseClick(Line(*second), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(form->ActiveControl(), first);
  EXPECT_TRUE(Line(*first)->hasFocus());

  QTest::keyClicks(Line(*first), "1");
  QTest::mouseClick(Line(*second), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(form->ActiveControl(), second);
  EXPECT_TRUE(Line(*second)->hasFocus());
}

TEST_F(FormInputTest, TypedTextReachesTheBoundField) {
  TestDatabase database{"qt"};
  database.Exec("CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60))");
  database.Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 'PADRAO')");
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add("SELECT * FROM KOVRA_FIN.TIPO_COMISSAO");
  query.SetCachedUpdates(true);
  TDataSource source;
  source.SetDataSet(&query);
  query.Open();
  // The edit is declared after query and source, so it is destroyed before them and never outlives
  // the data it is bound to.
  std::unique_ptr<TDBEdit> owned(Make<TDBEdit>("E_Descricao"));
  TDBEdit* bound = owned.get();
  bound->SetBounds(10, 80, 200, 21);
  bound->SetDataSource(&source);
  bound->SetDataField("DESCRICAO");
  ShowForm();
  EXPECT_EQ(Line(*bound)->text(), "PADRAO");

  QTest::mouseClick(Line(*bound), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(form->ActiveControl(), bound);
  // Ctrl+A selects "PADRAO" so the typing replaces it. Tab leaves the edit, which writes "MARGEM"
  // into the field and leaves the query in edit state, not posted.
  QTest::keyClick(Line(*bound), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Line(*bound), "MARGEM");
  QTest::keyClick(Line(*bound), Qt::Key_Tab);
  QApplication::processEvents();

  EXPECT_EQ(query.State(), dsEdit);
  EXPECT_EQ(query.FieldByName("DESCRICAO").AsString(), "MARGEM");
  EXPECT_NE(form->ActiveControl(), bound);
}

}  // namespace
}  // namespace vcl::qt::test
