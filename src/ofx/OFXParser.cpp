#include "ofx/OFXParser.h"

#include <QHash>
#include <algorithm>

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Security.h"
#include "platform/Clock.h"
#include "platform/CodePages.h"
#include "recognition/DateNumber.h"
#include "recognition/ParserCommons.h"

namespace {

const QString kApplicationName = QStringLiteral("VARNOKA");
const QString kFallbackBankID = QStringLiteral("122000661");
const QString kFallbackAccountID = QStringLiteral("10000001");
constexpr int kNoTarget = -3;
constexpr int kDefaultMemoLimit = 63;

// Target names and the NAME length each one accepts.
struct TTarget {
  const char* Name;
  int PayeeLimit;
};
constexpr TTarget kTargets[] = {
    {"Quicken 2017", 60}, {"Quicken 2016", 60}, {"Quicken 2015", 60},
    {"Quicken 2014", 60}, {"YNAB", 255},        {"As regular QFX", 32},
};
constexpr int kTargetCount = int(sizeof(kTargets) / sizeof(kTargets[0]));
constexpr int kOtherPayeeLimit = 32;

struct TWriterSettings {
  QString Encoding = QStringLiteral("Western");
  int QFXVersion = kNoTarget;
  bool LimitMemo = true;
  int MemoLimit = kDefaultMemoLimit;
  bool PayeeMemoDuplicate = true;
  bool SwitchPayeeDescription = false;
  bool AddDescriptionToPayee = false;
  bool CloseAllTags = false;
  bool NonNumericChecks = true;
  // Ids that stay the same when a statement is converted again: importers
  // match on them, and ids made from the clock import every row twice.
  bool DeterministicReference = true;
  bool GenerateUniqueReference = false;
  bool SplitTransactionsSeparate = true;
  std::optional<double> Balance;
  QString DefaultCurrency = QStringLiteral("USD");
  bool ForceCurrency = false;
  QString DefaultBankID = kFallbackBankID;
  // The bank code a statement prints (sort code, routing number, the bank
  // code of an IBAN) is written for its account; the default only for
  // accounts whose statement printed none.
  bool KeepAsInSource = true;
  QString DefaultAccountID = kFallbackAccountID;
  QString DefaultAccountType = QStringLiteral("CHECKING");
  QString BranchID;
  QString DefaultBankingINTUBID;
  QString DefaultCreditCardINTUBID;
  QString DefaultInvestmentINTUBID;
};

TWriterSettings& Settings() {
  static TWriterSettings settings;
  return settings;
}

// Raised for every generated transaction id; never reset while the program
// runs, so two documents made in the same millisecond still differ.
qint64 gReferenceCounter = 0;

// Deterministic ids handed out in the current document, with how often each
// was asked for. AddOFXHeader starts a document and empties it.
QHash<QString, int>& DocumentReferences() {
  static QHash<QString, int> references;
  return references;
}

// The sum of the amounts written in the current statement: its ledger
// balance when no closing balance is known. AddAccountHeader starts a
// statement and sets it to 0.
double gStatementSum = 0;

// Dates formatted in the current document (without the time zone), by day
// number. AddOFXHeader starts a document and empties it.
QHash<double, QString>& DocumentDates() {
  static QHash<double, QString> dates;
  return dates;
}

struct TSectionNames {
  const char* MessageSet;
  const char* Response;
  const char* Statement;
  const char* AccountFrom;
  const char* TransactionList;
};

const TSectionNames& NamesOf(TOFXParser::TSectionKind kind) {
  static const TSectionNames banking{"BANKMSGSRSV1", "STMTTRNRS", "STMTRS", "BANKACCTFROM", "BANKTRANLIST"};
  static const TSectionNames creditCard{"CREDITCARDMSGSRSV1", "CCSTMTTRNRS", "CCSTMTRS", "CCACCTFROM",
                                        "BANKTRANLIST"};
  static const TSectionNames investment{"INVSTMTMSGSRSV1", "INVSTMTTRNRS", "INVSTMTRS", "INVACCTFROM",
                                        "INVTRANLIST"};
  switch (kind) {
    case TOFXParser::TSectionKind::CreditCard:
      return creditCard;
    case TOFXParser::TSectionKind::Investment:
      return investment;
    case TOFXParser::TSectionKind::Banking:
      break;
  }
  return banking;
}

QString Open(const char* name) { return QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>'); }
QString Close(const char* name) { return QStringLiteral("</") + QLatin1String(name) + QLatin1Char('>'); }
QString Tag(const char* name) { return Open(name); }

// Characters that show nothing or break a line: controls (DEL and the C1
// range among them), format characters (byte-order marks, the bidirectional
// overrides that can make a payee read backwards) and the line and paragraph
// separators. SGML readers refuse some of them, and none belongs in a payee.
bool IsInvisible(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return false;
  switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

bool IsPlainValueChar(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0x20 && u < 0x7F) return u != '&' && u != '<' && u != '>';
  return !QChar::isSurrogate(u) && !IsInvisible(u);
}

// Nothing a value holds may end its line, open markup or hide itself:
// "&", "<" and ">" become entities, invisible characters spaces.
QString EscapeValue(const QString& value) {
  if (std::all_of(value.begin(), value.end(), IsPlainValueChar)) return value;
  QString escaped;
  escaped.reserve(value.size() + 8);
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    switch (c.unicode()) {
      case '&':
        escaped += QLatin1String("&amp;");
        continue;
      case '<':
        escaped += QLatin1String("&lt;");
        continue;
      case '>':
        escaped += QLatin1String("&gt;");
        continue;
      default:
        break;
    }
    char32_t code = c.unicode();
    const bool pair = c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate();
    if (pair) code = QChar::surrogateToUcs4(c, value[i + 1]);
    if (IsInvisible(code)) {
      escaped += QLatin1Char(' ');
    } else {
      escaped += c;
      if (pair) escaped += value[i + 1];
    }
    if (pair) ++i;
  }
  return escaped;
}

// Payee and memo text as a reader should show it: a line-break tag ("<br>",
// "<br/>", any case) and every invisible character become a blank, and each
// run of blanks they are part of becomes one. Other blanks stay as printed.
QString CleanPayeeText(const QString& text) {
  const auto isBreakTag = [&](qsizetype at) -> qsizetype {  // length of a tag at `at`, or 0
    if (text[at] != QLatin1Char('<') || at + 3 >= text.size()) return 0;
    if (text[at + 1].toLower() != QLatin1Char('b') || text[at + 2].toLower() != QLatin1Char('r')) return 0;
    qsizetype end = at + 3;
    while (end < text.size() && text[end] == QLatin1Char(' ')) ++end;
    if (end < text.size() && text[end] == QLatin1Char('/')) ++end;
    return end < text.size() && text[end] == QLatin1Char('>') ? end + 1 - at : 0;
  };
  const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || u >= 0x7F || u == '<';
  });
  if (plain) return text;

  QString cleaned;
  cleaned.reserve(text.size());
  // Blanks seen but not yet written, and whether one of them stands for a
  // tag or an invisible character (then the run becomes one blank).
  qsizetype blanks = 0;
  bool replaced = false;
  const auto flush = [&] {
    if (replaced) blanks = 1;
    cleaned += QString(blanks, QLatin1Char(' '));
    blanks = 0;
    replaced = false;
  };
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    if (const qsizetype tag = isBreakTag(i)) {
      ++blanks;
      replaced = true;
      i += tag;
      continue;
    }
    char32_t code = c.unicode();
    qsizetype length = 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(c, text[i + 1]);
      length = 2;
    }
    if (c == QLatin1Char(' ')) {
      ++blanks;
    } else if (IsInvisible(code)) {
      ++blanks;
      replaced = true;
    } else {
      flush();
      cleaned += text.mid(i, length);
    }
    i += length;
  }
  flush();
  return cleaned;
}

