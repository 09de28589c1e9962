// Batch conversions through the built program, with no display: statements
// drawn at test time go in, and the QFX file that comes out is read back
// with real OFX readers.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "support/ExampleStatement.h"
#include "support/OfxReaders.h"
#include "support/PdfWriter.h"
#include "support/SampleStatements.h"
#include "support/StatementDrawing.h"

namespace {

using TestSupport::TSampleStatement;

struct TRun {
  int ExitCode = -1;
  QString Err;
  QByteArray ErrBytes;
};

class ProgramBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  QString Path(const QString& name) const { return FDir.filePath(name); }

  QString Save(const TSampleStatement& s, const QString& name) const {
    const QString path = Path(name);
    EXPECT_TRUE(s.Pdf.Save(path));
    return path;
  }

  // The settings live in the test's own folder, so nothing the user saved
  // (and nothing one test saves) changes what another test writes.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), FDir.path());
    for (auto it = FExtraEnvironment.cbegin(); it != FExtraEnvironment.cend(); ++it)
      environment.insert(it.key(), it.value());
    return environment;
  }

  TRun Run(const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(VARNOKA_EXE), arguments);
    TRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
      process.kill();
      ADD_FAILURE() << "varnoka did not finish normally";
      return run;
    }
    run.ExitCode = process.exitCode();
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
  }

  // Runs the program on a pseudo-terminal and types `answer` and Enter when
  // it asks for a password; returns the exit status and what it printed.
  // The program's argument and environment vectors for execve, with the
  // bytes they point into.
  struct TExecVectors {
    QList<QByteArray> Bytes;
    std::vector<char*> Argv;
    std::vector<char*> Envp;
  };
  TExecVectors ExecVectors(const QList<QByteArray>& arguments) const {
    TExecVectors v;
    v.Bytes << QByteArrayLiteral(VARNOKA_EXE) << arguments;
    const qsizetype argumentCount = v.Bytes.size();
    for (const QString& entry : Environment().toStringList()) v.Bytes << entry.toLocal8Bit();
    for (qsizetype i = 0; i < v.Bytes.size(); ++i)
      (i < argumentCount ? v.Argv : v.Envp).push_back(v.Bytes[i].data());
    v.Argv.push_back(nullptr);
    v.Envp.push_back(nullptr);
    return v;
  }

  TRun RunOnTerminal(const QStringList& arguments, const QByteArray& answer) const {
    QList<QByteArray> argumentBytes;
    for (const QString& argument : arguments) argumentBytes << QFile::encodeName(argument);
    TExecVectors exec = ExecVectors(argumentBytes);
    std::vector<char*>& argv = exec.Argv;
    std::vector<char*>& envp = exec.Envp;

    TRun run;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) {
      ADD_FAILURE() << "forkpty failed";
      return run;
    }
    if (child == 0) {
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    QByteArray output;
    bool answered = false;
    for (;;) {
      pollfd wait = {terminal, POLLIN, 0};
      if (poll(&wait, 1, 60000) <= 0) break;
      char buffer[512];
      const ssize_t got = read(terminal, buffer, sizeof buffer);
      if (got <= 0) break;  // the program has ended and closed the terminal
      output.append(buffer, got);
      if (!answered && output.contains("PDF Password:")) {
        // Ctrl-D (end of input) goes alone; an answer ends with Enter.
        const QByteArray line = answer == "\x04" ? answer : answer + '\n';
        EXPECT_EQ(write(terminal, line.constData(), size_t(line.size())), line.size());
        answered = true;
      }
    }
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(answered) << output.toStdString();
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Err = QString::fromLocal8Bit(output);
    return run;
  }

  // The file holds exactly the statement's transactions, in order.
  static void ExpectTransactions(const QString& qfx, const TSampleStatement& s) {
    ASSERT_TRUE(OfxReaders::ReadBackCleanly(qfx, int(s.Expected.size())));
    const OfxReaders::TReadResult read = OfxReaders::ReadWithOfxParse(qfx);
    ASSERT_EQ(read.Transactions.size(), s.Expected.size());
    for (qsizetype k = 0; k < s.Expected.size(); ++k) {
      SCOPED_TRACE(k);
      const auto& want = s.Expected[k];
      const auto& got = read.Transactions[k];
      EXPECT_EQ(got.Posted.date(), want.Date);
      EXPECT_NEAR(got.Amount, want.Amount, 0.001);
      EXPECT_EQ(got.Memo, want.Memo);
      EXPECT_EQ(got.CheckNum, want.CheckNum);
    }
  }

  // Runs the program with arguments given as the bytes the system passes,
  // which need not be UTF-8; returns the exit status and standard error.
  TRun RunNative(const QList<QByteArray>& arguments) const {
    TExecVectors exec = ExecVectors(arguments);
    std::vector<char*>& argv = exec.Argv;
    std::vector<char*>& envp = exec.Envp;

    TRun run;
    int errors[2];
    if (pipe(errors) != 0) {
      ADD_FAILURE() << "pipe failed";
      return run;
    }
    const pid_t child = fork();
    if (child == 0) {
      dup2(errors[1], STDERR_FILENO);
      close(errors[0]);
      close(errors[1]);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(errors[1]);
    QByteArray output;
    char buffer[512];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Err = QString::fromLocal8Bit(output);
    run.ErrBytes = output;
    return run;
  }

  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir FDir;
  QMap<QString, QString> FExtraEnvironment;
};

