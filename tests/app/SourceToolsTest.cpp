// The statement's pages with the reading drawn over them (--annotate), and a
// copy of the statement that can be shared (--anonymise): the annotated file
// keeps every page and all of the statement's text; the shareable copy reads
// to the same rows and check verdict, carries no payee word of the original
// and no metadata, and is not written when its reading differs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

#include "app/PdfStatementLoader.h"
#include "app/ReadingDrawing.h"
#include "app/ShareableStatement.h"
#include "app/StatementReading.h"
#include "model/ParsedTransaction.h"
#include "pdf/MuPdfText.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/Page.h"
#include "pdf/StatementTestEnvironment.h"
#include "pdf/TextElement.h"
#include "recognition/DateNumber.h"
#include "support/SampleStatements.h"

namespace {

struct TPages {
  QList<TPage*> List;
  ~TPages() { qDeleteAll(List); }
};

struct TRows {
  QList<TParsedTransaction*> List;
  ~TRows() { qDeleteAll(List); }
};

QStringList TextsOf(const QString& path, int* pages = nullptr) {
  TPages read;
  TPDFStatementParser parser;
  parser.ReadPages(path, read.List, {});
  if (pages) *pages = int(read.List.size());
  QStringList out;
  for (const TPage* page : read.List)
    for (const TTextElement* e : page->Texts) out << e->Value();
  return out;
}

QSet<QString> WordsOf(const QStringList& texts) {
  QSet<QString> words;
  static const QRegularExpression letters(QStringLiteral("\\p{L}+"));
  for (const QString& text : texts) {
    auto it = letters.globalMatch(text);
    while (it.hasNext()) words.insert(it.next().captured().toUpper());
  }
  return words;
}

class SourceTools : public ::testing::TestWithParam<TestSupport::TSampleStatement (*)()> {};

TEST_P(SourceTools, AnnotatedPagesKeepThePagesAndTheirText) {
  const TestSupport::TSampleStatement s = GetParam()();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat);
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("statement.pdf"));
  const QString output = dir.filePath(QStringLiteral("annotated.pdf"));
  ASSERT_TRUE(s.Pdf.Save(input));
  TPdfStatementLoader loader;
  TRows rows;
  loader.Load(input, rows.List);
  ASSERT_FALSE(rows.List.isEmpty());
  const QList<TReadingMark> marks = ReadingDrawing::Marks(loader.Map(), rows.List, loader.BrokenRow());
  QString error;
  ASSERT_TRUE(ReadingDrawing::Annotate(input, output, marks, &error)) << error.toStdString();

  // Every character of the statement is still drawn on its page; the
  // labels come after the page's own content.
  MuPdfText::TOpenStatus status;
  std::unique_ptr<MuPdfText::TDocument, void (*)(MuPdfText::TDocument*)> before(
      MuPdfText::Open(input.toUtf8().constData(), &status), &MuPdfText::Close);
  std::unique_ptr<MuPdfText::TDocument, void (*)(MuPdfText::TDocument*)> after(
      MuPdfText::Open(output.toUtf8().constData(), &status), &MuPdfText::Close);
  ASSERT_TRUE(before && after);
  ASSERT_EQ(MuPdfText::PageCount(after.get()), MuPdfText::PageCount(before.get()));
  QString labels;
  for (int page = 0; page < MuPdfText::PageCount(before.get()); ++page) {
    MuPdfText::TPageText original, annotated;
    ASSERT_TRUE(MuPdfText::ReadPage(before.get(), page, &original));
    ASSERT_TRUE(MuPdfText::ReadPage(after.get(), page, &annotated));
    ASSERT_GT(annotated.Chars.size(), original.Chars.size());
    for (std::size_t k = 0; k < original.Chars.size(); ++k) {
      EXPECT_EQ(annotated.Chars[k].Code, original.Chars[k].Code);
      EXPECT_NEAR(annotated.Chars[k].Origin.X, original.Chars[k].Origin.X, 0.01);
      EXPECT_NEAR(annotated.Chars[k].Origin.Y, original.Chars[k].Origin.Y, 0.01);
    }
    for (std::size_t k = original.Chars.size(); k < annotated.Chars.size(); ++k)
      labels += QString::fromUcs4(&annotated.Chars[k].Code, 1);
  }
  EXPECT_TRUE(labels.contains(QStringLiteral("date"))) << labels.toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("outside any table")));
  EXPECT_TRUE(labels.contains(QStringLiteral("1")));
}