qsizetype QuestionMarks(const QString& text) { return text.count(QLatin1Char('?')); }

// "?" the folding puts in that say nothing new: the statement's own, and
// U+FFFD, which stands for a character the PDF gave no Unicode for (no
// encoding keeps what was never there).
qsizetype MarksOfItsOwn(const QString& text) {
  return QuestionMarks(text) + text.count(QChar(QChar::ReplacementCharacter));
}

// What the current document could not write in its encoding: characters
// folded to "?" and the transactions they stand in. AddOFXHeader starts a
// document and resets it.
TOFXParser::TUnwritableText& DocumentUnwritable() {
  static TOFXParser::TUnwritableText unwritable;
  return unwritable;
}

QString TimeZoneSuffix() {
  int hours = Platform::Clock().UtcOffsetSeconds() / 3600;
  hours = qBound(-12, hours, 12);
  return QLatin1Char('[') + QString::number(hours) + QLatin1Char(']');
}

quint32 Fnv1a(const QByteArray& bytes) {
  quint32 hash = 2166136261u;
  for (char byte : bytes) {
    hash ^= quint8(byte);
    hash *= 16777619u;
  }
  return hash;
}

// OFX's CHECKNUM holds at most 12 characters, and finance programs file it
// as a number: words from a description (a name on a transfer) made
// ledger-autosync refuse the whole file. Digits only, then, and not all zeros.
bool IsCheckNumber(const QString& text) {
  if (text.isEmpty() || text.size() > 12) return false;
  bool nonZero = false;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    nonZero = nonZero || c != QLatin1Char('0');
  }
  return nonZero;
}

