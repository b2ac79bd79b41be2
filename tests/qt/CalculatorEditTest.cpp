/*
 * Checks the calculator edit bound to a one-row query. SetUp creates a table holding 30, opens it
 * through a cached-updates query and data source, and binds the edit to that field. Each test
 * shows the form and arms a zero-delay timer that types into the modal calculator. It then opens
 * the calculator by its button or the keyboard; that call returns only once the calculator closes,
 * and the test then reads the edit's text and the dataset's state.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "tests/qt/QtFixture.h"
#include "tests/support/TestDatabase.h"

namespace vcl::qt::test {
namespace {

using vcl::test::TestDatabase;

// The calculator edit as Qt draws it: a button at the right end of its box, and the pop-up calculator it opens.
class CalculatorEditTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    database.Exec("CREATE TABLE KOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO NUMBER(10) PRIMARY KEY, "
                  "FATURAMENTO NUMBER(12,2))");
    database.Exec("INSERT INTO KOVRA_FIN.TIPO_COMISSAO VALUES (1, 30)");
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("SELECT * FROM KOVRA_FIN.TIPO_COMISSAO");
    query.SetCachedUpdates(true);
    source.SetDataSet(&query);
    query.Open();
    edit = Make<TRxDBCalcEdit>("RxDBCalcEdit1");
    edit->SetBounds(10, 10, 120, 21);
    edit->SetDataSource(&source);
    edit->SetDataField("FATURAMENTO");
    edit->SetDisplayFormat(",0.00");
  }

  void TearDown() override {
    // The edit is deleted before the fixture's own teardown runs.
    delete edit;
    QtFixture::TearDown();
  }

  QLineEdit* Line() { return WidgetOf<QLineEdit>(*edit); }
  QAction* Button() { return Line()->findChild<QAction*>("CalculatorButton"); }

  // Types `keys` into the calculator once it is up.
  static void WhenCalculatorIsUp(const char* keys, Qt::Key last) {
    // A zero timer fires only once an event loop runs, here the calculator's own modal loop, so
    // the keys reach the calculator rather than the form.
    QTimer::singleShot(0, [keys, last] {
      QWidget* calculator = QApplication::activeModalWidget();
      ASSERT_NE(calculator, nullptr);
      EXPECT_EQ(calculator->windowTitle(), "Calculadora");
      QTest::keyClicks(calculator, keys);
      QTest::keyClick(calculator, last);
    });
  }

  TestDatabase database{"qt"};
  TQuery query;
  TDataSource source;
  TRxDBCalcEdit* edit = nullptr;
};

TEST_F(CalculatorEditTest, TheButtonOpensTheCalculatorAndEnterTakesItsResult) {
  ShowForm();
  ASSERT_NE(Button(), nullptr);
  EXPECT_TRUE(Button()->isVisible());
  // 30 × 2 + 1 = 61, and Return takes it into the field, which puts the dataset into edit.
  WhenCalculatorIsUp("*2+1", Qt::Key_Return);
  Button()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_EQ(Line()->text(), "61");
  EXPECT_EQ(query.State(), dsEdit);

  edit->SetButtonVisible(false);
  QApplication::processEvents();
  EXPECT_FALSE(Button()->isVisible());
}

TEST_F(CalculatorEditTest, F4OpensItFromTheKeyboardAndEscKeepsTheNumber) {
  ShowForm();
  QTest::mouseClick(Line(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(form->ActiveControl(), edit);
  // Esc throws away 999, leaving the value at 30 and the dataset in browse.
  WhenCalculatorIsUp("999", Qt::Key_Escape);
  QTest::keyClick(Line(), Qt::Key_F4);
  QApplication::processEvents();
  EXPECT_EQ(Line()->text(), "30");
  EXPECT_EQ(query.State(), dsBrowse);
  WhenCalculatorIsUp("/4", Qt::Key_Enter);
  // Alt+Down opens it too, and 30 / 4 = 7.5 is taken with the keypad Enter.
  QTest::keyClick(Line(), Qt::Key_Down, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_EQ(Line()->text(), "7.5");
}

TEST_F(CalculatorEditTest, ItDropsDownJustUnderTheEdit) {
  ShowForm();
  QPoint opened;
  QTimer::singleShot(0, [&opened] {
    QWidget* calculator = QApplication::activeModalWidget();
    ASSERT_NE(calculator, nullptr);
    opened = calculator->frameGeometry().topLeft();
    QTest::keyClick(calculator, Qt::Key_Escape);
  });
  Button()->trigger();
  QApplication::processEvents();
  // The frame's top-left must sit at the edit's bottom-left corner in screen coordinates.
  EXPECT_EQ(opened, Line()->mapToGlobal(QPoint(0, Line()->height())));
}

}  // namespace
}  // namespace vcl::qt::test
