/*
 * Checks the keyword lists in StatementColumnMatches in the form the matcher reads them, as quoted
 * keywords joined by commas and split by TMatchHelper::SplitCommaText. Each base list is checked
 * for its form and its exact keyword count. Each composed list must equal its parts joined in
 * order, so an edit to a base list shows up in every list built from it. The last test goes
 * through TMatchHelper::Keywords, Match and MatchList, so it checks the lists as matching actually
 * uses them.
 */
#include <gtest/gtest.h>

#include "pdf/StatementColumnMatches.h"
#include "recognition/MatchHelper.h"

namespace {

namespace SCM = StatementColumnMatches;

QStringList Items(const QString& list) { return TMatchHelper::SplitCommaText(list); }

// Every item stands in its own double quotes, separated by bare commas: a
// missing comma or quote would silently merge or split keywords.
void ExpectWellFormed(const QString& list) {
  const QStringList items = Items(list);
  // An ASSERT inside a void helper returns only from the helper, so the caller's count check still
  // runs and reports alongside it.
  ASSERT_FALSE(items.isEmpty());
  // Rebuilding the list from its items must give back the original text exactly, so any text
  // outside the quoted items (such as a blank after a comma) makes the two strings differ.
  EXPECT_EQ(QStringLiteral("\"") + items.join(QStringLiteral("\",\"")) + QStringLiteral("\""), list);
  // An empty pair of quotes would pass the rebuild check above, so each item must also hold text.
  for (const QString& item : items) EXPECT_FALSE(item.isEmpty());
}

// The counts are fixed numbers, not derived from the lists, so adding or dropping a keyword fails
// here until its count is updated; the composed totals in the next test are sums of these.
TEST(StatementColumnMatches, BaseListsHaveTheirKeywordCounts) {
  const struct {
    const char* Name;
    const QString& List;
    qsizetype Count;
  } lists[] = {
      {"DateColumnMatches", SCM::DateColumnMatches, 68},
      {"DateStartMatches", SCM::DateStartMatches, 21},
      {"DateShortMatches", SCM::DateShortMatches, 18},
      {"DateHeaderWords", SCM::DateHeaderWords, 18},
      {"DebitColumnMatches", SCM::DebitColumnMatches, 53},
      {"CreditColumnMatches", SCM::CreditColumnMatches, 50},
      {"AmountColumnMatches", SCM::AmountColumnMatches, 22},
      {"DescriptionColumnMatches", SCM::DescriptionColumnMatches, 44},
      {"DescriptionExactMatches", SCM::DescriptionExactMatches, 7},
      {"CheckColumnMatches", SCM::CheckColumnMatches, 15},
      {"BalanceColumnMatches", SCM::BalanceColumnMatches, 10},
      {"OtherColumnMatches", SCM::OtherColumnMatches, 19},
      {"TypeColumnMatches", SCM::TypeColumnMatches, 3},
      {"CurrencyColumnMatches", SCM::CurrencyColumnMatches, 5},
      {"MonthMatches", SCM::MonthMatches, 12},
      {"TotalLineMatches", SCM::TotalLineMatches, 15},
      {"NonTransactionSectionMatches", SCM::NonTransactionSectionMatches, 27},
      {"ActivitySectionMatches", SCM::ActivitySectionMatches, 29},
      {"CheckSectionMatches", SCM::CheckSectionMatches, 7},
      {"CreditSectionMatches", SCM::CreditSectionMatches, 17},
      {"DebitSectionMatches", SCM::DebitSectionMatches, 39},
      {"SummaryLineMatches", SCM::SummaryLineMatches, 107},
      {"StatementDateMatches", SCM::StatementDateMatches, 23},
  };
  for (const auto& list : lists) {
    // All lists share one loop, so the trace names the list that failed.
    SCOPED_TRACE(list.Name);
    ExpectWellFormed(list.List);
    EXPECT_EQ(Items(list.List).size(), list.Count);
  }
}

// Appends the parts in the order given and keeps duplicates, giving the expected content of a
// composed list item by item.
QStringList Joined(std::initializer_list<QStringList> parts) {
  QStringList all;
  for (const QStringList& part : parts) all += part;
  return all;
}

// Each total is the sum of its parts' counts; for example, HeaderWordsAll is
// 68+53+50+22+15+44+3+10+19, plus 1 for "ACCOUNT", plus 5, which is 290.
TEST(StatementColumnMatches, ComposedListsJoinTheirPartsInOrder) {
  // The 34 keywords that HeaderWordsSure spells out itself, between the amount titles and the type
  // titles: 68+18+22+34+3+2 gives its 147.
  const QStringList headerSure{"DETAILS",
                               "DESCRIPTION",
                               "MEMO",
                               "NARRATIVE",
                               "Merchant Name",
                               "SOURCE",
                               "LOCATION",
                               "TRANSACTION",
                               "beskrywing",
                               "eskrivning",
                               "HISTÓRICO",
                               "Histórico",
                               "PARTICULARS",
                               "Descrição",
                               "ACTIVITY DESCRIPTION",
                               "Payment type and details",
                               "Nome do",
                               "Favorecido",
                               "Libell",
                               "Merchant Name or Transaction Description",
                               "TEXT",
                               "DESCRIZIONE",
                               "Descripción",
                               "DESCRIPCION",
                               "ACTIVITY",
                               "VERWENDUNGSZWECK",
                               "BUCHUNGSTEXT",
                               "LIBELLÉ",
                               "NATURE DES OPÉRATIONS",
                               "OPÉRATIONS",
                               "CAUSALE",
                               "CONCEPTO",
                               "DESCRITIVO",
                               "OMSCHRIJVING"};
  const struct {
    const char* Name;
    const QString& List;
    QStringList Expected;
    qsizetype Count;
  } lists[] = {
      {"HeaderWordsAll", SCM::HeaderWordsAll,
       Joined({Items(SCM::DateColumnMatches),
               Items(SCM::DebitColumnMatches),
               Items(SCM::CreditColumnMatches),
               Items(SCM::AmountColumnMatches),
               Items(SCM::CheckColumnMatches),
               Items(SCM::DescriptionColumnMatches),
               Items(SCM::TypeColumnMatches),
               Items(SCM::BalanceColumnMatches),
               Items(SCM::OtherColumnMatches),
               {"ACCOUNT"},
               Items(SCM::CurrencyColumnMatches)}),
       290},
      {"HeaderWordsSure", SCM::HeaderWordsSure,
       Joined({Items(SCM::DateColumnMatches),
               Items(SCM::DateHeaderWords),
               Items(SCM::AmountColumnMatches),
               headerSure,
               Items(SCM::TypeColumnMatches),
               {"CCY", "ITEM"}}),
       147},
      {"AmountColumnWordsAll", SCM::AmountColumnWordsAll,
       Joined({Items(SCM::DateColumnMatches), Items(SCM::DebitColumnMatches), Items(SCM::CreditColumnMatches),
               Items(SCM::AmountColumnMatches), Items(SCM::OtherColumnMatches),
               Items(SCM::BalanceColumnMatches)}),
       222},
      {"DescriptionTypeMatches", SCM::DescriptionTypeMatches,
       Joined({Items(SCM::DescriptionColumnMatches), Items(SCM::CheckColumnMatches),
               Items(SCM::TypeColumnMatches)}),
       62},
      {"DebitCreditMatches", SCM::DebitCreditMatches,
       Joined({Items(SCM::DebitColumnMatches), Items(SCM::CreditColumnMatches)}), 103},
      {"SectionTitleMatches", SCM::SectionTitleMatches,
       Joined({Items(SCM::TotalLineMatches),
               Items(SCM::NonTransactionSectionMatches),
               Items(SCM::ActivitySectionMatches),
               {"TRANSFERS"},
               Items(SCM::CheckSectionMatches),
               Items(SCM::CreditSectionMatches)}),
       96},
      {"RowEndMatches", SCM::RowEndMatches,
       Joined({Items(SCM::SectionTitleMatches), Items(SCM::SummaryLineMatches)}), 203},
      {"DebitSectionAllMatches", SCM::DebitSectionAllMatches,
       Joined({Items(SCM::DebitSectionMatches), Items(SCM::CheckSectionMatches)}), 46},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.Name);
    ExpectWellFormed(list.List);
    // Expected is built from the base lists, so a change to a base list changes both sides alike;
    // only the fixed count on the next line catches it.
    EXPECT_EQ(Items(list.List), list.Expected);
    EXPECT_EQ(Items(list.List).size(), list.Count);
  }
  // The total lines follow the summary lines of the first languages, before
  // the wordings added later.
  EXPECT_EQ(Items(SCM::SummaryLineMatches).mid(40, 15), Items(SCM::TotalLineMatches));
}

