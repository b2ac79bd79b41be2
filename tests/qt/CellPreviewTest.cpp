#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include "platform/qt/CellPagePainter.h"
#include "platform/qt/CellPreviewDialog.h"
#include "tests/qt/QtFixture.h"

namespace vcl::qt::test {
namespace {

TCellDocument TwoPages() {
  TCellDocument document;
  document.Title = "Conhecimentos";
  document.Pages = {TCellPage{{{1, 1, "PRIMEIRA", TCellFont::Default}}},
                    TCellPage{{{1, 1, "SEGUNDA", TCellFont::Normal}}}};
  return document;
}

using CellPreviewTest = QtFixture;

TEST_F(CellPreviewTest, PagesAreWalkedThroughAndZoomed) {
  const TCellDocument document = TwoPages();
  TCellPreviewDialog preview(document, "");
  preview.show();
  QApplication::processEvents();
  ASSERT_EQ(preview.PageCount(), 2);
  preview.ShowPage(1);
  EXPECT_EQ(preview.PageIndex(), 1);
  preview.ShowPage(5);
  EXPECT_EQ(preview.PageIndex(), 1);
  preview.ShowPage(-1);
  EXPECT_EQ(preview.PageIndex(), 0);

  QWidget* page = preview.findChild<QScrollArea*>()->widget();
  const int width = page->width();
  EXPECT_EQ(width, static_cast<int>(PaperOf(document).Width * page->logicalDpiX()));
  preview.SetZoom(2);
  EXPECT_NEAR(page->width(), 2 * width, 2);
  preview.FitToWidth();
  const int room = preview.findChild<QScrollArea*>()->viewport()->width();
  EXPECT_LE(page->width(), room);
  EXPECT_GT(page->width(), room - 10);
}

TEST_F(CellPreviewTest, WindowSystemShowsThePreviewUntilItIsClosed) {
  const TCellDocument document = TwoPages();
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* preview = dynamic_cast<TCellPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    shown = preview->windowTitle() == "Conhecimentos";
    preview->accept();
  });
  qt->ShowPreview(document);
  EXPECT_TRUE(shown);
}

TEST_F(CellPreviewTest, ProgressCanBeCancelled) {
  qt->BeginProgress("Imprimindo", 10);
  qt->StepProgress(3);
  EXPECT_FALSE(qt->ProgressCancelled());
  QProgressDialog* progress = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<QProgressDialog*>(widget); found && found->isVisible()) progress = found;
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->value(), 3);
  progress->cancel();
  EXPECT_TRUE(qt->ProgressCancelled());
  qt->EndProgress();
  EXPECT_FALSE(qt->ProgressCancelled());
}

}  // namespace
}  // namespace vcl::qt::test
