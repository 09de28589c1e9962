/*
 * Tests for TTextElement: how each value is classified as null, text, number or date, how it is
 * reclassified on every write, how copies behave with the refusal observers, and how dots work as
 * date separators. Further tests cover the whole-number, amount and integer readers, cutting off a
 * leading date or amount, conversion to amount and date values, and the overlap tests against
 * other elements and TLine. The date reader and the elements bank code are process-wide, so the
 * fixture resets them around each test. The decimal mark comes from the scoped platform.
 */
#include <gtest/gtest.h>

#include "pdf/Line.h"
#include "pdf/PDFElements.h"
#include "pdf/TextElement.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

// English locale, "." as decimal mark, 15 June 2017; the date reader starts
// from its initial state with "." accepted as a date separator.
class TextElementTest : public ::testing::Test {
 protected:
  // Reset runs first and the dot flag is enabled after it, so every test starts from the same
  // shared date-reader state.
  void SetUp() override {
    TDateHelper::Reset();
    TDateHelper::ConsiderDotAsSeparator(true);
    PDFElements::ResetElementsBankCode();
  }
  // The teardown clears anything a test left behind, such as the preferred date format set in the
  // copy test, before the next test runs.
  void TearDown() override {
    TDateHelper::Reset();
    PDFElements::ResetElementsBankCode();
  }
  // The platform is held for the whole test so AmountAnswerFollowsValueAndDecimalMark can change
  // the decimal mark partway through.
  TestSupport::TScopedPlatform FPlatform;
};

// Names are compared as strings so a failed EXPECT_STREQ prints a readable type. "?" covers any
// value outside the four enumerators.
const char* TypeName(TTextElementType type) {
  switch (type) {
    case TTextElementType::tenull:
      return "null";
    case TTextElementType::tetext:
      return "text";
    case TTextElementType::tenumber:
      return "number";
    case TTextElementType::tedate:
      return "date";
  }
  return "?";
}

}  // namespace

TEST_F(TextElementTest, ClassifiesEveryWrittenValue) {
  struct TCase {
    const char* Value;
    TTextElementType Type;
  };
  const TCase cases[] = {
      {"NIL", TTextElementType::tenumber},
      {"nil", TTextElementType::tenumber},
      {"01/15/2017", TTextElementType::tedate},
      {"01/15", TTextElementType::tedate},
      {"Jan 15", TTextElementType::tedate},
      {"2017-01-15", TTextElementType::tedate},
      {"31.12.2016", TTextElementType::tedate},  // two dots
      {"15JAN", TTextElementType::tedate},       // compact lengths 5, 7, 9
      {"15JAN17", TTextElementType::tedate},
      {"15JAN2017", TTextElementType::tedate},
      // Eight digits read as a date (year first) but are no date here.
      {"20170115", TTextElementType::tenumber},
      {"150117", TTextElementType::tenumber},
      {"$12/01", TTextElementType::tetext},
      {"12.50", TTextElementType::tenumber},
      {"$1,234.56", TTextElementType::tenumber},
      {"(45.00)", TTextElementType::tenumber},
      {"1234", TTextElementType::tenumber},
      {"GROCERY STORE", TTextElementType::tetext},
      {"", TTextElementType::tetext},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    // The flag is enabled again before each value, so every value is classified under the same
    // setting whatever earlier cases did.
    TDateHelper::ConsiderDotAsSeparator(true);
    // Classification happens in the constructor. No further call is needed before ElementType is
    // read.
    TTextElement element(QString::fromUtf8(c.Value));
    EXPECT_STREQ(TypeName(element.ElementType()), TypeName(c.Type));
  }
}

TEST_F(TextElementTest, ReclassifiesOnEveryWrite) {
  // The arguments after the text are Top, Left, Height and Width in that order, as the checks
  // below confirm.
  TTextElement element(QStringLiteral("01/15/2017"), 10, 20, 8, 40);
  EXPECT_TRUE(element.isDate());
  EXPECT_EQ(element.Top, 10);
  EXPECT_EQ(element.Left, 20);
  EXPECT_EQ(element.Height, 8);
  EXPECT_EQ(element.Width, 40);
  // SetValue runs the classification again, so the type follows each new text rather than the
  // first one.
  element.SetValue(QStringLiteral("PAYMENT"));
  EXPECT_TRUE(element.isText());
  EXPECT_EQ(element.ElementTypeAsString(), QStringLiteral("text"));
  element.SetValue(QStringLiteral("12.50"));
  EXPECT_EQ(element.ElementTypeAsString(), QStringLiteral("number"));
  element.SetValue(QStringLiteral("01/15"));
  EXPECT_EQ(element.ElementTypeAsString(), QStringLiteral("date"));
}

