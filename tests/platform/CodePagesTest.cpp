/*
 * Checks that Platform::EncodeText turns text into the bytes of a chosen code page, that
 * Platform::DecodeText turns those bytes back into the same text, and that Platform::BestFitAscii
 * reduces text to ASCII. Each case is labelled with SCOPED_TRACE, so a failure names the case and
 * the character it belongs to.
 */
#include <gtest/gtest.h>

#include "platform/CodePages.h"

using Platform::TCodePage;

namespace {

TEST(CodePagesTest, EncodesEachCodePageAsWindowsWould) {
  struct TCase {
    const char* Name;
    QString Text;
    TCodePage CodePage;
    QByteArray Bytes;
  };
  // A character that the code page cannot hold comes out as '?', as in the 1252 case with a Hebrew
  // letter and the 1255 case with katakana.
  const TCase cases[] = {
      {"ascii stays", QStringLiteral("AT&T <1>"), TCodePage::Windows1252, QByteArray("AT&T <1>")},
      {"1252 accents and euro", QStringLiteral("Caf\u00e9 \u20ac"), TCodePage::Windows1252,
       QByteArray("Caf\xe9 \x80")},
      {"1252 unrepresentable is ?", QStringLiteral("A\u05d0B"), TCodePage::Windows1252, QByteArray("A?B")},
      {"932 katakana", QStringLiteral("\u30ab"), TCodePage::ShiftJis932, QByteArray("\x83\x4a")},
      {"932 fullwidth tilde of the Microsoft table", QStringLiteral("\uff5e"), TCodePage::ShiftJis932,
       QByteArray("\x81\x60")},
      {"1255 alef", QStringLiteral("\u05d0"), TCodePage::Windows1255, QByteArray("\xe0")},
      {"1255 unrepresentable is ?", QStringLiteral("\u30ab"), TCodePage::Windows1255, QByteArray("?")},
      {"utf-8 without mark", QStringLiteral("\u00e9"), TCodePage::Utf8, QByteArray("\xc3\xa9")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QByteArray bytes = Platform::EncodeText(c.Text, c.CodePage);
    // Both sides are compared as space-separated hex, so a mismatch prints readable bytes rather
    // than raw code-page text.
    EXPECT_EQ(bytes.toHex(' ').toStdString(), c.Bytes.toHex(' ').toStdString());
    // The round trip is skipped whenever the expected bytes hold a '?', because that byte stands
    // for a lost character and cannot decode back to it.
    if (!c.Bytes.contains('?')) {
      EXPECT_EQ(Platform::DecodeText(bytes, c.CodePage), c.Text);
    }
  }
}

// Plain ASCII is encoded without a converter; every character must come out
// as the converter writes it inside a text that needs one.
TEST(CodePagesTest, AsciiEncodesAsTheConverterWouldInEveryCodePage) {
  const TCodePage codePages[] = {TCodePage::Windows1252, TCodePage::ShiftJis932, TCodePage::Windows1255,
                                 TCodePage::Utf8, TCodePage::UsAscii};
  for (TCodePage codePage : codePages) {
    // Starts at 1 to leave out NUL, so every other ASCII character from 1 to 127 is tried in each
    // code page.
    for (char16_t c = 1; c < 0x80; ++c) {
      SCOPED_TRACE(testing::Message() << "code page " << static_cast<int>(codePage) << ", character " << int(c));
      // The character sits between a letter and CRLF, so line ends are encoded in the same text.
      const QString text = QStringLiteral("A") + QChar(c) + QStringLiteral("\r\n");
      const QByteArray alone = Platform::EncodeText(text, codePage);
      // Appending é makes the encoding go through the converter, so the two results compare the
      // ASCII path against the converter.
      const QByteArray converted = Platform::EncodeText(text + QStringLiteral("\u00e9"), codePage);
      // If the é added no bytes, the prefix comparison below would cover nothing past the ASCII
      // text, so the test stops here.
      ASSERT_GT(converted.size(), alone.size());
      EXPECT_EQ(alone.toHex(' ').toStdString(), converted.left(alone.size()).toHex(' ').toStdString());
    }
  }
}

TEST(CodePagesTest, BestFitAsciiKeepsAsciiAndDropsAccents) {
  struct TCase {
    QString In;
    QString Out;
  };
  // Precomposed accents, combining marks and letters such as ß or Ł go to plain letters, a
  // character with no ASCII form becomes '?', a tab is kept, and empty input gives empty output.
  const TCase cases[] = {
      {QStringLiteral("AT&T Store <br> 12"), QStringLiteral("AT&T Store <br> 12")},
      {QStringLiteral("Caf\u00e9 M\u00fcller \u00c5ngstr\u00f6m"), QStringLiteral("Cafe Muller Angstrom")},
      {QStringLiteral("Cafe\u0301"), QStringLiteral("Cafe")},  // accent as a combining mark
      {QStringLiteral("Stra\u00dfe \u0141\u00f3d\u017a"), QStringLiteral("Strasse Lodz")},
      {QStringLiteral("\u65e5\u672c"), QStringLiteral("??")},
      {QStringLiteral("tab\there"), QStringLiteral("tab\there")},
      {QString(), QString()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.In.toStdString());
    EXPECT_EQ(Platform::BestFitAscii(c.In), c.Out);
  }
}

}  // namespace
