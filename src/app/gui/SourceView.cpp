/*
 * Shows a statement's PDF pages in a QGraphicsScene, while a TPageRenderer on FThread draws the
 * pages. ShowStatement lays out blank page frames from sizes read at once and adds the reading's
 * marks. It then asks the renderer only for pages that meet the viewport, and images come back
 * through the queued Rendered signal to TakeImage. FGeneration goes up on each Clear and travels
 * with every request and image, so work for an earlier statement is dropped on both threads.
 * LastSeen stamps from FClock let DropFarPages drop the off-screen images seen longest ago once
 * more than kCachedPages are kept.
 */
#include "app/gui/SourceView.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "pdf/MuPdfText.h"
#include "platform/FileNames.h"

namespace {

constexpr double kPageGap = 12;  // points between pages
constexpr int kRowRole = 0;      // item data: the row index of a row's mark
constexpr int kHintRole = 1;     // item data: the mark's hint

QColor ColourOf(TReadingMark::TKind kind) { return QColor::fromRgb(QRgb(ReadingDrawing::ColourOf(kind))); }

// The marks under the rows first, so that a click finds the row.
double StackingOf(TReadingMark::TKind kind) {
  // Higher values are drawn above; all row kinds share 3, the highlight uses 4, and page frames
  // and images sit at -2 and -1.
  switch (kind) {
    case TReadingMark::TKind::Row:
    case TReadingMark::TKind::Repaired:
    case TReadingMark::TKind::Broken:
      return 3;
    case TReadingMark::TKind::Figure:
      return 2;
    case TReadingMark::TKind::SetAside:
      return 1.5;
    default:
      return 1;
  }
}

}  // namespace

// ---- The drawing thread ----

TPageRenderer::~TPageRenderer() { MuPdfText::Close(FDocument); }

// Runs on the drawing thread, queued from ShowStatement. The generation is taken even for an empty
// name, so later Render calls for an old statement are dropped. A document whose status is
// anything but Ok is closed and treated as none.
void TPageRenderer::Open(const QString& fileName, int generation) {
  MuPdfText::Close(FDocument);
  FDocument = nullptr;
  FGeneration = generation;
  if (fileName.isEmpty()) return;
  MuPdfText::TOpenStatus status = MuPdfText::TOpenStatus::Damaged;
  FDocument = MuPdfText::Open(FileNames::ToNative(fileName).constData(), &status);
  if (status != MuPdfText::TOpenStatus::Ok) {
    MuPdfText::Close(FDocument);
    FDocument = nullptr;
  }
}

void TPageRenderer::Render(int page, double scale, int generation) {
  // A request for a statement shown before is dropped unread.
  if (generation != FGeneration || !FDocument) return;
  MuPdfText::TImage drawn;
  if (!MuPdfText::RenderPage(FDocument, page, scale, &drawn)) return;
  // The buffer is read as RGB888 rows of Width*3 bytes. QImage only wraps drawn's buffer, so
  // copy() is needed before drawn goes away and the image crosses threads.
  const QImage image(drawn.Pixels.data(), drawn.Width, drawn.Height, drawn.Width * 3, QImage::Format_RGB888);
  emit Rendered(page, scale, generation, image.copy());
}

// ---- The view ----

TSourceView::TSourceView(QWidget* parent) : QGraphicsView(parent) {
  setScene(&FScene);
  setBackgroundBrush(QColor(0x80, 0x80, 0x80));
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setMouseTracking(true);
  setDragMode(QGraphicsView::ScrollHandDrag);
  // The renderer has no parent so that it can move to FThread; it is deleted on that thread when
  // the thread finishes.
  FRenderer = new TPageRenderer();
  FRenderer->moveToThread(&FThread);
  connect(&FThread, &QThread::finished, FRenderer, &QObject::deleteLater);
  connect(FRenderer, &TPageRenderer::Rendered, this, &TSourceView::TakeImage, Qt::QueuedConnection);
  FThread.start();
}

