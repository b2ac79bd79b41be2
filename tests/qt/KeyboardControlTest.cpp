/*
 * Drives the form's Qt widgets with real key presses and checks that the model controls follow. It
 * covers the focus moving by Tab, buttons and boxes answering Space and Enter, combo boxes and a
 * lookup list moving by arrows and typed letters, and a masked date box with its calendar popup.
 * The fixture opens a three-row query of companies for the data-bound controls and puts an edit at
 * the top of the form as the first control. Each key goes to whichever widget has the focus at
 * that moment.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

#include "platform/core/DateUtils.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/qt/DatePopup.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEditors.h"
#include "tests/qt/QtFixture.h"
#include "tests/support/TestDatabase.h"

namespace vcl::qt::test {
namespace {

using vcl::test::TestDatabase;

// Two companies and the forms' usual controls, the first of them an edit where each test starts.
class KeyboardControlTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    database = std::make_unique<TestDatabase>("qt");
    database->Exec("CREATE TABLE KOVRA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(10) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(40))");
    database->Exec("INSERT INTO KOVRA_FIS.EMPRESA VALUES (1, 'FRIGORIFICO KOVRA')");
    database->Exec("INSERT INTO KOVRA_FIS.EMPRESA VALUES (2, 'MATRIZ ALIMENTOS')");
    database->Exec("INSERT INTO KOVRA_FIS.EMPRESA VALUES (3, 'FILIAL SUL')");
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KOVRA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    source.SetDataSet(&query);
    query.Open();
    // Made before any test's own controls, so it comes first in the Tab order the first test
    // walks.
    start = Make<TEdit>("E_Inicio");
    start->SetBounds(10, 10, 100, 21);
  }

  void TearDown() override {
    delete form;
    form = nullptr;
    QtFixture::TearDown();
    query.Close();
    database.reset();
  }

  template <class T>
  T* Place(const char* name, int top, int height = 21, const char* caption = "") {
    auto* control = Make<T>(name);
    control->SetBounds(10, top, 160, height);
    control->SetCaption(caption);
    return control;
  }

  void ShowAndFocus(TWinControl& control) {
    ShowForm();
    control.SetFocus();
    // Events are pumped so the focus change has reached Qt before the first key is sent.
    QApplication::processEvents();
  }

  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the current focus widget, not a fixed one, so a press after the focus moves lands
    // on the new control.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }

  std::unique_ptr<TestDatabase> database;
  TQuery query;
  TDataSource source;
  TEdit* start = nullptr;
};

TEST_F(KeyboardControlTest, EveryControlReachedByTabShowsWhereTheFocusIs) {
  std::vector<TWinControl*> controls = {
      Place<TEdit>("E_Nome", 40),
      Place<TButton>("B_OK", 70, 25, "OK"),
      Place<TCheckBox>("CB_Ativo", 100, 17, "Ativo"),
      Place<TRadioButton>("RB_Pendentes", 120, 17, "Pendentes"),
      Place<TComboBox>("CMB_Metodo", 140),
      Place<TMemo>("M_Observacao", 165, 40),
      Place<TListBox>("LB_Itens", 210, 40),
      Place<TcxDateEdit>("DE_Inicio", 255),
  };
  static_cast<TListBox*>(controls[6])->Items().Assign({"Fixo", "Margem"});
  // The grid is placed last and given the data source so it has rows when it takes the focus.
  auto* grid = Place<TDBGrid>("G_Empresas", 280, 80);
  grid->SetDataSource(&source);
  controls.push_back(grid);
  ShowAndFocus(*start);

  for (TWinControl* control : controls) {
    // The control is grabbed before Tab reaches it and again after; the pictures must differ, so
    // each control draws some mark of the focus.
    const QImage before = WidgetOf(*control)->grab().toImage();
    Press(Qt::Key_Tab);
    ASSERT_EQ(form->ActiveControl(), control);
    EXPECT_TRUE(WidgetOf(*control)->hasFocus()) << control->Name();
    EXPECT_NE(WidgetOf(*control)->grab().toImage(), before) << control->Name() << " looks the same with the focus";
  }
}

// The form moves to the next field on Enter through its key preview, as the module's lists and editors do.
TEST_F(KeyboardControlTest, SpaceAndEnterPressAFocusedButtonAndSpaceTicksABox) {
  form->SetKeyPreview(true);
  // Enter is zeroed and turned into a move to the next control in the Tab order.
  form->OnKeyPress = [this](TComponent*, char& key) {
    if (key != '\r') return;
    key = 0;
    form->SelectNext(form->ActiveControl(), true, true);
  };
  auto* button = Place<TButton>("B_Grava", 40, 25, "&Grava");
  int clicks = 0;
  button->OnClick = [&](TComponent*) { ++clicks; };
  auto* box = Place<TCheckBox>("CB_Pendentes", 70, 17, "&Pendentes");
  auto* radio = Place<TRadioButton>("RB_Todos", 90, 17, "&Todos");
  ShowAndFocus(*button);

  // Space and Enter both click the button, for two clicks in all.
  Press(Qt::Key_Space);
  Press(Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(form->ActiveControl(), button) << "Enter pressed the button instead of moving on";

  box->SetFocus();
  Press(Qt::Key_Space);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(WidgetOf<QCheckBox>(*box)->isChecked());
  Press(Qt::Key_Space);
  EXPECT_FALSE(box->Checked());
  Press(Qt::Key_Return);
  EXPECT_EQ(form->ActiveControl(), radio) << "Enter on a box still moves on";
  Press(Qt::Key_Space);
  EXPECT_TRUE(radio->Checked());
  EXPECT_TRUE(WidgetOf<QRadioButton>(*radio)->isChecked());
  // None of these keys may reach the edit the form started on.
  EXPECT_EQ(start->Text(), "");
}

TEST_F(KeyboardControlTest, AComboBoxMovesWithTheArrowsAndByTypingAndOpensWithF4OrAltDown) {
  auto* combo = Place<TComboBox>("CMB_Metodo", 40);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->Items().Assign({"Faturamento", "Liquidação", "Fixo", "Margem"});
  int changes = 0;
  combo->OnChange = [&](TComponent*) { ++changes; };
  ShowAndFocus(*combo);
  QComboBox* shown = WidgetOf<QComboBox>(*combo);

  struct TStep {
    int key;
    int index;
  };
  // From Faturamento: L finds Liquidação (1); F finds the next F, Fixo (2); F again wraps to
  // Faturamento (0); Down gives 1, Up 0; M finds Margem (3); X matches nothing and stays at 3.
  for (const TStep& step : {TStep{Qt::Key_L, 1}, TStep{Qt::Key_F, 2}, TStep{Qt::Key_F, 0}, TStep{Qt::Key_Down, 1},
                            TStep{Qt::Key_Up, 0}, TStep{Qt::Key_M, 3}, TStep{Qt::Key_X, 3}}) {
    Press(step.key);
    EXPECT_EQ(combo->ItemIndex(), step.index) << QKeySequence(step.key).toString().toStdString();
    EXPECT_EQ(shown->currentIndex(), step.index);
  }
  // Seven keys but six changes: the X press leaves the index where it was and fires no OnChange.
  EXPECT_EQ(changes, 6);

  // F4 and Alt+Down both open the list, and Esc from the open list closes it without choosing.
  for (auto [key, modifiers] : {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
    Press(key, modifiers);
    ASSERT_TRUE(shown->view()->isVisible()) << QKeySequence(key | modifiers).toString().toStdString();
    QTest::keyClick(shown->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(shown->view()->isVisible());
    EXPECT_EQ(combo->ItemIndex(), 3) << "Esc leaves the list as it was";
  }
  // Up from Margem in the open list and Return choose Fixo, index 2, and fire the seventh change.
  Press(Qt::Key_F4);
  QTest::keyClick(shown->view(), Qt::Key_Up);
  QTest::keyClick(shown->view(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(combo->ItemIndex(), 2) << "the item chosen in the open list";
  EXPECT_EQ(changes, 7);
}

TEST_F(KeyboardControlTest, ALookupComboBoxMovesWithTheArrowsAndByTyping) {
  auto* lookup = Place<TDBLookupComboBox>("DBLookup_Empresa", 40);
  lookup->SetListSource(&source);
  lookup->SetKeyField("CODIGO_EMPRESA");
  lookup->SetListField("RAZAO_SOCIAL");
  ShowAndFocus(*lookup);

  struct TStep {
    int key;
    int index;
  };
  // Rows are ordered by code, so codes 1, 2 and 3 sit at indexes 0, 1 and 2: M goes to 1, F to the
  // next F at 2, F again wraps to 0, Down twice reaches 2, a third Down stays on the last row, and
  // Up returns to 1.
  for (const TStep& step : {TStep{Qt::Key_M, 1}, TStep{Qt::Key_F, 2}, TStep{Qt::Key_F, 0}, TStep{Qt::Key_Down, 1},
                            TStep{Qt::Key_Down, 2}, TStep{Qt::Key_Down, 2}, TStep{Qt::Key_Up, 1}}) {
    Press(step.key);
    EXPECT_EQ(lookup->ItemIndex(), step.index) << QKeySequence(step.key).toString().toStdString();
  }
  // Index 1 is company 2, so the key value follows the item and the combo shows its list field.
  EXPECT_EQ(lookup->KeyValue().AsInteger(), 2);
  EXPECT_EQ(WidgetOf<QComboBox>(*lookup)->currentText(), "MATRIZ ALIMENTOS");
}

TEST_F(KeyboardControlTest, ADateBoxTakesDigitsAlongItsMaskAndChoosesFromItsCalendar) {
  auto* date = Place<TcxDateEdit>("AdrockDateTimeEdit1", 40);
  ShowAndFocus(*date);
  auto* line = WidgetOf<QLineEdit>(*date);
  EXPECT_EQ(line->placeholderText(), "__/__/____");

  // The x is not a digit and is dropped; the digits fill the mask's slots and the slashes come
  // from the mask.
  QTest::keyClicks(line, "05x032024");
  EXPECT_EQ(date->Text(), "05/03/2024");
  EXPECT_EQ(line->text(), "05/03/2024");
  Press(Qt::Key_Tab);
  EXPECT_EQ(date->Date().AsDateTime(), EncodeDate(2024, 3, 5));

  // The calendar is looked for as the application's active popup; null means it is closed.
  auto popup = [] { return dynamic_cast<TDatePopup*>(QApplication::activePopupWidget()); };
  date->SetFocus();
  Press(Qt::Key_F4);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->Calendar().selectedDate(), QDate(2024, 3, 5)) << "the calendar opens on the box's date";
  Press(Qt::Key_Escape);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(date->Text(), "05/03/2024") << "Esc chooses nothing";

  Press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_NE(popup(), nullptr);
  // Right moves the calendar one day on, and Return chooses 6 March, closes the popup and leaves
  // the focus on the date box.
  Press(Qt::Key_Right);
  Press(Qt::Key_Return);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(date->Date().AsDateTime(), EncodeDate(2024, 3, 6));
  EXPECT_EQ(line->text(), "06/03/2024");
  EXPECT_EQ(form->ActiveControl(), date);

  Press(Qt::Key_F4);
  ASSERT_NE(popup(), nullptr);
  // The popup's Limpar button empties the box, leaving a null date and blank text.
  for (QPushButton* button : popup()->findChildren<QPushButton*>())
    if (button->text() == "Limpar") QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(date->Date().IsNull()) << "a date box may be left empty";
  EXPECT_EQ(line->text(), "");
}

}  // namespace
}  // namespace vcl::qt::test
