/*
 * Checks the Qt preview of a cell document and the dialogs around it. Documents come from
 * TwoPages, with no form or captions, and FreightPages, a 48 by 140 form with two boxes and one
 * captioned page per document. The fixture's helpers find the preview's scroll area, page widget,
 * actions by text and its toolbar and status labels, so each test reads what a user would see. The
 * tests cover page walking and zoom, the page box, the status bar, the form outline, pages sent to
 * a port as ESC/P, the port dialog's range, an adjustable preview driven by TMovingMark, and the
 * progress dialog. Modal dialogs are answered from zero-delay timers, which run once the dialog's
 * own loop starts.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/print/EscPWriter.h"
#include "platform/print/RDprint.h"
#include "platform/qt/CellPagePainter.h"
#include "platform/qt/CellPreviewDialog.h"
#include "platform/qt/PortPrintDialog.h"
#include "tests/qt/QtFixture.h"

namespace vcl::qt::test {
namespace {

namespace fs = std::filesystem;

TCellDocument TwoPages() {
  TCellDocument document;
  document.Title = "Conhecimentos";
  document.Pages = {TCellPage{{{1, 1, "PRIMEIRA", TCellFont::Default}}},
                    TCellPage{{{1, 1, "SEGUNDA", TCellFont::Normal}}}};
  return document;
}

// A freight form's geometry with a few pages, each saying which document it holds, over a form of two boxes.
TCellDocument FreightPages(int pages) {
  TCellDocument document;
  document.Title = "Emissão dos Fretes";
  document.Lines = 48;
  document.Columns = 140;
  for (int i = 1; i <= pages; ++i) {
    TCellPage page;
    page.Placements = {{10, 11, "DOCUMENTO" + std::to_string(i), TCellFont::Normal}};
    page.Caption = "Conhecimento " + std::to_string(i);
    document.Pages.push_back(page);
  }
  // A form with two boxes, so FormShown starts true; TwoPages has no form.
  document.Form = {{10, 11, 1, 60}, {28, 1, 1, 28}};
  return document;
}

class CellPreviewTest : public QtFixture {
 protected:
  // The preview shown as its user gets it.
  void Open(TCellPreviewDialog& preview) {
    // Showing, activating and processing events lets the preview lay itself out and fit its page
    // before a test measures it.
    preview.show();
    QApplication::setActiveWindow(&preview);
    QApplication::processEvents();
  }
  static QScrollArea* Scroll(TCellPreviewDialog& preview) { return preview.findChild<QScrollArea*>(); }
  static QWidget* Page(TCellPreviewDialog& preview) { return Scroll(preview)->widget(); }
  static QAction* Action(TCellPreviewDialog& preview, const QString& text) {
    for (QAction* action : preview.findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }
  // The toolbar label ending in '%' is the zoom; when none does, the result is an empty string.
  static QString ZoomText(TCellPreviewDialog& preview) {
    for (QLabel* label : preview.findChild<QToolBar*>()->findChildren<QLabel*>())
      if (label->text().endsWith('%')) return label->text();
    return {};
  }
  static QString StatusText(TCellPreviewDialog& preview) {
    // The first label in the status bar carries the page text.
    return preview.findChild<QStatusBar*>()->findChild<QLabel*>()->text();
  }
  // Rounded to a whole percent: a zoom of 0.8 gives "80%".
  static QString Percent(double zoom) { return QString::number(std::lround(zoom * 100)) + '%'; }
};

TEST_F(CellPreviewTest, PagesAreWalkedThroughAndZoomed) {
  const TCellDocument document = TwoPages();
  TCellPreviewDialog preview(document, "");
  Open(preview);
  ASSERT_EQ(preview.PageCount(), 2);
  preview.ShowPage(1);
  EXPECT_EQ(preview.PageIndex(), 1);
  // Asking past either end keeps the page in range: 5 stops at the last page, index 1, and −1 at
  // the first.
  preview.ShowPage(5);
  EXPECT_EQ(preview.PageIndex(), 1);
  preview.ShowPage(-1);
  EXPECT_EQ(preview.PageIndex(), 0);

  QWidget* page = Page(preview);
  preview.SetZoom(1);
  const int width = page->width();
  // At zoom 1 the page is as wide as the paper in inches times the screen's dots per inch.
  EXPECT_EQ(width, static_cast<int>(PaperOf(document).Width * page->logicalDpiX()));
  preview.SetZoom(2);
  EXPECT_NEAR(page->width(), 2 * width, 2);
  preview.FitToWidth();
  const int room = Scroll(preview)->viewport()->width();
  EXPECT_LE(page->width(), room);
  // Fitting to width leaves fewer than 10 pixels spare.
  EXPECT_GT(page->width(), room - 10);
}

TEST_F(CellPreviewTest, OpensAtTheWholePageWithTheZoomInPercent) {
  const TCellDocument document = FreightPages(1);
  TCellPreviewDialog preview(document, "");
  Open(preview);
  QScrollArea* scroll = Scroll(preview);
  const QSize room = scroll->viewport()->size();
  const QSize page = Page(preview)->size();
  EXPECT_LE(page.width(), room.width());
  EXPECT_LE(page.height(), room.height());
  // The preview opens fitting the whole page: the page fits both ways and fills at least one of
  // them to within 8 pixels, so neither scroll bar can move.
  EXPECT_TRUE(page.width() > room.width() - 8 || page.height() > room.height() - 8) << "the page fills the window";
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_LT(preview.Zoom(), 1);
  EXPECT_EQ(ZoomText(preview), Percent(preview.Zoom()));

  preview.resize(preview.width() + 200, preview.height() + 200);
  QApplication::processEvents();
  // Growing the window grows the page, so whole-page fitting is still in force after opening.
  EXPECT_GT(Page(preview)->height(), page.height()) << "the whole page stays whole as the window grows";
  preview.SetZoom(1.5);
  EXPECT_EQ(ZoomText(preview), "150%");
}

TEST_F(CellPreviewTest, WidthFitsTheWindowAfterAnyZoom) {
  const TCellDocument document = FreightPages(1);
  TCellPreviewDialog preview(document, "");
  Open(preview);
  QScrollArea* scroll = Scroll(preview);
  // From each zoom, including ones far wider than the window, FitToWidth must remove the
  // horizontal scroll bar.
  for (double zoom : {0.2, 0.6, 1.0, 3.0, 8.0}) {
    preview.SetZoom(zoom);
    QApplication::processEvents();
    preview.FitToWidth();
    QApplication::processEvents();
    const int room = scroll->viewport()->width();
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "from zoom " << zoom;
    EXPECT_LE(Page(preview)->width(), room) << "from zoom " << zoom;
    EXPECT_GT(Page(preview)->width(), room - 8) << "from zoom " << zoom;
    EXPECT_EQ(ZoomText(preview), Percent(preview.Zoom()));
  }
  preview.resize(preview.width() - 150, preview.height());
  QApplication::processEvents();
  // Narrowing the window refits the width rather than bringing back a horizontal scroll bar.
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "the width stays fitted as the window narrows";
  EXPECT_GT(Page(preview)->width(), scroll->viewport()->width() - 8);
}

TEST_F(CellPreviewTest, ZoomsWithCtrlAndTheWheelOrCtrlPlusAndMinus) {
  const TCellDocument document = FreightPages(1);
  TCellPreviewDialog preview(document, "");
  Open(preview);
  const auto wheel = [&](Qt::KeyboardModifiers modifiers, int delta) {
    QWidget* viewport = Scroll(preview)->viewport();
    // A synthetic wheel event at the viewport's centre; 120 is one notch of the wheel.
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  };
  // One notch forward with Ctrl multiplies the zoom by 1.25 and one back divides by it, so 0.8
  // becomes 1.0 and then 0.8 again.
  const struct {
    const char* what;
    std::function<void()> act;
    double factor;
  } cases[] = {
      {"Ctrl and the wheel forward", [&] { wheel(Qt::ControlModifier, 120); }, 1.25},
      {"Ctrl and the wheel back", [&] { wheel(Qt::ControlModifier, -120); }, 1 / 1.25},
      {"the wheel alone scrolls", [&] { wheel(Qt::NoModifier, -120); }, 1},
      {"Ctrl++", [&] { QTest::keyClick(Scroll(preview), Qt::Key_Plus, Qt::ControlModifier); }, 1.25},
      {"Ctrl+=", [&] { QTest::keyClick(Scroll(preview), Qt::Key_Equal, Qt::ControlModifier); }, 1.25},
      {"Ctrl+-", [&] { QTest::keyClick(Scroll(preview), Qt::Key_Minus, Qt::ControlModifier); }, 1 / 1.25},
  };
  // Each case compares with the zoom the case before left, so the factors apply in turn.
  for (const auto& c : cases) {
    const double before = preview.Zoom();
    c.act();
    EXPECT_NEAR(preview.Zoom(), before * c.factor, 1e-9) << c.what;
    EXPECT_EQ(ZoomText(preview), Percent(preview.Zoom())) << c.what;
  }
}

TEST_F(CellPreviewTest, PageNumberBoxJumpsAndFollows) {
  const TCellDocument document = FreightPages(12);
  TCellPreviewDialog preview(document, "");
  Open(preview);
  auto* box = preview.findChild<QSpinBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->value(), 1);
  // The box counts pages from 1, while PageIndex counts from 0.
  EXPECT_EQ(box->maximum(), 12);

  QTest::keyClick(Scroll(preview), Qt::Key_G, Qt::ControlModifier);
  EXPECT_TRUE(box->hasFocus()) << "Ctrl+G goes to the page box";
  QTest::keyClicks(box, "7");
  QTest::keyClick(box, Qt::Key_Return);
  // Typing 7 and Return shows the seventh page, index 6.
  EXPECT_EQ(preview.PageIndex(), 6);

  QTest::keyClick(Scroll(preview), Qt::Key_PageDown);
  EXPECT_EQ(preview.PageIndex(), 7);
  EXPECT_EQ(box->value(), 8) << "the box follows the page shown";
  // Ctrl+End jumps to the last page and the box follows to 12.
  QTest::keyClick(Scroll(preview), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(box->value(), 12);
}

TEST_F(CellPreviewTest, StatusBarSaysWhichDocumentThePageHolds) {
  const TCellDocument document = FreightPages(3);
  TCellPreviewDialog preview(document, "");
  Open(preview);
  // The page's caption follows a dash after "Página n de N".
  EXPECT_EQ(StatusText(preview), "Página 1 de 3 — Conhecimento 1");
  preview.ShowPage(2);
  EXPECT_EQ(StatusText(preview), "Página 3 de 3 — Conhecimento 3");

  const TCellDocument plain = TwoPages();
  TCellPreviewDialog withoutCaptions(plain, "");
  // A document without captions shows only the page count, and the text is there even before the
  // dialog is shown.
  EXPECT_EQ(StatusText(withoutCaptions), "Página 1 de 2");
}

TEST_F(CellPreviewTest, EveryToolButtonHasAnIconOfTheStyle) {
  const TCellDocument document = FreightPages(1);
  // Unlike the other previews, this one gets a non-empty port name.
  TCellPreviewDialog preview(document, "LPT1");
  Open(preview);
  const QList<QToolButton*> buttons = preview.findChild<QToolBar*>()->findChildren<QToolButton*>();
  int withActions = 0;
  for (QToolButton* button : buttons) {
    // Tool buttons without a default action are skipped; each of the rest, at least twelve, needs
    // an icon and a tooltip.
    if (!button->defaultAction()) continue;
    ++withActions;
    EXPECT_FALSE(button->icon().isNull()) << button->defaultAction()->text().toStdString();
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->defaultAction()->text().toStdString();
  }
  EXPECT_GE(withActions, 12);
}

TEST_F(CellPreviewTest, FormOutlineIsShownBehindTheTextAndSwitchable) {
  const TCellDocument document = FreightPages(1);
  TCellPreviewDialog preview(document, "");
  Open(preview);
  preview.SetZoom(1);
  QApplication::processEvents();
  QWidget* page = Page(preview);
  // The left edge of the first box, line 10 from column 11, halfway down the line.
  const double lineHeight = page->logicalDpiX() / 6.0;
  // Both offsets use the horizontal dpi: 10 columns at 17 to the inch across and 9.5 lines at 6 to
  // the inch down.
  const QPoint edge(static_cast<int>(10 * page->logicalDpiX() / 17.0), static_cast<int>(9.5 * lineHeight));
  // grab renders the page widget as it is at that moment, so each call sees the outline's current
  // state.
  const auto paper = [&] { return page->grab().toImage().pixelColor(edge) == Qt::white; };
  ASSERT_TRUE(preview.FormShown());
  EXPECT_FALSE(paper()) << "the box is drawn";
  QAction* outline = Action(preview, "Formulário");
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->isChecked());
  // Ctrl+F switches the outline off and unchecks its action; triggering the action switches it
  // back on.
  QTest::keyClick(Scroll(preview), Qt::Key_F, Qt::ControlModifier);
  EXPECT_FALSE(preview.FormShown());
  EXPECT_FALSE(outline->isChecked());
  EXPECT_TRUE(paper()) << "switched off, the paper is blank there";
  outline->trigger();
  EXPECT_TRUE(preview.FormShown());

  const TCellDocument withoutForm = TwoPages();
  TCellPreviewDialog plain(withoutForm, "");
  EXPECT_FALSE(plain.FormShown());
  // With no form, the outline starts off and its action is disabled.
  EXPECT_FALSE(Action(plain, "Formulário")->isEnabled());
}

TEST_F(CellPreviewTest, MatricialAsksFirstAndSendsTheChosenPages) {
  // The port name is a file path, so whatever is sent to the port can be read back from the file.
  const fs::path port = fs::path(::testing::TempDir()) / "matricial_preview.prn";
  fs::remove(port);
  const TCellDocument document = FreightPages(3);
  TCellPreviewDialog preview(document, port.string());
  Open(preview);
  QAction* matricial = Action(preview, "Matricial");
  ASSERT_NE(matricial, nullptr);
  const auto answer = [](std::function<void(TPortPrintDialog&)> choose) {
    // Each answer is queued before the trigger and runs inside the dialog's modal loop, where the
    // active modal widget must be a TPortPrintDialog.
    QTimer::singleShot(0, [choose] {
      auto* ask = dynamic_cast<TPortPrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(ask, nullptr) << "the preview asks before sending";
      choose(*ask);
    });
  };

  answer([](TPortPrintDialog& ask) { ask.reject(); });
  matricial->trigger();
  EXPECT_FALSE(fs::exists(port)) << "given up, nothing is sent";

  answer([](TPortPrintDialog& ask) {
    // Pages 1 to 2 counted from zero are the second and third forms, so DOCUMENTO1 must be missing
    // and two form feeds written.
    ask.SetRange({1, 2});
    ask.accept();
  });
  matricial->trigger();
  std::ifstream in(port, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2) << "two forms";
  EXPECT_EQ(bytes.find("DOCUMENTO1"), std::string::npos);
  EXPECT_NE(bytes.find("DOCUMENTO2"), std::string::npos);
  EXPECT_NE(bytes.find("DOCUMENTO3"), std::string::npos);
  fs::remove(port);
}

// The pages the component would have printed with its margins and accents are the pages "Matricial" prints.
TEST_F(CellPreviewTest, MatricialPrintsWithThePrintComponentsMarginsAndAccents) {
  TRDprint component;
  component.OpcoesPreview.Preview = true;
  component.Acentuacao = TAcentuacao::Normal;
  component.MargemSuperior = 10;
  component.MargemEsquerda = 5;
  component.Abrir();
  component.Impf(3, 4, "Conhecimento nº 1 - São Paulo");
  const TCellDocument& document = component.Documento();
  std::string expected;
  // The expected bytes come from WriteEscP with the same accent mode and top and left margins as
  // the component, while the preview is given only the document and the port.
  WriteEscP(document, {TAcentuacao::Normal, 10, 5}, expected);

  const fs::path port = fs::path(::testing::TempDir()) / "matricial_margens.prn";
  fs::remove(port);
  TCellPreviewDialog preview(document, port.string());
  Open(preview);
  // Accepting without changing the range sends every page, and the file must match the expected
  // bytes exactly.
  QTimer::singleShot(0, [] { dynamic_cast<TPortPrintDialog&>(*QApplication::activeModalWidget()).accept(); });
  Action(preview, "Matricial")->trigger();
  std::ifstream in(port, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), expected);
  fs::remove(port);
}

TEST(PortPrintDialogTest, OffersAllTheCurrentPageOrARangeThatNeverRunsBackwards) {
  // The port name, five pages and the current page, index 2.
  TPortPrintDialog ask("LPT1", 5, 2);
  ask.show();
  QApplication::setActiveWindow(&ask);
  QApplication::processEvents();
  EXPECT_EQ(ask.Range().First, 0);
  EXPECT_EQ(ask.Range().Last, 4);
  // Alt+U picks the current-page choice through its accelerator, giving the range 2 to 2.
  QTest::keyClick(ask.focusWidget(), Qt::Key_U, Qt::AltModifier);
  QTest::qWait(200);  // a button pressed by its accelerator shows itself pressed a moment first
  EXPECT_EQ(ask.Range().First, 2);
  EXPECT_EQ(ask.Range().Last, 2);
  // A backwards range does not stay backwards: 3 to 1 comes back as 1 to 1.
  ask.SetRange({3, 1});
  EXPECT_EQ(ask.Range().First, 1);
  EXPECT_EQ(ask.Range().Last, 1);
  ask.SetRange({1, 3});
  EXPECT_EQ(ask.Range().First, 1);
  EXPECT_EQ(ask.Range().Last, 3);
}

TEST_F(CellPreviewTest, WindowSystemShowsThePreviewUntilItIsClosed) {
  const TCellDocument document = TwoPages();
  bool shown = false;
  // Queued before ShowPreview, which does not return until the preview closes; the timer checks
  // that the title is the document's and accepts.
  QTimer::singleShot(0, [&] {
    auto* preview = dynamic_cast<TCellPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    shown = preview->windowTitle() == "Conhecimentos";
    preview->accept();
  });
  qt->ShowPreview(document);
  EXPECT_TRUE(shown);
}

// A mark that the arrows move a cell at a time and Ctrl with the arrows a tenth of a cell; it takes Enter only once
// it has been moved.
class TMovingMark : public TPreviewAdjustment {
 public:
  TMovingMark() {
    document_ = FreightPages(1);
    document_.Title = "Alinhamento";
  }
  const TCellDocument& Document() const override { return document_; }
  std::string Status() const override { return "marca em " + Where(); }
  // Returning true tells the preview the key was taken, and the test later shows the arrows then
  // no longer scroll. Ctrl+Right moves the fine offset, not the column, and any key not listed
  // returns false.
  bool KeyDown(Word key, TShiftState shift) override {
    TCellPlacement& mark = document_.Pages[0].Placements[0];
    if (key == VK_DOWN) ++mark.Line;
    else if (key == VK_UP) --mark.Line;
    else if (key == VK_RIGHT && shift == ssCtrl) ++document_.FineOffset;
    else if (key == VK_RIGHT) ++mark.Column;
    else if (key == VK_LEFT) --mark.Column;
    else return false;
    return true;
  }
  bool Confirm() override {
    ++confirmations;
    return Where() != "10,11,0";
  }
  std::string Where() const {
    const TCellPlacement& mark = document_.Pages[0].Placements[0];
    // Line, column and fine offset, separated by commas.
    return std::to_string(mark.Line) + "," + std::to_string(mark.Column) + "," + std::to_string(document_.FineOffset);
  }

  int confirmations = 0;

 private:
  TCellDocument document_;
};

TEST_F(CellPreviewTest, TheArrowsAdjustThePageAndEnterConfirmsOnceTheAdjustmentAgrees) {
  TMovingMark mark;
  TCellPreviewDialog preview(mark, "");
  Open(preview);
  EXPECT_EQ(StatusText(preview), "Página 1 de 1 — marca em 10,11,0");
  ASSERT_NE(Action(preview, "Gravar"), nullptr);

  QTest::keyClick(Scroll(preview), Qt::Key_Return);
  QTest::keyClick(Scroll(preview), Qt::Key_Enter, Qt::KeypadModifier);
  // Return and the keypad Enter both call Confirm, which refuses, so the preview stays open.
  EXPECT_EQ(mark.confirmations, 2) << "both Enter keys confirm";
  EXPECT_TRUE(preview.isVisible()) << "refused, the preview stays";

  const int scrolled = Scroll(preview)->verticalScrollBar()->value();
  QTest::keyClick(Scroll(preview), Qt::Key_Down);
  QTest::keyClick(Scroll(preview), Qt::Key_Down);
  QTest::keyClick(Scroll(preview), Qt::Key_Left);
  QTest::keyClick(Scroll(preview), Qt::Key_Right, Qt::ControlModifier);
  // Two Downs take the line from 10 to 12, Left the column from 11 to 10, and Ctrl+Right the fine
  // offset from 0 to 1.
  EXPECT_EQ(mark.Where(), "12,10,1");
  EXPECT_EQ(StatusText(preview), "Página 1 de 1 — marca em 12,10,1") << "the status follows each key";
  EXPECT_EQ(Scroll(preview)->verticalScrollBar()->value(), scrolled) << "the arrows no longer scroll";

  // "Gravar" calls Confirm a third time; the mark has moved, so the preview closes as confirmed.
  Action(preview, "Gravar")->trigger();
  EXPECT_EQ(mark.confirmations, 3);
  EXPECT_FALSE(preview.isVisible());
  EXPECT_TRUE(preview.Confirmed());
}

TEST_F(CellPreviewTest, EscLeavesAnAdjustedPreviewUnconfirmed) {
  TMovingMark mark;
  bool confirmed = true;
  QTimer::singleShot(0, [&] {
    QWidget* preview = QApplication::activeModalWidget();
    ASSERT_NE(preview, nullptr);
    QScrollArea* scroll = preview->findChild<QScrollArea*>();
    QTest::keyClick(scroll, Qt::Key_Down);
    QTest::keyClick(scroll, Qt::Key_Escape);
  });
  // The queued keys move the mark down one line, and Esc closes the preview without calling
  // Confirm, so ShowAdjustablePreview returns false.
  confirmed = qt->ShowAdjustablePreview(mark);
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(mark.confirmations, 0);
  EXPECT_EQ(mark.Where(), "11,11,0");
}

TEST_F(CellPreviewTest, ProgressCanBeCancelled) {
  qt->BeginProgress("Imprimindo", 10);
  // With a maximum of 10, a step of 3 shows 3 in the visible progress dialog.
  qt->StepProgress(3);
  EXPECT_FALSE(qt->ProgressCancelled());
  QProgressDialog* progress = nullptr;
  // Takes the visible QProgressDialog from among the top-level widgets.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<QProgressDialog*>(widget); found && found->isVisible()) progress = found;
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->value(), 3);
  progress->cancel();
  EXPECT_TRUE(qt->ProgressCancelled());
  qt->EndProgress();
  // EndProgress clears the cancelled flag.
  EXPECT_FALSE(qt->ProgressCancelled());
}

}  // namespace
}  // namespace vcl::qt::test
