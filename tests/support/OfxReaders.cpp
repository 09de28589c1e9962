/*
 * Runs outside OFX and CSV readers as child processes and turns what they print into TReadResult
 * or TCsvRead values for tests. Every reader goes through Run, which allows 60 seconds for the
 * process to start and another 60 to finish, and reads stdout and stderr as UTF-8. The text that
 * ofxdump and ledger-autosync print is parsed line by line. The Python helper scripts under
 * VARNOKA_SOURCE_DIR/tests/support print JSON, which is read back field by field. ReadBackCleanly
 * folds ofxdump and ofxparse into one gtest assertion. ReadCsvWithHledger writes its rules and
 * hledger's listing beside the input, then hands the listing to ReadCsvWithPython.
 */
#include "support/OfxReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

namespace OfxReaders {
namespace {

// Applied to starting and to finishing separately, so a run can last up to two minutes.
constexpr int kTimeoutMs = 60000;

struct TRun {
  // False when the program could not be launched; callers report that as the reader not being
  // installed.
  bool Started = false;
  // Left at -1 when the process never started, timed out or crashed.
  int ExitCode = -1;
  QString Out;
  QString Err;
};

TRun Run(const QString& program, const QStringList& arguments,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  TRun run;
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  // A missing or unrunnable program returns here with Started false and nothing read.
  if (!process.waitForStarted(kTimeoutMs)) return run;
  run.Started = true;
  if (!process.waitForFinished(kTimeoutMs)) {
    // A hung reader is killed and reaped. Its output is dropped and ExitCode stays -1, so callers
    // see a failure.
    process.kill();
    process.waitForFinished();
    run.Err = QStringLiteral("timed out");
    return run;
  }
  // A crash counts as -1 even if exitCode() happens to report 0.
  run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// "Thu Feb 16 18:00:00 2017 UTC" (ctime layout, day may be space-padded).
QDateTime ParseCtime(const QString& text) {
  // simplified() collapses the double space before a padded day, so "Feb  6" still splits into
  // "Feb" and "6". Fewer than five parts gives a null QDateTime.
  const QStringList parts = text.simplified().split(QLatin1Char(' '));
  if (parts.size() < 5) return {};
  static const QStringList months = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                     QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                     QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                     QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
  // An unknown month name gives 0, which makes the date invalid. The fifth field, the year, is
  // used, and the zone word after it is ignored because the time is always taken as UTC: "Thu Feb
  // 16 18:00:00 2017 UTC" becomes 2017-02-16 18:00:00 UTC.
  const int month = months.indexOf(parts[1]) + 1;
  const QDate date(parts[4].toInt(), month, parts[2].toInt());
  const QTime time = QTime::fromString(parts[3], QStringLiteral("HH:mm:ss"));
  return QDateTime(date, time, Qt::UTC);
}

// The Python interpreter that has the Debian module: a private python3 early
// on PATH may not see it.
QString PythonWithOfxParse() {
  // Probed once per test process. The first candidate that can import the module wins, and an
  // empty result when neither can is cached as well.
  static const QString found = [] {
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
      const TRun run = Run(candidate, {QStringLiteral("-c"), QStringLiteral("import ofxparse")});
      if (run.Started && run.ExitCode == 0) return candidate;
    }
    return QString();
  }();
  return found;
}

}  // namespace

TReadResult ReadWithOfxDump(const QString& path) {
  TReadResult result;
  result.Reader = QStringLiteral("ofxdump");
  const TRun run = Run(QStringLiteral("ofxdump"), {path});
  // Nothing else is reported or parsed when ofxdump could not be started.
  if (!run.Started) {
    result.Errors << QStringLiteral("ofxdump is not installed (Debian package ofx; run make deps)");
    return result;
  }
  // An OpenSP message carries ":line:column:letter:"; every letter except W counts as an error.
  static const QRegularExpression openSpMessage(QStringLiteral(":\\d+:\\d+:([EWX]):"));
  const QStringList errLines = run.Err.split(QLatin1Char('\n'));
  for (int i = 0; i < errLines.size(); ++i) {
    const QString line = errLines[i].trimmed();
    // Dropped before classification, whether or not the line also matches the message pattern.
    if (line.contains(QLatin1String("non SGML character number"))) continue;
    const QRegularExpressionMatch match = openSpMessage.match(line);
    if (match.hasMatch()) {
      if (match.captured(1) != QLatin1String("W")) result.Errors << line;
    } else if (line.contains(QLatin1String("LibOFX ERROR"))) {
      // The header line of an OpenSP message: the message itself follows and
      // is judged on its own.
      const bool headerOfNext = line.contains(QLatin1String("OpenSP parser:")) && i + 1 < errLines.size() &&
                                openSpMessage.match(errLines[i + 1]).hasMatch();
      if (!headerOfNext) result.Errors << line;
    }
  }
  // A nonzero exit still fails the file when no line was classified as an error, quoting the last
  // 300 characters of stderr.
  if (run.ExitCode != 0 && result.Errors.isEmpty()) {
    result.Errors << QStringLiteral("ofxdump exited with %1: %2").arg(run.ExitCode).arg(run.Err.right(300));
  }

  const QStringList outLines = run.Out.split(QLatin1Char('\n'));
  // Points at the transaction being filled. It is re-taken after each append and cleared at each
  // blank line, so fields after a block's end are ignored.
  TReadTransaction* current = nullptr;
  for (const QString& raw : outLines) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) {
      current = nullptr;
      continue;
    }
    if (line == QLatin1String("ofx_proc_transaction():")) {
      result.Transactions.append(TReadTransaction());
      current = &result.Transactions.last();
      continue;
    }
    // Counted whether or not a transaction block is open.
    if (line == QLatin1String("ofx_proc_account():")) ++result.Accounts;
    if (!current) continue;
    // Split at the first ": " only, so a value that itself holds ": " stays whole.
    const int colon = line.indexOf(QLatin1String(": "));
    if (colon < 0) continue;
    const QString key = line.left(colon).trimmed();
    const QString value = line.mid(colon + 2);
    if (key == QLatin1String("Transaction type")) {
      // Only the text before the first colon is kept: a value "X: more" gives "X".
      current->Type = value.section(QLatin1Char(':'), 0, 0).trimmed();
    } else if (key == QLatin1String("Date posted")) {
      current->Posted = ParseCtime(value);
    } else if (key == QLatin1String("Total money amount")) {
      // An amount that does not parse becomes 0.
      current->Amount = value.toDouble();
    } else if (key == QLatin1String("Name of payee or transaction description")) {
      current->Name = value;
    } else if (key == QLatin1String("Extra transaction information (memo)")) {
      current->Memo = value;
    } else if (key == QLatin1String("Check number")) {
      current->CheckNum = value;
    } else if (key == QLatin1String("Financial institution's ID for this transaction")) {
      current->FitId = value;
    }
  }
  return result;
}

