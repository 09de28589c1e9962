/*
 * Writes small PDFs with TPdfWriter into a temporary directory, opens them through MuPdfText and
 * checks what comes back: each character's code, baseline, size, colour and box, and page sizes
 * under /Rotate and a crop box. Other tests feed unreadable, cut, repairable and
 * password-protected files and check the open status each one yields. One test reads documents one
 * after another and requires each to read exactly as it did alone. Documents are held in a
 * unique_ptr whose deleter calls MuPdfText::Close, so an ASSERT that leaves a test early still
 * closes them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "pdf/MuPdfText.h"
#include "support/PdfWriter.h"

using MuPdfText::TOpenStatus;
using TestSupport::TPdfWriter;

namespace {

// unique_ptr never calls its deleter on a null pointer, so Close only ever gets documents that
// opened.
struct TClose {
  void operator()(MuPdfText::TDocument* d) const { MuPdfText::Close(d); }
};
using TDocumentPtr = std::unique_ptr<MuPdfText::TDocument, TClose>;

class MuPdfTextTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return FDir.filePath(name); }

  // A failed save is an EXPECT, not an ASSERT: the path is still returned, and opening it later
  // shows up as Damaged.
  QString Write(const TPdfWriter& writer, const QString& name = QStringLiteral("t.pdf")) {
    const QString path = Path(name);
    EXPECT_TRUE(writer.Save(path));
    return path;
  }

  // encodeName gives the local file-name encoding; the temporary byte array lives until the end of
  // the full expression, so the pointer stays valid for the whole Open call.
  static TDocumentPtr Open(const QString& path, TOpenStatus* status) {
    return TDocumentPtr(MuPdfText::Open(QFile::encodeName(path).constData(), status));
  }

  static MuPdfText::TPageText ReadFirstPage(const QString& path) {
    TOpenStatus status;
    TDocumentPtr doc = Open(path, &status);
    MuPdfText::TPageText page;
    EXPECT_EQ(status, TOpenStatus::Ok);
    EXPECT_TRUE(MuPdfText::ReadPage(doc.get(), 0, &page));
    return page;
  }

  // Each Code is one UCS-4 code point, so the characters A, B, space, C, D give "AB CD"; a UTF-8
  // std::string lets gtest print a readable mismatch.
  static std::string TextOf(const MuPdfText::TPageText& page) {
    QString s;
    for (const auto& c : page.Chars) s += QString::fromUcs4(&c.Code, 1);
    return s.toStdString();
  }

  QTemporaryDir FDir;
};

TEST_F(MuPdfTextTest, ReportsCodeBaselineSizeColourAndRealSpacesOnly) {
  TPdfWriter writer;
  auto& p = writer.AddPage(612, 792);
  p.Text(100, 700, QStringLiteral("AB C"), 0xFF0000, 12);
  // A little to the right in a separate text object: MuPDF would infer a
  // space before it, which must not happen.
  p.Text(100 + TPdfWriter::TextWidth(QStringLiteral("AB C"), 12) + 4, 700, QStringLiteral("D"), 0x0000FF, 10);
  const MuPdfText::TPageText page = ReadFirstPage(Write(writer));

  // Five characters, not six: the D drawn 4 units past "AB C" gets no inferred space.
  ASSERT_EQ(TextOf(page), "AB CD");
  // The origin is (100, 92), since 92 = 792 - 700: the page height less the baseline height of
  // 700.
  const auto& a = page.Chars[0];
  EXPECT_NEAR(a.Origin.X, 100, 0.01);
  EXPECT_NEAR(a.Origin.Y, 92, 0.01);  // y runs down from the top edge
  EXPECT_NEAR(a.Size, 12, 0.01);
  EXPECT_EQ(a.Colour, 0xFF0000u);
  EXPECT_NEAR(a.Direction.X, 1, 1e-6);
  EXPECT_NEAR(a.Direction.Y, 0, 1e-6);
  // The box reaches above and below the baseline, and its width is the glyph's.
  EXPECT_LT(a.Quad.Ul.Y, 92 - 6);
  EXPECT_GT(a.Quad.Ll.Y, 92);
  EXPECT_NEAR(a.Quad.Lr.X - a.Quad.Ll.X, TPdfWriter::TextWidth(QStringLiteral("A"), 12), 0.01);
  EXPECT_FALSE(page.Chars[1].IsSpace);
  // Only the space written in the string is reported as one.
  EXPECT_TRUE(page.Chars[2].IsSpace);
  EXPECT_EQ(page.Chars[4].Colour, 0x0000FFu);
  EXPECT_NEAR(page.Chars[4].Size, 10, 0.01);
}

// A page turned by /Rotate still delivers text that reads left to right, in
// the coordinates of the page as displayed.
TEST_F(MuPdfTextTest, RotatedPagesComeOutUpright) {
  // Width and Height are the displayed page, 792 by 612 at every angle; only MediaWidth swaps to
  // 612 when the page is turned a quarter.
  for (int rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    TPdfWriter writer;
    writer.AddPage(792, 612, rotation).Text(100, 500, QStringLiteral("AB"), 0, 10);
    const MuPdfText::TPageText page = ReadFirstPage(Write(writer));
    EXPECT_EQ(page.Rotation, rotation);
    EXPECT_NEAR(page.Width, 792, 0.01);
    EXPECT_NEAR(page.Height, 612, 0.01);
    const bool turned = rotation == 90 || rotation == 270;
    EXPECT_NEAR(page.MediaWidth, turned ? 612 : 792, 0.01);
    ASSERT_EQ(TextOf(page), "AB");
    EXPECT_NEAR(page.Chars[0].Origin.X, 100, 0.01);
    // 112 = 612 - 500, measured on the displayed page whatever the rotation.
    EXPECT_NEAR(page.Chars[0].Origin.Y, 112, 0.01);
    EXPECT_NEAR(page.Chars[0].Direction.X, 1, 1e-6);
    EXPECT_LT(page.Chars[0].Origin.X, page.Chars[1].Origin.X);
  }
}

TEST_F(MuPdfTextTest, PositionsFollowTheMediaBoxNotTheCropBox) {
  TPdfWriter writer;
  writer.AddPage(612, 792).CropBox(50, 60, 500, 700).Text(100, 650, QStringLiteral("X"));
  const MuPdfText::TPageText page = ReadFirstPage(Write(writer));
  EXPECT_NEAR(page.Width, 612, 0.01);
  EXPECT_NEAR(page.Height, 792, 0.01);
  ASSERT_EQ(page.Chars.size(), 1u);
  EXPECT_NEAR(page.Chars[0].Origin.X, 100, 0.01);
  // 142 = 792 - 650, counted from the media box top at 792, not the crop box top at 700 (which
  // would give 50).
  EXPECT_NEAR(page.Chars[0].Origin.Y, 142, 0.01);
}

TEST_F(MuPdfTextTest, FilesThatAreNoReadablePdfAreDamaged) {
  TPdfWriter writer;
  writer.AddPage().Text(72, 700, QStringLiteral("Statement"));
  const QByteArray good = writer.ToBytes();
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  // Every case reuses bad.pdf; Truncate clears the previous case's bytes. good.left(40) keeps the
  // header and little more.
  const TCase cases[] = {
      {"text file", "Date,Amount\n01/15,12.50\n"},
      {"empty file", ""},
      {"header only", "%PDF-1.4\n"},
      {"cut after the header", good.left(40)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Path(QStringLiteral("bad.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.Bytes);
    file.close();
    // Status starts as Ok, so the check below proves Open set Damaged itself.
    TOpenStatus status = TOpenStatus::Ok;
    TDocumentPtr doc = Open(path, &status);
    EXPECT_EQ(status, TOpenStatus::Damaged);
    EXPECT_EQ(doc, nullptr);
  }
  TOpenStatus status = TOpenStatus::Ok;
  // A file that does not exist gets the same Damaged status, not a status of its own.
  EXPECT_EQ(Open(Path(QStringLiteral("missing.pdf")), &status), nullptr);
  EXPECT_EQ(status, TOpenStatus::Damaged);
}

// A file whose cross-reference table is gone is repaired and read.
TEST_F(MuPdfTextTest, RepairsAFileWithABrokenCrossReference) {
  TPdfWriter writer;
  writer.AddPage().Text(72, 700, QStringLiteral("Statement"));
  QByteArray bytes = writer.ToBytes();
  // With the keyword renamed, the cross-reference cannot be found, so reading depends on MuPDF
  // rebuilding it from the objects.
  bytes.replace("startxref", "startxrex");
  const QString path = Path(QStringLiteral("repair.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  EXPECT_EQ(TextOf(ReadFirstPage(path)), "Statement");
}

TEST_F(MuPdfTextTest, PasswordIsAskedForAndChecked) {
  // Encryption needs qpdf, so the test skips where it cannot encrypt.
  if (!TPdfWriter::CanEncrypt()) GTEST_SKIP() << "qpdf is not installed";
  TPdfWriter writer;
  writer.AddPage().Text(72, 700, QStringLiteral("Secret"));
  const QString plain = Write(writer);
  const QString locked = Path(QStringLiteral("locked.pdf"));
  ASSERT_TRUE(TPdfWriter::Encrypt(plain, locked, QStringLiteral("user1"), QStringLiteral("owner1")));

  TOpenStatus status;
  TDocumentPtr doc = Open(locked, &status);
  ASSERT_NE(doc, nullptr);
  // A protected file still opens: the document is returned with NeedsPassword, and no page can be
  // read until Authenticate succeeds.
  EXPECT_EQ(status, TOpenStatus::NeedsPassword);
  EXPECT_TRUE(MuPdfText::NeedsPassword(doc.get()));
  MuPdfText::TPageText page;
  EXPECT_FALSE(MuPdfText::ReadPage(doc.get(), 0, &page));
  // A wrong password leaves the document locked, so the user password still works after it.
  EXPECT_EQ(MuPdfText::Authenticate(doc.get(), "wrong"), TOpenStatus::WrongPassword);
  EXPECT_EQ(MuPdfText::Authenticate(doc.get(), "user1"), TOpenStatus::Ok);
  EXPECT_FALSE(MuPdfText::NeedsPassword(doc.get()));
  ASSERT_EQ(MuPdfText::PageCount(doc.get()), 1);
  ASSERT_TRUE(MuPdfText::ReadPage(doc.get(), 0, &page));
  EXPECT_EQ(TextOf(page), "Secret");

  // Only an owner password: opens without asking.
  const QString ownerOnly = Path(QStringLiteral("owner.pdf"));
  // An empty user password means anyone may open the file, so ReadFirstPage's Ok check holds.
  ASSERT_TRUE(TPdfWriter::Encrypt(plain, ownerOnly, QString(), QStringLiteral("owner1")));
  EXPECT_EQ(TextOf(ReadFirstPage(ownerOnly)), "Secret");
}

// Documents are read one after another in a run (each file is opened twice),
// and MuPDF's working state is kept from one to the next: a file must read
// the same after any other file as on its own, even where the two files
// number their objects alike.
TEST_F(MuPdfTextTest, EachDocumentReadsAsIfOpenedFirst) {
  TPdfWriter first;
  first.AddPage().Text(72, 700, QStringLiteral("Alpha 1"), 0xFF0000, 12);
  TPdfWriter second;
  // The second file is rotated, sized, coloured and numbered differently, so state left over from
  // the first would change what it reads.
  second.AddPage(792, 612, 90).Text(100, 500, QStringLiteral("Bravo 22"), 0x0000FF, 9);
  const QString firstPath = Write(first, QStringLiteral("first.pdf"));
  const QString secondPath = Write(second, QStringLiteral("second.pdf"));
  const QString damagedPath = Path(QStringLiteral("damaged.pdf"));
  {
    QFile file(damagedPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(first.ToBytes().left(40));
  }
  // Exact comparison is intended: the same file must yield identical numbers, not merely close
  // ones. Only a subset of the fields is compared.
  const auto same = [](const MuPdfText::TPageText& a, const MuPdfText::TPageText& b) {
    if (a.Chars.size() != b.Chars.size() || a.Width != b.Width || a.Rotation != b.Rotation) return false;
    for (std::size_t i = 0; i < a.Chars.size(); ++i) {
      const MuPdfText::TChar& x = a.Chars[i];
      const MuPdfText::TChar& y = b.Chars[i];
      if (x.Code != y.Code || x.Origin.X != y.Origin.X || x.Origin.Y != y.Origin.Y || x.Size != y.Size ||
          x.Colour != y.Colour || x.Quad.Ur.X != y.Quad.Ur.X || x.Quad.Ul.Y != y.Quad.Ul.Y)
        return false;
    }
    return true;
  };
  // Read while another document is open, so that neither shares anything.
  MuPdfText::TPageText firstAlone;
  MuPdfText::TPageText secondAlone;
  {
    TOpenStatus status;
    // The reference readings are taken while another document is held open.
    TDocumentPtr holder = Open(firstPath, &status);
    firstAlone = ReadFirstPage(firstPath);
    TDocumentPtr other = Open(secondPath, &status);
    secondAlone = ReadFirstPage(secondPath);
  }
  ASSERT_EQ(TextOf(firstAlone), "Alpha 1");
  ASSERT_EQ(TextOf(secondAlone), "Bravo 22");
  // The damaged file sits mid-run to show a failed open leaves nothing behind; first is read twice
  // in a row to cover reopening the same file.
  const QString order[] = {firstPath, secondPath, damagedPath, secondPath, firstPath, firstPath, secondPath};
  for (const QString& path : order) {
    SCOPED_TRACE(path.toStdString());
    TOpenStatus status = TOpenStatus::Ok;
    TDocumentPtr doc = Open(path, &status);
    if (path == damagedPath) {
      EXPECT_EQ(doc, nullptr);
      EXPECT_EQ(status, TOpenStatus::Damaged);
      continue;
    }
    MuPdfText::TPageText page;
    ASSERT_TRUE(MuPdfText::ReadPage(doc.get(), 0, &page));
    EXPECT_TRUE(same(page, path == firstPath ? firstAlone : secondAlone)) << TextOf(page);
  }
}

// The second page is 400 by 300 and holds no text: it reads successfully with no characters. Index
// 2 (equal to the page count) and -1 are both refused.
TEST_F(MuPdfTextTest, PagesOutOfRangeCannotBeRead) {
  TPdfWriter writer;
  writer.AddPage();
  writer.AddPage(400, 300);
  TOpenStatus status;
  TDocumentPtr doc = Open(Write(writer), &status);
  ASSERT_EQ(MuPdfText::PageCount(doc.get()), 2);
  MuPdfText::TPageText page;
  EXPECT_TRUE(MuPdfText::ReadPage(doc.get(), 1, &page));
  EXPECT_NEAR(page.Width, 400, 0.01);
  EXPECT_TRUE(page.Chars.empty());
  EXPECT_FALSE(MuPdfText::ReadPage(doc.get(), 2, &page));
  EXPECT_FALSE(MuPdfText::ReadPage(doc.get(), -1, &page));
}

}  // namespace