// A bank code or another part of the account's own number (a sort code
// printed after "CHQ", the bank code of an IBAN) is not a check number.
bool PartOfAccountNumber(const TParsedTransaction& transaction, const QString& number) {
  const TParsedAccount* account = transaction.Account();
  if (!account || number.size() < 4) return false;
  const QString digits = TOFXParser::CleanAccountID(account->AccountID());
  return digits.contains(number) || TOFXParser::CleanAccountID(account->BankID()) == number;
}

bool IsCheck(const TParsedTransaction& transaction) {
  const QString number = transaction.CheckNum().trimmed();
  if (!IsCheckNumber(number)) return false;
  if (transaction.AccountType() == AccountTypeCode::kCreditCard) return false;
  if (PartOfAccountNumber(transaction, number)) return false;
  if (!Settings().NonNumericChecks) {
    bool ok = false;
    const int value = number.toInt(&ok);
    return ok && value != 0;
  }
  return true;
}

QString TransactionReference(const TParsedTransaction& transaction, double amount, const QString& payee,
                             const QString& checkNumber) {
  const TWriterSettings& settings = Settings();
  if (!transaction.Reference().isEmpty() && !settings.GenerateUniqueReference) {
    return transaction.Reference();
  }
  if (settings.DeterministicReference) {
    // The calendar date only: neither the time zone of the computer that
    // converts nor the season it converts in may change an id, or importers
    // take every row of a statement converted again for a new one.
    const QString key = DateNumber::ToDate(transaction.Date()).toString(QStringLiteral("yyyyMMdd")) +
                        TOFXParser::FormatAmount(amount) + payee.left(30).toUpper() + checkNumber;
    const QString reference = QLatin1Char('R') + QString::number(Fnv1a(key.toUtf8()));
    // Two real transactions can share date, amount and payee; readers drop
    // the second of two equal ids without a word, so repeats are numbered.
    const int uses = ++DocumentReferences()[reference];
    return uses == 1 ? reference : reference + QLatin1Char('-') + QString::number(uses);
  }
  ++gReferenceCounter;
  return QLatin1Char('R') + Platform::Clock().Now().toString(QStringLiteral("yyyyMMddHHmmsszzz")) +
         QString::number(gReferenceCounter);
}

}  // namespace

// --- document ---------------------------------------------------------------

void TOFXParser::BeginDocument() {
  DocumentReferences().clear();
  DocumentDates().clear();
  DocumentUnwritable() = {};
}

void TOFXParser::AddOFXHeader(QStringList& ofxLines, const QString& intuBid, const QString& organization) {
  BeginDocument();
  ofxLines << QStringLiteral("OFXHEADER:100") << QStringLiteral("DATA:OFXSGML")
           << QStringLiteral("VERSION:102") << QStringLiteral("SECURITY:NONE");
  const QString& encoding = Settings().Encoding;
  if (encoding == QLatin1String("Japanese")) {
    ofxLines << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:932");
  } else if (encoding == QLatin1String("Hebrew")) {
    ofxLines << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:1255");
  } else if (encoding == QLatin1String("Unicode") || encoding == QLatin1String("UTF8")) {
    ofxLines << QStringLiteral("ENCODING:UTF-8") << QStringLiteral("CHARSET:CSUNICODE");
  } else {
    ofxLines << QStringLiteral("ENCODING:USASCII") << QStringLiteral("CHARSET:1252");
  }
  ofxLines << QStringLiteral("COMPRESSION:NONE") << QStringLiteral("OLDFILEUID:NONE")
           << QStringLiteral("NEWFILEUID:NONE") << QString();
  ofxLines << Open("OFX") << Open("SIGNONMSGSRSV1") << Open("SONRS") << Open("STATUS");
  AddOFXTag(ofxLines, Tag("CODE"), QStringLiteral("0"));
  AddOFXTag(ofxLines, Tag("SEVERITY"), QStringLiteral("INFO"));
  AddOFXTag(ofxLines, Tag("MESSAGE"), QStringLiteral("OK"));
  ofxLines << Close("STATUS");
  AddOFXTag(ofxLines, Tag("DTSERVER"), OFXDateToStr(0));
  AddOFXTag(ofxLines, Tag("LANGUAGE"), QStringLiteral("ENG"));
  // The institution, where OFX 1.0.2 places it (after LANGUAGE): importers
  // that key accounts on ORG and FID refuse a file without it.
  ofxLines << Open("FI");
  const QString org = organization.trimmed();
  AddOFXTag(ofxLines, Tag("ORG"), org.isEmpty() ? kApplicationName : org);
  AddOFXTag(ofxLines, Tag("FID"), intuBid);
  ofxLines << Close("FI");
  AddOFXTag(ofxLines, Tag("INTU.BID"), intuBid);
  ofxLines << Close("SONRS") << Close("SIGNONMSGSRSV1");
}

