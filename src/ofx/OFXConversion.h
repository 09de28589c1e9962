// The conversion: turns the checked rows of the transaction list into a QFX
// file. It hands the output settings to the OFX writer, groups the
// transactions into the banking, credit-card and investment sections (in that
// order), builds the document and writes it in the chosen encoding with CR LF
// after every line.
//
// Rows of one account that are not next to each other in the list make one
// statement per run of consecutive rows. The file is written to a temporary
// file beside the target and renamed over it, so a failed write leaves an older
// file as it was.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "model/AccountType.h"
#include "platform/FileNames.h"

class TParsedAccount;
class TParsedTransaction;

// The output settings of the window (the controls of the output panel), with
// the values a first start shows.
struct TOFXOutputSettings {
  QString AccountType = QStringLiteral("CHECKING");  // default account type text
  QString AccountNumber = QStringLiteral("10000001");
  QString BankID;
  QString BranchID;
  QString Currency = QStringLiteral("USD");
  double EndBalance = 0;                         // 0: each account's own balance
  QString Encoding = QStringLiteral("Western");  // "Western", "Unicode", "Hebrew", "Japanese"
  int TargetIndex = 0;                           // index into the writer's target list ("Quicken 2017")
  QString INTUBID = QStringLiteral("3000");
  bool PayeeMemoDuplicate = true;
  // Ids from date, amount and payee, so that a statement converted twice
  // imports once; ids from the clock only when the user asks for them.
  bool DeterministicReference = true;
  bool OpenAfterSave = false;
};

// One row of the transaction list: the transaction and its check mark.
struct TConversionRow {
  TParsedTransaction* Transaction = nullptr;
  bool Checked = true;
};

namespace OFXConversion {

extern const QList<TAccountType> kBankingTypes;
extern const QList<TAccountType> kCreditCardTypes;
extern const QList<TAccountType> kInvestmentTypes;

// The transactions of the checked rows, in list order (not owned).
QList<TParsedTransaction*> PrepareTransactionList(const QList<TConversionRow>& rows);

// Hands the output settings to the OFX writer, in the order the Convert
// command does.
void PushWriterSettings(const TOFXOutputSettings& settings);

// One statement of the document: a run of consecutive checked rows of one
// account, dated by the printed period where that holds every row, else by
// the range of the rows' own dates.
struct TDocumentStatement {
  const TParsedAccount* Account = nullptr;
  QList<TParsedTransaction*> Transactions;
  double MinDate = 0;
  double MaxDate = 0;
};

// The statements of the account-type set `types`, in list order (a row of
// an account without a type counts as `defaultAccountType`).
QList<TDocumentStatement> DocumentStatements(const QList<TConversionRow>& rows,
                                             const QString& defaultAccountType,
                                             const QList<TAccountType>& types);

// Every statement of the document in the order it writes them: banking,
// then credit-card, then investment statements.
QList<TDocumentStatement> DocumentStatements(const QList<TConversionRow>& rows,
                                             const QString& defaultAccountType);

// Appends the section of the account-type set `types`: nothing when no checked
// row falls in it.
void PrepareOFXAccountType(QStringList& ofxLines, const QList<TConversionRow>& rows,
                           const QString& defaultAccountType, const QList<TAccountType>& types);

// The institution the document names: the first checked row's account's
// institution (the bank the statement was read from), or empty.
QString Organization(const QList<TConversionRow>& rows);

// The whole document with the writer's current settings.
QStringList BuildOFXDocument(const QList<TConversionRow>& rows, const TOFXOutputSettings& settings);

// The bytes of the file: each line followed by CR LF, in the encoding named
// (code page 932, 1255, UTF-8 with byte-order mark, else 1252).
QByteArray EncodeOFXDocument(const QStringList& ofxLines, const QString& encoding);

// Builds the document and writes it to `fileName`, replacing an existing
// file; false when the file could not be written (the caller tells the user
// why, from `why`). A name that leads to a device, a pipe or a folder is
// never written (FileNames::WriteWhole).
bool SaveOFXFile(const QString& fileName, const QList<TConversionRow>& rows,
                 const TOFXOutputSettings& settings, FileNames::TWriteResult* why = nullptr);

// `fileName` with the extension ".qfx" (replacing any other extension).
QString WithQFXExtension(const QString& fileName);

}  // namespace OFXConversion