// A copy keeps the classification; classifying told the trace once, and a
// copy tells it nothing again (the date order is no longer counted from the
// questions asked, so a copy has nothing to retell).
TEST_F(TextElementTest, ACopyKeepsTheClassificationAndTellsNothingAgain) {
  // The list is static so the lambdas can reach it without a capture. It is cleared in case the
  // test runs more than once.
  static QStringList heard;
  heard.clear();
  TDateHelper::SetRefusalObserver([](const QString& line) { heard << line; });
  AmountHelper::SetRefusalObserver([](const QString& line) { heard << line; });
  TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
  const TTextElement dayFirst(QStringLiteral("15/01/2017"), 1, 2, 3, 4);
  const TTextElement refusedDate(QStringLiteral("01/16/2047"));
  const TTextElement refusedAmount(QStringLiteral("99999999999999999999.99"));
  const TTextElement word(QStringLiteral("PAYMENT 12"));
  const QStringList heardOnce = heard;
  // Classifying the four elements produces exactly two refusal lines. This snapshot is the
  // baseline the copies are later compared against.
  ASSERT_EQ(heardOnce.size(), 2);

  QList<TTextElement> copies;
  for (const TTextElement* e : {&dayFirst, &refusedDate, &refusedAmount, &word}) {
    copies.append(*e);
    EXPECT_EQ(copies.last().ElementType(), e->ElementType());
  }
  EXPECT_TRUE(copies.first().isDate());
  EXPECT_EQ(copies.first().Top, 1);
  EXPECT_EQ(copies.first().Width, 4);
  // Reading a day-first date did not change the preferred order, which comes back in lower case.
  EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
  // Copying performs no new classification, so no further line reaches the observers.
  EXPECT_EQ(heard, heardOnce);
  // The observers are removed so later code does not append to the list through them.
  TDateHelper::SetRefusalObserver(nullptr);
  AmountHelper::SetRefusalObserver(nullptr);
}

// Whether "." separates date parts is decided per text: a page number "1/2"
// or an amount "12.50" read before a dotted date no longer turns it into
// something else, and the flag stays as the run set it.
TEST_F(TextElementTest, DottedDatesAfterSlashesAndDecimalDots) {
  TDateHelper::ConsiderDotAsSeparator(true);
  // Each value is read just before the dotted texts, to show that an earlier slash date, page
  // number or amount leaves both the flag and the dotted-date reading unchanged.
  for (const char* before : {"1/2", "01/15/2017", "12.50", "1,234.56"}) {
    SCOPED_TRACE(before);
    TTextElement first(QString::fromUtf8(before));
    EXPECT_TRUE(TDateHelper::DotConsideredAsSeparator());
    TTextElement dotted(QStringLiteral("31.12.2016"));
    EXPECT_TRUE(dotted.isDate());
    TTextElement booking(QStringLiteral("31.12."));
    EXPECT_TRUE(booking.isDate());
    // Dots in amounts must not be taken as date separators, even though "12.05" could pass for day
    // and month.
    TTextElement amount(QStringLiteral("1.234,56"));
    EXPECT_EQ(amount.ElementType(), TTextElementType::tenumber);
    TTextElement decimal(QStringLiteral("12.05"));
    EXPECT_EQ(decimal.ElementType(), TTextElementType::tenumber);
  }
}