bool TOFXParser::HasKnownBalance(const TParsedAccount* account) {
  return account && (!account->RawBalance().isEmpty() || account->Balance() != 0);
}

void TOFXParser::AddOFXFooter(QStringList& ofxLines) { ofxLines << Close("OFX"); }

void TOFXParser::AddAccountTypeHeader(QStringList& ofxLines, const TParsedAccount* account) {
  ofxLines << Open(NamesOf(SectionKind(account)).MessageSet);
}

void TOFXParser::AddAccountTypeFooter(QStringList& ofxLines, const TParsedAccount* account) {
  ofxLines << Close(NamesOf(SectionKind(account)).MessageSet);
}

void TOFXParser::AddAccountHeader(QStringList& ofxLines, const TParsedAccount* account) {
  AddAccountHeader(ofxLines, account, account ? account->MinDate() : 0, account ? account->MaxDate() : 0);
}

void TOFXParser::AddAccountHeader(QStringList& ofxLines, const TParsedAccount* account, double minDate,
                                  double maxDate) {
  const TWriterSettings& settings = Settings();
  const TSectionKind kind = SectionKind(account);
  const TSectionNames& names = NamesOf(kind);

  gStatementSum = 0;
  ofxLines << Open(names.Response);
  AddOFXTag(ofxLines, Tag("TRNUID"), QStringLiteral("0"));
  ofxLines << Open("STATUS");
  AddOFXTag(ofxLines, Tag("CODE"), QStringLiteral("0"));
  AddOFXTag(ofxLines, Tag("SEVERITY"), QStringLiteral("INFO"));
  AddOFXTag(ofxLines, Tag("MESSAGE"), QStringLiteral("OK"));
  ofxLines << Close("STATUS");
  ofxLines << Open(names.Statement);
  if (kind == TSectionKind::Investment) AddOFXTag(ofxLines, Tag("DTASOF"), StatementDateToStr(maxDate));

  AddOFXTag(ofxLines, Tag("CURDEF"), WrittenCurrency(account));

  ofxLines << Open(names.AccountFrom);
  if (kind == TSectionKind::Banking) {
    const bool ownBankID = settings.KeepAsInSource && account && !account->BankID().isEmpty();
    AddOFXTag(ofxLines, Tag("BANKID"), (ownBankID ? account->BankID() : settings.DefaultBankID).trimmed());
    AddOFXTag(ofxLines, Tag("BRANCHID"), settings.BranchID);
  } else if (kind == TSectionKind::Investment) {
    AddOFXTag(ofxLines, Tag("BROKERID"), QStringLiteral("1"));
  }

  AddOFXTag(ofxLines, Tag("ACCTID"), WrittenAccountID(account));

  switch (EffectiveAccountType(account)) {
    case AccountTypeCode::kUnspecified:
      // A typed type that names none known: readers refuse an ACCTTYPE
      // outside OFX's list, so only the one OFX type without a code of
      // ours is kept as typed, and anything else is a checking account.
      AddOFXTag(ofxLines, Tag("ACCTTYPE"),
                settings.DefaultAccountType.trimmed().compare(QLatin1String("MONEYMRKT"), Qt::CaseInsensitive) == 0
                    ? QStringLiteral("MONEYMRKT")
                    : QStringLiteral("CHECKING"));
      break;
    case AccountTypeCode::kCreditCard:
    case AccountTypeCode::kInvestment:
      break;
    case AccountTypeCode::kCreditLine:
      AddOFXTag(ofxLines, Tag("ACCTTYPE"), QStringLiteral("CREDITLINE"));
      break;
    case AccountTypeCode::kSavings:
      AddOFXTag(ofxLines, Tag("ACCTTYPE"), QStringLiteral("SAVINGS"));
      break;
    default:
      AddOFXTag(ofxLines, Tag("ACCTTYPE"), QStringLiteral("CHECKING"));
  }
  ofxLines << Close(names.AccountFrom);

  ofxLines << Open(names.TransactionList);
  AddOFXTag(ofxLines, Tag("DTSTART"), StatementDateToStr(minDate));
  AddOFXTag(ofxLines, Tag("DTEND"), StatementDateToStr(maxDate));
}

