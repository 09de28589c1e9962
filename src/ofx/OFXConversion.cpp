/*
 * Turns the checked rows into a QFX document. DocumentStatements groups rows into runs of one
 * account within one account-type set and dates each run. PrepareOFXAccountType wraps those runs
 * in one message-set section. BuildOFXDocument writes the header, the three sections in fixed
 * order and the footer. TOFXParser keeps its settings in shared state, so PushWriterSettings must
 * run before building. EncodeOFXDocument turns the lines into bytes, and SaveOFXFile checks the
 * target, then encodes and writes.
 */
#include "ofx/OFXConversion.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXParser.h"
#include "platform/CodePages.h"
#include "platform/FileNames.h"

namespace OFXConversion {

// 0 is an account type text the user typed that names no known type: the
// writer puts it in a banking statement as a checking account, so the
// banking set must take it or every row would be left out of the file.
const QList<TAccountType> kBankingTypes = {1, 8, 7, 3, 5, 6, 0};
const QList<TAccountType> kCreditCardTypes = {2};
const QList<TAccountType> kInvestmentTypes = {4};

namespace {
// The sections in the order a document holds them.
const QList<TAccountType>* const kSectionTypes[] = {&kBankingTypes, &kCreditCardTypes, &kInvestmentTypes};
}  // namespace

QList<TParsedTransaction*> PrepareTransactionList(const QList<TConversionRow>& rows) {
  QList<TParsedTransaction*> list;
  for (const TConversionRow& row : rows) {
    // Unchecked rows and rows without a transaction are skipped; the pointers stay owned by the
    // rows.
    if (row.Checked && row.Transaction) list << row.Transaction;
  }
  return list;
}

// Each call overwrites one field of the writer's shared settings. Non-numeric checks and separate
// split transactions are switched on whatever `settings` holds, and the banking and credit-card
// INTU.BID both take settings.INTUBID.
void PushWriterSettings(const TOFXOutputSettings& settings) {
  TOFXParser::SetEncoding(settings.Encoding);
  TOFXParser::SetBalance(settings.EndBalance);
  TOFXParser::SetPayeeMemoDuplicate(settings.PayeeMemoDuplicate);
  TOFXParser::SetDefaultCurrency(settings.Currency);
  TOFXParser::SetDefaultBankID(settings.BankID);
  TOFXParser::SetDefaultAccountID(settings.AccountNumber);
  TOFXParser::SetDefaultAccountType(settings.AccountType);
  TOFXParser::SetNonNumericChecks(true);
  TOFXParser::SetQFXVersion(settings.TargetIndex);
  TOFXParser::SetBranchID(settings.BranchID);
  TOFXParser::SetDeterministicReference(settings.DeterministicReference);
  TOFXParser::SetDefaultBankingINTUBID(settings.INTUBID);
  TOFXParser::SetDefaultCreditCardINTUBID(settings.INTUBID);
  TOFXParser::MakeSplitTransactionsSeparate(true);
}

QList<TDocumentStatement> DocumentStatements(const QList<TConversionRow>& rows,
                                             const QString& defaultAccountType,
                                             const QList<TAccountType>& types) {
  // The typed default is converted once and stands in for every account without a type, including
  // rows with no account.
  const TAccountType defaultCode = TParsedAccount::GetAccountType(defaultAccountType);

  // The statements: runs of consecutive written rows of one account. Each
  // statement's period is the range of its own rows' dates.
  QList<TDocumentStatement> statements;
  for (const TConversionRow& row : rows) {
    if (!row.Checked || !row.Transaction) continue;
    TParsedTransaction* transaction = row.Transaction;
    const TParsedAccount* account = transaction->Account();
    TAccountType code = account ? account->AccountType() : AccountTypeCode::kUnspecified;
    if (code == AccountTypeCode::kUnspecified) code = defaultCode;
    // A skipped row does not end a run. For rows of account A, a credit-card row, then A again,
    // the banking set still makes one statement, because only the last statement's account is
    // compared.
    if (!types.contains(code)) continue;

    // A null account counts as an account too, so consecutive rows without one share a statement.
    if (statements.isEmpty() || statements.last().Account != account)
      statements.append(TDocumentStatement{account, {}, 0, 0});
    TDocumentStatement& statement = statements.last();
    statement.Transactions << transaction;
    const double date = transaction->Date();
    // 0 means undated and is left out. MinDate 0 means not yet set. Example: dates 10, 0, 7 give
    // MinDate 7 and MaxDate 10.
    if (date != 0) {
      if (statement.MinDate == 0 || date < statement.MinDate) statement.MinDate = date;
      if (date > statement.MaxDate) statement.MaxDate = date;
    }
  }
  // The printed period dates the statement where it holds every row written
  // (a period misread, or rows of another statement in the same account,
  // leave the rows' own range).
  for (TDocumentStatement& statement : statements) {
    const TParsedAccount* account = statement.Account;
    // The printed period is used only when both ends are there and in order; otherwise the rows'
    // own range stays.
    if (!account || account->PeriodStart() <= 0 || account->PeriodEnd() < account->PeriodStart()) continue;
    const double start = std::floor(account->PeriodStart());
    // Both ends are cut to whole days, and the end becomes exclusive. Example: a period of 100.5
    // to 130.25 gives start 100 and end 131, so a row at 130.9 is inside and one at 131.0 is not.
    const double end = std::floor(account->PeriodEnd()) + 1;  // the whole last day
    const bool covers = std::all_of(statement.Transactions.cbegin(), statement.Transactions.cend(),
                                    [&](const TParsedTransaction* t) {
                                      // Undated rows never stop the period from being used.
                                      return t->Date() == 0 || (t->Date() >= start && t->Date() < end);
                                    });
    if (!covers) continue;
    // The printed values are stored as read, not the floored bounds used for the test.
    statement.MinDate = account->PeriodStart();
    statement.MaxDate = account->PeriodEnd();
  }

  return statements;
}

QList<TDocumentStatement> DocumentStatements(const QList<TConversionRow>& rows,
                                             const QString& defaultAccountType) {
  QList<TDocumentStatement> statements;
  // Each set is scanned over all rows, so a statement's place follows the section order first and
  // the list order second.
  for (const QList<TAccountType>* types : kSectionTypes)
    statements << DocumentStatements(rows, defaultAccountType, *types);
  return statements;
}

void PrepareOFXAccountType(QStringList& ofxLines, const QList<TConversionRow>& rows,
                           const QString& defaultAccountType, const QList<TAccountType>& types) {
  const QList<TDocumentStatement> statements = DocumentStatements(rows, defaultAccountType, types);
  // An empty set writes nothing at all, not even its message-set tags.
  if (statements.isEmpty()) return;
  // The section's tag names come from the first statement's account alone.
  const TParsedAccount* sectionAccount = statements.first().Account;
  TOFXParser::AddAccountTypeHeader(ofxLines, sectionAccount);
  for (const TDocumentStatement& statement : statements) {
    // The run's own dates are passed, not the account's, so two runs of one account get separate
    // ranges. The header also resets the running sum that becomes each run's default ledger
    // balance.
    TOFXParser::AddAccountHeader(ofxLines, statement.Account, statement.MinDate, statement.MaxDate);
    for (TParsedTransaction* transaction : statement.Transactions)
      TOFXParser::AddTransaction(ofxLines, transaction);
    TOFXParser::AddAccountFooter(ofxLines, statement.Account, statement.MaxDate);
  }
  TOFXParser::AddAccountTypeFooter(ofxLines, sectionAccount);
  // An investment section is followed by an empty security list.
  if (TOFXParser::SectionKind(sectionAccount) == TOFXParser::TSectionKind::Investment) {
    TOFXParser::OFXSecurities(ofxLines, {});
  }
}

// Rows whose account names no institution are passed over, so the name can come from a later
// checked row.
QString Organization(const QList<TConversionRow>& rows) {
  for (const TConversionRow& row : rows) {
    if (!row.Checked || !row.Transaction || !row.Transaction->Account()) continue;
    const QString& name = row.Transaction->Account()->FinancialOrganization();
    if (!name.isEmpty()) return name;
  }
  return {};
}

QStringList BuildOFXDocument(const QList<TConversionRow>& rows, const TOFXOutputSettings& settings) {
  QStringList lines;
  // AddOFXHeader also starts the document's id, date and unwritable-text records afresh.
  TOFXParser::AddOFXHeader(lines, settings.INTUBID, Organization(rows));
  for (const QList<TAccountType>* types : kSectionTypes) {
    PrepareOFXAccountType(lines, rows, settings.AccountType, *types);
  }
  TOFXParser::AddOFXFooter(lines);
  return lines;
}

QByteArray EncodeOFXDocument(const QStringList& ofxLines, const QString& encoding) {
  qsizetype size = 0;
  // The size is reserved ahead: each line plus 2 for CR LF.
  for (const QString& line : ofxLines) size += line.size() + 2;
  QString text;
  text.reserve(size);
  for (const QString& line : ofxLines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  // These encoding names are compared exactly; any other name, "Western" included, falls through
  // to code page 1252.
  if (encoding == QLatin1String("Japanese")) {
    return Platform::EncodeText(text, Platform::TCodePage::ShiftJis932);
  }
  if (encoding == QLatin1String("Hebrew")) {
    return Platform::EncodeText(text, Platform::TCodePage::Windows1255);
  }
  // "UTF8" gets a UTF-8 header from the writer, so its bytes must be UTF-8 too.
  if (encoding == QLatin1String("Unicode") || encoding == QLatin1String("UTF8")) {
    // The byte-order mark is added for both names, after the text has been encoded.
    return QByteArray("\xEF\xBB\xBF") + Platform::EncodeText(text, Platform::TCodePage::Utf8);
  }
  return Platform::EncodeText(text, Platform::TCodePage::Windows1252);
}

bool SaveOFXFile(const QString& fileName, const QList<TConversionRow>& rows,
                 const TOFXOutputSettings& settings, FileNames::TWriteResult* why) {
  // Refused before the document is built: nothing of it could be written.
  const FileNames::TWriteResult target = FileNames::CheckReplaceable(fileName);
  if (!target.Written()) {
    if (why) *why = target;
    return false;
  }
  const QByteArray bytes = EncodeOFXDocument(BuildOFXDocument(rows, settings), settings.Encoding);
  // The header lines are always present, so an empty result means encoding produced nothing. That
  // case is reported as Other with code 0 instead of writing an empty file.
  if (bytes.isEmpty()) {
    if (why) *why = FileNames::TWriteResult{FileNames::TWriteFailure::Other, 0};
    return false;
  }
  // WriteWhole reports its own failure through `why`.
  return FileNames::WriteWhole(fileName, bytes, why);
}

QString WithQFXExtension(const QString& fileName) {
  const QFileInfo info(fileName);
  const QString suffix = info.suffix();
  QString base = fileName;
  // Only the part after the last dot is removed, with its dot. Example: "march.pdf" becomes
  // "march.qfx", "a.tar.gz" becomes "a.tar.qfx", and "report" becomes "report.qfx".
  if (!suffix.isEmpty()) base.chop(suffix.size() + 1);
  return base + QStringLiteral(".qfx");
}

}  // namespace OFXConversion