TEST_F(TextElementTest, WholeNumbers) {
  struct TCase {
    const char* Value;
    bool Whole;
  };
  // A leading "^" or trailing "*" and a leading minus still count as whole numbers. A decimal
  // point or grouping comma does not.
  const TCase cases[] = {
      {"123", true},    {"0", true},    {"123*", true}, {"^123", true}, {"123456", true}, {"12.50", false},
      {"1,234", false}, {"ABC", false}, {"-5", true},   {"**", false},  {"99999", true},  {"1234567", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(TTextElement(QString::fromUtf8(c.Value)).isWholeNumber(), c.Whole);
  }
}

TEST_F(TextElementTest, AmountsNeedDecimals) {
  struct TCase {
    const char* Value;
    bool Amount;
  };
  const TCase cases[] = {
      {"12", false},      {"12.x", false},   {"12.5", true}, {"12,50", true}, {"$1,234.56", true},
      {"1.234,56", true}, {"(45.00)", true}, {"ABC", false}, {"", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    // The static check and the element's own answer must agree for every case.
    EXPECT_EQ(TTextElement::CheckIfAmount(QString::fromUtf8(c.Value)), c.Amount);
    EXPECT_EQ(TTextElement(QString::fromUtf8(c.Value)).isAmount(), c.Amount);
  }
}

// An element keeps its amount answer between questions; the answer must follow
// a new value and a new decimal mark ("1 234,56" reads with "." as decimal
// mark, not with a blank, which then cannot group the thousands).
TEST_F(TextElementTest, AmountAnswerFollowsValueAndDecimalMark) {
  // With "." as the decimal mark, the blank in "1 234,56" groups thousands and the comma is read
  // as the decimal mark. A blank decimal mark leaves nothing to group with.
  TTextElement element(QStringLiteral("1 234,56"));
  EXPECT_TRUE(element.isAmount());
  FPlatform.SetDecimalMark(QLatin1Char(' '));
  // The stored answer is recomputed when the platform's decimal mark changes, not only when the
  // value does.
  EXPECT_FALSE(element.isAmount());
  FPlatform.SetDecimalMark(QLatin1Char('.'));
  EXPECT_TRUE(element.isAmount());
  // A new value drops the stored answer as well.
  element.SetValue(QStringLiteral("12"));
  EXPECT_FALSE(element.isAmount());
  element.SetValue(QStringLiteral("12.00"));
  EXPECT_TRUE(element.isAmount());
}

TEST_F(TextElementTest, NumbersAndIntegerReading) {
  struct TCase {
    const char* Text;
    int Value;  // with -99 as the default
  };
  // "$" and "0x"/"0X" mark hexadecimal and leading blanks are skipped, but trailing text fails.
  // Values outside 32-bit range fail, yet "$FFFFFFFF" is taken as the 32-bit pattern -1. Every
  // failure returns the default -99.
  const TCase cases[] = {
      {"42", 42},
      {"  42", 42},
      {"+7", 7},
      {"-7", -7},
      {"$ff", 255},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -99},
      {"$100000000", -99},
      {"42 ", -99},
      {"", -99},
      {"$", -99},
      {"0x", -99},
      {"12a", -99},
      {"1.5", -99},
      {"+", -99},
      {"٣", -99},  // only ASCII digits count
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TTextElement::ReadInteger(QString::fromUtf8(c.Text), -99), c.Value);
  }
  // CheckIfNumber is stricter about sign and zero than isWholeNumber. It accepts blanks and the
  // "*" and "^" marks, but rejects "0", "-5" and digits split by a blank.
  EXPECT_TRUE(TTextElement::CheckIfNumber(QStringLiteral(" 123* ")));
  EXPECT_TRUE(TTextElement::CheckIfNumber(QStringLiteral("^0x10")));
  EXPECT_FALSE(TTextElement::CheckIfNumber(QStringLiteral("0")));
  EXPECT_FALSE(TTextElement::CheckIfNumber(QStringLiteral("-5")));
  EXPECT_FALSE(TTextElement::CheckIfNumber(QStringLiteral("12 34")));
}

TEST_F(TextElementTest, ExtractsALeadingDateOrAmount) {
  QString head = QStringLiteral("untouched");
  QString rest = QStringLiteral("untouched");
  // On success the date prefix goes to head and the text after the following blank goes to rest.
  EXPECT_TRUE(TTextElement(QStringLiteral("01/15 PAYMENT THANK YOU")).ExtractDate(head, rest));
  EXPECT_EQ(head, QStringLiteral("01/15"));
  EXPECT_EQ(rest, QStringLiteral("PAYMENT THANK YOU"));

  // The longest date prefix wins.
  EXPECT_TRUE(TTextElement(QStringLiteral("JAN 15 2017 RENT")).ExtractDate(head, rest));
  EXPECT_EQ(head, QStringLiteral("JAN 15 2017"));
  EXPECT_EQ(rest, QStringLiteral("RENT"));

  // Words after the date are no part of it, although the date reader takes a
  // last part without digits for the year 2000 ("01/15 PAYMENT THANK").
  EXPECT_TRUE(TTextElement(QStringLiteral("01/15 PAYMENT THANK YOU")).ExtractDate(head, rest));
  EXPECT_EQ(head, QStringLiteral("01/15"));
  EXPECT_TRUE(TTextElement(QStringLiteral("15 JAN GROCERY")).ExtractDate(head, rest));
  EXPECT_EQ(head, QStringLiteral("15 JAN"));
  EXPECT_EQ(rest, QStringLiteral("GROCERY"));

  // Only blanks within the first 20 characters are tried.
  head = rest = QStringLiteral("untouched");
  // "PAYMENTTHANKYOUVERYMUCH" is 23 characters, so its first blank is past the 20-character window
  // and no split is tried.
  EXPECT_FALSE(TTextElement(QStringLiteral("PAYMENTTHANKYOUVERYMUCH 01/15")).ExtractDate(head, rest));
  EXPECT_FALSE(TTextElement(QStringLiteral("PAYMENT 01/15")).StartsWithDate());
  // A failed extraction leaves both output strings as they were.
  EXPECT_EQ(head, QStringLiteral("untouched"));
  EXPECT_EQ(rest, QStringLiteral("untouched"));
  EXPECT_TRUE(TTextElement(QStringLiteral("01/15/2017 ")).StartsWithDate());

  EXPECT_TRUE(TTextElement(QStringLiteral("12.50 SERVICE FEE")).ExtractAmount(head, rest));
  EXPECT_EQ(head, QStringLiteral("12.50"));
  EXPECT_EQ(rest, QStringLiteral("SERVICE FEE"));
  // The amount must lead. One found later in the text does not count.
  EXPECT_FALSE(TTextElement(QStringLiteral("FEE 12.50")).ExtractAmount(head, rest));
}

