// The statement loader tells the window how the statement read stands
// against its own balances: the check's line, the outcome and the row where
// the printed running balance first breaks, also on statements listed
// newest first.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/PdfStatementLoader.h"
#include "model/ParsedTransaction.h"
#include "pdf/StatementTestEnvironment.h"
#include "support/BalanceStatements.h"
#include "support/RawPdf.h"

namespace {

using TestSupport::BalanceStatements::StatementWithBalances;
using TestSupport::StatementDrawing::TRow;

// The rent's running balance is printed 9.00 short of what the rows above
// it give; every other balance follows from the row before it.
const QList<TRow> kBrokenAtTheRent = {{"01/03", "DEPOSIT PAYROLL ACME CORP", "", "2,000.00", "3,000.00"},
                                      {"01/05", "CHECK 1021", "150.00", "", "2,850.00"},
                                      {"01/12", "GRID POWER UTILITY", "84.56", "", "2,765.44"},
                                      {"01/18", "MOBILE DEPOSIT", "", "500.00", "3,265.44"},
                                      {"01/23", "RENT WILLOW PROPERTIES", "800.00", "", "2,456.44"},
                                      {"01/30", "CITY PARKING", "10.00", "", "2,446.44"}};

TEST(PdfStatementLoader, TellsTheCheckAndTheRowWhereTheRunningBalanceBreaks) {
  QList<TRow> newestFirst = kBrokenAtTheRent;
  std::reverse(newestFirst.begin(), newestFirst.end());
  QList<TRow> balanced = kBrokenAtTheRent;
  balanced[4][4] = QStringLiteral("2,465.44");
  balanced[5][4] = QStringLiteral("2,455.44");
  const struct {
    const char* Name;
    QList<TRow> Rows;
    QString Closing;
    StatementCheck::TOutcome Outcome;
    const char* Line;
    const char* BrokenPayee;  // nullptr: no row breaks
  } cases[] = {
      {"oldest first", kBrokenAtTheRent, QStringLiteral("$2,446.44"), StatementCheck::TOutcome::NotReconciled,
       "does not reconcile: 9.00 over; the running balance first breaks after row 4", "RENT WILLOW PROPERTIES"},
      {"newest first", newestFirst, QStringLiteral("$2,446.44"), StatementCheck::TOutcome::NotReconciled,
       "does not reconcile: 9.00 over; the running balance first breaks after row 3", "RENT WILLOW PROPERTIES"},
      {"balanced", balanced, QStringLiteral("$2,455.44"), StatementCheck::TOutcome::Reconciled,
       "reconciled: opening 1,000.00 + 6 rows = closing 2,455.44", nullptr},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TStatementEnvironment env(2018);
    const QString path = dir.filePath(QString::fromUtf8(c.Name) + QStringLiteral(".pdf"));
    ASSERT_TRUE(StatementWithBalances(c.Rows, c.Closing).Save(path));
    TPdfStatementLoader loader;
    // Rows already in the list count: the index is into the whole list.
    QList<TParsedTransaction*> got = {new TParsedTransaction()};
    EXPECT_EQ(loader.Load(path, got), TLoadStatus::Loaded);
    ASSERT_EQ(got.size(), 7);
    EXPECT_EQ(loader.CheckLine().toStdString(), c.Line);
    EXPECT_EQ(loader.CheckOutcome(), c.Outcome);
    if (c.BrokenPayee) {
      ASSERT_GE(loader.BrokenRow(), 1);
      EXPECT_EQ(got[loader.BrokenRow()]->Payee().toStdString(), c.BrokenPayee);
    } else {
      EXPECT_EQ(loader.BrokenRow(), -1);
    }
    qDeleteAll(got);
  }
}

// A file MuPDF opens but cannot find pages in is damaged, not a scan, and
// says what could not be read; a page that holds more than any statement is
// left out and named, and the rest of the file is read.
TEST(PdfStatementLoader, DamagedFilesAndOversizedPagesAreToldApartFromScans) {
  namespace RawPdf = TestSupport::RawPdf;
  TStatementEnvironment env(2018);
  QTemporaryDir dir;
  const auto save = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QString selfListing = save(QStringLiteral("loop.pdf"),
                                   RawPdf::Document({"<< /Type /Catalog /Pages 2 0 R >>",
                                                     "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"}));
  const QString blank = save(QStringLiteral("blank.pdf"),
                             RawPdf::Document({"<< /Type /Catalog /Pages 2 0 R >>",
                                               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", RawPdf::Page(2, 4),
                                               RawPdf::Stream({}, "0 0 m 100 100 l S")}));
  QByteArray filter;
  const QByteArray bomb = RawPdf::Deflated("BT /F1 1 Tf " + QByteArray("(AAAAAAAA) Tj ").repeated(70000) + "ET", 2, filter);
  const QString oversized = save(QStringLiteral("bomb.pdf"),
                                 RawPdf::Document({"<< /Type /Catalog /Pages 2 0 R >>",
                                                   "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", RawPdf::Page(2, 4),
                                                   RawPdf::Stream(filter, bomb)}));

  TPdfStatementLoader loader;
  QList<TParsedTransaction*> got;
  EXPECT_EQ(loader.Load(selfListing, got), TLoadStatus::Damaged);
  EXPECT_EQ(loader.Damage(), QStringLiteral("the page tree lists itself"));
  EXPECT_EQ(loader.Load(blank, got), TLoadStatus::NoText);
  EXPECT_TRUE(loader.Damage().isEmpty());
  EXPECT_EQ(loader.Load(oversized, got), TLoadStatus::NoTransactions);
  EXPECT_EQ(loader.Notices(),
            QStringList{QStringLiteral("page 1 holds more text than any statement; it was not read")});
  EXPECT_TRUE(got.isEmpty());
}

}  // namespace
