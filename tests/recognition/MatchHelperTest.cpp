/*
 * Pins down how TMatchHelper compares table texts with keyword lists written as quoted,
 * comma-separated items. Match answers for one text whether any keyword equals it (Exact), starts
 * it (StartWith) or is contained in it. Both sides are upper-cased, accent-folded and stripped of
 * spaces and some punctuation, and an optional extra value is tried after the list. MatchList asks
 * the same question of a whole header row and returns a column index. It cleans only spaces, folds
 * accents, and can claim columns through an exclude list so that later calls skip them.
 * SplitCommaText, Keywords, CleanText and FoldAccents are checked directly as well.
 */
#include <gtest/gtest.h>

#include "recognition/MatchHelper.h"

namespace {

// The twelve English three-letter abbreviations, in the quoted list form every List argument
// takes; "Jan." equals one once its dot is dropped, while "January" only contains one.
const QString kMonths = QStringLiteral(
    "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\"");

// One Match question and the answer it must get. With Exact and StartWith both false the question
// is containment. Extra is one more keyword, written without quotes and tried after the list; an
// empty Extra adds nothing.
struct TMatchCase {
  const char* Name;
  QString Text;
  QString List;
  bool Exact;
  bool StartWith;
  QString Extra;
  bool Expected;
};

TEST(MatchHelper, MatchCases) {
  const QString date = QStringLiteral("\"DATE\"");
  // "Payment Sent" cleans to PAYMENT_SENT, as the CleanText test shows, so PAYMENTS is not found
  // across the former space. The extra value "posted on" keeps its space and so is not found in
  // POSTEDON.
  const TMatchCase cases[] = {
      {"contained keyword", "Date Posted", date, false, false, "", true},
      {"keyword at the start", "Date Posted", date, false, true, "", true},
      {"contained keyword is not exact", "Date Posted", date, true, false, "", false},
      {"exact ignores the text's spaces", "Date Posted", "\"DATEPOSTED\"", true, false, "", true},
      {"exact ignores the list's spaces", "DatePosted", "\"DATE POSTED\"", true, false, "", true},
      {"keyword not at the start", "Posted Date", date, false, true, "", false},
      {"keyword inside the text", "Posted Date", date, false, false, "", true},
      {"lower-case list is upper-cased", "Posted Date", "\"posted date\"", true, false, "", true},
      {"dot removed before exact compare", "Jan.", kMonths, true, false, "", true},
      {"whole month name is not exact", "January", kMonths, true, false, "", false},
      {"whole month name contains", "January", kMonths, false, false, "", true},
      {"payment sent is no PAYMENTS", "Payment Sent", "\"PAYMENTS\"", false, false, "", false},
      {"payment sent in any case", "PAYMENT SENT", "\"PAYMENTS\"", false, false, "", false},
      {"payments still match", "Payments and credits", "\"PAYMENTS\"", false, true, "", true},
      {"punctuation and currency removed", "(Amount $/\u20AC\u00A3\u00A5\u00C2\u2122\u00AE*&\\|.=#:)",
       "\"AMOUNT\"", true, false, "", true},
      // Keywords are cleaned the way texts are: their punctuation counts no
      // more than the text's.
      {"keyword with cleaned characters matches", "Amount ($)", "\"AMOUNT($)\"", false, false, "", true},
      {"CHECK NO. matches its text", "Check No.", "\"CHECK NO.\"", true, false, "", true},
      {"SERIAL NO. matches its text", "SERIAL NO", "\"SERIAL NO.\"", true, false, "", true},
      {"keyword of cleaned characters only is no empty keyword", "$", "\"$\"", true, false, "", false},
      {"other punctuation stays", "Amount-USD", "\"AMOUNTUSD\"", false, false, "", false},
      {"full Unicode upper-casing", "Opérations", "\"OPÉRATIONS\"", true, false, "", true},
      // Accents fold on both sides.
      {"accented keyword, plain text", "OPERATIONS", "\"OPÉRATIONS\"", true, false, "", true},
      {"plain keyword, accented text", "Débit", "\"DEBIT\"", true, false, "", true},
      {"accented keyword, accented text in the other case", "débit", "\"DÉBIT\"", true, false, "", true},
      {"German sharp s", "Auszugsdatum Grüße", "\"AUSZUGSDATUM GRUSSE\"", true, false, "", true},
      {"accents fold by containment", "Date de l'operation", "\"OPÉRATION\"", false, false, "", true},
      {"different letters stay different", "Debut", "\"DÉBIT\"", false, false, "", false},
      {"later keyword matches", "Balance", "\"DATE\",\"BALANCE\"", true, false, "", true},
      {"extra value tried last", "Posted", date, false, false, "posted", true},
      {"same question without the extra value", "Posted", date, false, false, "", false},
      {"extra value keeps its spaces", "Posted On", date, false, false, "posted on", false},
      {"empty keyword never contained", "Anything", "\"\"", false, false, "", false},
      {"empty keyword equals empty text", "", "\"\"", true, false, "", true},
      {"empty text contains nothing", "", date, false, false, "", false},
      {"empty list", "Date", "", false, false, "", false},
      {"trailing comma adds no containment match", "Date", "\"X\",", false, false, "", false},
  };
  // The second pass is answered from what the first one learnt; rows that
  // differ in one argument only must keep their own answers.
  for (int pass = 0; pass < 2; ++pass) {
    for (const TMatchCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Name << ", pass " << pass);
      EXPECT_EQ(TMatchHelper::Match(c.Text, c.List, c.Exact, c.StartWith, c.Extra), c.Expected);
    }
  }
}