TEST_F(TextElementTest, ValuesAsAmountAndDate) {
  // Brackets make the amount negative, and text that is not an amount gives 0.
  EXPECT_DOUBLE_EQ(TTextElement(QStringLiteral("(45.00)")).AmountValue(), -45.0);
  EXPECT_DOUBLE_EQ(TTextElement(QStringLiteral("PAYMENT")).AmountValue(), 0.0);
  TTextElement date(QStringLiteral("12/31"));
  // Setting Year directly supplies the year that "12/31" does not print.
  date.Year = 2016;
  EXPECT_DOUBLE_EQ(date.DateValue(), 42735.0 + 13.0 / 24.0);  // 31 December 2016, 13:00
  EXPECT_DOUBLE_EQ(TTextElement(QStringLiteral("PAYMENT")).DateValue(), 0.0);
}

TEST_F(TextElementTest, GeometryTests) {
  // Right = Left + Width - 1, Bottom = Top + Height - 1.
  TTextElement e(QStringLiteral("X"), 100, 50, 10, 20);  // spans 50..69 across, 100..109 down
  EXPECT_EQ(e.Right(), 69);
  EXPECT_EQ(e.Bottom(), 109);
  EXPECT_EQ(e.Middle(), 105);
  EXPECT_EQ(e.HMiddle(), 60);

  struct TCase {
    const char* Name;
    int Left, Width;
    bool Fits;
  };
  const TCase horizontal[] = {
      {"touches on the left", 30, 21, true},
      {"ends one short", 30, 20, false},
      {"starts at the right", 69, 5, true},
      {"starts past the right", 70, 5, false},
      {"inside", 55, 2, true},
  };
  // Across, the overlap is inclusive. Left 30 with width 21 ends at 50, e's left edge, and fits,
  // while width 20 ends at 49 and does not. A line holding only that element must give the same
  // answer.
  for (const TCase& c : horizontal) {
    SCOPED_TRACE(c.Name);
    TTextElement other(QStringLiteral("Y"), 0, c.Left, 10, c.Width);
    EXPECT_EQ(e.FitsElementVertically(other), c.Fits);
    TLine header;
    // AddText is given the address of the element, which lives as long as the line in this
    // iteration.
    header.AddText(&other);
    EXPECT_EQ(e.FitsLineVertically(header), c.Fits);
  }

  struct TBandCase {
    const char* Name;
    int Top, Height;
    bool Fits;
  };
  const TBandCase bands[] = {
      {"ends on the top", 90, 11, true},
      {"ends above", 90, 10, false},
      {"starts on the bottom", 109, 5, true},
      {"starts below", 110, 5, false},
  };
  // Down the page the overlap is also inclusive. Top 90 with height 11 ends at 100, e's top, and
  // fits, while top 110 is past e's bottom of 109.
  for (const TBandCase& c : bands) {
    SCOPED_TRACE(c.Name);
    TTextElement other(QStringLiteral("Y"), c.Top, 0, c.Height, 10);
    TLine line;
    line.AddText(&other);
    EXPECT_EQ(e.FitsLineHorizontally(line), c.Fits);
  }

  // UnderLine: strict overlap, and the line starts left of the middle (60).
  const TCase under[] = {
      {"line from 59", 59, 30, true},
      {"line from 60", 60, 30, false},
      {"line ends at the left", 20, 31, false},
      {"line ends one past the left", 20, 32, true},
  };
  // Left 59 is before the middle of 60 and left 60 is not. A line from 20 with width 31 ends at
  // 50, only touching e, while width 32 ends at 51 and overlaps.
  for (const TCase& c : under) {
    SCOPED_TRACE(c.Name);
    TTextElement title(QStringLiteral("Z"), 0, c.Left, 10, c.Width);
    TLine line;
    line.AddText(&title);
    EXPECT_EQ(e.UnderLine(line), c.Fits);
  }
}