TSourceView::~TSourceView() {
  // The scene goes after the pages: let go of it while they are still here.
  setScene(nullptr);
  FPages.clear();
  // quit and then wait ensure that no drawing is under way once the view is gone.
  FThread.quit();
  FThread.wait();
}

void TSourceView::Clear() {
  // The generation goes up first, so requests and images still in flight for the old statement are
  // ignored. Clearing the scene deletes its items, so the pointers kept in FPages, FRowItems and
  // FHighlight are dropped with them.
  ++FGeneration;
  FDrawingsAsked = 0;
  FScene.clear();
  FPages.clear();
  FRowItems.clear();
  FHighlight = nullptr;
  FHighlightedRow = -1;
}

void TSourceView::ShowStatement(const QString& fileName, const QList<TReadingMark>& marks) {
  Clear();
  // The renderer opens its own handle on its thread; the view opens the file again only briefly,
  // to read the page count and sizes.
  QMetaObject::invokeMethod(FRenderer, "Open", Qt::QueuedConnection, Q_ARG(QString, fileName),
                            Q_ARG(int, FGeneration));
  if (fileName.isEmpty()) return;
  // The pages' sizes, read here: they lay the pages out before any is drawn.
  MuPdfText::TOpenStatus status = MuPdfText::TOpenStatus::Damaged;
  MuPdfText::TDocument* document = MuPdfText::Open(FileNames::ToNative(fileName).constData(), &status);
  // A document that fails to open gives zero pages, and TSourceTab takes this as a statement it
  // cannot show.
  const int count = status == MuPdfText::TOpenStatus::Ok ? MuPdfText::PageCount(document) : 0;
  double top = 0, widest = 0;
  for (int i = 0; i < count; ++i) {
    double width = 612, height = 792;
    // A page whose size cannot be read takes the default 612 by 792.
    if (!MuPdfText::PageSize(document, i, &width, &height)) width = 612, height = 792;
    TPageSlot slot;
    slot.Top = top;
    slot.Width = width;
    slot.Height = height;
    // Each page is a white frame at z -2 with an empty pixmap item at -1 above it, so the marks
    // stay on top once the image arrives. With heights 792 and 600, the tops are 0 and 804.
    FScene.addRect(QRectF(0, top, width, height), QPen(Qt::NoPen), Qt::white)->setZValue(-2);
    slot.Image = FScene.addPixmap(QPixmap());
    slot.Image->setPos(0, top);
    slot.Image->setZValue(-1);
    slot.Image->setTransformationMode(Qt::SmoothTransformation);
    FPages.append(slot);
    top += height + kPageGap;
    widest = std::max(widest, width);
  }
  MuPdfText::Close(document);
  // A gap is added on every side: with widest 612 and top 1416 after those two pages, the rect is
  // (-12, -12, 636, 1428).
  FScene.setSceneRect(QRectF(-kPageGap, -kPageGap, widest + 2 * kPageGap, top + kPageGap));

  QFont font;
  font.setPixelSize(5);
  for (const TReadingMark& mark : marks) {
    // Marks number pages from 1, and marks on a page the document lacks are skipped.
    if (mark.Box.Page < 1 || mark.Box.Page > FPages.size()) continue;
    const TPageSlot& page = FPages[mark.Box.Page - 1];
    // The box is widened by 1 on each side and moved down by its page's top, which puts it in
    // scene coordinates.
    const QRectF rect(mark.Box.Left - 1, page.Top + mark.Box.Top - 1, mark.Box.Right - mark.Box.Left + 2,
                      mark.Box.Bottom - mark.Box.Top + 2);
    QPen pen(ColourOf(mark.Kind), ReadingDrawing::WidthOf(mark.Kind));
    QGraphicsRectItem* item = FScene.addRect(rect, pen);
    item->setZValue(StackingOf(mark.Kind));
    item->setData(kRowRole, mark.Row);
    item->setData(kHintRole, mark.Hint);
    const bool rowLine = mark.Kind == TReadingMark::TKind::Row || mark.Kind == TReadingMark::TKind::Repaired ||
                         mark.Kind == TReadingMark::TKind::Broken;
    if (rowLine) {
      // Only row kinds enter FRowItems, and a later mark with the same row replaces an earlier
      // one.
      FRowItems.insert(mark.Row, item);
      // A row's line takes clicks all over, not only on its outline.
      item->setBrush(QColor(0, 0, 0, 1));
    }
    if (!mark.Label.isEmpty()) {
      QGraphicsSimpleTextItem* label = FScene.addSimpleText(mark.Label, font);
      label->setBrush(ColourOf(mark.Kind));
      // The label sits 6 units above the box, in the kind's colour and at the same stacking.
      label->setPos(rect.left(), rect.top() - 6);
      label->setZValue(item->zValue());
    }
  }
  // Created once per statement above every mark, and hidden until ShowRow places it.
  FHighlight = FScene.addRect(QRectF(), QPen(QColor(0xFF, 0xC1, 0x07), 2), QColor(0xFF, 0xEB, 0x3B, 90));
  FHighlight->setZValue(4);
  FHighlight->setVisible(false);
  FitToWidth();
}