// The rows follow CSV-like rules. Quotes group text, a doubled quote inside them gives one quote,
// and text after a closing quote becomes its own item. An empty text has no items, but otherwise n
// commas give n+1 items, so a trailing comma adds an empty one.
TEST(MatchHelper, SplitsCommaText) {
  struct TSplitCase {
    const char* Name;
    QString Text;
    QStringList Expected;
  };
  const TSplitCase cases[] = {
      {"quoted items", "\"A\",\"B C\"", {"A", "B C"}},
      {"comma inside quotes", "\"A,B\",\"C\"", {"A,B", "C"}},
      {"doubled quote", "\"SAY \"\"HI\"\"\",\"X\"", {"SAY \"HI\"", "X"}},
      {"unquoted items end at the comma", "A,B C,\"D\"", {"A", "B C", "D"}},
      {"empty text has no items", "", {}},
      {"trailing comma adds an empty item", "\"A\",", {"A", ""}},
      {"empty items between commas", ",,", {"", "", ""}},
      {"empty quoted item", "\"\",\"A\"", {"", "A"}},
      {"unclosed quote runs to the end", "\"A,B", {"A,B"}},
      {"text after the closing quote is an item", "\"AB\"CD,E", {"AB", "CD", "E"}},
      {"doubled quotes at both ends", "\"\"\"A\"\"\",B", {"\"A\"", "B"}},
      {"doubled quote alone", "\"\"\"\"", {"\""}},
      {"doubled quote then the end", "\"A\"\"", {"A\""}},
  };
  for (const TSplitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TMatchHelper::SplitCommaText(c.Text), c.Expected);
  }
}

// The keywords are split as SplitCommaText splits them, then upper-cased with their spaces
// removed. "Posted Date" becomes POSTEDDATE, while the comma and the doubled quote inside quotes
// stay in the keyword.
TEST(MatchHelper, KeywordsAreUpperCasedWithoutSpaces) {
  EXPECT_EQ(TMatchHelper::Keywords(QStringLiteral("\"Posted Date\",\"a, b\",\"x\"\"y\"")),
            (QStringList{"POSTEDDATE", "A,B", "X\"Y"}));
}

// The comma survives cleaning on both sides, so only the whole text "Debits,Withdrawals" equals
// the keyword; "Debits" alone is neither equal to it nor to a part of it.
TEST(MatchHelper, QuotedCommaIsPartOfTheKeyword) {
  EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Debits,Withdrawals"),
                                  QStringLiteral("\"DEBITS,WITHDRAWALS\""), true, false));
  EXPECT_FALSE(
      TMatchHelper::Match(QStringLiteral("Debits"), QStringLiteral("\"DEBITS,WITHDRAWALS\""), true, false));
}

