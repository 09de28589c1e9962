// ISO 4217 currency codes with English descriptions ("USD" - "United States
// Dollar"), for the currency box: it lists a few codes and draws each as code
// + " - " + description. 166 codes; the seven the box lists come first.
// Looking a code up ignores case; an unknown code has no description.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TCurrencyList {
 public:
  // code/description pairs in table order.
  static const QList<QPair<QString, QString>>& GetList();
  static QString GetDescription(const QString& currency);
  // The text an entry of the currency box shows: "USD - United States Dollar".
  static QString DisplayText(const QString& currency);
  // The codes the currency box lists.
  static QString ShortList() { return QStringLiteral("USD,GBP,EUR,AUD,CAD,NZD,BRL"); }
};