TEST_P(SourceTools, ShareableCopyReadsTheSameAndSharesNoPayeeWord) {
  const TestSupport::TSampleStatement s = GetParam()();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat);
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("statement.pdf"));
  const QString output = dir.filePath(QStringLiteral("shareable.pdf"));
  ASSERT_TRUE(s.Pdf.Save(input));
  const ShareableStatement::TOutcome outcome = ShareableStatement::Export(input, output);
  ASSERT_TRUE(outcome.Written) << outcome.Message.toStdString();
  ASSERT_TRUE(QFileInfo::exists(output));

  TRows original, copy;
  const TStatementReading first = StatementReading::Read(input, original.List);
  const TStatementReading second = StatementReading::Read(output, copy.List);
  EXPECT_EQ(second.Report.Outcome, first.Report.Outcome);
  ASSERT_EQ(copy.List.size(), original.List.size());
  for (qsizetype k = 0; k < copy.List.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(copy.List[k]->Date(), original.List[k]->Date());
    EXPECT_NEAR(copy.List[k]->Amount(), original.List[k]->Amount(), 0.001);
  }

  // No word of four or more letters of a payee is left, unless the readers
  // look for it.
  const QSet<QString> left = WordsOf(TextsOf(output));
  for (const TestSupport::TExpectedTransaction& t : s.Expected)
    for (const QString& word : WordsOf({t.Memo}))
      if (word.size() >= 4 && !ShareableStatement::IsKeyword(word)) {
        EXPECT_FALSE(left.contains(word)) << word.toStdString();
      }

  // Nothing of the original but its text: no information dictionary, no
  // metadata stream, no image.
  QFile file(output);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  for (const char* name : {"/Info", "/Metadata", "/Image", "/XObject", "/Producer", "/Author", "/Title"})
    EXPECT_FALSE(bytes.contains(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Statements, SourceTools,
                         ::testing::Values(&TestSupport::SampleStatements::CheckingWithoutYears,
                                           &TestSupport::SampleStatements::Sections,
                                           &TestSupport::SampleStatements::CreditCard,
                                           &TestSupport::SampleStatements::TwoAccounts,
                                           &TestSupport::SampleStatements::EuropeanAmounts),
                         [](const auto& sample) { return sample.param().Name.toStdString(); });

// A copy whose reading differs is not written, and the message names a word
// the reading depended on.
TEST(ShareableStatement, ACopyThatReadsDifferentlyIsNotWrittenAndTheWordIsNamed) {
  const TestSupport::TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  TStatementEnvironment env(s.CurrentYear, s.PreferredDateFormat);
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("statement.pdf"));
  const QString output = dir.filePath(QStringLiteral("shareable.pdf"));
  ASSERT_TRUE(s.Pdf.Save(input));
  // Knowing no keyword, the copy loses its column titles and balance labels.
  const ShareableStatement::TOutcome outcome =
      ShareableStatement::Export(input, output, TReaderChoice::Auto, [](const QString&) { return false; });
  EXPECT_FALSE(outcome.Written);
  EXPECT_FALSE(QFileInfo::exists(output));
  EXPECT_TRUE(outcome.Message.startsWith(QStringLiteral("No file was written: the copy does not read like the statement")))
      << outcome.Message.toStdString();
  EXPECT_FALSE(outcome.Word.isEmpty()) << outcome.Message.toStdString();
  EXPECT_TRUE(outcome.Message.contains(outcome.Word));
}