// The lists a and b have the same length and the same shape. A call that told lists apart by
// length alone would answer for b with a's keyword. The string built is assembled at run time with
// b's content, so it must get b's answer.
TEST(MatchHelper, CachedListsNeverMixUp) {
  // Same length, different content, alternating: each call must see its own list.
  const QString a = QStringLiteral("\"AAAA\"");
  const QString b = QStringLiteral("\"BBBB\"");
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("aaaa"), a, true, false));
    EXPECT_FALSE(TMatchHelper::Match(QStringLiteral("aaaa"), b, true, false));
    QString built = QStringLiteral("\"BBB");
    built += QStringLiteral("B\"");
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("bbbb"), built, true, false));
  }
  // Many distinct lists and questions overflow the caches without changing
  // any result.
  for (int i = 0; i < 2500; ++i) {
    // Each list is asked about its own number, where k5 equals K5, and about the next number,
    // where k6 does not. A stale answer for any of the 2500 lists stops the test at its index.
    const QString list = QStringLiteral("\"K%1\"").arg(i);
    ASSERT_TRUE(TMatchHelper::Match(QStringLiteral("k%1").arg(i), list, true, false)) << i;
    ASSERT_FALSE(TMatchHelper::Match(QStringLiteral("k%1").arg(i + 1), list, true, false)) << i;
  }
}

TEST(MatchHelper, KeywordsOfEveryFirstCharacter) {
  // Keywords are looked up by their first character: ASCII ones by table,
  // others by search. Several share a first character, some are prefixes of
  // others, and some start outside ASCII even after folding.
  const QString mixed = QStringLiteral(
      "\"ДЕБЕТ\",\"DATE\",\"ДАТА\",\"日付\",\"D\",\"ΠΟΣΟ\",\"DEBIT\",\"\u0080X\",\"ДАТАОПЕРАЦИИ\"");
  // The list foreign holds no ASCII keyword, so the ASCII text "Date" finds nothing, while "Итого
  // дата" contains ДАТА once upper-cased.
  const QString foreign = QStringLiteral("\"ДАТА\",\"日付\"");
  // "Дата операции" equals ДАТАОПЕРАЦИИ once its space is removed. "Да" is shorter than every
  // keyword starting with Д. Cyrillic Е and И are never folded to Latin letters, so "Дебит" is not
  // DEBIT. "xd" contains the one-letter keyword D but does not start with it.
  const TMatchCase cases[] = {
      {"Cyrillic keyword equals", "Дата", mixed, true, false, "", true},
      {"longer Cyrillic keyword equals", "Дата операции", mixed, true, false, "", true},
      {"Cyrillic keyword starts", "Дата проводки", mixed, false, true, "", true},
      {"Cyrillic keyword only contained", "Сумма дебет", mixed, false, false, "", true},
      {"contained is not at the start", "Сумма дебет", mixed, false, true, "", false},
      {"CJK keyword equals", "日付", mixed, true, false, "", true},
      {"CJK keyword contained", "取引日付", mixed, false, false, "", true},
      {"Greek keyword equals after folding", "Ποσό", mixed, true, false, "", true},
      {"character between ASCII and the rest", "\u0080x", mixed, true, false, "", true},
      {"no keyword of that first character", "Δ", mixed, false, false, "", false},
      {"shorter than every keyword of its first character", "Да", mixed, false, false, "", false},
      {"Cyrillic and Latin letters differ", "Дебит", mixed, true, false, "", false},
      {"one-letter keyword contained", "xd", mixed, false, false, "", true},
      {"one-letter keyword not at the start", "xd", mixed, false, true, "", false},
      {"ASCII keyword among others", "Debit", mixed, true, false, "", true},
      {"list without ASCII keywords, ASCII text", "Date", foreign, false, false, "", false},
      {"list without ASCII keywords, its keyword", "Итого дата", foreign, false, false, "", true},
  };
  for (const TMatchCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TMatchHelper::Match(c.Text, c.List, c.Exact, c.StartWith, c.Extra), c.Expected);
  }
}