// An unknown row hides any earlier highlight and clears FHighlightedRow. Otherwise the view
// scrolls with margins of 40 and 80, and visible pages are asked for again; a page already drawn
// or asked at this scale is not asked twice.
bool TSourceView::ShowRow(int row) {
  QGraphicsRectItem* item = FRowItems.value(row);
  if (!item || !FHighlight) {
    if (FHighlight) FHighlight->setVisible(false);
    FHighlightedRow = -1;
    return false;
  }
  FHighlight->setRect(item->rect());
  FHighlight->setVisible(true);
  FHighlightedRow = row;
  ensureVisible(item, 40, 80);
  RequestVisiblePages();
  return true;
}

QRectF TSourceView::RowRect(int row) const {
  const QGraphicsRectItem* item = FRowItems.value(row);
  return item ? item->rect() : QRectF();
}

void TSourceView::FitToWidth() {
  double widest = 0;
  for (const TPageSlot& page : FPages) widest = std::max(widest, page.Width);
  FFitted = true;
  if (widest <= 0) return;
  // room leaves out the gaps and a vertical scroll bar's width. A viewport of 800, a scroll bar of
  // 16 and a widest page of 612 give 760/612, about 1.24. FFitted is set even with no pages, so a
  // later resize fits again.
  const int room = viewport()->width() - 2 * int(kPageGap) - verticalScrollBar()->sizeHint().width();
  ApplyZoom(std::max(0.1, room / widest));
}

void TSourceView::SetZoom(double zoom) {
  FFitted = false;
  ApplyZoom(zoom);
}

void TSourceView::ApplyZoom(double zoom) {
  FZoom = std::clamp(zoom, 0.1, 8.0);
  setTransform(QTransform::fromScale(FZoom, FZoom));
  RequestVisiblePages();
}

int TSourceView::DrawnPages() const {
  return int(std::count_if(FPages.cbegin(), FPages.cend(), [](const TPageSlot& p) { return p.DrawnScale > 0; }));
}

QRectF TSourceView::PageRect(int page) const {
  return QRectF(0, FPages[page].Top, FPages[page].Width, FPages[page].Height);
}

void TSourceView::RequestVisiblePages() {
  // A hidden view asks for nothing. The scale includes the device pixel ratio: zoom 1.5 at ratio 2
  // asks for scale 3.
  if (FPages.isEmpty() || !isVisible()) return;
  const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
  const double scale = FZoom * devicePixelRatioF();
  for (int i = 0; i < FPages.size(); ++i) {
    if (!PageRect(i).intersects(visible)) continue;
    TPageSlot& page = FPages[i];
    // Every visible page gets a fresh stamp even when nothing is asked. A page is skipped when it
    // is drawn or asked at this scale, within 1e-6.
    page.LastSeen = ++FClock;
    if (std::abs(page.DrawnScale - scale) < 1e-6 || std::abs(page.AskedScale - scale) < 1e-6) continue;
    page.AskedScale = scale;
    ++FDrawingsAsked;
    QMetaObject::invokeMethod(FRenderer, "Render", Qt::QueuedConnection, Q_ARG(int, i), Q_ARG(double, scale),
                              Q_ARG(int, FGeneration));
  }
}

