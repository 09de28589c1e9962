/*
 * Keeps one TStatement per statement added and shows one of them at a time in a TSourceView under
 * a title bar. Row indices link the two: the view reports and highlights rows by mark index, and
 * the tab maps those indices to and from the list's transaction pointers through each statement's
 * Rows. FShown is -1 when nothing is shown. Show switches the view to another statement, which
 * rebuilds the view's scene.
 */
#include "app/gui/SourceTab.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/gui/SourceView.h"

TSourceTab::TSourceTab(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  FTitle = new QLabel(this);
  FTitle->setObjectName(QStringLiteral("laSourceFile"));
  FTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* fit = new QPushButton(QStringLiteral("Fit to width"), this);
  fit->setObjectName(QStringLiteral("btSourceFit"));
  bar->addWidget(FTitle, 1);
  bar->addWidget(fit);
  layout->addLayout(bar);
  FView = new TSourceView(this);
  FView->setObjectName(QStringLiteral("gvSource"));
  layout->addWidget(FView, 1);

  connect(fit, &QPushButton::clicked, FView, &TSourceView::FitToWidth);
  connect(FView, &TSourceView::HintChanged, this, &TSourceTab::HintChanged);
  // The clicked index is looked up in the statement now shown; with no statement, or an index
  // outside its rows, nothing is emitted.
  connect(FView, &TSourceView::RowClicked, this, [this](int row) {
    if (FShown < 0) return;
    const TStatement& shown = FStatements[FShown];
    if (row >= 0 && row < shown.Rows.size()) emit TransactionClicked(shown.Rows[row]);
  });
}

void TSourceTab::Clear() {
  FStatements.clear();
  FShown = -1;
  FTitle->clear();
  FView->ShowStatement(QString(), {});
}

void TSourceTab::AddStatement(const QString& fileName, const TReadingMap& map,
                              const QList<TParsedTransaction*>& rows, int brokenRow, int firstNumber) {
  TStatement statement;
  statement.FileName = fileName;
  statement.Marks = ReadingDrawing::Marks(map, rows, brokenRow, firstNumber);
  // Pointers are kept in the order given, so index i matches the marks' row i.
  for (const TParsedTransaction* t : rows) statement.Rows << t;
  FStatements << statement;
  // Only the first statement is shown on its own; later ones are shown when ShowTransaction
  // reaches them.
  if (FShown < 0) Show(0);
}

void TSourceTab::Show(int statement) {
  FShown = statement;
  const TStatement& shown = FStatements[statement];
  FView->ShowStatement(shown.FileName, shown.Marks);
  // The view opens the file without a password: a protected statement's
  // pages are not shown, and the tab says so rather than stay blank.
  FTitle->setText(QDir::toNativeSeparators(shown.FileName) +
                  (FView->PageCount() > 0
                       ? QString()
                       : QStringLiteral(": the pages of a statement protected by a password "
                                        "cannot be shown here")));
}

bool TSourceTab::ShowTransaction(const TParsedTransaction* transaction) {
  // Statements are searched in the order added, and the first that holds the pointer wins; a null
  // transaction finds nothing.
  for (int s = 0; transaction && s < FStatements.size(); ++s) {
    const int row = int(FStatements[s].Rows.indexOf(transaction));
    if (row < 0) continue;
    // The statement is switched before ShowRow, so the row index refers to that statement's marks.
    if (s != FShown) Show(s);
    return FView->ShowRow(row);
  }
  return false;
}

QString TSourceTab::FileName() const { return FShown < 0 ? QString() : FStatements[FShown].FileName; }