// Column 0, "Date", answers DATE in every mode. POSTED DATE comes first in the list and only
// column 2 answers it, so every mode returns 2: keywords are tried in list order and columns only
// within a keyword.
TEST(MatchHelper, MatchListKeywordOrderBeatsPosition) {
  const QStringList header{"Date", "Amount", "Posted Date"};
  const QString list = QStringLiteral("\"POSTED DATE\",\"DATE\"");
  const struct {
    const char* Name;
    bool Exact;
    bool StartWith;
  } modes[] = {{"contains", false, false}, {"starts with", false, true}, {"exact", true, false}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.Name);
    EXPECT_EQ(TMatchHelper::MatchList(header, list, mode.Exact, mode.StartWith), 2);
  }
}

// The last argument false lets each call claim its column. The first call takes column 0 and
// appends DATE. The second skips it, finds DATE contained in "Posted Date" and appends POSTED DATE
// with its space kept. The third finds no column left, returns -1 and leaves the list as it was.
TEST(MatchHelper, MatchListClaimsColumnsThroughExcludeList) {
  const QStringList header{"Date", "Amount", "Posted Date"};
  const QString date = QStringLiteral("\"DATE\"");
  QStringList exclude;
  EXPECT_EQ(TMatchHelper::MatchList(header, date, false, false, QString(), &exclude, false), 0);
  EXPECT_EQ(exclude, QStringList{"DATE"});
  EXPECT_EQ(TMatchHelper::MatchList(header, date, false, false, QString(), &exclude, false), 2);
  EXPECT_EQ(exclude, (QStringList{"DATE", "POSTED DATE"}));
  EXPECT_EQ(TMatchHelper::MatchList(header, date, false, false, QString(), &exclude, false), -1);
  EXPECT_EQ(exclude, (QStringList{"DATE", "POSTED DATE"}));
}

TEST(MatchHelper, MatchListDryAndExcludeDetails) {
  const QStringList header{"Date", "Amount", "Posted Date"};
  const QString date = QStringLiteral("\"DATE\"");

  QStringList exclude;
  // With the last argument true the answer is the same as that of the first claiming call above,
  // 0, but nothing is appended.
  EXPECT_EQ(TMatchHelper::MatchList(header, date, false, false, QString(), &exclude, true), 0);
  EXPECT_TRUE(exclude.isEmpty()) << "a dry call only looks";

  QStringList lowerCase{"date"};
  EXPECT_EQ(TMatchHelper::MatchList(header, date, true, false, QString(), &lowerCase, false), -1)
      << "excluded texts compare ignoring case";

  // The last two calls show that an empty header row or an empty keyword list gives -1.
  EXPECT_EQ(TMatchHelper::MatchList(header, date, false, false), 0) << "no exclude list";
  EXPECT_EQ(TMatchHelper::MatchList({}, date, false, false), -1);
  EXPECT_EQ(TMatchHelper::MatchList(header, QString(), false, false), -1);
}

TEST(MatchHelper, MatchListCleansTextsOnlyOfSpaces) {
  const QStringList header{"Amount ($)", "Trans. Date"};
  // The keyword with punctuation that Match can never find matches here.
  EXPECT_EQ(TMatchHelper::MatchList(header, QStringLiteral("\"AMOUNT($)\""), true, false), 0);
  // "Trans. Date" cleans to TRANS.DATE, so the keyword without the dot misses and the one with it
  // hits column 1. No header starts with DATE, so StartWith finds none.
  EXPECT_EQ(TMatchHelper::MatchList(header, QStringLiteral("\"TRANSDATE\""), true, false), -1);
  EXPECT_EQ(TMatchHelper::MatchList(header, QStringLiteral("\"TRANS.DATE\""), true, false), 1);
  EXPECT_EQ(TMatchHelper::MatchList(header, QStringLiteral("\"DATE\""), false, true), -1);
  EXPECT_EQ(TMatchHelper::MatchList(header, QStringLiteral("\"X\""), false, false, QStringLiteral("date")), 1)
      << "extra value tried last";
  EXPECT_EQ(TMatchHelper::MatchList({"", "Date"}, QStringLiteral("\"\",\"DATE\""), false, false), 1)
      << "an empty keyword is never contained";
  // The text " " loses its space and becomes empty, so in exact mode it equals the empty keyword,
  // while "x" does not.
  EXPECT_EQ(TMatchHelper::MatchList({"x", " "}, QStringLiteral("\"\""), true, false), 1)
      << "an empty keyword equals a text of spaces";
}