// Words the readers decide by stay in the copy: column titles, balance
// labels, month names, and the payment-type codes that start a row of a
// statement printing them (a row of its own only while its code is read);
// other words go.
TEST(ShareableStatement, WordsTheReadersDecideByAreKept) {
  const struct {
    const char* Word;
    bool Kept;
  } cases[] = {{"BALANCE", true}, {"WITHDRAWALS", true}, {"JANUARY", true}, {"CR", true},   {"TFR", true},
               {"BP", true},      {"VIS", true},         {"SO", true},      {"DD", true},   {"NORTHWIND", false},
               {"GROCER", false}, {"PHARMACY", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Word);
    EXPECT_EQ(ShareableStatement::IsKeyword(QString::fromLatin1(c.Word)), c.Kept);
  }
}

// The built program: both tools write their file and end with 0; a second
// statement or a missing output is a usage error.
TEST(SourceToolsProgram, AnnotateAndAnonymiseFromTheCommandLine) {
  const TestSupport::TSampleStatement s = TestSupport::SampleStatements::CheckingWithoutYears();
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("statement.pdf"));
  ASSERT_TRUE(s.Pdf.Save(input));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dir.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
  const auto run = [&](const QStringList& arguments, QString* errors = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VARNOKA_EXE), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  };
  QString errors;
  EXPECT_EQ(run({QStringLiteral("--annotate"), input, dir.filePath(QStringLiteral("a.pdf"))}, &errors), 0)
      << errors.toStdString();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("a.pdf"))));
  EXPECT_EQ(run({QStringLiteral("--anonymise"), input, dir.filePath(QStringLiteral("b.pdf"))}, &errors), 0)
      << errors.toStdString();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("b.pdf"))));
  EXPECT_EQ(run({QStringLiteral("--anonymise"), input}, &errors), 2);
  EXPECT_TRUE(errors.contains(QStringLiteral("--anonymise needs a statement and the PDF file to write")))
      << errors.toStdString();
  EXPECT_EQ(run({QStringLiteral("--annotate"), input, input}, &errors), 2) << errors.toStdString();
}

}  // namespace

namespace {

// Every UK and US sample statement: the shareable copy is written (but for
// the statements listed, whose copy does not yet read the same: the tool
// then says so and writes nothing), reads to the same rows, and keeps no
// word of four or more letters of a payee or memo that the readers do not
// look for.
TEST(SourceToolsReal, ShareableCopiesOfRealStatements) {
  const QString us = QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real/");
  const QString uk = QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real-uk/");
  QStringList files;
  for (const QString& folder : {us, uk})
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
      files << folder + name;
  if (files.isEmpty()) GTEST_SKIP() << "no real statements beside the project";
  // A copy whose reading still differs: a statement read wrong to begin
  // with (amounts of its balance table taken for rows), whose copy is read
  // wrong in another way.
  const QStringList notYet = {QStringLiteral("us-southstate-bizchk-2023-06.pdf")};
  QTemporaryDir dir;
  int written = 0;
  for (const QString& file : files) {
    const QString name = QFileInfo(file).fileName();
    SCOPED_TRACE(name.toStdString());
    TStatementEnvironment env(2023);
    const QString output = dir.filePath(name);
    const ShareableStatement::TOutcome outcome = ShareableStatement::Export(file, output);
    if (notYet.contains(name)) {
      EXPECT_EQ(outcome.Written, QFileInfo::exists(output));
      if (!outcome.Written) continue;
    }
    ASSERT_TRUE(outcome.Written) << outcome.Message.toStdString();
    ++written;
    TRows original;
    StatementReading::Read(file, original.List);
    const QSet<QString> left = WordsOf(TextsOf(output));
    for (const TParsedTransaction* t : original.List)
      for (const QString& word : WordsOf({t->Payee(), t->Memo()}))
        if (word.size() >= 4 && !ShareableStatement::IsKeyword(word)) {
          EXPECT_FALSE(left.contains(word)) << word.toStdString();
        }
  }
  EXPECT_GE(written, files.size() - notYet.size());
}

}  // namespace