TReadResult ReadWithOfxParse(const QString& path) {
  TReadResult result;
  result.Reader = QStringLiteral("ofxparse");
  const QString python = PythonWithOfxParse();
  if (python.isEmpty()) {
    result.Errors << QStringLiteral(
        "python3 with the module ofxparse is missing (Debian package python3-ofxparse; run make deps)");
    return result;
  }
  const QString script = QStringLiteral(VARNOKA_SOURCE_DIR "/tests/support/ofxparse_read.py");
  const TRun run = Run(python, {script, path});
  const QJsonDocument document = QJsonDocument::fromJson(run.Out.toUtf8());
  const QJsonObject root = document.object();
  // A process that never started and output that is not JSON fail the same way, with the end of
  // stderr as the reason.
  if (!run.Started || document.isNull()) {
    result.Errors << QStringLiteral("ofxparse_read.py failed: %1").arg(run.Err.right(300));
    return result;
  }
  // The script's own "error" key ends the read with just that message.
  if (root.contains(QLatin1String("error"))) {
    result.Errors << root.value(QLatin1String("error")).toString();
    return result;
  }
  const QJsonArray accounts = root.value(QLatin1String("accounts")).toArray();
  // Every entry is counted, including one without an ACCTID; that one is reported as an error and
  // still read.
  result.Accounts = accounts.size();
  for (const QJsonValue& account : accounts) {
    const QJsonObject a = account.toObject();
    if (a.value(QLatin1String("id")).toString().isEmpty()) {
      result.Errors << QStringLiteral("an account without ACCTID");
    }
    TReadAccount statement;
    statement.Id = a.value(QLatin1String("id")).toString();
    statement.CreditCard = a.value(QLatin1String("type")).toInt() == 2;  // ofxparse's AccountType.CreditCard
    statement.AccountType = a.value(QLatin1String("accttype")).toString();
    statement.Currency = a.value(QLatin1String("currency")).toString();
    statement.Balance = a.value(QLatin1String("balance")).toString();
    statement.Transactions = int(a.value(QLatin1String("transactions")).toArray().size());
    result.Statements << statement;
    for (const QJsonValue& item : a.value(QLatin1String("transactions")).toArray()) {
      const QJsonObject t = item.toObject();
      TReadTransaction read;
      // The time is read as written and then labelled UTC without conversion, so the clock time
      // stays as the file gave it.
      read.Posted = QDateTime::fromString(t.value(QLatin1String("date")).toString(), Qt::ISODate);
      read.Posted.setTimeSpec(Qt::UTC);
      // The amount comes as a JSON string; text that does not parse gives 0.
      read.Amount = t.value(QLatin1String("amount")).toString().toDouble();
      read.Name = t.value(QLatin1String("payee")).toString();
      read.Memo = t.value(QLatin1String("memo")).toString();
      read.CheckNum = t.value(QLatin1String("checknum")).toString();
      read.FitId = t.value(QLatin1String("id")).toString();
      read.Type = t.value(QLatin1String("type")).toString();
      read.Account = statement.Id;
      result.Transactions << read;
    }
  }
  // A file with no account fails even when the script raised nothing.
  if (accounts.isEmpty()) result.Errors << QStringLiteral("no account or statement found");
  return result;
}

