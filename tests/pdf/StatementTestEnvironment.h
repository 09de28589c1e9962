// Surroundings for statement-reading tests: fixed platform data (clock, locale
// with a chosen decimal mark), the date reader set up as the main window sets
// it before a statement is read (current year, default year, date order),
// and the process-wide bank code and account registry back at their start
// values before and after, so no test leaks into the next.
#pragma once

#include <QDate>
#include <QString>

#include "model/AccountRegistry.h"
#include "pdf/PDFElements.h"
#include "recognition/DateHelper.h"
#include "support/TestEnvironment.h"

class TStatementEnvironment {
 public:
  explicit TStatementEnvironment(int currentYear = 2018, const QString& dateOrder = QStringLiteral("M/D/Y"),
                                 QChar decimalMark = QLatin1Char('.'))
      : Platform(QDate(currentYear, 6, 15), decimalMark) {
    TAccountRegistry::Reset();
    PDFElements::ResetElementsBankCode();
    TDateHelper::Reset();
    TDateHelper::BeginStatement(dateOrder, currentYear);
  }
  ~TStatementEnvironment() {
    TAccountRegistry::Reset();
    PDFElements::ResetElementsBankCode();
    TDateHelper::Reset();
  }
  TStatementEnvironment(const TStatementEnvironment&) = delete;
  TStatementEnvironment& operator=(const TStatementEnvironment&) = delete;

  TestSupport::TScopedPlatform Platform;
};