QString TOFXParser::WrittenAccountID(const TParsedAccount* account) {
  QString accountID;
  if (account && !account->TargetAccountID().trimmed().isEmpty()) {
    accountID = account->TargetAccountID();
  } else if (account && !account->AccountID().isEmpty()) {
    accountID = account->AccountID();
  } else {
    accountID = Settings().DefaultAccountID;
  }
  accountID = CleanAccountID(accountID.trimmed().remove(QLatin1Char('-')));
  if (accountID.isEmpty()) accountID = QStringLiteral("1");
  return accountID.rightJustified(6, QLatin1Char('0'));
}

QString TOFXParser::WrittenCurrency(const TParsedAccount* account) {
  const TWriterSettings& settings = Settings();
  const QString currency = account ? account->Currency() : QString();
  return (currency.isEmpty() || settings.ForceCurrency ? settings.DefaultCurrency : currency).trimmed();
}

void TOFXParser::AddAccountFooter(QStringList& ofxLines, const TParsedAccount* account) {
  AddAccountFooter(ofxLines, account, account ? account->MaxDate() : 0);
}

void TOFXParser::AddAccountFooter(QStringList& ofxLines, const TParsedAccount* account, double maxDate) {
  const TSectionKind kind = SectionKind(account);
  const TSectionNames& names = NamesOf(kind);
  ofxLines << Close(names.TransactionList);
  if (kind != TSectionKind::Investment) {
    const std::optional<double>& endBalance = Settings().Balance;
    // LEDGERBAL cannot be left out: libofx (GnuCash, KMyMoney, Skrooge,
    // HomeBank) refuses a statement without it. Without a closing balance
    // read or typed, 0.00 showed a false balance; the sum of the rows
    // written is the change the statement shows, the balance of an account
    // that starts with this statement.
    double balance = gStatementSum;
    if (endBalance && *endBalance != 0)
      balance = *endBalance;
    else if (HasKnownBalance(account))
      balance = account->Balance();
    ofxLines << Open("LEDGERBAL");
    AddOFXTag(ofxLines, Tag("BALAMT"), FormatAmount(balance));
    AddOFXTag(ofxLines, Tag("DTASOF"), StatementDateToStr(maxDate));
    ofxLines << Close("LEDGERBAL");
  }
  ofxLines << Close(names.Statement) << Close(names.Response);
}