TReadResult ReadWithBeancount(const QString& path, const QMap<QString, QString>& openingBalances) {
  TReadResult result;
  result.Reader = QStringLiteral("beancount");
  const QString script = QStringLiteral(VARNOKA_SOURCE_DIR "/tests/support/beancount_check.py");
  QStringList arguments = {script, path};
  // Each opening balance is passed as "ACCTID=amount", in the map's key order.
  for (auto it = openingBalances.cbegin(); it != openingBalances.cend(); ++it)
    arguments << it.key() + QLatin1Char('=') + it.value();
  const TRun run = Run(QStringLiteral("/usr/bin/python3"), arguments);
  const QJsonObject root = QJsonDocument::fromJson(run.Out.toUtf8()).object();
  // Output that is not a JSON object, or an empty one, is a failure.
  if (!run.Started || root.isEmpty()) {
    result.Errors << QStringLiteral("beancount_check.py failed: %1").arg(run.Err.right(500));
    return result;
  }
  for (const QJsonValue& error : root.value(QLatin1String("errors")).toArray())
    result.Errors << error.toString();
  for (const QJsonValue& account : root.value(QLatin1String("accounts")).toArray()) {
    const QJsonObject a = account.toObject();
    ++result.Accounts;
    // An account with no balance assertion at all is an error.
    if (a.value(QLatin1String("balances")).toInt() == 0)
      result.Errors << QStringLiteral("no balance assertion for ACCTID %1").arg(a.value(QLatin1String("id")).toString());
    const QJsonArray narrations = a.value(QLatin1String("narrations")).toArray();
    // One entry per counted transaction, named by the narration at the same index; a missing
    // narration gives an empty Name. Dates and amounts are left at their defaults.
    for (int i = 0; i < a.value(QLatin1String("transactions")).toInt(); ++i) {
      TReadTransaction read;
      read.Name = narrations.at(i).toString();
      result.Transactions << read;
    }
  }
  return result;
}

TReadResult ReadWithLedgerAutosync(const QString& path) {
  TReadResult result;
  result.Reader = QStringLiteral("ledger-autosync");
  // No ledger file of the user's: a home of its own without a .ledgerrc.
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home.path());
  // Removed so that no ledger file is picked up from the environment.
  environment.remove(QStringLiteral("LEDGER_FILE"));
  const TRun run = Run(QStringLiteral("ledger-autosync"), {path}, environment);
  if (!run.Started) {
    result.Errors << QStringLiteral("ledger-autosync is not installed (Debian package ledger-autosync; run make deps)");
    return result;
  }
  // A nonzero exit or a Python traceback on stderr discards all output.
  if (run.ExitCode != 0 || run.Err.contains(QLatin1String("Traceback"))) {
    result.Errors << QStringLiteral("ledger-autosync exited with %1: %2").arg(run.ExitCode).arg(run.Err.right(500));
    return result;
  }
  // 2017/06/01 COFFEE SHOP
  //     VARNOKA:10000001                                  -$3.50
  //     ; ofxid: 3000.10000001.R3682161449
  //     Expenses:Misc                                      $3.50
  static const QRegularExpression entry(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} "));
  static const QRegularExpression ofxid(QStringLiteral("^\\s+; ofxid: (\\S+)"));
  static const QRegularExpression posting(QStringLiteral("^\\s+([^;\\s].*?)\\s{2,}(\\S.*)$"));
  TReadTransaction* current = nullptr;
  bool firstPosting = false;
  for (const QString& line : run.Out.split(QLatin1Char('\n'))) {
    if (entry.match(line).hasMatch()) {
      result.Transactions << TReadTransaction();
      current = &result.Transactions.last();
      // Skips the 10-character date and its space: "2017/06/01 COFFEE SHOP" gives "COFFEE SHOP".
      current->Name = line.mid(11).trimmed();
      firstPosting = true;
    } else if (const QRegularExpressionMatch m = ofxid.match(line); current && m.hasMatch()) {
      current->FitId = m.captured(1);
    } else if (const QRegularExpressionMatch p = posting.match(line); current && firstPosting && p.hasMatch()) {
      // The statement's own account comes first; the other leg is ledger-autosync's guess.
      firstPosting = false;
      QString amount = p.captured(2);
      // Strips currency signs and digit grouping: "-$3.50" gives -3.5 and "1,250.00" gives 1250.
      amount.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
      current->Amount = amount.toDouble();
    }
  }
  // An empty listing is an error that quotes its first 300 characters.
  if (result.Transactions.isEmpty()) result.Errors << QStringLiteral("no transaction printed: %1").arg(run.Out.left(300));
  return result;
}

