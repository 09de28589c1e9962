/*
 * Tests for TextBlocks::Build, which groups a flat list of MuPDF characters into text blocks. Char
 * builds one character with chosen position, width, baseline, colour, reported size and box
 * height, and Texts reduces the result to strings. Table cases pin the gap limits in ems, which
 * baseline row a character joins, how doubled fake-bold glyphs are dropped, and each block's box
 * and colour. The last test writes a real page with TPdfWriter, reads page 0 through MuPdfText and
 * checks the cells in reading order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "pdf/TextBlocks.h"
#include "support/PdfWriter.h"

using MuPdfText::TChar;
using TextBlocks::TTextBlock;

namespace {

// A character of width w whose baseline starts at (x, baseline); the box
// reaches 0.8 em above and 0.2 em below the baseline.
TChar Char(char32_t code, double x, double w, double baseline = 100, std::uint32_t colour = 0,
           double size = 10, double boxHeight = 10) {
  // Size and box height are separate so a case can report a tiny size with a tall box. Char('A',
  // 0, 5) gives x 0..5 and y 92..102 around baseline 100.
  TChar c;
  c.Code = code;
  // Only U+0020 is flagged as a space, so the blank-width rules see no other character as a space.
  c.IsSpace = code == U' ';
  c.Origin = {x, baseline};
  c.Quad.Ul = {x, baseline - 0.8 * boxHeight};
  c.Quad.Ur = {x + w, baseline - 0.8 * boxHeight};
  c.Quad.Ll = {x, baseline + 0.2 * boxHeight};
  c.Quad.Lr = {x + w, baseline + 0.2 * boxHeight};
  c.Size = size;
  c.Colour = colour;
  return c;
}

// The strings keep Build's output order, so each comparison checks both where blocks split and in
// what order they come.
std::vector<std::string> Texts(const std::vector<TTextBlock>& blocks) {
  std::vector<std::string> texts;
  for (const TTextBlock& b : blocks) texts.push_back(b.Text.toStdString());
  return texts;
}

using TStrings = std::vector<std::string>;

// Characters 5 wide at size 10 (em 10): "A" at 0..5, then what follows.
TEST(TextBlocks, GapsSpacesAndColourDecideWhereABlockEnds) {
  struct TCase {
    const char* Name;
    std::vector<TChar> Chars;
    TStrings Expected;
  };
  // With em 10 and "A" ending at 5: "B" at 6.4 leaves a gap of 1.4, under 1.5, so no blank. At 6.5
  // the gap is 1.5 and a blank goes in. Up to 5 (0.5 em) it still joins. A 4-wide space raises the
  // limit to 6, so 10.5 joins and 11.1 splits. Size 20 gives em 20, so a gap of 7 joins. Size 1
  // with box 20 takes em 10 from half the box height. A box of 1.2 counts as a hidden mark, and
  // the gap from 5 to 7 still takes a blank.
  const TCase cases[] = {
      {"touching", {Char('A', 0, 5), Char('B', 5, 5)}, {"AB"}},
      {"gap under 0.15 em joins without a space", {Char('A', 0, 5), Char('B', 6.4, 5)}, {"AB"}},
      {"gap of 0.15 em joins after a space", {Char('A', 0, 5), Char('B', 6.5, 5)}, {"A B"}},
      {"gap of 0.5 em still joins", {Char('A', 0, 5), Char('B', 10, 5)}, {"A B"}},
      {"gap over 0.5 em splits", {Char('A', 0, 5), Char('B', 10.1, 5)}, {"A", "B"}},
      {"overlap joins", {Char('A', 0, 5), Char('B', 4, 5)}, {"AB"}},
      {"a real space in a tight gap keeps its blank",
       {Char('A', 0, 5), Char(' ', 5, 1), Char('B', 6, 5)},
       {"A B"}},
      {"wide real spaces stretch the limit to 1.5 of their width",
       {Char('A', 0, 5), Char(' ', 5, 4), Char('B', 10.5, 5)},
       {"A B"}},
      {"beyond 1.5 space widths splits", {Char('A', 0, 5), Char(' ', 5, 4), Char('B', 11.1, 5)}, {"A", "B"}},
      {"several spaces count as one blank",
       {Char('A', 0, 5), Char(' ', 5, 2), Char(' ', 7, 2), Char('B', 9, 5)},
       {"A B"}},
      {"colour change splits even when touching",
       {Char('A', 0, 5), Char('B', 5, 5, 100, 0xFF0000)},
       {"A", "B"}},
      {"leading and trailing spaces are dropped",
       {Char(' ', -3, 3), Char('A', 0, 5), Char(' ', 5, 3)},
       {"A"}},
      {"spaces alone make no block", {Char(' ', 0, 3), Char(' ', 3, 3)}, {}},
      {"drawn out of order, read along the baseline", {Char('B', 5, 5), Char('A', 0, 5)}, {"AB"}},
      {"the larger em of the two sets the limit",
       {Char('A', 0, 5), Char('B', 12, 10, 100, 0, 20, 20)},
       {"A B"}},
      {"half the box height is the em of a tiny reported size",
       {Char('A', 0, 5, 100, 0, 1, 20), Char('B', 9, 5, 100, 0, 1, 20)},
       {"A B"}},
      {"a character under 2 points is a hidden mark",
       {Char('A', 0, 5), Char('0', 5.5, 0.6, 100, 0, 1, 1.2), Char('B', 7, 5)},
       {"A B"}},
  };
  // Each case calls Build on its own vector, so no case shares state with another. SCOPED_TRACE
  // names the failing case in the output.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Texts(TextBlocks::Build(c.Chars)), c.Expected);
  }
}

TEST(TextBlocks, RowsFollowTheBaselineWithinThreeTenthsOfAnEm) {
  struct TCase {
    const char* Name;
    std::vector<TChar> Chars;
    TStrings Expected;
  };
  // Em 10 gives a limit of 3, so 102.9 joins the row and 103.1 does not. An em of 20 on "A" does
  // not help, because "B" at em 10 sets the limit. "C" at 105 is only 2.5 below "B" but 5 below
  // "A", the row's first character, so it starts a new row.
  const TCase cases[] = {
      {"2.9 lower stays in the row", {Char('A', 0, 5, 100), Char('B', 5, 5, 102.9)}, {"AB"}},
      {"3.1 lower is a new row", {Char('A', 0, 5, 100), Char('B', 5, 5, 103.1)}, {"A", "B"}},
      {"the smaller em decides", {Char('A', 0, 5, 100, 0, 20, 20), Char('B', 5, 5, 103.1)}, {"A", "B"}},
      {"measured from the row's first character, not its last",
       {Char('A', 0, 5, 100), Char('B', 5, 5, 102.5), Char('C', 10, 5, 105)},
       {"AB", "C"}},
      {"rows come top to bottom", {Char('L', 0, 5, 300), Char('U', 0, 5, 100)}, {"U", "L"}},
      {"a character joins the nearest row",
       {Char('A', 0, 5, 100), Char('B', 0, 5, 103.1), Char('C', 5, 5, 102)},
       {"A", "BC"}},
      {"lines drawn in turns each get their characters back",
       {Char('A', 0, 5, 100), Char('X', 0, 5, 200), Char('B', 5, 5, 100), Char('Y', 5, 5, 200),
        Char('C', 10, 5, 100.5)},
       {"ABC", "XY"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Texts(TextBlocks::Build(c.Chars)), c.Expected);
  }
}

TEST(TextBlocks, FakeBoldKeepsOneOfEachDoubledGlyph) {
  struct TCase {
    const char* Name;
    std::vector<TChar> Chars;
    TStrings Expected;
  };
  // "A" spans 0..5 with its middle at 2.5. A copy starting at 0.4 lies before that middle and is
  // dropped. The second "L" starts at 5, past the middle, so it is kept. A different code at 0.4
  // is always kept.
  const TCase cases[] = {
      {"doubled a little to the right",
       {Char('A', 0, 5), Char('B', 5, 5), Char('A', 0.4, 5), Char('B', 5.4, 5)},
       {"AB"}},
      {"a real double letter starts past the middle", {Char('L', 0, 5), Char('L', 5, 5)}, {"LL"}},
      {"a different glyph at the same place stays", {Char('A', 0, 5), Char('B', 0.4, 5)}, {"AB"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Texts(TextBlocks::Build(c.Chars)), c.Expected);
  }
}

TEST(TextBlocks, BoxIsTheUnionOfTheCharactersAndColourIsTheirs) {
  // "A" covers x 10..15 and y 92..102, and "g" on baseline 101 covers x 15..20 and y 93..103.
  // Their union is 10..20 by 92..103.
  const std::vector<TTextBlock> blocks =
      TextBlocks::Build({Char('A', 10, 5, 100, 0x336699), Char('g', 15, 5, 101, 0x336699)});
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_DOUBLE_EQ(blocks[0].X0, 10);
  EXPECT_DOUBLE_EQ(blocks[0].X1, 20);
  EXPECT_DOUBLE_EQ(blocks[0].Y0, 92);
  EXPECT_DOUBLE_EQ(blocks[0].Y1, 103);
  EXPECT_EQ(blocks[0].Colour, 0x336699u);
}

// End to end over a page the fixture writer makes: every cell of a
// statement's table comes out as one block, in reading order.
TEST(TextBlocks, CellsOfAStatementPageComeOutAsTheyArePrinted) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("statement.pdf"));
  TestSupport::TPdfWriter writer;
  // Page coordinates grow upward from the bottom, so row 700 prints above 686 and 672. The
  // expected block order therefore runs header row first.
  auto& page = writer.AddPage(612, 792);
  page.Text(50, 700, QStringLiteral("Date"), 0x000080, 9)
      .Text(110, 700, QStringLiteral("Description"), 0x000080, 9)
      .TextRight(450, 700, QStringLiteral("Amount"), 0x000080, 9)
      .TextRight(550, 700, QStringLiteral("Balance"), 0x000080, 9);
  page.Text(50, 686, QStringLiteral("01/15"))
      .Text(110, 686, QStringLiteral("PAYMENT - THANK YOU"))
      .TextRight(450, 686, QStringLiteral("-1,234.56"), 0xCC0000)
      .TextRight(550, 686, QStringLiteral("10,000.00"));
  // A payee set in two text objects with an ordinary word gap.
  page.Text(50, 672, QStringLiteral("01/16"))
      .Text(110, 672, QStringLiteral("ACME"))
      .Text(110 + TestSupport::TPdfWriter::TextWidth(QStringLiteral("ACME "), 10), 672,
            QStringLiteral("STORES #12"))
      .TextRight(450, 672, QStringLiteral("12.50"))
      .TextRight(550, 672, QStringLiteral("9,987.50"));
  ASSERT_TRUE(writer.Save(path));

  MuPdfText::TOpenStatus status;
  // encodeName gives the path in the local 8-bit file-name encoding that the C reader takes.
  MuPdfText::TDocument* doc = MuPdfText::Open(QFile::encodeName(path).constData(), &status);
  ASSERT_NE(doc, nullptr);
  MuPdfText::TPageText text;
  ASSERT_TRUE(MuPdfText::ReadPage(doc, 0, &text));
  // The document is closed before Build runs, and the test then reads text.Chars after Close.
  MuPdfText::Close(doc);

  // "ACME" and "STORES #12" come from separate text objects one word-space apart, and they should
  // merge into a single block with one blank.
  const std::vector<TTextBlock> blocks = TextBlocks::Build(text.Chars);
  EXPECT_EQ(Texts(blocks), (TStrings{"Date", "Description", "Amount", "Balance",                //
                                     "01/15", "PAYMENT - THANK YOU", "-1,234.56", "10,000.00",  //
                                     "01/16", "ACME STORES #12", "12.50", "9,987.50"}));
  // The size check stops the test before blocks[4], [6] and [10] are indexed. These are "01/15",
  // "-1,234.56" and "12.50".
  ASSERT_EQ(blocks.size(), 12u);
  EXPECT_NEAR(blocks[6].X1, 450, 0.05);  // right-aligned at 450
  EXPECT_NEAR(blocks[10].X1, 450, 0.05);
  EXPECT_NEAR(blocks[4].X0, 50, 0.05);
  EXPECT_EQ(blocks[6].Colour, 0xCC0000u);
  EXPECT_EQ(blocks[0].Colour, 0x000080u);
  // The box spans the glyphs' height around the baseline (y down from the top).
  EXPECT_LT(blocks[4].Y0, 792 - 686 - 6);
  // In block coordinates the baseline 686 sits at 792 - 686 = 106. The box must reach below it and
  // must also rise more than 6 above it.
  EXPECT_GT(blocks[4].Y1, 792 - 686);
}

}  // namespace
