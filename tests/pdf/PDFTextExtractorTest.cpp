/*
 * Runs TPDFTextExtractor::Process end to end, on PDFs that TPdfWriter builds or on raw bytes, all
 * in a temporary directory. It then checks the pages and text elements that Process appends to the
 * fixture's list. The cases cover whole-point geometry measured from the top edge and what gets
 * dropped: rule lines, white single characters and blocks past the right edge. They also cover
 * clamped sizes, gluing of short pieces, splitting of blocks that hold several values, unreadable
 * and protected files, the diagnostic trace and horizontal rules. The fixture owns the pages and
 * deletes them in TearDown; because Process appends, table tests clear the list for each row.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "pdf/DiagnosticTrace.h"
#include "pdf/PDFElements.h"
#include "pdf/PDFTextExtractor.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"
#include "platform/MessageSink.h"
#include "recognition/DateHelper.h"
#include "support/PdfWriter.h"
#include "support/TestEnvironment.h"

using TestSupport::TPdfWriter;

namespace {

using TStrings = std::vector<std::string>;

// Helvetica at size 10 reaches 2.99 points below its baseline in MuPDF's
// boxes and 13.74 points high: text at baseline 700.5 on a 792 high page has
// its lower edge at 697.51, so Top = 792 - 697 = 95 and Height = 13.
constexpr double kBaseline = 700.5;
// These are the Top and Height of any size-10 line at kBaseline on a 792-high page; Left and Width
// depend on the text.
constexpr int kTop = 95;
constexpr int kHeight = 13;

// Counts how often it is asked and records the arguments, then either refuses, leaving password
// untouched, or hands back Password.
class TFakePasswordPrompt : public Platform::IPasswordPrompt {
 public:
  bool Ask(const QString& caption, const QString& prompt, const QString& fileName,
           QString& password) override {
    ++Calls;
    Caption = caption;
    Prompt = prompt;
    FileName = fileName;
    if (!Confirm) return false;
    password = Password;
    return true;
  }
  int Calls = 0;
  QString Caption, Prompt, FileName, Password;
  bool Confirm = true;
};

class PDFTextExtractorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TDateHelper::Reset();
    PDFElements::ResetElementsBankCode();
  }
  void TearDown() override {
    // The prompts and trace captures that tests hook in are locals of the test body, so the global
    // hooks are cleared here instead of being left pointing at destroyed objects.
    Platform::SetPasswordPrompt(nullptr);
    DiagnosticTrace::SetSink({});
    // Process appends pages that the caller owns, so this frees each test's pages, including any a
    // test put in itself.
    qDeleteAll(FPages);
    TDateHelper::Reset();
  }

  QString Save(const TPdfWriter& writer, const QString& name = QStringLiteral("statement.pdf")) {
    const QString path = FDir.filePath(name);
    // This uses EXPECT rather than ASSERT because gtest's ASSERT works only in functions returning
    // void; a failed save still returns the path.
    EXPECT_TRUE(writer.Save(path));
    return path;
  }

  // Writes the bytes as given, for files the writer cannot produce. QFile closes when it leaves
  // scope, so the bytes are on disk before the path is read.
  QString SaveBytes(const QByteArray& bytes, const QString& name) {
    const QString path = FDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }

  const QList<TPage*>& Extract(const QString& path) {
    // Appends to FPages and returns it, so earlier pages stay in front unless a test clears the
    // list.
    TPDFTextExtractor::Process(path, FPages);
    return FPages;
  }

  static TStrings Values(const TPage* page) {
    TStrings values;
    for (const TTextElement* e : page->Texts) values.push_back(e->Value().toStdString());
    return values;
  }

  static const TTextElement* Find(const TPage* page, const QString& value) {
    for (const TTextElement* e : page->Texts)
      if (e->Value() == value) return e;
    return nullptr;
  }

  TestSupport::TScopedPlatform FPlatform;
  QTemporaryDir FDir;
  QList<TPage*> FPages;
};

TEST_F(PDFTextExtractorTest, GeometryIsWholePointsMeasuredFromTheTopEdge) {
  TPdfWriter writer;
  writer.AddPage(612, 792).Text(100.3, kBaseline, QStringLiteral("Total"));
  // A landscape page turned by /Rotate reads as the upright page it shows.
  writer.AddPage(792, 612, 90).Text(100.3, 500.5, QStringLiteral("Total"));
  // Page sizes round to the nearest point, halves to even.
  writer.AddPage(612.5, 793.5).Text(100.3, kBaseline, QStringLiteral("Total"));
  const QString path = Save(writer);
  const QList<TPage*>& pages = Extract(path);
  ASSERT_EQ(pages.size(), 3);

  struct TExpected {
    int Width, Height, Top;
    QString Filename;
  };
  // Page sizes 612.5 and 793.5 round to 612 and 794, both even. The Top on page 2 is 612 - 497 =
  // 115, and on page 3 it is 794 - 697 = 97.
  const TExpected expected[] = {
      {612, 792, kTop, path},
      {792, 612, 612 - 497, QString()},  // lower edge at 500.5 - 2.99
      {612, 794, 794 - 697, QString()},  // Top counts from the rounded height
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const TPage* page = pages[i];
    EXPECT_EQ(page->Number, i + 1);
    EXPECT_EQ(page->Width, expected[i].Width);
    EXPECT_EQ(page->Height, expected[i].Height);
    // Only the first page carries the file name; the later pages leave it empty.
    EXPECT_EQ(page->Filename, expected[i].Filename);
    ASSERT_EQ(Values(page), TStrings{"Total"});
    const TTextElement* e = page->Texts[0];
    EXPECT_EQ(e->Left, 100);
    EXPECT_EQ(e->Top, expected[i].Top);
    EXPECT_EQ(e->Height, kHeight);
    EXPECT_EQ(e->Width, 22);  // 22.23 points of Helvetica
    EXPECT_TRUE(e->isText());
  }
}

TEST_F(PDFTextExtractorTest, RuleLinesAndDashCodes) {
  TPdfWriter writer;
  auto& page = writer.AddPage(612, 792);
  const QString lines[] = {
      QStringLiteral("-----"),    QStringLiteral("------"),
      QStringLiteral("******"),   QStringLiteral("______"),
      QStringLiteral("---***"),   QString(6, QChar(0x2013)),       // en dashes: a rule too
      QStringLiteral("A\u2014B"), QString(201, QLatin1Char('-')),  // too long for a rule
  };
  double y = 700.5;
  for (const QString& line : lines) {
    page.Text(50, y, line, 0, 2);
    y -= 20;
  }
  const QList<TPage*>& pages = Extract(Save(writer));
  ASSERT_EQ(pages.size(), 1);
  // Six of a dash, star, underscore or en dash are dropped as rules. Five dashes, a mix of dashes
  // and stars, and 201 dashes are kept, and the em dash in A—B comes out as a plain hyphen.
  EXPECT_EQ(Values(pages[0]), (TStrings{"-----", "---***", "A-B", std::string(201, '-')}));
}

TEST_F(PDFTextExtractorTest, BlocksReachingPastTheRightEdgeAreDropped) {
  TPdfWriter writer;
  writer.AddPage(612, 792)
      .TextRight(611.5, kBaseline, QStringLiteral("1,234.56"))
      .TextRight(612.5, kBaseline - 20, QStringLiteral("9,876.54"));
  // On a 612-wide page, a block ending at 611.5 stays and one ending at 612.5 is dropped.
  EXPECT_EQ(Values(Extract(Save(writer)).value(0)), TStrings{"1,234.56"});
}

TEST_F(PDFTextExtractorTest, HeightIsClampedAndNarrowBlocksWidened) {
  struct TCase {
    const char* Name;
    QString Text;
    double Size;
    int Height, Width;
  };
  // For the single "i", 13 * 5 / 8 = 8.125, which truncates to 8.
  const TCase cases[] = {
      {"2.35 high becomes 8; 2 wide is too narrow: 5 per character", QStringLiteral("AB"), 2, 8, 10},
      {"70 high becomes 10, not 40", QStringLiteral("AB"), 60, 10, 80},
      {"one narrow letter gets 5/8 of the height", QStringLiteral("i"), 10, kHeight, 8},
      {"wide enough stays", QStringLiteral("AB"), 10, kHeight, 13},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Process appends, so each row starts from an empty list and Texts[0] is that row's element.
    qDeleteAll(FPages);
    FPages.clear();
    TPdfWriter writer;
    writer.AddPage(612, 792).Text(100.3, 400.5, c.Text, 0, c.Size);
    const QList<TPage*>& pages = Extract(Save(writer));
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0]->Texts.size(), 1);
    EXPECT_EQ(pages[0]->Texts[0]->Height, c.Height);
    EXPECT_EQ(pages[0]->Texts[0]->Width, c.Width);
  }
}

TEST_F(PDFTextExtractorTest, WhiteSingleCharactersAreDropped) {
  TPdfWriter writer;
  writer.AddPage(612, 792)
      .Text(100, 700.5, QStringLiteral("X"), 0xFFFFFF)
      .Text(100, 680.5, QStringLiteral("X"), 0x000000)
      .Text(100, 660.5, QStringLiteral("XY"), 0xFFFFFF)
      .Text(100, 640.5, QStringLiteral("Z"), 0xFFFFFE);
  const TPage* page = Extract(Save(writer)).value(0);
  ASSERT_NE(page, nullptr);
  // Only the single pure white character is dropped; the white XY and the nearly white Z are kept.
  EXPECT_EQ(Values(page), (TStrings{"X", "XY", "Z"}));
  // The black X has its baseline at 680.5 and its lower edge at 677.51, so its Top is 792 - 677 =
  // 115.
  EXPECT_EQ(page->Texts[0]->Top, 792 - 677);  // the black one
}

// Pieces of one line set as separate blocks (each in a colour of its own, so
// that the blocks stay apart) are glued back by the rules for short pieces.
TEST_F(PDFTextExtractorTest, ShortPiecesAreGluedToThePreviousElement) {
  struct TPiece {
    QString Text;
    double Gap = 0.3;  // from the end of the previous piece's glyphs
  };
  struct TCase {
    const char* Name;
    std::vector<TPiece> Pieces;
    TStrings Expected;
  };
  const auto p = [](const char* text, double gap = 0.3) { return TPiece{QString::fromUtf8(text), gap}; };
  // A piece is short enough to glue once its blanks, dashes and parentheses are left out, and a
  // finished amount or date accepts nothing more. A blank is put between a letter and a digit, or
  // after a word. A chain takes at most two pieces that need a blank, while pieces that need none
  // go on joining.
  const TCase cases[] = {
      {"a number and its decimals", {p("12"), p(".50")}, {"12.50"}},
      {"three points apart is too far", {p("12"), p(".50", 1.9)}, {"12", ".50"}},
      {"two points apart still glues", {p("12"), p(".50", 0.9)}, {"12.50"}},
      {"an amount takes nothing more", {p("1,234"), p(".56")}, {"1,234", ".56"}},
      {"a date takes nothing more", {p("01/15"), p("12")}, {"01/15", "12"}},
      {"long pieces stay apart", {p("PAYMENT"), p("THANKYOU")}, {"PAYMENT", "THANKYOU"}},
      {"blanks, dashes and parentheses do not count", {p("PAYMENT"), p("(-A B-)")}, {"PAYMENT (-AB-)"}},
      {"a blank between a letter and a digit", {p("REF"), p("123")}, {"REF 123"}},
      {"a third piece needing a blank is glued, a fourth not",
       {p("REF"), p("123"), p("AB"), p("CD")},
       {"REF 123 AB", "CD"}},
      {"pieces needing no blank go on gluing", {p("REF"), p("123"), p("45"), p("67")}, {"REF 1234567"}},
      {"by after a word", {p("Paid"), p("by")}, {"Paid by"}},
      {"blanks inside the piece are removed", {p("REF"), p("1 2")}, {"REF 12"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    qDeleteAll(FPages);
    FPages.clear();
    TPdfWriter writer;
    auto& page = writer.AddPage(612, 792);
    double x = 100.3;
    std::uint32_t colour = 0x000000;
    bool first = true;
    for (const TPiece& piece : c.Pieces) {
      if (!first) x += piece.Gap;
      first = false;
      page.Text(x, kBaseline, piece.Text, colour);
      // Moves x past the piece's glyphs at size 10, so the next gap is measured from their end.
      x += TPdfWriter::TextWidth(piece.Text, 10);
      colour = colour ? 0x000000 : 0x0000FF;
    }
    // A last block on a line of its own, so that no glued piece is the last.
    page.Text(100, 500.5, QStringLiteral("END"));
    const QList<TPage*>& pages = Extract(Save(writer));
    ASSERT_EQ(pages.size(), 1);
    TStrings expected = c.Expected;
    // END is written last and sits on its own line, so it always closes the expected list.
    expected.push_back("END");
    EXPECT_EQ(Values(pages[0]), expected);
  }
}

TEST_F(PDFTextExtractorTest, GluedValuesAreReclassifiedAndSizedByCharacterCount) {
  TPdfWriter writer;
  writer.AddPage(612, 792)
      .Text(100.3, kBaseline, QStringLiteral("12"))
      .Text(100.3 + TPdfWriter::TextWidth(QStringLiteral("12"), 10), kBaseline, QStringLiteral(".50"),
            0x0000FF)
      .Text(100, 500.5, QStringLiteral("END"));
  const TPage* page = Extract(Save(writer)).value(0);
  ASSERT_NE(page, nullptr);
  const TTextElement* amount = Find(page, QStringLiteral("12.50"));
  ASSERT_NE(amount, nullptr);
  // The glued text is classified again as a whole, so "12" plus ".50" becomes an amount.
  EXPECT_TRUE(amount->isAmount());
  EXPECT_EQ(amount->ElementType(), TTextElementType::tenumber);
  // The glued element keeps the first piece's Left (100.3 truncated to 100) and its Top.
  EXPECT_EQ(amount->Left, 100);
  EXPECT_EQ(amount->Top, kTop);
  EXPECT_EQ(amount->Width, kHeight * 5 * 5 / 8);  // Trunc(13 * 5 * 5 / 8)
}

// The page's last block is glued and also kept on its own.
TEST_F(PDFTextExtractorTest, TheLastBlockOfAPageIsKeptEvenWhenGlued) {
  TPdfWriter writer;
  writer.AddPage(612, 792)
      .Text(100.3, kBaseline, QStringLiteral("12"))
      .Text(100.3 + TPdfWriter::TextWidth(QStringLiteral("12"), 10), kBaseline, QStringLiteral(".50"),
            0x0000FF);
  EXPECT_EQ(Values(Extract(Save(writer)).value(0)), (TStrings{"12.50", ".50"}));
}

// The previous element is not forgotten at a page break.
TEST_F(PDFTextExtractorTest, GluingReachesBackAcrossAPageBreak) {
  TPdfWriter writer;
  writer.AddPage(612, 792).Text(100.3, kBaseline, QStringLiteral("12"));
  writer.AddPage(612, 792)
      .Text(100.3 + TPdfWriter::TextWidth(QStringLiteral("12"), 10), kBaseline, QStringLiteral(".50"))
      .Text(100, 500.5, QStringLiteral("END"));
  const QList<TPage*>& pages = Extract(Save(writer));
  ASSERT_EQ(pages.size(), 2);
  // The ".50" on page 2 joins the "12" on page 1, so page 2 keeps only END.
  EXPECT_EQ(Values(pages[0]), TStrings{"12.50"});
  EXPECT_EQ(Values(pages[1]), TStrings{"END"});
}

TEST_F(PDFTextExtractorTest, ADateEndingInToTakesTheNextBlockWherEverItIs) {
  TPdfWriter writer;
  writer.AddPage(612, 792)
      .Text(100, kBaseline, QStringLiteral("01/15 TO"))
      .Text(400, 600.5, QStringLiteral("02/14 statement period"))
      .Text(100, 500.5, QStringLiteral("END"));
  const TPage* page = Extract(Save(writer)).value(0);
  ASSERT_NE(page, nullptr);
  // The block starting with 02/14 lies far from "01/15 TO" on the page, yet it joins it with no
  // blank added.
  EXPECT_EQ(Values(page), (TStrings{"01/15 TO02/14 statement period", "END"}));
  // The glued text has 8 + 22 = 30 characters at 5/8 of 13 each: 13 * 30 * 5 / 8 = 243.
  EXPECT_EQ(page->Texts[0]->Width, kHeight * 30 * 5 / 8);
}

TEST_F(PDFTextExtractorTest, BlocksHoldingTwoOrThreeValuesAreSplit) {
  struct TCase {
    const char* Name;
    QString Text;
    TStrings Expected;
  };
  // A block is split on its blanks when the first part is a date or number and the second is an
  // amount, whatever the third part holds. A word among the first two parts, a leading star or an
  // amount grouped with blanks keeps the block whole. A star between the first two parts splits
  // like a blank.
  const TCase cases[] = {
      {"date, amount, amount", QStringLiteral("01/15 12.50 1,000.00"), {"01/15", "12.50", "1,000.00"}},
      {"the third part is not tested",
       QStringLiteral("01/15 12.50 PAYMENT DUE"),
       {"01/15", "12.50", "PAYMENT DUE"}},
      {"a word in second place keeps it whole",
       QStringLiteral("01/15 PAYMENT 12.50"),
       {"01/15 PAYMENT 12.50"}},
      {"a word in first place keeps it whole", QStringLiteral("PAYMENT 12.50"), {"PAYMENT 12.50"}},
      {"a check number and its amount", QStringLiteral("1001 250.00"), {"1001", "250.00"}},
      {"a star separates before a blank", QStringLiteral("1001*250.00 X"), {"1001", "250.00", "X"}},
      {"a leading star splits nothing", QStringLiteral("*1001 250.00"), {"*1001 250.00"}},
      // One amount grouped with blanks is one value, not two or three.
      {"an amount grouped with a blank", QStringLiteral("1 234,56"), {"1 234,56"}},
      {"an amount grouped with two blanks", QStringLiteral("-12 345 678,90"), {"-12 345 678,90"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    qDeleteAll(FPages);
    FPages.clear();
    TPdfWriter writer;
    writer.AddPage(612, 792).Text(100.3, kBaseline, c.Text);
    EXPECT_EQ(Values(Extract(Save(writer)).value(0)), c.Expected);
  }
}

TEST_F(PDFTextExtractorTest, SplitElementsShareTheBlockWidthByCharacterCount) {
  TPdfWriter writer;
  writer.AddPage(612, 792).Text(100.3, kBaseline, QStringLiteral("01/15 12.50 1,000.00"));
  const TPage* page = Extract(Save(writer)).value(0);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Texts.size(), 3);
  // 94.52 points wide, 20 characters: 5, 5 and 8 of them.
  struct TExpected {
    int Left, Width;
    TTextElementType Type;
  };
  // The widths are Trunc(94 * 5 / 20) = 23 and Trunc(94 * 8 / 20) = 37.
  const TExpected expected[] = {
      {100, 23, TTextElementType::tedate},
      {132, 23, TTextElementType::tenumber},  // 100 + Trunc((1 - 13/20) * 94)
      {156, 37, TTextElementType::tenumber},  // 100 + Trunc((1 - 8/20) * 94)
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page->Texts[i]->Left, expected[i].Left);
    EXPECT_EQ(page->Texts[i]->Width, expected[i].Width);
    EXPECT_EQ(page->Texts[i]->Top, kTop);
    EXPECT_EQ(page->Texts[i]->Height, kHeight);
    EXPECT_EQ(page->Texts[i]->ElementType(), expected[i].Type);
  }
}

// A file that cannot be read leaves the list as it was.
TEST_F(PDFTextExtractorTest, UnreadableFilesLeaveThePagesUnchanged) {
  TPdfWriter writer;
  writer.AddPage().Text(72, 700, QStringLiteral("Statement"));
  const QByteArray good = writer.ToBytes();
  struct TCase {
    const char* Name;
    QString Path;
  };
  const TCase cases[] = {
      {"missing", FDir.filePath(QStringLiteral("missing.pdf"))},
      {"a folder", FDir.path()},
      {"not a PDF", SaveBytes("Date,Amount\n01/15,12.50\n", QStringLiteral("a.pdf"))},
      {"empty", SaveBytes(QByteArray(), QStringLiteral("b.pdf"))},
      {"cut short", SaveBytes(good.left(40), QStringLiteral("c.pdf"))},
  };
  // A page put in beforehand must be the only page after each failed read: Process neither clears
  // the list nor adds to it.
  auto* existing = new TPage();
  FPages.append(existing);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Extract(c.Path);
    ASSERT_EQ(FPages.size(), 1);
    EXPECT_EQ(FPages[0], existing);
  }
}

TEST_F(PDFTextExtractorTest, PagesThatCannotBeReadLeaveAGapInTheNumbers) {
  TPdfWriter writer;
  writer.AddPage().Text(72, 700, QStringLiteral("one"));
  writer.AddPage().Text(72, 700, QStringLiteral("two"));
  writer.AddPage().Text(72, 700, QStringLiteral("three"));
  QByteArray bytes = writer.ToBytes();
  // Page 2 becomes a page tree node that promises a page and holds none,
  // padded to its old length so that the cross-reference table stays right.
  const qsizetype start = bytes.indexOf("6 0 obj\n");
  const qsizetype end = bytes.indexOf("\nendobj", start);
  ASSERT_GT(start, 0);
  // The test takes object 6 in the writer's output to be page 2.
  QByteArray node = "6 0 obj\n<< /Type /Pages /Parent 2 0 R /Count 1 /Kids [] >>";
  ASSERT_LT(node.size(), end - start);
  // Spaces go in before the closing ">>", making the new object exactly as long as the old one.
  node.insert(node.size() - 2, QByteArray(end - start - node.size(), ' '));
  bytes.replace(start, end - start, node);
  const QList<TPage*>& pages = Extract(SaveBytes(bytes, QStringLiteral("gap.pdf")));
  // Page 2 yields nothing, and page 3 keeps its number 3 rather than moving up.
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0]->Number, 1);
  EXPECT_EQ(Values(pages[0]), TStrings{"one"});
  EXPECT_EQ(pages[1]->Number, 3);
  EXPECT_EQ(Values(pages[1]), TStrings{"three"});
}

TEST_F(PDFTextExtractorTest, ProtectedFilesAskForThePasswordOnce) {
  // Encryption needs the external qpdf tool; without it the test is skipped.
  if (!TPdfWriter::CanEncrypt()) GTEST_SKIP() << "qpdf is not installed";
  TPdfWriter writer;
  writer.AddPage().Text(72, 700, QStringLiteral("Secret"));
  const QString plain = Save(writer, QStringLiteral("plain.pdf"));
  const QString locked = FDir.filePath(QStringLiteral("locked.pdf"));
  ASSERT_TRUE(TPdfWriter::Encrypt(plain, locked, QStringLiteral("s3cr\u00e9t"), QStringLiteral("owner")));

  struct TCase {
    const char* Name;
    bool Confirm;
    QString Password;
    bool Read;
  };
  const TCase cases[] = {
      {"right password", true, QStringLiteral("s3cr\u00e9t"), true},
      {"wrong password", true, QStringLiteral("guess"), false},
      {"empty password", true, QString(), false},
      {"cancelled", false, QString(), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    qDeleteAll(FPages);
    FPages.clear();
    TFakePasswordPrompt prompt;
    prompt.Confirm = c.Confirm;
    prompt.Password = c.Password;
    Platform::SetPasswordPrompt(&prompt);
    Extract(locked);
    // Cleared at once because prompt is destroyed at the end of this iteration.
    Platform::SetPasswordPrompt(nullptr);
    // There is exactly one prompt per file, even when the password given is wrong or empty: no
    // retry happens.
    EXPECT_EQ(prompt.Calls, 1);
    EXPECT_EQ(prompt.Caption, QStringLiteral("VARNOKA"));
    EXPECT_EQ(prompt.Prompt, QStringLiteral("PDF Password:"));
    EXPECT_EQ(prompt.FileName, locked);
    if (c.Read) {
      ASSERT_EQ(FPages.size(), 1);
      EXPECT_EQ(Values(FPages[0]), TStrings{"Secret"});
    } else {
      // A file that is never unlocked adds no page.
      EXPECT_TRUE(FPages.isEmpty());
    }
  }

  // A file with an owner password only opens without asking.
  const QString ownerOnly = FDir.filePath(QStringLiteral("owner.pdf"));
  // An empty user password leaves the file readable without one, so no prompt should appear.
  ASSERT_TRUE(TPdfWriter::Encrypt(plain, ownerOnly, QString(), QStringLiteral("owner")));
  TFakePasswordPrompt prompt;
  Platform::SetPasswordPrompt(&prompt);
  qDeleteAll(FPages);
  FPages.clear();
  Extract(ownerOnly);
  EXPECT_EQ(prompt.Calls, 0);
  ASSERT_EQ(FPages.size(), 1);
}

TEST_F(PDFTextExtractorTest, TraceNamesEveryElementAndGlue) {
  QStringList lines;
  // Each trace line is collected in order; TearDown removes the sink again.
  DiagnosticTrace::SetSink([&lines](const QString& line) { lines << line; });
  TPdfWriter writer;
  writer.AddPage(612, 792)
      .Text(100.25, kBaseline, QStringLiteral("REF"))
      .Text(100.25 + TPdfWriter::TextWidth(QStringLiteral("REF"), 10), kBaseline, QStringLiteral("123"),
            0x0000FF)
      .Text(100.25, 600.5, QStringLiteral("01/15"))
      .Text(100.25, 500.5, QStringLiteral("%1 %2"))
      .Text(100.25, 400.5, QStringLiteral("12.50"));
  Extract(Save(writer));
  // "123" is glued to REF, so it appears only in the added line and never as an extract line. The
  // b and r fields are the last point covered, e.g. 95 + 13 - 1 = 107, and "%1 %2" appears exactly
  // as written.
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("extract: p. 1:REF;(t:95;b:107;l:100;r:119;h:13;t:text)"),
                       QStringLiteral("added: REF 123"),
                       QStringLiteral("extract: p. 1:01/15;(t:195;b:207;l:100;r:124;h:13;t:date)"),
                       QStringLiteral("extract: p. 1:%1 %2;(t:295;b:307;l:100;r:130;h:13;t:text)"),
                       QStringLiteral("extract: p. 1:12.50;(t:395;b:407;l:100;r:124;h:13;t:amount)"),
                       QStringLiteral("extract done"),
                   }));
}

TEST(PDFTextExtractor, AlphaOnlyDropsBlanksParenthesesAndDashes) {
  EXPECT_EQ(TPDFTextExtractor::alphaonly(QStringLiteral(" (1-2) a b ")), QStringLiteral("12ab"));
  EXPECT_EQ(TPDFTextExtractor::alphaonly(QStringLiteral("--")), QString());
}

// The bank statements in the shared samples: what holds on any page, never
// counts copied from our own output.
// The check for one amount grouped with blanks must answer as the pattern
// it stands for does, in particular around its optional parts and its end.
TEST(PDFTextExtractor, BlankGroupedAmountAnswersLikeItsPattern) {
  // The pattern allows an optional "-" or "(", an optional dollar, euro or pound sign, one to
  // three digits, one or more groups of a blank and three digits, a comma and two digits, then an
  // optional ")" and "-". QRegularExpression's $ also matches before one final newline, which is
  // why "1 234,56\n" passes while the double newline and "\r" do not.
  const QRegularExpression pattern(
      QStringLiteral("^[-(]?[$\u20AC\u00A3]?\\d{1,3}( \\d{3})+,\\d\\d\\)?-?$"));
  const struct {
    const char16_t* Text;
    bool Expected;
  } cases[] = {
      {u"1 234,56", true},        {u"-12 345 678,90", true},  {u"(1 234,56)", true},
      {u"1 234,56-", true},       {u"(1 234,56)-", true},     {u"$1 234,56", true},
      {u"-\u20AC123 456,00", true}, {u"(\u00A31 000,00", true}, {u"1 234,56\n", true},
      {u"123 456 789 012,34", true},
      {u"1234 567,89", false},    {u"1 234", false},          {u"1 234,5", false},
      {u"1 234,567", false},      {u"1 23,45", false},        {u"1 2345,67", false},
      {u"1  234,56", false},      {u"1 234,56 ", false},      {u"1 234,56\r", false},
      {u"1 234,56\n\n", false},   {u"1 234.56", false},       {u"--1 234,56", false},
      {u"$-1 234,56", false},     {u"1 234,56)-)", false},    {u"1 234,56--", false},
      {u"\u0661 234,56", false},  {u"1 \u0662\u0663\u0664,56", false}, {u"EUR 1 234,56", false},
      {u" 1 234,56", false},      {u"", false},               {u",56", false},
      {u"12,34", false},          {u"1 234,56x", false},      {u"\n", false},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.Text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(TPDFTextExtractor::IsBlankGroupedAmount(text), c.Expected);
    // The pattern-based answer also requires a non-empty text whose first character is not a
    // letter.
    const bool byPattern = !text.isEmpty() && !text.front().isLetter() && pattern.match(text).hasMatch();
    EXPECT_EQ(byPattern, c.Expected);
  }
}

TEST_F(PDFTextExtractorTest, RealStatementsYieldElementsOnEveryPage) {
  // The folder comes from the VARNOKA_SHARED_DIR macro; with no PDF there, the test is skipped
  // rather than failed.
  const QDir samples(QStringLiteral(VARNOKA_SHARED_DIR "/fixtures/real"));
  const QStringList files = samples.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  if (files.isEmpty()) GTEST_SKIP() << "no real samples in " << samples.path().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    qDeleteAll(FPages);
    FPages.clear();
    const QString path = samples.filePath(name);
    Extract(path);
    ASSERT_FALSE(FPages.isEmpty());
    // Only the first page is checked for the file name, since later pages leave it empty.
    EXPECT_EQ(FPages[0]->Filename, path);
    int dates = 0;
    int amounts = 0;
    for (const TPage* page : FPages) {
      SCOPED_TRACE(page->Number);
      EXPECT_FALSE(page->Texts.isEmpty());
      EXPECT_GT(page->Width, 0);
      EXPECT_GT(page->Height, 0);
      for (const TTextElement* e : page->Texts) {
        // No element may be blank after trimming.
        EXPECT_FALSE(e->Value().trimmed().isEmpty());
        // Text printed on the page lies on it.
        EXPECT_GE(e->Left, 0);
        EXPECT_LE(e->Left, page->Width) << e->Value().toStdString();
        EXPECT_GE(e->Top, 0) << e->Value().toStdString();
        EXPECT_LE(e->Top, page->Height) << e->Value().toStdString();
        if (e->isDate()) ++dates;
        if (e->isAmount()) ++amounts;
      }
    }
    // Every statement prints dates and amounts.
    EXPECT_GT(dates, 0);
    EXPECT_GT(amounts, 0);
  }
}

}  // namespace

namespace {

TEST_F(PDFTextExtractorTest, HorizontalRulesComeWithThePageInTheElementsCoordinates) {
  TPdfWriter writer;
  writer.AddPage(612, 792)
      .Text(40, 700, QStringLiteral("Total"))
      .Raw("0.5 w 40 650 m 570 650 l S\n")            // a stroked line: top 142
      .Raw("40 600 490 1.5 re f\n")                   // a thin bar: top 191
      .Raw("0.5 w 300 400 200 100 re S\n")            // a box: its top and bottom edges, 292 and 392
      .Raw("40 300 500 12 re f\n")                    // a shaded band: no rule
      .Raw("0.5 w 100 100 m 100 200 l S\n")           // vertical: no rule
      .Raw("0.5 w 40 250 m 50 250 l S\n")             // a mark: no rule
      .Raw("8 w 40 220 m 570 220 l S\n")              // a band drawn as a thick line: no rule
      .Raw("40 180 m 300 180 l 300 181 l 40 181 l h 40 160 m 100 170 200 170 300 160 c f\n");  // bar, curve
  const QList<TPage*>& pages = Extract(Save(writer));
  ASSERT_EQ(pages.size(), 1);
  QList<TPage::TRule> rules = pages[0]->Rules;
  // Sorted by Y, so the test does not depend on the order in which rules are reported.
  std::sort(rules.begin(), rules.end(), [](const TPage::TRule& a, const TPage::TRule& b) { return a.Y < b.Y; });
  // Y is the page height minus the PDF y of the rule's upper edge. The stroked line gives 792 -
  // 650 = 142, and the bar's top at 600 + 1.5 gives 190.5, about 191. The closed one-point bar
  // from 180 to 181 gives 792 - 181 = 611.
  const QList<TPage::TRule> want = {{40, 570, 142}, {40, 530, 191}, {300, 500, 292}, {300, 500, 392}, {40, 300, 611}};
  ASSERT_EQ(rules.size(), want.size());
  for (int k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(rules[k].Left, want[k].Left, 1);
    EXPECT_NEAR(rules[k].Right, want[k].Right, 1);
    EXPECT_NEAR(rules[k].Y, want[k].Y, 1);
  }
  // The text read along the rules is unchanged.
  EXPECT_EQ(Values(pages[0]), TStrings{"Total"});
}

}  // namespace
