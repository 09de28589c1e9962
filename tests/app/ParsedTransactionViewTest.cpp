/*
 * Checks the transaction view's header, its right-aligned columns and the text of each cell for
 * one transaction: 1,234.50 paid out on 2017-01-15 to "GRID POWER", at row 4. Row's second
 * argument picks the output formats over the view formats. The formats are shared static state, so
 * the fixture resets them on both ends. FPlatform lets a test change the decimal mark.
 */
#include <gtest/gtest.h>

#include "app/ParsedTransactionView.h"
#include "model/ParsedTransaction.h"
#include "recognition/DateNumber.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

using TView = TParsedTransactionView;

class ParsedTransactionViewTest : public ::testing::Test {
 protected:
  ParsedTransactionViewTest() {
    // Starts every test from the view formats, whatever an earlier test left.
    TView::ResetFormats();
    FT.SetDate(DateNumber::FromDateAndTime(QDate(2017, 1, 15), QTime(13, 0)));
    FT.SetAmountOut(1234.5);
    FT.SetPayee(QStringLiteral("GRID POWER"));
    FT.SetRow(4);
  }
  // Resetting again keeps the output set or a changed mark from reaching later tests.
  ~ParsedTransactionViewTest() override { TView::ResetFormats(); }

  TestSupport::TScopedPlatform FPlatform;
  TParsedTransaction FT;
};

TEST_F(ParsedTransactionViewTest, ColumnsAndTheirTexts) {
  EXPECT_EQ(TView::Header(), QStringList({"Row #", "Date", "Amount", "Withdrawal", "Deposit", "Payee",
                                          "Description", "Check #", "Reference", "Balance"}));
  QList<int> right;
  for (int c = 0; c < TView::ColumnCount(); ++c)
    if (TView::IsRightAligned(c)) right << c;
  // The row number, the three amount columns and the balance are right-aligned.
  EXPECT_EQ(right, (QList<int>{0, 2, 3, 4, 9}));

  // Money paid out shows as a negative Amount and a positive Withdrawal, with Deposit left empty.
  EXPECT_EQ(TView::Row(FT, false),
            QStringList({"4", "2017-Jan-15", "-1,234.50", "1,234.50", "", "GRID POWER", "", "", "", ""}));
  // The balance shows where the statement printed one, 0.00 included.
  FT.SetBalancePrinted(true);
  EXPECT_EQ(TView::ColumnValue(FT, TView::kBalance), QStringLiteral("0.00"));
  FT.SetBalancePrinted(false);
  FT.SetBalance(12.5);
  EXPECT_EQ(TView::ColumnValue(FT, TView::kBalance), QStringLiteral("12.50"));
  FT.SetBalance(0);
  // With a zero balance that was not printed the cell is empty; column 10 is one past the last of
  // the ten columns.
  EXPECT_EQ(TView::ColumnValue(FT, 10), QString());
  EXPECT_EQ(TView::ColumnValue(FT, 255), QString());

  // The output set stays current until a view row is asked for.
  EXPECT_EQ(TView::Row(FT, true).mid(1, 3), QStringList({"01/15/2017", "-1234.50", "1234.50"}));
  // After an output row, single cells still use the output formats, with no grouping mark.
  EXPECT_EQ(TView::ColumnValue(FT, TView::kAmount), QStringLiteral("-1234.50"));
  // Asking for a view row switches back to the view formats.
  TView::Row(FT, false);
  EXPECT_EQ(TView::ColumnValue(FT, TView::kAmount), QStringLiteral("-1,234.50"));
}

TEST_F(ParsedTransactionViewTest, AmountsUseTheLocaleMarks) {
  // With ',' as the decimal mark, '.' becomes the grouping mark.
  FPlatform.SetDecimalMark(QLatin1Char(','));
  // -1234567.891 rounds to two places, giving -1.234.567,89.
  EXPECT_EQ(TView::FormatAmount(-1234567.891, QStringLiteral(",0.00;-,0.00")), QStringLiteral("-1.234.567,89"));
  // -0.001 rounds to zero and loses its minus sign.
  EXPECT_EQ(TView::FormatAmount(-0.001, QStringLiteral(",0.00;-,0.00")), QStringLiteral("0,00"));
  // 999.995 carries up to 1000,00, and the pattern has no grouping.
  EXPECT_EQ(TView::FormatAmount(999.995, QStringLiteral("0.00;-0.00")), QStringLiteral("1000,00"));
}

}  // namespace