QList<TReadResult> ReadWithBoth(const QString& path) {
  return {ReadWithOfxDump(path), ReadWithOfxParse(path)};
}

::testing::AssertionResult ReadBackCleanly(const QString& path, int expectedTransactions) {
  // A missing file fails before either reader runs.
  if (!QFileInfo::exists(path)) return ::testing::AssertionFailure() << "no file " << path.toStdString();
  QStringList problems;
  for (const TReadResult& result : ReadWithBoth(path)) {
    for (const QString& error : result.Errors) problems << result.Reader + QStringLiteral(": ") + error;
    // The count is checked only for a reader that raised no error, so a refusal is not reported
    // twice.
    if (result.Errors.isEmpty() && result.Transactions.size() != expectedTransactions) {
      problems << QStringLiteral("%1 saw %2 transaction(s), %3 were written")
                      .arg(result.Reader)
                      .arg(result.Transactions.size())
                      .arg(expectedTransactions);
    }
  }
  if (problems.isEmpty()) return ::testing::AssertionSuccess();
  // The path first, then each problem on its own indented line, prefixed with the reader's name.
  return ::testing::AssertionFailure()
         << path.toStdString() << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
}

TCsvRead ReadCsvWithPython(const QString& path) {
  TCsvRead result;
  const QString script = QStringLiteral(VARNOKA_SOURCE_DIR "/tests/support/csv_read.py");
  const TRun run = Run(QStringLiteral("/usr/bin/python3"), {script, path});
  const QJsonObject root = QJsonDocument::fromJson(run.Out.toUtf8()).object();
  // Output that is not a JSON object, or an empty one, is a failure.
  if (!run.Started || root.isEmpty()) {
    result.Errors << QStringLiteral("csv_read.py failed: %1").arg(run.Err.right(300));
    return result;
  }
  if (root.contains(QLatin1String("error"))) {
    result.Errors << root.value(QLatin1String("error")).toString();
    return result;
  }
  for (const QJsonValue& record : root.value(QLatin1String("records")).toArray()) {
    QStringList fields;
    // Each record is an array of fields; a field that is not a string becomes empty.
    for (const QJsonValue& field : record.toArray()) fields << field.toString();
    result.Records << fields;
  }
  return result;
}

TCsvRead ReadCsvWithHledger(const QString& path) {
  TCsvRead result;
  // Written beside the input, replacing any earlier rules file of the same name.
  const QString rules = path + QStringLiteral(".rules");
  QFile rulesFile(rules);
  if (!rulesFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    result.Errors << QStringLiteral("cannot write %1").arg(rules);
    return result;
  }
  // Skips the header row and names the eight columns in the order the file writes them. The first
  // posting goes to "assets:" followed by the account id, the other to "unknown", and the memo
  // becomes the comment.
  rulesFile.write(
      "skip 1\n"
      "fields account_id, date, amount, description, memo, check_number, code, currency\n"
      "account1 assets:%account_id\n"
      "account2 unknown\n"
      "comment %memo\n");
  rulesFile.close();
  // A failed start or a nonzero exit fails the read with the end of stderr.
  const TRun run = Run(QStringLiteral("/usr/bin/hledger"),
                       {QStringLiteral("-f"), path, QStringLiteral("--rules-file"), rules,
                        QStringLiteral("print"), QStringLiteral("-O"), QStringLiteral("csv")});
  if (!run.Started || run.ExitCode != 0) {
    result.Errors << QStringLiteral("hledger failed: %1").arg(run.Err.right(300));
    return result;
  }
  // The listing is saved as a file beside the input, so the Python reader can parse it like any
  // other CSV; the listing and the rules file are both left in place.
  const QString listed = path + QStringLiteral(".hledger.csv");
  QFile out(listed);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    result.Errors << QStringLiteral("cannot write %1").arg(listed);
    return result;
  }
  out.write(run.Out.toUtf8());
  out.close();
  return ReadCsvWithPython(listed);
}

}  // namespace OfxReaders
