/*
 * Builds a row or header line one element at a time. It tracks the line's bounding box and its
 * first date and first amount, and searches its texts for keywords.
 */
#include "pdf/Line.h"

#include "recognition/MatchHelper.h"

void TLine::AddText(TTextElement* t) {
  if (t->isDate() && DateText == nullptr) DateText = t;
  // A whole number is never taken as the line's amount.
  if (t->ElementType() == TTextElementType::tenumber && !t->isWholeNumber() && AmountText == nullptr)
    AmountText = t;
  Texts.append(t);
  if (Texts.size() == 1) {
    Top = t->Top;
    Bottom = t->Bottom();
    Left = t->Left;
    Right = t->Right();
  } else {
    Top = qMin(Top, t->Top);
    Bottom = qMax(Bottom, t->Bottom());
    Left = qMin(Left, t->Left);
    Right = qMax(Right, t->Right());
  }
  // Example: with Bottom 110 after the add and a new element 10 high, Middle becomes 105.
  Middle = Bottom - t->Height / 2;
  LastLineHeight = t->Height;
}

void TLine::Clear() {
  Texts.clear();
  Top = 0;
  Left = 0;
  Bottom = 0;
  Right = 0;
}

bool TLine::HasText(const QString& s) const {
  const QStringList keywords = TMatchHelper::SplitCommaText(s.toUpper());
  for (const TTextElement* t : Texts) {
    const QString value = t->Value().toUpper();
    for (const QString& keyword : keywords) {
      // An empty keyword would be found in every text.
      if (!keyword.isEmpty() && value.contains(keyword)) return true;
    }
  }
  return false;
}
