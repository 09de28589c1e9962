// Shared set-up of the OFX tests: a fixed clock (15 June 2017, 12:00, UTC
// offset as chosen), the writer's settings at their start values, and
// accounts that destroy their transactions with them.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXParser.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace OfxTest {

// Day number of a statement date (read dates carry the time 13:00).
inline double Day(int year, int month, int day) {
  return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day))) + 13.0 / 24.0;
}

class TOfxFixture : public ::testing::Test {
 protected:
  explicit TOfxFixture(int utcOffsetSeconds = 0)
      : FPlatform(QDate(2017, 6, 15), QLatin1Char('.'), utcOffsetSeconds) {
    TOFXParser::ResetSettings();
  }
  ~TOfxFixture() override {
    TOFXParser::ResetSettings();
    TAccountRegistry::Reset();
  }

  TParsedAccount* NewAccount(TAccountType type = AccountTypeCode::kUnspecified,
                             const QString& id = QString()) {
    auto* account = new TParsedAccount(QStringLiteral("statement.pdf"));
    account->SetAccountType(type);
    account->SetAccountID(id);
    return account;  // the registry reset at the end destroys it
  }

  TParsedTransaction* NewTransaction(TParsedAccount* account, double date, double amount,
                                     const QString& payee, const QString& memo = QString(),
                                     const QString& checkNum = QString()) {
    // Dated before it joins the account, so that the account's date range is
    // the range of its transactions' dates.
    auto* transaction = new TParsedTransaction();
    transaction->SetDate(date);
    transaction->SetAmount(amount);
    transaction->SetPayee(payee);
    transaction->SetMemo(memo);
    transaction->SetCheckNum(checkNum);
    account->AddTransaction(transaction);
    return transaction;  // destroyed with its account
  }

  // The lines AddTransaction writes for one transaction.
  static QStringList TransactionLines(TParsedTransaction* transaction) {
    QStringList lines;
    TOFXParser::AddTransaction(lines, transaction);
    return lines;
  }

  // The value of the first "<TAG>value" line, or "(none)".
  static QString Value(const QStringList& lines, const QString& tag) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    for (const QString& line : lines) {
      if (line.startsWith(open)) return line.mid(open.size());
    }
    return QStringLiteral("(none)");
  }

  TestSupport::TScopedPlatform FPlatform;
};

}  // namespace OfxTest
