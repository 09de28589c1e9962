#include "pdf/TextLayer.h"

#include <QRegularExpression>
#include <algorithm>

#include "pdf/Page.h"
#include "pdf/TextElement.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateHelper.h"

namespace {

// Fewer amount-shaped texts than this prove nothing: a word such as
// "e.g.12" or an abbreviation may take the shape once or twice.
constexpr int kMinAmountShapes = 3;

bool IsVowel(QChar c) {
  const QString parts = c.decomposition();  // "É" is "E" and an accent
  const QChar base = (parts.isEmpty() ? c : parts.at(0)).toUpper();
  return QStringLiteral("AEIOUY").contains(base);
}

// A word of letters that no language the statements are written in makes.
bool IsNoWord(const QString& word) {
  bool vowel = false;
  int consonantsInARow = 0;
  for (qsizetype i = 0; i < word.size(); ++i) {
    const QChar c = word.at(i);
    if (IsVowel(c)) {
      vowel = true;
      consonantsInARow = 0;
    } else if (++consonantsInARow >= 4) {
      return true;
    }
    if (i > 0 && c.isUpper() && word.at(i - 1).isLower()) return true;
  }
  return !vowel;
}

// An amount's shape with letters where digits belong: "Dl,EHF.JK", "-qr.st".
bool IsAmountShapeWithLetters(const QString& text) {
  static const QRegularExpression shape(
      QStringLiteral("^[-+(]?[A-Za-z0-9]{1,3}([.,' ][A-Za-z0-9]{3})*[.,][A-Za-z0-9]{2}[)-]?$"));
  if (!shape.match(text).hasMatch()) return false;
  for (const QChar c : text)
    if (c.isLetter()) return true;
  return false;
}

}  // namespace

namespace TextLayer {

bool MapsToWrongLetters(const QStringList& texts) {
  int amountShapes = 0;
  int readable = 0;  // dates and amounts
  int words = 0;
  int noWords = 0;
  for (const QString& text : texts) {
    const QString value = text.trimmed();
    if (TDateHelper::ReadsAsDate(value) || TTextElement::CheckIfAmount(value)) ++readable;
    if (IsAmountShapeWithLetters(value)) ++amountShapes;
    for (const QString& word : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (word.size() < 4 || !std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }))
        continue;
      ++words;
      if (IsNoWord(word)) ++noWords;
    }
  }
  // A few digits the font maps right may still make a date or an amount.
  return amountShapes >= kMinAmountShapes && readable * 10 < amountShapes && words > 0 && 2 * noWords > words;
}

bool MapsToWrongLetters(const QList<TPage*>& pages) {
  QStringList texts;
  for (const TPage* page : pages)
    for (const TTextElement* e : page->Texts) texts.append(e->Value());
  return MapsToWrongLetters(texts);
}

}  // namespace TextLayer