QList<TOFXParser::TWrittenTransaction> TOFXParser::WrittenTransactions(TParsedTransaction* transaction) {
  QList<TWrittenTransaction> rows;
  if (!transaction) return rows;
  const TWriterSettings& settings = Settings();
  TParsedTransaction& t = *transaction;

  if (t.SplitParent() && settings.SplitTransactionsSeparate) {
    for (TParsedTransaction* part : t.Split()) {
      if (!part) continue;
      part->SetDate(t.Date());
      part->SetPayee(t.Payee());
      if (part->Memo().isEmpty()) {
        part->SetMemo(part->RawCategory().isEmpty() ? t.Memo()
                                                    : part->RawCategory() + QStringLiteral(" - ") + t.Memo());
      }
      if (part->SplitAmount() != 0) rows << WrittenTransactions(part);
    }
    return rows;
  }

  TWrittenTransaction row;
  row.Account = t.Account();
  row.Date = t.Date();
  row.Amount = t.SplitPart() ? t.SplitAmount() : t.Amount();
  const bool isCheck = IsCheck(t);
  row.Type = row.Amount > 0 ? QStringLiteral("CREDIT")
             : isCheck      ? QStringLiteral("CHECK")
                            : QStringLiteral("DEBIT");

  // The payee and memo rules, the same for the QFX's texts and the full ones.
  const auto applyRules = [&](QString& payee, QString& memo) {
    if (settings.SwitchPayeeDescription) std::swap(payee, memo);
    if (settings.AddDescriptionToPayee) payee = payee + QLatin1Char(' ') + memo;
    if (settings.PayeeMemoDuplicate) {
      if (payee.isEmpty() && memo.isEmpty()) {
        payee = isCheck ? QStringLiteral("CHECK ") + t.CheckNum() : QStringLiteral("No Payee");
      } else if (!payee.isEmpty() && memo.isEmpty() && !isCheck) {
        memo = payee;
      } else if (payee.isEmpty() && !memo.isEmpty() && !isCheck) {
        payee = ParserCommons::CleanDescription(memo);
      }
    }
  };
  QString payee = CleanPayeeText(t.Payee());
  QString memo = CleanPayeeText(t.Memo());
  row.FullPayee = payee.trimmed();
  row.FullMemo = memo.trimmed();
  applyRules(row.FullPayee, row.FullMemo);
  row.FullPayee = row.FullPayee.trimmed();
  row.FullMemo = row.FullMemo.trimmed();

  // "?" the folding below puts in for characters ASCII has no spelling of.
  const qsizetype ownMarks = MarksOfItsOwn(payee) + MarksOfItsOwn(memo);
  if (settings.Encoding == QLatin1String("Western")) {
    payee = NormalizeASCII(payee.trimmed().left(255));
    memo = NormalizeASCII(memo.trimmed().left(255));
  }
  applyRules(payee, memo);
  payee = NormalizeASCII(payee.trimmed().left(PayeeLimit()));
  memo = NormalizeASCII(memo.trimmed().left(settings.MemoLimit));
  if (settings.Encoding == QLatin1String("Western")) {
    // A memo that repeats the payee loses the same characters once.
    const qsizetype marks = QuestionMarks(payee) + (memo == payee ? 0 : QuestionMarks(memo));
    if (marks > ownMarks) {
      DocumentUnwritable().Characters += int(marks - ownMarks);
      ++DocumentUnwritable().Transactions;
    }
  }
  row.Payee = payee;
  row.Memo = memo;

  row.CheckNumber = isCheck ? t.CheckNum().trimmed() : QString();
  row.Reference = TransactionReference(t, row.Amount, payee, row.CheckNumber);
  rows << row;
  return rows;
}

void TOFXParser::AddTransaction(QStringList& ofxLines, TParsedTransaction* transaction) {
  for (const TWrittenTransaction& row : WrittenTransactions(transaction)) {
    gStatementSum += row.Amount;
    // In an investment statement a bank-side transaction sits in its own
    // aggregate; a bare STMTTRN there is a document error for every reader.
    const bool investment = SectionKind(row.Account) == TSectionKind::Investment;
    if (investment) ofxLines << Open("INVBANKTRAN");
    ofxLines << Open("STMTTRN");
    AddOFXTag(ofxLines, Tag("TRNTYPE"), row.Type);
    AddOFXTag(ofxLines, Tag("DTPOSTED"), StatementDateToStr(row.Date));
    AddOFXTag(ofxLines, Tag("TRNAMT"), FormatAmount(row.Amount));
    AddOFXTag(ofxLines, Tag("FITID"), row.Reference);
    AddOFXTag(ofxLines, Tag("CHECKNUM"), row.CheckNumber);
    AddOFXTag(ofxLines, Tag("NAME"), row.Payee);
    AddOFXTag(ofxLines, Tag("MEMO"), row.Memo);
    ofxLines << Close("STMTTRN");
    if (investment) {
      AddOFXTag(ofxLines, Tag("SUBACCTFUND"), QStringLiteral("CASH"));
      ofxLines << Close("INVBANKTRAN");
    }
  }
}

void TOFXParser::OFXSecurities(QStringList& ofxLines, const QList<const TSecurity*>& securities) {
  ofxLines << Open("SECLISTMSGSRSV1") << Open("SECLIST");
  for (const TSecurity* security : securities) {
    if (!security) continue;
    ofxLines << Open("MFINFO") << Open("SECINFO") << Open("SECID");
    AddOFXTag(ofxLines, Tag("UNIQUEID"), security->ID());
    AddOFXTag(ofxLines, Tag("UNIQUEIDTYPE"), security->TypeID());
    ofxLines << Close("SECID");
    AddOFXTag(ofxLines, Tag("SECNAME"), security->Name().left(255));
    AddOFXTag(ofxLines, Tag("TICKER"), security->Ticker());
    ofxLines << Close("SECINFO");
    AddOFXTag(ofxLines, Tag("MFTYPE"), QStringLiteral("OTHER"));
    ofxLines << Close("MFINFO");
  }
  ofxLines << Close("SECLIST") << Close("SECLISTMSGSRSV1");
}

// --- elements and values ------------------------------------------------------

