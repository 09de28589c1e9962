// Statement pages made at test time with the small print of real bank
// statements: marks drawn in a 1-point font beside the rows, and a closing
// balance line whose label is set in a larger font than its date and amount.
// Each must still give exactly the printed transactions.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <iterator>

#include "StatementTestEnvironment.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateNumber.h"
#include "support/PdfWriter.h"

namespace {

struct TExpected {
  QDate Date;
  double Amount;
};

// Date / Description / Debits / Credits / Balance, amounts right-aligned
// under their titles; rows 30 points apart.
TestSupport::TPdfWriter CheckingPage(bool hiddenMarks) {
  TestSupport::TPdfWriter w;
  auto& p = w.AddPage(612, 792);
  p.Text(36, 740, QStringLiteral("Statement Period: 11/24/2021 to 12/24/2021"));
  p.Text(36, 712, QStringLiteral("Transactions"), 0, 12);
  p.Text(41, 690, QStringLiteral("Date"));
  p.Text(79, 690, QStringLiteral("Description"));
  p.Text(367, 690, QStringLiteral("Debits"));
  p.Text(439, 690, QStringLiteral("Credits"));
  p.Text(512, 690, QStringLiteral("Balance"));
  const auto row = [&](double y, const char* date, const char* memo, const char* debit, const char* credit,
                       const char* balance) {
    p.Text(40, y, QString::fromLatin1(date));
    if (*memo) p.Text(79, y, QString::fromLatin1(memo));
    if (*debit) p.TextRight(394, y, QString::fromLatin1(debit));
    if (*credit) p.TextRight(470, y, QString::fromLatin1(credit));
    p.TextRight(545, y, QString::fromLatin1(balance));
  };
  row(670, "11/24", "Beginning Balance", "", "", "$21,556.31");
  row(640, "12/22", "", "$14.92", "", "$21,541.39");
  row(610, "12/24", "", "", "$200.00", "$21,741.39");
  row(580, "12/24", "", "", "$0.21", "$21,741.60");
  if (hiddenMarks) {
    // One-point marks a little below the rows, in the gap before the
    // credits column and in the credits column.
    p.Text(395, 608, QStringLiteral("0"), 0xF6F4F4, 1);
    p.Text(470, 638, QStringLiteral("0"), 0x000000, 1);
  }
  // The closing line's label is larger, so its box reaches lower.
  p.Text(40, 550, QStringLiteral("12/24"));
  p.Text(79, 547, QStringLiteral("Ending Balance"), 0x00355A, 13);
  p.TextRight(545, 550, QStringLiteral("$21,741.60"));
  return w;
}

TEST(StatementSmallPrint, GivesExactlyThePrintedTransactions) {
  const TExpected expected[] = {
      {QDate(2021, 12, 22), -14.92},
      {QDate(2021, 12, 24), 200.00},
      {QDate(2021, 12, 24), 0.21},
  };
  for (bool marks : {false, true}) {
    SCOPED_TRACE(marks ? "with hidden marks" : "without hidden marks");
    TStatementEnvironment env(2023);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    ASSERT_TRUE(CheckingPage(marks).Save(path));
    QList<TParsedTransaction*> got;
    TPDFStatementParser().Parse(path, got, {});
    QString seen;
    for (const TParsedTransaction* t : got)
      seen += QStringLiteral("  %1 %2 [%3]\n")
                  .arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate))
                  .arg(t->Amount(), 0, 'f', 2)
                  .arg(t->Memo());
    const qsizetype want = std::ssize(expected);
    EXPECT_EQ(got.size(), want) << seen.toStdString();
    if (got.size() != want) continue;
    for (int k = 0; k < got.size(); ++k) {
      EXPECT_EQ(DateNumber::ToDate(got[k]->Date()), expected[k].Date) << k;
      EXPECT_DOUBLE_EQ(got[k]->Amount(), expected[k].Amount) << k;
    }
  }
}

}  // namespace
