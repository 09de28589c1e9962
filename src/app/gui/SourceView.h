// The Source tab's view: the statement's pages as MuPDF draws them, one
// under the other, with what the reading found drawn over them
// (ReadingDrawing's marks: tables and columns purple, rows green with their
// number, repaired rows amber, the row where the running balance breaks
// red, lines set aside grey, the check's figures blue).
//
// Pages are drawn off the interface thread, one at a time as they come into
// view, at the view's zoom; until then a page is an empty frame of its size.
// At most kCachedPages drawn pages are kept: the one seen longest ago is
// dropped when another comes in, so a statement of hundreds of pages opens
// at once and holds a few pages' images only.
//
// Ctrl+wheel zooms, FitToWidth fits the widest page (and keeps fitting it
// as the view is resized, until the next zoom). A hidden view asks for no
// drawings: a statement read while another tab is shown costs nothing here. A click on a row's
// line tells RowClicked; ShowRow scrolls a row's line into view and
// highlights it. The mark under the mouse is explained through
// HintChanged.
#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QThread>

#include "app/ReadingDrawing.h"

class QGraphicsPixmapItem;
class QGraphicsRectItem;

namespace MuPdfText {
struct TDocument;
}

// Draws pages of one statement; lives on the view's drawing thread.
class TPageRenderer : public QObject {
  Q_OBJECT

 public:
  ~TPageRenderer() override;

 public slots:
  void Open(const QString& fileName, int generation);
  void Render(int page, double scale, int generation);

 signals:
  void Rendered(int page, double scale, int generation, const QImage& image);

 private:
  MuPdfText::TDocument* FDocument = nullptr;
  int FGeneration = -1;
};

class TSourceView : public QGraphicsView {
  Q_OBJECT

 public:
  static constexpr int kCachedPages = 6;

  explicit TSourceView(QWidget* parent = nullptr);
  ~TSourceView() override;

  // Shows the statement's pages with the marks; an empty name shows nothing.
  void ShowStatement(const QString& fileName, const QList<TReadingMark>& marks);
  // Scrolls to the line of row `row` (an index of the marks) and highlights
  // it; false when no line of that row is drawn.
  bool ShowRow(int row);
  void FitToWidth();
  void SetZoom(double zoom);
  double Zoom() const { return FZoom; }

  int PageCount() const { return int(FPages.size()); }
  // Pages holding a drawn image now.
  int DrawnPages() const;
  // Pages asked of the drawing thread since the statement was shown.
  int DrawingsAsked() const { return FDrawingsAsked; }
  // The row highlighted by ShowRow (-1: none).
  int HighlightedRow() const { return FHighlightedRow; }
  // The scene rectangle of row `row`'s line (empty when none is drawn).
  QRectF RowRect(int row) const;

 signals:
  void RowClicked(int row);
  void HintChanged(const QString& hint);
  void PageDrawn(int page);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct TPageSlot {
    QGraphicsPixmapItem* Image = nullptr;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    double DrawnScale = 0;  // 0: no image
    double AskedScale = 0;  // the scale a drawing was asked for (0: none pending)
    quint64 LastSeen = 0;
  };

  void Clear();
  void ApplyZoom(double zoom);
  void RequestVisiblePages();
  void TakeImage(int page, double scale, int generation, const QImage& image);
  void DropFarPages(const QRectF& visible);
  QRectF PageRect(int page) const;

  QGraphicsScene FScene;
  QList<TPageSlot> FPages;
  QThread FThread;
  TPageRenderer* FRenderer = nullptr;
  int FGeneration = 0;
  double FZoom = 1;
  bool FFitted = true;  // the zoom follows the view's width until the user zooms
  quint64 FClock = 0;
  int FDrawingsAsked = 0;
  QHash<int, QGraphicsRectItem*> FRowItems;
  QGraphicsRectItem* FHighlight = nullptr;
  int FHighlightedRow = -1;
  QString FHint;
};
