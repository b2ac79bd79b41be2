/*
 * Drives modal forms and the standard dialogs through Qt, each interaction queued on a zero-delay
 * timer before the blocking call, so it runs from inside the modal event loop that call starts.
 * The checks cover modal results from buttons, the close box and OnCloseQuery, nested modal forms,
 * message boxes, input queries, the clipboard and the override cursor.
 */
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "tests/qt/QtFixture.h"

namespace vcl::qt::test {
namespace {

// Runs `act` once the next dialog is up (from the event loop the dialog runs).
void WhenDialogIsUp(std::function<void(QWidget&)> act) {
  // A zero-delay timer fires only once an event loop runs, here the dialog's own; a failing ASSERT
  // returns from this lambda only, so act is then skipped.
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

class ModalDialogTest : public QtFixture {
 protected:
  TButton* OkButton(TForm& owner) {
    auto* ok = new TButton(&owner);
    ok->SetName("B_Ok");
    ok->SetParent(&owner);
    ok->SetBounds(10, 10, 75, 25);
    ok->SetCaption("OK");
    // Clicking a button with a modal result ends ShowModal with that result.
    ok->SetModalResult(mrOk);
    return ok;
  }
};

TEST_F(ModalDialogTest, ModalFormReturnsTheResultOfTheButtonClicked) {
  TButton* ok = OkButton(*form);
  // Queued before ShowModal, which blocks; the click is made from inside its loop.
  QTimer::singleShot(0, [&] { QTest::mouseClick(WidgetOf(*ok), Qt::LeftButton); });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(WidgetOf(*form)->isVisible());
}

TEST_F(ModalDialogTest, CloseBoxCancelsAndCloseQueryMayRefuse) {
  int asked = 0;
  // The first ask refuses and the second allows, so the form needs two closes.
  form->OnCloseQuery = [&](TComponent*, bool& canClose) { canClose = ++asked > 1; };
  QTimer::singleShot(0, [&] {
    WidgetOf(*form)->close();
    // Queued from the first timer so it runs after the refused close, while the form must still be
    // up.
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(WidgetOf(*form)->isVisible());
      WidgetOf(*form)->close();
    });
  });
  // Closing by the window's close box gives mrCancel.
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST_F(ModalDialogTest, NestedModalFormsReturnInTurn) {
  TButton* open = OkButton(*form);
  // With no modal result the open button does not end the outer form; its handler runs the inner
  // form, then sets mrOk itself.
  open->SetModalResult(mrNone);
  auto* inner = new TForm(&application);
  inner->SetName("F_Interno");
  inner->SetBounds(0, 0, 200, 100);
  TButton* yes = OkButton(*inner);
  yes->SetModalResult(mrYes);
  TModalResult innerResult = mrNone;
  open->OnClick = [&](TComponent*) {
    // The click on yes is queued before the inner ShowModal blocks, so it runs in the inner loop.
    QTimer::singleShot(0, [&] { QTest::mouseClick(qt->ViewOf(*inner).WidgetOf(*yes), Qt::LeftButton); });
    innerResult = inner->ShowModal();
    form->SetModalResult(mrOk);
  };
  QTimer::singleShot(0, [&] { QTest::mouseClick(WidgetOf(*open), Qt::LeftButton); });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(innerResult, mrYes);
  // The inner form is owned by the application, so the test frees it itself.
  delete inner;
}

TEST_F(ModalDialogTest, MessageBoxHasTheAskedIconCaptionAndButtons) {
  WhenDialogIsUp([](QWidget& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->windowTitle(), "Atenção");
    EXPECT_EQ(box->text(), "Confirma a exclusão?");
    EXPECT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Sim");
    EXPECT_EQ(box->button(QMessageBox::No)->text(), "&Não");
    box->button(QMessageBox::No)->click();
  });
  // MB_DEFBUTTON2 makes the second button, No, the default; clicking No returns IDNO.
  EXPECT_EQ(qt->MessageBox("Confirma a exclusão?", "Atenção", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
}

TEST_F(ModalDialogTest, MessageDlgAnswersThroughTheQtBox) {
  WhenDialogIsUp([](QWidget& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->windowTitle(), "Aviso");
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageDlg("Informe a descrição.", TMsgDlgType::mtWarning, mbOK), mrOk);
}

TEST_F(ModalDialogTest, InputBoxGivesTheTypedTextOrKeepsTheValue) {
  WhenDialogIsUp([](QWidget& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), "Senha");
    EXPECT_EQ(input->labelText(), "Código:");
    EXPECT_EQ(input->textValue(), "7");
    input->setTextValue("42");
    input->accept();
  });
  std::string value = "7";
  EXPECT_TRUE(qt->InputQuery("Senha", "Código:", value));
  EXPECT_EQ(value, "42");

  // A rejected query returns false and leaves value as it was, 42.
  WhenDialogIsUp([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
  EXPECT_FALSE(qt->InputQuery("Senha", "Código:", value));
  EXPECT_EQ(value, "42");
}

TEST_F(ModalDialogTest, ClipboardAndCursorAreQts) {
  qt->SetClipboardText("R$ 1.234,50");
  EXPECT_EQ(qt->ClipboardText(), "R$ 1.234,50");
  // crSQLWait sets an application override cursor of the busy shape; crDefault removes the
  // override altogether.
  qt->SetCursor(crSQLWait);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  qt->SetCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vcl::qt::test
