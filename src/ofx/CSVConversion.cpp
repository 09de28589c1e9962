/*
 * Writes the checked rows as CSV records by walking the same path the QFX writer takes.
 * OFXConversion::DocumentStatements gives the statements and their order.
 * TOFXParser::WrittenTransactions splits each transaction and applies the payee, memo, check and
 * id rules. Each row it returns becomes one quoted record.
 */
#include "ofx/CSVConversion.h"

#include <QDate>
#include <QStringList>

#include "model/ParsedAccount.h"
#include "ofx/OFXParser.h"
#include "platform/Clock.h"
#include "platform/FileNames.h"
#include "recognition/DateNumber.h"

namespace CSVConversion {

namespace {

const QString kHeader = QStringLiteral("Account,Date,Amount,Payee,Memo,Check number,Reference,Currency");

// The calendar day the QFX gives the row: its own, or the day of the
// conversion for a row without a date (the QFX writes the conversion's time).
QString IsoDate(double dayNumber) {
  // Day number 0 is kept away from ToDate so that it yields an invalid date, which the next line
  // replaces with today.
  const QDate day = dayNumber == 0 ? QDate() : DateNumber::ToDate(dayNumber);
  return (day.isValid() ? day : Platform::Clock().Now().date()).toString(Qt::ISODate);
}

}  // namespace

QString QuoteField(const QString& field) {
  // Only these four characters cause quoting; leading and trailing spaces are written bare.
  // Example: say "hi", ok becomes "say ""hi"", ok".
  const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                      field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
  if (!quoted) return field;
  QString text = field;
  text.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

QByteArray BuildCSVDocument(const QList<TConversionRow>& rows, const TOFXOutputSettings& settings) {
  // This must run before WrittenTransactions. Repeated deterministic ids are numbered per
  // document, so without the reset a second save would give ids with -2 or -3 suffixes that the
  // QFX does not have.
  TOFXParser::BeginDocument();
  QString text = kHeader + QLatin1String("\r\n");
  for (const OFXConversion::TDocumentStatement& statement :
       OFXConversion::DocumentStatements(rows, settings.AccountType)) {
    const QString account = TOFXParser::WrittenAccountID(statement.Account);
    const QString currency = TOFXParser::WrittenCurrency(statement.Account);
    for (TParsedTransaction* transaction : statement.Transactions) {
      for (const TOFXParser::TWrittenTransaction& row : TOFXParser::WrittenTransactions(transaction)) {
        const QStringList fields = {account,       IsoDate(row.Date), TOFXParser::FormatAmount(row.Amount),
                                    row.FullPayee, row.FullMemo,      row.CheckNumber,
                                    row.Reference, currency};
        // A comma goes before every field but the first, so each record has eight fields and no
        // trailing comma.
        for (qsizetype i = 0; i < fields.size(); ++i) {
          if (i > 0) text += QLatin1Char(',');
          text += QuoteField(fields[i]);
        }
        text += QLatin1String("\r\n");
      }
    }
  }
  return text.toUtf8();
}

bool SaveCSVFile(const QString& fileName, const QList<TConversionRow>& rows,
                 const TOFXOutputSettings& settings, FileNames::TWriteResult* why) {
  // The name is checked before anything is built, and a refusal is passed to `why` unchanged.
  const FileNames::TWriteResult target = FileNames::CheckReplaceable(fileName);
  if (!target.Written()) {
    if (why) *why = target;
    return false;
  }
  return FileNames::WriteWhole(fileName, BuildCSVDocument(rows, settings), why);
}

}  // namespace CSVConversion