void TOFXParser::AddOFXTag(QStringList& ofxLines, const QString& ofxTag, const QString& value,
                           bool closeThisTag) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty()) return;
  QString line = ofxTag + EscapeValue(trimmed);
  if (closeThisTag || Settings().CloseAllTags) line += QStringLiteral("</") + ofxTag.mid(1);
  ofxLines << line;
}

void TOFXParser::TransactionItemToOFX(QStringList& ofxLines, const QString& ofxType,
                                      const QString& ofxValue) {
  AddOFXTag(ofxLines, ofxType, ofxValue.trimmed(), false);
}

QString TOFXParser::OFXDateToStr(double d, const QString& dateFormat) {
  static const QString kDefaultFormat = QStringLiteral("yyyyMMddHHmmss");
  // Every transaction asks for its date twice (posting date and reference),
  // and rows share dates: a document formats each date once.
  const bool cached = d != 0 && dateFormat.isEmpty();
  if (cached) {
    const auto known = DocumentDates().constFind(d);
    if (known != DocumentDates().constEnd()) return known.value() + TimeZoneSuffix();
  }
  QString text;
  const QDateTime local = d == 0 ? Platform::Clock().Now() : DateNumber::ToDateTime(d);
  // Formatted as a wall-clock time: the offset is written separately.
  const QDateTime when = local.isValid() ? QDateTime(local.date(), local.time(), Qt::UTC) : QDateTime();
  if (when.isValid()) {
    text = dateFormat.isEmpty() ? when.toString(kDefaultFormat) + QStringLiteral(".000")
                                : when.toString(dateFormat);
    if (cached && !text.isEmpty()) DocumentDates().insert(d, text);
  }
  if (text.isEmpty()) text = Platform::Clock().Now().toString(kDefaultFormat) + QStringLiteral(".000");
  return text + TimeZoneSuffix();
}

QString TOFXParser::StatementDateToStr(double d) {
  const QDate day = d == 0 ? QDate() : DateNumber::ToDate(d);
  if (!day.isValid()) return OFXDateToStr(0);
  return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("105900.000[0:GMT]");
}

QString TOFXParser::NormalizeASCII(const QString& s) {
  if (Settings().Encoding != QLatin1String("Western")) return s;
  QString ascii = Platform::BestFitAscii(s);
  for (QChar& c : ascii) {
    if (c.unicode() < 32) c = QLatin1Char(' ');
  }
  return ascii;
}

TOFXParser::TUnwritableText TOFXParser::Unwritable() { return DocumentUnwritable(); }

QString TOFXParser::CleanAccountID(const QString& s) {
  QString digits;
  for (QChar c : s) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  return digits;
}

QString TOFXParser::FormatAmount(double value) {
  QString text = QString::number(value, 'f', 2);
  // A value that rounds to nothing is written without a sign.
  if (text == QLatin1String("-0.00")) text = QStringLiteral("0.00");
  return text;
}

void TOFXParser::FillQFXVersions(QStringList& list) {
  list.clear();
  for (const TTarget& target : kTargets) list << QString::fromLatin1(target.Name);
}

int TOFXParser::PayeeLimit() {
  const int index = Settings().QFXVersion;
  return index >= 0 && index < kTargetCount ? kTargets[index].PayeeLimit : kOtherPayeeLimit;
}

TAccountType TOFXParser::EffectiveAccountType(const TParsedAccount* account) {
  const TAccountType code = account ? account->AccountType() : AccountTypeCode::kUnspecified;
  if (code != AccountTypeCode::kUnspecified) return code;
  return TParsedAccount::GetAccountType(Settings().DefaultAccountType);
}

TOFXParser::TSectionKind TOFXParser::SectionKind(const TParsedAccount* account) {
  switch (EffectiveAccountType(account)) {
    case AccountTypeCode::kCreditCard:
      return TSectionKind::CreditCard;
    case AccountTypeCode::kInvestment:
      return TSectionKind::Investment;
    default:
      return TSectionKind::Banking;
  }
}

// --- settings -------------------------------------------------------------------