void TSourceView::TakeImage(int page, double scale, int generation, const QImage& image) {
  // Images of an older generation or for a page out of range are dropped. The pending mark is
  // cleared only when the image matches the scale last asked. An image at an older scale is still
  // shown, and the newer request stays pending.
  if (generation != FGeneration || page < 0 || page >= FPages.size()) return;
  TPageSlot& slot = FPages[page];
  if (std::abs(slot.AskedScale - scale) < 1e-6) slot.AskedScale = 0;
  // A page scrolled out of view while it was drawn is not kept.
  const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
  if (!PageRect(page).intersects(visible)) return;
  slot.Image->setPixmap(QPixmap::fromImage(image));
  // The image is scale times the page size, and 1/scale brings it back to page units: scale 3
  // gives a 1836-pixel-wide image shown 612 wide.
  slot.Image->setScale(1 / scale);
  slot.DrawnScale = scale;
  slot.LastSeen = ++FClock;
  DropFarPages(visible);
  emit PageDrawn(page);
}

// Drops the drawn, off-screen page with the smallest LastSeen until at most kCachedPages remain.
// Visible pages are never dropped, so more stay when that many are on screen.
void TSourceView::DropFarPages(const QRectF& visible) {
  while (DrawnPages() > kCachedPages) {
    int oldest = -1;
    for (int i = 0; i < FPages.size(); ++i) {
      if (FPages[i].DrawnScale <= 0 || PageRect(i).intersects(visible)) continue;
      if (oldest < 0 || FPages[i].LastSeen < FPages[oldest].LastSeen) oldest = i;
    }
    if (oldest < 0) return;
    FPages[oldest].Image->setPixmap(QPixmap());
    FPages[oldest].DrawnScale = 0;
  }
}

void TSourceView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    // Each 120 units of wheel delta multiply the zoom by 1.15, and a turn the other way divides
    // it. SetZoom also stops fitting to width.
    SetZoom(FZoom * std::pow(1.15, event->angleDelta().y() / 120.0));
    event->accept();
    return;
  }
  QGraphicsView::wheelEvent(event);
}

void TSourceView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Items come topmost first. The first whose row data maps back to that same item in FRowItems
    // wins, so labels and non-row marks under the click are passed over. The base call below keeps
    // hand-drag scrolling.
    for (QGraphicsItem* item : items(event->position().toPoint())) {
      const QVariant row = item->data(kRowRole);
      if (row.isValid() && row.toInt() >= 0 && FRowItems.value(row.toInt()) == item) {
        ShowRow(row.toInt());
        emit RowClicked(row.toInt());
        break;
      }
    }
  }
  QGraphicsView::mousePressEvent(event);
}

void TSourceView::mouseMoveEvent(QMouseEvent* event) {
  QString hint;
  // The topmost item with a hint supplies it, and the legend is shown otherwise; HintChanged fires
  // only when the text changes.
  for (QGraphicsItem* item : items(event->position().toPoint())) {
    hint = item->data(kHintRole).toString();
    if (!hint.isEmpty()) break;
  }
  if (hint.isEmpty()) hint = ReadingDrawing::Legend();
  if (hint != FHint) {
    FHint = hint;
    emit HintChanged(hint);
  }
  QGraphicsView::mouseMoveEvent(event);
}

void TSourceView::scrollContentsBy(int dx, int dy) {
  QGraphicsView::scrollContentsBy(dx, dy);
  // Any scroll, whether by wheel, drag or ensureVisible, may bring new pages into view.
  RequestVisiblePages();
}

void TSourceView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  // While fitting, a resize fits again, and ApplyZoom then asks for the pages.
  if (FFitted)
    FitToWidth();
  else
    RequestVisiblePages();
}

void TSourceView::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  // A row shown while the view was hidden (or smaller) is brought into view.
  if (FHighlight && FHighlight->isVisible()) ensureVisible(FHighlight, 40, 80);
  RequestVisiblePages();
}
