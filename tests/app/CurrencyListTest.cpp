/*
 * Checks the currency table's size and first and last codes, that description lookup ignores case,
 * and that an unknown code gives an empty description while its display text still shows the code
 * and separator.
 */
#include <gtest/gtest.h>

#include "app/CurrencyList.h"
#include "support/QtPrinters.h"

namespace {

TEST(CurrencyList, TableLookupAndDisplay) {
  const auto& list = TCurrencyList::GetList();
  ASSERT_EQ(list.size(), 166);  // seven codes are given twice
  QStringList first;
  for (int i = 0; i < 8; ++i) first << list[i].first;
  EXPECT_EQ(first, QStringList({"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL", "AED"}));
  EXPECT_EQ(list.last().first, QStringLiteral("ZWD"));
  // Lower-case "usd" still finds the entry.
  EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("usd")), QStringLiteral("United States Dollar"));
  EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("MXP")), QStringLiteral("Mexico Peso (old)"));
  EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("XDR")),
            QStringLiteral("International Monetary Fund (IMF) Special Drawing Rights"));
  EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("QQQ")), QString());
  EXPECT_EQ(TCurrencyList::DisplayText(QStringLiteral("USD")), QStringLiteral("USD - United States Dollar"));
  // The empty description leaves the code and " - " in place.
  EXPECT_EQ(TCurrencyList::DisplayText(QStringLiteral("QQQ")), QStringLiteral("QQQ - "));
}

}  // namespace
