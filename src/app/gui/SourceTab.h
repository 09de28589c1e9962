// The window's "Source" tab: the statement a row was read from, its pages
// with the reading drawn over them (TSourceView), and a button that fits the
// pages to the tab's width.
//
// The tab keeps, for each statement read since the list was last cleared,
// its file, its marks and its rows in the order read; the rows are the
// list's own transactions (the list owns them, Clear forgets them before
// they go). ShowTransaction shows the statement a transaction came from and
// highlights its line; a click on a row's line tells TransactionClicked.
#pragma once

#include <QList>
#include <QWidget>

#include "app/ReadingDrawing.h"

class QLabel;
class TParsedTransaction;
class TSourceView;

class TSourceTab : public QWidget {
  Q_OBJECT

 public:
  explicit TSourceTab(QWidget* parent = nullptr);

  // Forgets every statement and shows none.
  void Clear();
  // A statement just read: where it was read (`map`), its rows as the list
  // holds them in the order read, the one where the running balance breaks
  // (-1: none), and the list's number of its first row (the drawn row
  // numbers are the list's). The first statement added is shown.
  void AddStatement(const QString& fileName, const TReadingMap& map, const QList<TParsedTransaction*>& rows,
                    int brokenRow, int firstNumber);
  // Shows the statement `transaction` was read from and highlights its
  // line; false when its line is not drawn (a row made by hand, a statement
  // without pages).
  bool ShowTransaction(const TParsedTransaction* transaction);
  // The file of the statement shown (empty: none).
  QString FileName() const;
  TSourceView& View() { return *FView; }

 signals:
  void TransactionClicked(const TParsedTransaction* transaction);
  void HintChanged(const QString& hint);

 private:
  struct TStatement {
    QString FileName;
    QList<TReadingMark> Marks;
    QList<const TParsedTransaction*> Rows;  // by the marks' row index
  };

  void Show(int statement);

  QList<TStatement> FStatements;
  int FShown = -1;
  TSourceView* FView = nullptr;
  QLabel* FTitle = nullptr;
};
