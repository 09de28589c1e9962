#include <gtest/gtest.h>

#include "recognition/DateHelper.h"
#include "recognition/ParserCommons.h"
#include "support/TestEnvironment.h"

namespace {

class ParserCommonsTest : public ::testing::Test {
 protected:
  void SetUp() override { TDateHelper::Reset(); }
  void TearDown() override { TDateHelper::Reset(); }

  TestSupport::TScopedPlatform FPlatform;
};

struct TTextCase {
  const char* Text;
  const char* Expected;
};

void CheckAll(QString (*function)(const QString&), std::initializer_list<TTextCase> cases) {
  for (const TTextCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(function(QString::fromUtf8(c.Text)).toStdString(), std::string(c.Expected));
  }
}

}  // namespace

TEST_F(ParserCommonsTest, PhraseListsAreComplete) {
  const QStringList& trailer = ParserCommons::PayeeTrailerPhrases();
  ASSERT_EQ(trailer.size(), 50);
  EXPECT_EQ(trailer.first(), QStringLiteral("REF NO"));
  EXPECT_EQ(trailer.at(30), QStringLiteral("AT "));
  EXPECT_EQ(trailer.last(), QStringLiteral("?MCC="));

  const QStringList& fixed = ParserCommons::PayeeFixedPhrases();
  ASSERT_EQ(fixed.size(), 48);
  EXPECT_EQ(fixed.first(), QStringLiteral("VISA DDA REF AUT"));
  EXPECT_EQ(fixed.at(36), QStringLiteral("PAYMENT RECEIVED"));
  // The last eleven end in one space, the others in none.
  for (qsizetype i = 0; i < fixed.size(); ++i) {
    SCOPED_TRACE(fixed.at(i).toStdString());
    EXPECT_EQ(fixed.at(i).endsWith(QLatin1Char(' ')), i >= 37);
    EXPECT_FALSE(fixed.at(i).endsWith(QLatin1String("  ")));
  }
}

TEST_F(ParserCommonsTest, CleanDescription) {
  CheckAll(ParserCommons::CleanDescription, {
                                                {"01/15/2017 BOOK SHOP", "BOOK SHOP"},
                                                {"BOOK SHOP 01/15/2017", "BOOK SHOP"},
                                                {"Direct Debit to City Power#12", "City Power 12"},
                                                {"On-line Banking bill payment to CITY WATER", "CITY WATER"},
                                                {"DEBIT CARD PURCHASE AT CORNER CAFE", "CORNER CAFE"},
                                                {"Online Bill Payment, GAS CO", "GAS CO"},
                                                {"Credit Payment to VISA ^1234", "VISA 1234"},
                                                // A leading date is a whole word of 8 or more characters.
                                                {"1/15/17 BOOK SHOP", "1/15/17 BOOK SHOP"},
                                                {"01/15/17 BOOK SHOP", "BOOK SHOP"},
                                                // A trailing date is exactly 10 characters after a space.
                                                {"BOOK SHOP 1/15/2017", "BOOK SHOP 1/15/2017"},
                                                {"BOOK SHOP 01/15/2017 X", "BOOK SHOP 01/15/2017 X"},
                                                {"SHOP 12345678", "SHOP 12345678"},
                                                {"", ""},
                                            });
}

TEST_F(ParserCommonsTest, DescriptionToPayee) {
  CheckAll(ParserCommons::DescriptionToPayee,
           {
               {"DEBIT CARD PURCHASE, AUT 011517 VISA DDA PUR BAKERY 1234 LYON", "BAKERY LYON"},
               {"JANITOR SERVICES", "JANITOR SERVICES"},
               // Nothing follows the phrase, so it stays.
               {"DEPOSIT", "DEPOSIT"},
               {"1234", "1234"},
               // Times with a meridiem letter, reference numbers starting with a letter, "AT".
               {"POS PURCHASE 10:30A COFFEE HOUSE", "COFFEE HOUSE"},
               {"MACH ID X1234 AT MAIN ST BRANCH", "MAIN ST BRANCH"},
               {"REF NO 123456 ELECTRIC CO", "ELECTRIC CO"},
               {"JAN 15 GROCERY OUTLET", "GROCERY OUTLET"},
               {"GROCERY OUTLET USD 12.50 FEE", "GROCERY OUTLET FEE"},
               {"AMAZON.COM?MCC=5942 SEATTLE", "AMAZON.COM SEATTLE"},
               // Words of digits and "/" go unless they end the text, or are part of a word.
               {"STORE1234 MAIN 01/15 STREET", "STORE1234 MAIN STREET"},
               {"12/01 AMAZON 555", "AMAZON 555"},
               {"AT THE MARKET", "THE MARKET"},
               {", SHELL OIL", "SHELL OIL"},
               {"--GYM", "GYM"},
               // What cleans to nothing gives the cleaned description back.
               {"DEBIT CARD PURCHASE 01/15 ", "DEBIT CARD PURCHASE 01/15"},
               {"ACH DEBIT", "ACH DEBIT"},
           });
}

