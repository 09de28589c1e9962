// Values beyond what a QFX file can carry: a year of five or more digits and
// an amount beyond 999 999 999 999.99 either way. The rows that print them
// are refused with a trace line; they never come out with another date (the
// time of conversion), a rounded amount or a 15-digit DTPOSTED, and the rows
// around them are read as before.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "StatementTestEnvironment.h"
#include "model/ParsedTransaction.h"
#include "pdf/DiagnosticTrace.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateNumber.h"
#include "support/StatementDrawing.h"

namespace {

using namespace TestSupport::StatementDrawing;

TEST(StatementValueBounds, RowsWithValuesNoFileCanCarryAreRefusedAndTraced) {
  TStatementEnvironment env(2018, QStringLiteral("M/D/Y"), QLatin1Char('.'));
  TestSupport::TPdfWriter pdf;
  TDrawer d(pdf.AddPage(kPageWidth, kPageHeight));
  d.At(40, 50, QStringLiteral("Harbor Point Savings Bank"), 12);
  d.At(360, 132, QStringLiteral("Statement Period 01/01/2017 to 01/31/2017"), 9);
  const QList<TColumn> columns = {{QStringLiteral("Date"), 40, false},
                                  {QStringLiteral("Description"), 110, false},
                                  {QStringLiteral("Amount"), 470, true}};
  DrawTable(d, 200, columns,
            {{"01/03/2017", "GROCERY MARKET", "-12.50"},
             {"01/04/2017", "HUGE NEGATIVE", "-99999999999999999999.99"},
             {"01/05/2017", "COFFEE HOUSE", "-3.80"},
             {"01/05/20170", "FIVE DIGIT YEAR", "-20.00"},
             {"01/06/2017", "BOOK SHOP", "-15.00"},
             {"01/07/2017", "HUGE POSITIVE", "99999999999999999999.99"},
             {"01/08/2017", "CINEMA", "-11.00"},
             {"01/07/20170000", "EIGHT DIGIT YEAR", "-30.00"},
             {"01/09/2017", "PHARMACY", "-6.40"},
             {"01/11/2017", "HUGE BRACKETED", "(99999999999999999999.99)"},
             {"01/15/2017", "HARDWARE STORE", "-7.25"}});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("bounds.pdf"));
  ASSERT_TRUE(pdf.Save(path));

  QStringList trace;
  DiagnosticTrace::SetSink([&trace](const QString& line) { trace << line; });
  QList<TParsedTransaction*> got;
  TPDFStatementParser parser;
  parser.Parse(path, got, {});
  DiagnosticTrace::SetSink({});

  QStringList read;
  for (const TParsedTransaction* t : got)
    read << QStringLiteral("%1 %2 %3")
                .arg(DateNumber::ToDate(t->Date()).toString(Qt::ISODate))
                .arg(t->Amount(), 0, 'f', 2)
                .arg(t->Memo());
  qDeleteAll(got);
  EXPECT_EQ(read, QStringList({QStringLiteral("2017-01-03 -12.50 GROCERY MARKET"),
                               QStringLiteral("2017-01-05 -3.80 COFFEE HOUSE"),
                               QStringLiteral("2017-01-06 -15.00 BOOK SHOP"),
                               QStringLiteral("2017-01-08 -11.00 CINEMA"),
                               QStringLiteral("2017-01-09 -6.40 PHARMACY"),
                               QStringLiteral("2017-01-15 -7.25 HARDWARE STORE")}))
      << trace.join(QLatin1Char('\n')).toStdString();
  for (const char* refused :
       {"-99999999999999999999.99", "99999999999999999999.99", "(99999999999999999999.99)"}) {
    SCOPED_TRACE(refused);
    EXPECT_TRUE(
        trace.contains(QStringLiteral("amount refused, beyond 999999999999.99: ") + QLatin1String(refused)));
    // A refused amount leaves its row without one: that row must not join
    // the memo of the good row above it.
    EXPECT_TRUE(trace.contains(QStringLiteral("row refused, value out of range: ") + QLatin1String(refused)));
  }
  for (const char* refused : {"01/05/20170", "01/07/20170000"}) {
    SCOPED_TRACE(refused);
    EXPECT_TRUE(trace.contains(QStringLiteral("date refused, year out of range: ") + QLatin1String(refused)));
    EXPECT_TRUE(trace.contains(QStringLiteral("row refused, value out of range: ") + QLatin1String(refused)))
        << trace.filter(QStringLiteral("refused")).join(QLatin1Char('\n')).toStdString();
  }
}

}  // namespace