void TOFXParser::SetEncoding(const QString& encoding) { Settings().Encoding = encoding; }
QString TOFXParser::GetEncoding() { return Settings().Encoding; }
void TOFXParser::SetQFXVersion(int qfxVersion) { Settings().QFXVersion = qfxVersion; }
int TOFXParser::GetQFXVersion() { return Settings().QFXVersion; }
void TOFXParser::SetLimitMemo(bool value, int limit) {
  Settings().LimitMemo = value;
  Settings().MemoLimit = limit;
}
bool TOFXParser::GetLimitMemo() { return Settings().LimitMemo; }
int TOFXParser::GetMemoLimit() { return Settings().MemoLimit; }
void TOFXParser::SetPayeeMemoDuplicate(bool value) { Settings().PayeeMemoDuplicate = value; }
bool TOFXParser::GetPayeeMemoDuplicate() { return Settings().PayeeMemoDuplicate; }
void TOFXParser::SetSwitchPayeeDescription(bool value) { Settings().SwitchPayeeDescription = value; }
bool TOFXParser::GetSwitchPayeeDescription() { return Settings().SwitchPayeeDescription; }
void TOFXParser::SetAddDescriptionToPayee(bool value) { Settings().AddDescriptionToPayee = value; }
bool TOFXParser::GetAddDescriptionToPayee() { return Settings().AddDescriptionToPayee; }
void TOFXParser::SetCloseAllTags(bool value) { Settings().CloseAllTags = value; }
bool TOFXParser::GetCloseAllTags() { return Settings().CloseAllTags; }
void TOFXParser::SetNonNumericChecks(bool value) { Settings().NonNumericChecks = value; }
bool TOFXParser::GetNonNumericChecks() { return Settings().NonNumericChecks; }
void TOFXParser::SetDeterministicReference(bool value) { Settings().DeterministicReference = value; }
bool TOFXParser::GetDeterministicReference() { return Settings().DeterministicReference; }
void TOFXParser::SetGenerateUniqueReference(bool value) { Settings().GenerateUniqueReference = value; }
bool TOFXParser::GetGenerateUniqueReference() { return Settings().GenerateUniqueReference; }
void TOFXParser::MakeSplitTransactionsSeparate(bool value) { Settings().SplitTransactionsSeparate = value; }
bool TOFXParser::GetSplitTransactionsSeparate() { return Settings().SplitTransactionsSeparate; }
void TOFXParser::SetBalance(double value) { Settings().Balance = value; }
std::optional<double> TOFXParser::GetBalance() { return Settings().Balance; }
void TOFXParser::SetDefaultCurrency(const QString& s) { Settings().DefaultCurrency = s; }
QString TOFXParser::GetDefaultCurrency() { return Settings().DefaultCurrency; }
void TOFXParser::SetForceCurrency(bool force, const QString& currency) {
  Settings().ForceCurrency = force;
  SetDefaultCurrency(currency);
}
bool TOFXParser::GetForceCurrency() { return Settings().ForceCurrency; }
void TOFXParser::SetDefaultBankID(const QString& s) {
  const QString trimmed = s.trimmed();
  Settings().DefaultBankID = trimmed.isEmpty() ? kFallbackBankID : trimmed;
}
QString TOFXParser::GetDefaultBankID() { return Settings().DefaultBankID; }
void TOFXParser::SetKeepAsInSource(bool value) { Settings().KeepAsInSource = value; }
bool TOFXParser::GetKeepAsInSource() { return Settings().KeepAsInSource; }
void TOFXParser::SetDefaultAccountID(const QString& s) {
  const QString trimmed = s.trimmed();
  Settings().DefaultAccountID = trimmed.isEmpty() ? kFallbackAccountID : trimmed;
}
QString TOFXParser::GetDefaultAccountID() { return Settings().DefaultAccountID; }
void TOFXParser::SetDefaultAccountType(const QString& s) { Settings().DefaultAccountType = s; }
QString TOFXParser::GetDefaultAccountType() { return Settings().DefaultAccountType; }
void TOFXParser::SetBranchID(const QString& value) { Settings().BranchID = value.trimmed(); }
QString TOFXParser::GetBranchID() { return Settings().BranchID; }
void TOFXParser::SetDefaultBankingINTUBID(const QString& s) { Settings().DefaultBankingINTUBID = s; }
QString TOFXParser::GetDefaultBankingINTUBID() { return Settings().DefaultBankingINTUBID; }
void TOFXParser::SetDefaultCreditCardINTUBID(const QString& s) { Settings().DefaultCreditCardINTUBID = s; }
QString TOFXParser::GetDefaultCreditCardINTUBID() { return Settings().DefaultCreditCardINTUBID; }
void TOFXParser::SetDefaultInvestmentINTUBID(const QString& s) { Settings().DefaultInvestmentINTUBID = s; }
QString TOFXParser::GetDefaultInvestmentINTUBID() { return Settings().DefaultInvestmentINTUBID; }

void TOFXParser::ResetSettings() {
  Settings() = TWriterSettings();
  gReferenceCounter = 0;
  gStatementSum = 0;
  DocumentReferences().clear();
  DocumentDates().clear();
  DocumentUnwritable() = {};
}