// Accents fold on either side, so DÉBIT hits "Debit" and CREDIT hits "Crédit", each at column 1.
TEST(MatchHelper, MatchListFoldsAccentsOnBothSides) {
  EXPECT_EQ(TMatchHelper::MatchList({"Date", "Debit"}, QStringLiteral("\"DÉBIT\""), true, false), 1);
  EXPECT_EQ(TMatchHelper::MatchList({"Date", "Crédit"}, QStringLiteral("\"CREDIT\""), true, false), 1);
  QStringList exclude;
  EXPECT_EQ(TMatchHelper::MatchList({"Libellé", "Débit"}, QStringLiteral("\"LIBELLE\""), false, true, QString(),
                                    &exclude, false),
            0);
  // The claimed text is kept as written, upper-cased.
  EXPECT_EQ(exclude, QStringList{QStringLiteral("LIBELLÉ")});
}

// Most texts are cleaned in one pass; those that may hold "payment s" or a
// non-ASCII character take the long way. Both must clean alike.
TEST(MatchHelper, CleanText) {
  // Spaces, dots, "$", "(", ")", ":", "|" and "€" are dropped, while the tab, commas, "-" and
  // "{}~@[`]^_" stay. é folds to E and ß becomes SS. Only "payment s" written with its space gets
  // the underscore, so "Pay ment s" becomes PAYMENTS.
  const struct {
    const char16_t* Text;
    const char16_t* Cleaned;
  } cases[] = {
      {u"Check No.", u"CHECKNO"},
      {u"(Amount $):", u"AMOUNT"},
      {u"a b\tc", u"AB\tC"},
      {u"zZ{|}~ @[`]^_", u"ZZ{}~@[`]^_"},
      {u"1.234,56 - 7", u"1234,56-7"},
      {u"Payment Sent", u"PAYMENT_SENT"},
      {u"PAYMENT S", u"PAYMENT_S"},
      {u"paymentsent", u"PAYMENTSENT"},
      {u"Pay ment s", u"PAYMENTS"},
      {u"Payee: Smith", u"PAYEESMITH"},
      {u"D\u00e9bit 1.234,56 \u20ac", u"DEBIT1234,56"},
      {u"stra\u00dfe", u"STRASSE"},
      {u"   ", u""},
      {u"", u""},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.Text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(TMatchHelper::CleanText(text), QString::fromUtf16(c.Cleaned));
  }
}

// Case, spaces and punctuation stay as they are. Diacritics are dropped, so ü gives u and ø gives
// o. ß, Œ and Æ are written as two letters: ss, OE and AE.
TEST(MatchHelper, FoldAccents) {
  EXPECT_EQ(TMatchHelper::FoldAccents(QStringLiteral("Opérations Crédit à l'échéance")),
            QStringLiteral("Operations Credit a l'echeance"));
  EXPECT_EQ(TMatchHelper::FoldAccents(QStringLiteral("Straße ŒUVRE Ærø")), QStringLiteral("Strasse OEUVRE AEro"));
  EXPECT_EQ(TMatchHelper::FoldAccents(QStringLiteral("Saldo über Überweisung")),
            QStringLiteral("Saldo uber Uberweisung"));
  EXPECT_EQ(TMatchHelper::FoldAccents(QStringLiteral("plain ASCII 1.234,56")), QStringLiteral("plain ASCII 1.234,56"));
}

}  // namespace
