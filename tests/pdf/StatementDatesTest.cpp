#include "pdf/StatementDates.h"

#include <gtest/gtest.h>

#include "recognition/DateHelper.h"
#include "support/TestEnvironment.h"

namespace {

class StatementDatesTest : public ::testing::Test {
 protected:
  void SetUp() override { TDateHelper::Reset(); }
  void TearDown() override { TDateHelper::Reset(); }
  TestSupport::TScopedPlatform FPlatform{QDate(2017, 6, 15)};
};

QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QString::fromUtf8(t);
  return out;
}

// The order of a statement's ambiguous dates, from all its texts at once.
TEST_F(StatementDatesTest, OrderFromTheWholeStatement) {
  using TFrom = TStatementDates::TOrderFrom;
  struct TCase {
    const char* Name;
    QStringList Texts;
    const char* Preferred;
    const char* Order;
    TFrom From;
  } const cases[] = {
      // One month-first date late in the statement does not turn it around.
      {"majority", Texts({"15/01/2017", "20/01/2017", "28.01.2017", "01/13/2017", "03/02/2017"}), "M/D/Y",
       "d/m/y", TFrom::Dates},
      {"month first", Texts({"01/13/2017", "01/20/2017", "02/03/2017"}), "D/M/Y", "m/d/y", TFrom::Dates},
      // The dates inside a period's or a statement date's text count too.
      {"inside a period", Texts({"Statement period 15/01/2017 to 14/02/2017", "03/02/2017"}), "M/D/Y", "d/m/y",
       TFrom::Dates},
      {"month words", Texts({"Period 1 janvier 2017 au 31 janvier 2017"}), "M/D/Y", "d/m/y", TFrom::Dates},
      {"year first", Texts({"2017-01-15", "2017-01-03"}), "M/D/Y", "y/m/d", TFrom::Dates},
      // No date shows an order: the statement's language decides...
      {"French words", Texts({"RELEVE DE COMPTE", "DATE", "LIBELLE", "DEBIT", "CREDIT", "SOLDE PRECEDENT",
                              "03/02/2017"}),
       "M/D/Y", "d/m/y", TFrom::Language},
      {"German words", Texts({"Kontoauszug", "Buchungstag", "Verwendungszweck", "02.03."}), "M/D/Y", "d/m/y",
       TFrom::Language},
      {"UK sort code", Texts({"Sort code 12-34-56", "03/02/2017"}), "M/D/Y", "d/m/y", TFrom::Language},
      // ... and without one the user's order.
      {"English words", Texts({"Statement period", "Date", "Description", "Withdrawals", "03/02/2017"}),
       "M/D/Y", "m/d/y", TFrom::Preferred},
      {"English, day first chosen", Texts({"Date", "Description", "03/02/2017"}), "D/M/Y", "d/m/y",
       TFrom::Preferred},
      // A tie shows nothing.
      {"tie", Texts({"15/01/2017", "01/15/2017"}), "M/D/Y", "m/d/y", TFrom::Preferred},
      // Numbers with a decimal comma are no dates, whatever they hold.
      {"decimal commas", Texts({"2,49", "7,35 %", "13,50 01/2017", "1.234,56", "03/02/2017"}), "M/D/Y",
       "m/d/y", TFrom::Preferred},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TStatementDates dates = StatementDates::DecideOrder(c.Texts, QString::fromLatin1(c.Preferred));
    EXPECT_EQ(dates.Order.toStdString(), c.Order) << dates.Describe().toStdString();
    EXPECT_EQ(int(dates.OrderFrom), int(c.From)) << dates.Describe().toStdString();
  }
}

// Deciding asks the date reader, and leaves it as it was.
TEST_F(StatementDatesTest, DecidingChangesNothingInTheDateReader) {
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  StatementDates::DecideOrder(Texts({"15/01/2017", "20/01/2017"}), QStringLiteral("M/D/Y"));
  EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
}

TEST_F(StatementDatesTest, DecimalCommas) {
  for (const char* text : {"2,49", "7,35 %", "-1.234,56", "EUR 12,5", "0,00 C"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(StatementDates::HoldsDecimalComma(QString::fromUtf8(text)));
  }
  for (const char* text : {"1,234.56", "Jan 15, 2017", "15,01,2017", "12,345", "A, B"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(StatementDates::HoldsDecimalComma(QString::fromUtf8(text)));
  }
}

}  // namespace
