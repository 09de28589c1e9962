// The Source tab's view: the pages of a statement laid out at once and drawn
// as they come into view, no more than a few kept; a row's line found,
// highlighted and clickable; Ctrl+wheel zoom and fit to width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/PdfStatementLoader.h"
#include "app/ReadingDrawing.h"
#include "app/gui/SourceView.h"
#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFElements.h"
#include "recognition/DateHelper.h"
#include "support/SampleStatements.h"

namespace {

struct TRead {
  QList<TParsedTransaction*> Rows;
  QList<TReadingMark> Marks;
  ~TRead() { qDeleteAll(Rows); }
};

void Read(const QString& path, TRead& read) {
  TAccountRegistry::Reset();
  PDFElements::ResetElementsBankCode();
  TDateHelper::Reset();
  TDateHelper::SetCurrentYear(2018);
  TDateHelper::SetDefaultYear(2018);
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  TPdfStatementLoader loader;
  loader.Load(path, read.Rows);
  read.Marks = ReadingDrawing::Marks(loader.Map(), read.Rows, loader.BrokenRow());
}

// Lets the drawing thread's pages arrive.
void WaitForPages(TSourceView& view, int pages) {
  QElapsedTimer timer;
  timer.start();
  while (view.DrawnPages() < pages && timer.elapsed() < 20000) QTest::qWait(20);
}

TEST(SourceView, PagesAreLaidOutAtOnceAndOnlyAFewAreKeptWhileScrolling) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.pdf"));
  ASSERT_TRUE(TestSupport::SampleStatements::LongChecking(40, 20).Save(path));
  TRead read;
  Read(path, read);
  ASSERT_FALSE(read.Rows.isEmpty());

  TSourceView view;
  view.resize(700, 500);
  view.show();
  QElapsedTimer timer;
  timer.start();
  view.ShowStatement(path, read.Marks);
  EXPECT_EQ(view.PageCount(), 40);
  EXPECT_LT(timer.elapsed(), 5000);  // laid out without drawing every page
  WaitForPages(view, 1);
  EXPECT_GE(view.DrawnPages(), 1);

  // Scrolled through to the end: pages come in as they are seen, and old
  // ones go.
  QScrollBar* bar = view.verticalScrollBar();
  for (int step = 0; step <= 20; ++step) {
    bar->setValue(bar->maximum() * step / 20);
    QTest::qWait(30);
    EXPECT_LE(view.DrawnPages(), TSourceView::kCachedPages);
  }
  WaitForPages(view, 1);
  EXPECT_LE(view.DrawnPages(), TSourceView::kCachedPages);

  // The last row's line is on the last page; showing it scrolls there.
  const int last = int(read.Rows.size()) - 1;
  ASSERT_TRUE(view.ShowRow(0));
  EXPECT_EQ(view.HighlightedRow(), 0);
  const int top = bar->value();
  ASSERT_TRUE(view.ShowRow(last));
  EXPECT_GT(bar->value(), top);
  EXPECT_FALSE(view.ShowRow(int(read.Rows.size()) + 5));
  EXPECT_EQ(view.HighlightedRow(), -1);
}

TEST(SourceView, AClickOnARowsLineSelectsItAndCtrlWheelZooms) {
  const TestSupport::TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("checking.pdf"));
  ASSERT_TRUE(s.Pdf.Save(path));
  TRead read;
  Read(path, read);
  ASSERT_GE(read.Rows.size(), 3);

  TSourceView view;
  view.resize(800, 600);
  view.show();
  view.ShowStatement(path, read.Marks);
  QSignalSpy clicked(&view, &TSourceView::RowClicked);
  ASSERT_TRUE(view.ShowRow(2));
  const QPoint at = view.mapFromScene(view.RowRect(2).center());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.first().first().toInt(), 2);

  const double fitted = view.Zoom();
  QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPoint(100, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &wheel);
  EXPECT_GT(view.Zoom(), fitted);
  view.FitToWidth();
  EXPECT_DOUBLE_EQ(view.Zoom(), fitted);
}

}  // namespace