TEST(StatementColumnMatches, KeywordsAsTheMatcherSeesThem) {
  // The keywords looked up here carry no blanks and are in capitals, which is the form the matcher
  // compares them in.
  const QStringList rowEnd = TMatchHelper::Keywords(SCM::RowEndMatches);
  EXPECT_TRUE(rowEnd.contains(QStringLiteral("MONEYADDED")));
  EXPECT_TRUE(rowEnd.contains(QStringLiteral("STARTBALANCE")));
  EXPECT_TRUE(TMatchHelper::Keywords(SCM::HeaderWordsSure).contains(QStringLiteral("DUEDATE")));

  // The leading blank of a keyword is dropped with the others.
  for (const char* text : {"Movimentazione depositi vincolati", " MOVIMENTAZIONE DEPOSITI VINCOLATI"}) {
    SCOPED_TRACE(text);
    // The mixed-case text and the upper-case text with a leading blank must both match the same
    // list.
    EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8(text), SCM::NonTransactionSectionMatches, true, true));
  }
  // Titles with accented or Cyrillic letters must match as printed.
  EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Débit"), SCM::DebitColumnMatches, true, true));
  EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Дата"), SCM::DateColumnMatches, true, true));
  // Of these three titles, only "Posting Date" is a date title, and MatchList gives 1 for them.
  EXPECT_EQ(
      TMatchHelper::MatchList({"Description", "Posting Date", "Amount"}, SCM::DateColumnMatches, true, true),
      1);
}

}  // namespace
