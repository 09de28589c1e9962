#include <gtest/gtest.h>

#include <QString>

#include "recognition/LetterSet.h"

namespace {

// The sets only ever rule out a search that would find nothing: for every text
// and word here, a word the set rules out is not found ignoring case. The
// texts include characters whose case folding lands on an ASCII letter (the
// Kelvin sign, the long s, the dotless i) and ASCII texts next to words with
// accented letters.
TEST(LetterSetTest, RulesOutOnlySearchesThatFail) {
  const char16_t* const texts[] = {
      u"",           u"01/15/2017",   u"1,234.56",           u"JANUARY 15",
      u"janvier",    u"15 juin 2017", u"O\u212Atober",       u"\u017Fept",
      u"Ja\u0131n",  u"J\u0130N",     u"\uFF2A\uFF21\uFF2E", u"MARCO",
      u"mar\u00C7o", u"f\u00E9vrier", u"STRA\u00DFE",        u"@[`{",
      u"Mayo",       u"\u00A015 DEC",
  };
  const char16_t* const words[] = {
      u"JAN", u"janvier", u"Oktober", u"sept", u"mar\u00E7o", u"f\u00E9v", u"MONDAY",
      u"THU", u"BALANCE", u"strasse", u"jin",  u"k",          u"?MCC=",    u"Debit Card Purchase, AUT"};
  int ruledOut = 0;
  for (const char16_t* text : texts) {
    const QString t = QString::fromUtf16(text);
    for (const char16_t* word : words) {
      const QString w = QString::fromUtf16(word);
      if (LetterSet::MayContain(LetterSet::OfText(t), LetterSet::OfWord(word))) continue;
      ++ruledOut;
      SCOPED_TRACE(t.toStdString() + " / " + w.toStdString());
      EXPECT_EQ(t.indexOf(w, 0, Qt::CaseInsensitive), -1);
    }
  }
  // The sets do rule searches out, or the shortcut would be worth nothing.
  EXPECT_GT(ruledOut, 0);
}

TEST(LetterSetTest, Sets) {
  EXPECT_EQ(LetterSet::OfText(u"12/31"), 0u);
  EXPECT_EQ(LetterSet::OfText(u"aZ"), (1u << 0) | (1u << 25));
  // A text with any non-ASCII character may hold every word.
  EXPECT_EQ(LetterSet::OfText(u"15 f\u00E9v"), LetterSet::kAny);
  EXPECT_TRUE(LetterSet::MayContain(LetterSet::OfText(u"15 Jan"), LetterSet::OfWord(u"JAN")));
  EXPECT_FALSE(LetterSet::MayContain(LetterSet::OfText(u"15 Jun"), LetterSet::OfWord(u"JAN")));
  // A word with a non-ASCII character never occurs in an ASCII text.
  EXPECT_FALSE(LetterSet::MayContain(LetterSet::OfText(u"fevrier"), LetterSet::OfWord(u"f\u00E9v")));
}

}  // namespace