TEST_F(ProgramBatchTest, StatementBecomesQfxWithItsTransactions) {
  const TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  const TRun run = Run({Save(s, QStringLiteral("a.pdf")), Path(QStringLiteral("out.qfx"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  // One line on how the statement stands against its own balances.
  EXPECT_EQ(run.Err, QStringLiteral("a.pdf: reconciled: opening 1,000.00 + 6 rows = closing 2,265.44\n"));
  ExpectTransactions(Path(QStringLiteral("out.qfx")), s);
  // The closing balance read becomes the file's ledger balance.
  QFile qfx(Path(QStringLiteral("out.qfx")));
  ASSERT_TRUE(qfx.open(QIODevice::ReadOnly));
  EXPECT_TRUE(qfx.readAll().contains("<BALAMT>2265.44"));
}

// Two statements of two accounts: both are written, each account in a
// statement of its own with its own closing balance.
TEST_F(ProgramBatchTest, EveryStatementIsWrittenWhateverTheCaseOfTheExtension) {
  const TSampleStatement a = TestSupport::SampleStatements::Savings();
  const TSampleStatement b = TestSupport::SampleStatements::CreditCard();
  const TRun run = Run(
      {Save(a, QStringLiteral("a.pdf")), Save(b, QStringLiteral("b.PDF")), Path(QStringLiteral("out.QFX"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  const QString out = Path(QStringLiteral("out.QFX"));
  ASSERT_TRUE(OfxReaders::ReadBackCleanly(out, int(a.Expected.size() + b.Expected.size())));
  const QList<OfxReaders::TReadAccount> statements = OfxReaders::ReadWithOfxParse(out).Statements;
  ASSERT_EQ(statements.size(), 2);
  EXPECT_EQ(statements[0].Id, QStringLiteral("5550009876"));
  EXPECT_EQ(statements[0].Balance, QStringLiteral("5151.25"));
  EXPECT_TRUE(statements[1].CreditCard);
  EXPECT_EQ(statements[1].Balance, QStringLiteral("-921.68"));
}

// Two statements into a CSV: the rows are the QFX's of the same run, row for
// row (account, date, amount, payee, memo, check number, id), the account
// column telling the statements apart. --format chooses CSV whatever the
// name; an unknown format writes nothing and says which formats there are.
TEST_F(ProgramBatchTest, StatementsBecomeCsvHoldingTheQfxRows) {
  const TSampleStatement a = TestSupport::SampleStatements::Savings();
  const TSampleStatement b = TestSupport::SampleStatements::CreditCard();
  const QStringList inputs = {Save(a, QStringLiteral("a.pdf")), Save(b, QStringLiteral("b.pdf"))};
  TRun run = Run(inputs + QStringList{Path(QStringLiteral("out.qfx"))});
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  run = Run(inputs + QStringList{Path(QStringLiteral("out.CSV"))});
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();

  const OfxReaders::TReadResult qfx = OfxReaders::ReadWithOfxParse(Path(QStringLiteral("out.qfx")));
  ASSERT_EQ(qfx.Errors, QStringList());
  ASSERT_EQ(qfx.Transactions.size(), a.Expected.size() + b.Expected.size());
  const OfxReaders::TCsvRead csv = OfxReaders::ReadCsvWithPython(Path(QStringLiteral("out.CSV")));
  ASSERT_EQ(csv.Errors, QStringList());
  ASSERT_EQ(csv.Records.size(), qfx.Transactions.size() + 1);
  EXPECT_EQ(csv.Records[0], (QStringList{"Account", "Date", "Amount", "Payee", "Memo", "Check number",
                                         "Reference", "Currency"}));
  QStringList accounts;
  for (qsizetype i = 0; i < qfx.Transactions.size(); ++i) {
    SCOPED_TRACE(i);
    const OfxReaders::TReadTransaction& t = qfx.Transactions[i];
    const QStringList& row = csv.Records[i + 1];
    ASSERT_EQ(row.size(), 8);
    EXPECT_EQ(row[0], t.Account);
    EXPECT_EQ(row[1], t.Posted.date().toString(Qt::ISODate));
    EXPECT_EQ(row[2], QString::number(t.Amount, 'f', 2));
    EXPECT_EQ(row[3], t.Name);
    EXPECT_EQ(row[4], t.Memo);
    EXPECT_EQ(row[5], t.CheckNum);
    EXPECT_EQ(row[6], t.FitId);
    if (!accounts.contains(row[0])) accounts << row[0];
  }
  EXPECT_EQ(accounts.size(), 2);

  run = Run(QStringList{QStringLiteral("--format=csv")} + inputs +
            QStringList{Path(QStringLiteral("chosen.txt"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_EQ(Contents(Path(QStringLiteral("chosen.txt"))), Contents(Path(QStringLiteral("out.CSV"))));

  run = Run(QStringList{QStringLiteral("--format=ods")} + inputs +
            QStringList{Path(QStringLiteral("none.ods"))});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_TRUE(
      run.Err.startsWith(QStringLiteral("varnoka: unknown output format in --format=ods: the formats are "
                                        "qfx and csv\n")))
      << run.Err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("none.ods"))));
}

TEST_F(ProgramBatchTest, ProfileArgumentIsTakenOnlyWhenItsFileExists) {
  const TSampleStatement s = TestSupport::SampleStatements::Sections();
  const QString statement = Save(s, QStringLiteral("a.pdf"));

  // No such profile: "P" is an input that does not exist.
  TRun run = Run({QStringLiteral("P"), statement, Path(QStringLiteral("none.qfx"))});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(run.Err.contains(QStringLiteral("varnoka: P: no such file; skipped"))) << run.Err.toStdString();
  ExpectTransactions(Path(QStringLiteral("none.qfx")), s);

  const QString profiles = Path(QStringLiteral("config/Quillbrook/CSV Mappings"));
  ASSERT_TRUE(QDir().mkpath(profiles));
  QFile profile(profiles + QStringLiteral("/P.csvmap"));
  ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
  profile.close();

  run = Run({QStringLiteral("P"), statement, Path(QStringLiteral("out.qfx"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  ExpectTransactions(Path(QStringLiteral("out.qfx")), s);

  // Only the profile before the output: nothing to convert, nothing written.
  run = Run({QStringLiteral("P"), Path(QStringLiteral("only.qfx"))});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_TRUE(run.Err.contains(QStringLiteral("nothing was converted"))) << run.Err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("only.qfx"))));
}

// VARNOKA_TRACE names a file that tells what the reader saw (every element
// with its type and box) and decided (tables, rows); a trace that cannot be
// written is named and the conversion goes on.
TEST_F(ProgramBatchTest, TraceSwitchWritesElementsAndDecisions) {
  const TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  const QString statement = Save(s, QStringLiteral("a.pdf"));
  const QString trace = Path(QStringLiteral("trace.txt"));
  FExtraEnvironment.insert(QStringLiteral("VARNOKA_TRACE"), trace);
  TRun run = Run({statement, Path(QStringLiteral("out.qfx"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  ExpectTransactions(Path(QStringLiteral("out.qfx")), s);
  QFile file(trace);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("statement: ") + statement));
  EXPECT_TRUE(text.contains(QRegularExpression(
      QStringLiteral("extract: p\\. 1:GRID POWER UTILITY;\\(t:\\d+;b:\\d+;l:\\d+;r:\\d+;h:\\d+;t:text\\)"))))
      << text.left(2000).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("flush table")));
  EXPECT_TRUE(text.contains(QStringLiteral("line complete: ")));
  EXPECT_TRUE(text.contains(QStringLiteral("check: keywords: reconciled")));
  EXPECT_TRUE(text.contains(QStringLiteral("choice: keywords")));

  FExtraEnvironment.insert(QStringLiteral("VARNOKA_TRACE"), Path(QStringLiteral("no/such/folder/trace.txt")));
  run = Run({statement, Path(QStringLiteral("out2.qfx"))});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(run.Err.contains(QStringLiteral("cannot write the trace"))) << run.Err.toStdString();
  ExpectTransactions(Path(QStringLiteral("out2.qfx")), s);
}

// The sample card statement prints its previous and new balance.
const QString kCardCheckLine = QStringLiteral("a.pdf: reconciled: opening -1,200.00 + 5 rows = closing -921.68");

// A row whose amount or date no file can carry is left out, and the user
// hears which: the rest of the statement is written as read.
TEST_F(ProgramBatchTest, RowsRefusedForTheirValueAreSaid) {
  using namespace TestSupport::StatementDrawing;
  TestSupport::TPdfWriter pdf;
  TDrawer d(pdf.AddPage(kPageWidth, kPageHeight));
  d.At(40, 60, QStringLiteral("Statement Period 03/01/2021 to 03/31/2021"));
  DrawTable(d, 100,
            {{QStringLiteral("Date"), 40, false},
             {QStringLiteral("Description"), 90, false},
             {QStringLiteral("Amount"), 480, true}},
            {{"03/02", "COFFEE CORNER", "-4.50"},
             {"03/05", "WIRE FROM NOWHERE", "1000000000000.00"},
             {"03/09", "BOOK SHOP", "-12.00"}});
  const QString input = Path(QStringLiteral("a.pdf"));
  ASSERT_TRUE(pdf.Save(input));
  const TRun run = Run({input, Path(QStringLiteral("out.qfx"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(
      QStringLiteral("1 row was left out: its amount 1000000000000.00 is beyond what a statement holds")))
      << run.Err.toStdString();
  QFile qfx(Path(QStringLiteral("out.qfx")));
  ASSERT_TRUE(qfx.open(QIODevice::ReadOnly));
  const QByteArray written = qfx.readAll();
  EXPECT_EQ(written.count("<STMTTRN>"), 2);
  EXPECT_FALSE(written.contains("WIRE FROM NOWHERE"));
}

TEST_F(ProgramBatchTest, MissingInputFailsTheRunButTheRestIsWritten) {
  const TSampleStatement s = TestSupport::SampleStatements::CreditCard();
  const QString missing = Path(QStringLiteral("missing.pdf"));
  const TRun run = Run({Save(s, QStringLiteral("a.pdf")), missing, Path(QStringLiteral("out.qfx"))});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, QStringLiteral("%1\nvarnoka: %2: no such file; skipped\n").arg(kCardCheckLine, missing));
  ExpectTransactions(Path(QStringLiteral("out.qfx")), s);
}

TEST_F(ProgramBatchTest, UnreadableInputsAndUnwritableOutputAreNamed) {
  QFile junk(Path(QStringLiteral("junk.pdf")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("this is not a PDF file\n");
  junk.close();
  TRun run = Run({junk.fileName(), Path(QStringLiteral("out.qfx"))});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, QStringLiteral("varnoka: %1: cannot be read as a PDF file\n"
                                    "varnoka: no transactions were read; %2 was not written\n")
                         .arg(junk.fileName(), Path(QStringLiteral("out.qfx"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.qfx"))));

  const TSampleStatement s = TestSupport::SampleStatements::CreditCard();
  const QString out = Path(QStringLiteral("no-such-folder/out.qfx"));
  run = Run({Save(s, QStringLiteral("a.pdf")), out});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, QStringLiteral("%1\nCannot save to this file: no such folder\n"
                                    "varnoka: %2: the QFX file was not written\n")
                         .arg(kCardCheckLine, out));
  EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(ProgramBatchTest, ProtectedStatementWithoutATerminalIsNamed) {
  if (!TestSupport::TPdfWriter::CanEncrypt()) GTEST_SKIP() << "qpdf is not installed";
  const TSampleStatement s = TestSupport::SampleStatements::CreditCard();
  const QString locked = Path(QStringLiteral("locked.pdf"));
  ASSERT_TRUE(TestSupport::TPdfWriter::Encrypt(Save(s, QStringLiteral("open.pdf")), locked,
                                               QStringLiteral("secret"), QStringLiteral("owner")));
  const TRun run = Run({locked, Path(QStringLiteral("out.qfx"))});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(run.Err.contains(QStringLiteral("varnoka: %1: the file is password-protected").arg(locked)))
      << run.Err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.qfx"))));
}

TEST_F(ProgramBatchTest, ProtectedStatementAsksForItsPasswordOnATerminal) {
  if (!TestSupport::TPdfWriter::CanEncrypt()) GTEST_SKIP() << "qpdf is not installed";
  const TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  const QString locked = Path(QStringLiteral("locked.pdf"));
  ASSERT_TRUE(TestSupport::TPdfWriter::Encrypt(Save(s, QStringLiteral("open.pdf")), locked,
                                               QStringLiteral("secret"), QStringLiteral("owner")));

  TRun run = RunOnTerminal({locked, Path(QStringLiteral("out.qfx"))}, "secret");
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_FALSE(run.Err.contains(QStringLiteral("secret"))) << "the password was echoed";
  ExpectTransactions(Path(QStringLiteral("out.qfx")), s);

  run = RunOnTerminal({locked, Path(QStringLiteral("wrong.qfx"))}, "guess");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(
      run.Err.contains(QStringLiteral("varnoka: %1: the password given does not open the file").arg(locked)))
      << run.Err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("wrong.qfx"))));
}

// End of input (Ctrl-D) at the prompt is no password given: the user was
// asked, on a terminal, and answered nothing.
TEST_F(ProgramBatchTest, EndOfInputAtThePasswordPromptIsNoPasswordGiven) {
  if (!TestSupport::TPdfWriter::CanEncrypt()) GTEST_SKIP() << "qpdf is not installed";
  const TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  const QString locked = Path(QStringLiteral("locked.pdf"));
  ASSERT_TRUE(TestSupport::TPdfWriter::Encrypt(Save(s, QStringLiteral("open.pdf")), locked,
                                               QStringLiteral("secret"), QStringLiteral("owner")));
  const TRun run = RunOnTerminal({locked, Path(QStringLiteral("out.qfx"))}, "\x04");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(run.Err.contains(
      QStringLiteral("varnoka: %1: the file is password-protected and no password was given").arg(locked)))
      << run.Err.toStdString();
  EXPECT_FALSE(run.Err.contains(QStringLiteral("run varnoka from a terminal"))) << run.Err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.qfx"))));
}

// A failed run must not cost the user the file they already had.
TEST_F(ProgramBatchTest, RunThatReadNothingLeavesAnExistingFileAlone) {
  const QString out = Path(QStringLiteral("out.qfx"));
  QFile previous(out);
  ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
  previous.write("last month's good file\n");
  previous.close();
  QFile junk(Path(QStringLiteral("junk.pdf")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("%PDF-1.4 but nothing more\n");
  junk.close();

  for (const QStringList& inputs :
       {QStringList{Path(QStringLiteral("missing.pdf"))}, QStringList{junk.fileName()}}) {
    SCOPED_TRACE(inputs.join(QLatin1Char(' ')).toStdString());
    const TRun run = Run(inputs + QStringList{out});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.endsWith(
        QStringLiteral("varnoka: no transactions were read; %1 was left as it was\n").arg(out)))
        << run.Err.toStdString();
    EXPECT_EQ(Contents(out), QByteArray("last month's good file\n"));
  }
}

// "varnoka s.qfx s.qfx" once read nothing from s.qfx (no .pdf name) and then
// overwrote it. Any name that leads to an input, links included, is refused.
TEST_F(ProgramBatchTest, OutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  const TSampleStatement s = TestSupport::SampleStatements::CreditCard();
  const QString statement = Save(s, QStringLiteral("s.qfx"));
  const QString other = Save(TestSupport::SampleStatements::Sections(), QStringLiteral("other.pdf"));
  const QString link = Path(QStringLiteral("link.qfx"));
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("other.pdf")), link));
  const QByteArray original = Contents(statement);
  const QByteArray otherOriginal = Contents(other);

  struct TCase {
    QStringList Arguments;
    QString Named;
  } cases[] = {
      {{statement, statement}, statement},
      {{Path(QStringLiteral("./s.qfx")), statement}, Path(QStringLiteral("./s.qfx"))},
      {{statement, other, link}, other},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
    const TRun run = Run(c.Arguments);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, QStringLiteral("varnoka: %1 is both a statement to read and the output file; "
                                      "nothing was converted\n")
                           .arg(c.Named));
  }
  EXPECT_EQ(Contents(statement), original);
  EXPECT_EQ(Contents(other), otherOriginal);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// An output name that leads to a device, a pipe or a folder is refused
// before any statement is read (the missing input is never named), and what
// it leads to stays as it was.
TEST_F(ProgramBatchTest, OutputThatIsNoRegularFileIsRefusedBeforeAnythingIsRead) {
  ASSERT_EQ(mkfifo(QFile::encodeName(Path(QStringLiteral("pipe.qfx"))).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path(QStringLiteral("null.qfx"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Path(QStringLiteral("full.qfx"))));
  ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("folder.qfx")));
  for (const char* name : {"pipe.qfx", "null.qfx", "full.qfx", "folder.qfx"}) {
    SCOPED_TRACE(name);
    const QString out = Path(QString::fromLatin1(name));
    const TRun run = Run({Path(QStringLiteral("missing.pdf")), out});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, QStringLiteral("varnoka: %1 is not a regular file; nothing was written\n").arg(out));
  }
  struct stat info {};
  ASSERT_EQ(lstat(QFile::encodeName(Path(QStringLiteral("pipe.qfx"))).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("null.qfx"))).isSymLink());
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));

  // A dangling link is followed as a live one is: the statement lands in
  // the file it names, and the link stays.
  const TSampleStatement s = TestSupport::SampleStatements::CreditCard();
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("target.qfx")), Path(QStringLiteral("dangling.qfx"))));
  const TRun run = Run({Save(s, QStringLiteral("a.pdf")), Path(QStringLiteral("dangling.qfx"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("dangling.qfx"))).isSymLink());
  ExpectTransactions(Path(QStringLiteral("target.qfx")), s);
}

// File names are bytes: a Latin-1 "é" in a name is no UTF-8, and the files
// must still be found and written under exactly these bytes.
TEST_F(ProgramBatchTest, FileNamesThatAreNoUtf8AreKeptByteForByte) {
  const TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  const QByteArray folder = QFile::encodeName(FDir.path()) + '/';
  const QByteArray input = folder + "relev\xE9 janvier.pdf";
  const QByteArray output = folder + "relev\xE9 janvier.qfx";
  {
    FILE* file = std::fopen(input.constData(), "wb");
    ASSERT_NE(file, nullptr);
    const QByteArray bytes = s.Pdf.ToBytes();
    ASSERT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file), size_t(bytes.size()));
    std::fclose(file);
  }
  const TRun run = RunNative({input, output});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_EQ(access(output.constData(), R_OK), 0) << "the output is not under the name given";

  // Read it back through a plain name.
  ASSERT_EQ(rename(output.constData(), QFile::encodeName(Path(QStringLiteral("plain.qfx"))).constData()), 0);
  ExpectTransactions(Path(QStringLiteral("plain.qfx")), s);
  EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral("*.qfx")}, QDir::Files),
            QStringList{QStringLiteral("plain.qfx")})
      << "a second output under another name";

  // A missing file is named with the bytes it was given.
  const TRun missing = RunNative({folder + "absent\xE9.pdf", output});
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_EQ(missing.ErrBytes, "varnoka: " + folder + "absent\xE9.pdf: no such file; skipped\n" +
                                  "varnoka: no transactions were read; " + output + " was not written\n");
  // QTemporaryDir cannot remove what it cannot name.
  unlink(input.constData());
}

TEST_F(ProgramBatchTest, SavedSettingsDecideTheDocument) {
  const QString settings = Path(QStringLiteral("config/Quillbrook"));
  ASSERT_TRUE(QDir().mkpath(settings));
  QFile ini(settings + QStringLiteral("/VARNOKA.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  const QByteArray handEdited =
      "; my card, written by hand\n[main]\nDefaultAccountType=CREDIT "
      "CARD\nDefaultAccountNumber=5500012345678\n"
      "encoding=Unicode\nnot a setting\n";
  ini.write(handEdited);
  ini.close();

  const TSampleStatement s = TestSupport::SampleStatements::CreditCard();
  const TRun run = Run({Save(s, QStringLiteral("a.pdf")), Path(QStringLiteral("out.qfx"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  QFile out(Path(QStringLiteral("out.qfx")));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  const QByteArray bytes = out.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains("<CREDITCARDMSGSRSV1>"));
  // The stored account number only where the statement prints none: this
  // card statement prints its last digits.
  EXPECT_TRUE(bytes.contains("<ACCTID>004417"));
  ExpectTransactions(out.fileName(), s);

  // A batch run remembers the first start and nothing of the window, and
  // the hand-edited file keeps its comment and every line: the first start
  // once rewrote it whole.
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString stored = QString::fromUtf8(ini.readAll());
  const QRegularExpressionMatch added = QRegularExpression(QStringLiteral("installed=\\d+\n")).match(stored);
  ASSERT_TRUE(added.hasMatch()) << stored.toStdString();
  EXPECT_TRUE(stored.contains(QStringLiteral("[main]\ninstalled="))) << stored.toStdString();
  EXPECT_EQ(QString(stored).remove(added.capturedStart(), added.capturedLength()).toUtf8(), handEdited);
}

// A FIFO in place of the settings file once made the program wait for ever.
TEST_F(ProgramBatchTest, SettingsFileThatIsNoRegularFileGivesTheDefaultsAndSaysSo) {
  const QString settings = Path(QStringLiteral("config/Quillbrook"));
  ASSERT_TRUE(QDir().mkpath(settings));
  const QString fifo = settings + QStringLiteral("/VARNOKA.ini");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  const TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  QProcess process;
  process.setProcessEnvironment(Environment());
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QStringLiteral(VARNOKA_EXE),
                {Save(s, QStringLiteral("a.pdf")), Path(QStringLiteral("out.qfx"))});
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    FAIL() << "varnoka blocked on a FIFO in place of its settings file";
  }
  EXPECT_EQ(process.exitCode(), 0);
  const QString err = QString::fromLocal8Bit(process.readAllStandardError());
  EXPECT_TRUE(err.startsWith(
      QStringLiteral("The saved settings in \"%1\" could not be read; the defaults are used.\n").arg(fifo)))
      << err.toStdString();
  ExpectTransactions(Path(QStringLiteral("out.qfx")), s);
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile()) << "the FIFO was replaced";
}

TEST_F(ProgramBatchTest, BundledSampleIsWhatTheGeneratorDrawsAndConvertsWhole) {
  const QString sample = QStringLiteral(VARNOKA_SOURCE_DIR "/examples/sample-statement.pdf");
  const TSampleStatement s = TestSupport::ExampleCheckingStatement();
  QFile file(sample);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "run `make sample` to write " << sample.toStdString();
  EXPECT_EQ(file.readAll(), s.Pdf.ToBytes()) << "examples/sample-statement.pdf is stale: run `make sample`";

  const TRun run = Run({sample, Path(QStringLiteral("sample.qfx"))});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  ExpectTransactions(Path(QStringLiteral("sample.qfx")), s);
  // Its checks are listed apart while the running balance takes each on the
  // day it was paid.
  EXPECT_TRUE(run.Err.contains(QStringLiteral("reconciled: opening 2,412.37 + 25 rows = closing 3,403.59")))
      << run.Err.toStdString();
}

}  // namespace