// Lines as US banks print them, and the payee a person would write down.
TEST_F(ParserCommonsTest, PayeesOfRealisticDescriptions) {
  CheckAll(
      ParserCommons::DescriptionToPayee,
      {
          {"DEBIT CARD PURCHASE, AUT 011517 VISA DDA PUR 12:30 BAKERY STORE 1234 LYON", "BAKERY STORE LYON"},
          {"POS PURCHASE 01/14 STARBUCKS STORE 12345 SEATTLE WA", "STARBUCKS STORE SEATTLE WA"},
          {"CHECKCARD 0115 SHELL OIL 57444 HOUSTON TX", "SHELL OIL HOUSTON TX"},
          {"ACH DEBIT NETFLIX.COM SUBSCRIPTION", "NETFLIX.COM SUBSCRIPTION"},
          {"ACH CREDIT ACME CORP PAYROLL", "ACME CORP PAYROLL"},
          {"Bill Payment CITY OF AUSTIN UTILITIES", "CITY OF AUSTIN UTILITIES"},
          {"CHECK 1045", "CHECK 1045"},
      });
}

// Lines where the payee is not what a person would write down: the bank's
// own words that no phrase names stay, so does a reference number or date at
// the very end (a trailing number is kept, as it may be part of the name),
// and a name that starts with digits loses them. Pinned so that a change to
// the rules shows here.
TEST_F(ParserCommonsTest, RealisticDescriptionsLeftNoisy) {
  CheckAll(ParserCommons::DescriptionToPayee,
           {
               {"PURCHASE AUTHORIZED ON 01/14 SAFEWAY #1234 OAKLAND CA", "AUTHORIZED ON SAFEWAY OAKLAND CA"},
               {"ONLINE TRANSFER TO SAVINGS XXXXXX1234 ON 01/15/17", "SAVINGS ON 01/15/17"},
               {"Online Transfer from CHK 1234 Ref IB0XYZ", "CHK Ref IB0XYZ"},
               {"ACH DEBIT COMCAST CABLE 0123456789", "COMCAST CABLE 0123456789"},
               {"RECURRING TRANSFER TO JANE DOE 0412", "JANE DOE 0412"},
               {"7-ELEVEN 35012 DALLAS TX", "ELEVEN DALLAS TX"},
           });
}

// The phrases are only searched for where their upper-cased form stands in
// the upper-cased text, when that text is ASCII. Pinned: case does not
// matter; a text with other characters is searched as before, where case
// folding makes the Kelvin sign a "k" and the long s an "s"; removing one
// phrase can join the text around it into another, which goes too.
TEST_F(ParserCommonsTest, PhrasesFoundIgnoringCase) {
  CheckAll(ParserCommons::CleanDescription,
           {
               {"debit card purchase at corner cafe", "corner cafe"},
               {"DIRECT debit TO city power", "city power"},
               {"On-line Ban\u212Aing bill payment to CITY WATER", "CITY WATER"},
               {"Debit Card Purcha\u017Fe at SHOP", "SHOP"},
               {"Debit Card PurcDirect Debit tohase at SHOP", "SHOP"},
               {"CAF\u00C9 DIRECT DEBIT TO PARIS", "CAF\u00C9  PARIS"},
           });
  CheckAll(ParserCommons::DescriptionToPayee, {
                                                  {"pos purchase 10:30a coffee house", "coffee house"},
                                                  {"Ach Debit Netflix.com", "Netflix.com"},
                                                  {"POS PURCHASE 12 CAF\u00C9 ROYAL", "CAF\u00C9 ROYAL"},
                                                  {"CHEC\u212ACARD 0115 SHELL OIL", "SHELL OIL"},
                                                  {"PO\u017F PURCHASE 12 CAF\u00C9", "CAF\u00C9"},
                                                  {"CACCD DEBITRD SHOP", "SHOP"},
                                                  {"MACHREF NO 1ID 5 SHOP", "SHOP"},
                                                  {"CARD", "CARD"},
                                              });
}

TEST_F(ParserCommonsTest, ExtractCheckNumber) {
  CheckAll(ParserCommons::ExtractCheckNumber, {
                                                  {"CHECK # 1234", "1234"},
                                                  {"Check No. 0056", "0056"},
                                                  {"CHECK CARD PURCHASE CHK 987", "987"},
                                                  {"PAYMENT FOR CHECKS 1234", ""},
                                                  {"CHECK 0", ""},
                                                  {"DEPOSIT", ""},
                                                  {"CHEQUE NUMBER: 5001", "5001"},
                                                  {"CHQ-77", "77"},
                                                  {"chk nbr 120", "120"},
                                                  {"CHECK 1045 RENT", "1045"},
                                                  {"CHECK 99999999999", ""},
                                                  {"CHECKCARD 0115 SHELL OIL", ""},
                                                  {"", ""},
                                              });
}

TEST_F(ParserCommonsTest, CleanCheckNumber) {
  CheckAll(ParserCommons::CleanCheckNumber, {
                                                {" 1234* ", "1234"},
                                                {"^1234|", "1234"},
                                                {"12*3^4", "1234"},
                                                {"", ""},
                                            });
}
