// One positioned piece of text from a statement page, with whole-point
// geometry (Top grows downward, Left rightward) and a classification as text,
// number or date that is redone on every write of the value.
//
// Classifying has a process-wide side effect on the date reader: a date
// written with "/" or an amount written with a decimal "." shows that "." is
// no date separator in this statement, and the date reader is told so for the
// rest of the run (the parsing run switches it back on at its start).
#pragma once

#include <QString>

#include "model/ReadingMap.h"

class TLine;

// Ordinals matter: tenull is what an element that never got a value has.
enum class TTextElementType { tenull = 0, tetext = 1, tenumber = 2, tedate = 3 };

class TTextElement {
 public:
  explicit TTextElement(const QString& aValue);
  TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth);

  const QString& Value() const { return FValue; }
  // Stores the text and classifies it (see the header paragraph).
  void SetValue(const QString& aValue);
  TTextElementType ElementType() const { return FElementType; }

  int Right() const { return Left + Width - 1; }
  int Bottom() const { return Top + Height - 1; }
  int Middle() const { return Top + Height / 2; }
  int HMiddle() const { return Left + Width / 2; }

  // The amount the value reads as; 0 when it is none.
  double AmountValue() const;
  // The date the value reads as, with Year for a date written without one
  // (0: the date reader's default year); 0 when it is none.
  double DateValue() const;

  bool isAmount() const;
  bool isDate() const { return FElementType == TTextElementType::tedate; }
  bool isText() const { return FElementType == TTextElementType::tetext; }
  // A short number without decimals, or a positive integer once check marks
  // ("^", "*") are taken off, whatever the classification said.
  bool isWholeNumber() const;
  QString ElementTypeAsString() const;

  // Splits "01/15 PAYMENT" at the blank after the longest date prefix among
  // the first 20 characters; false, outputs untouched, when there is none.
  bool ExtractDate(QString& sdate, QString& smemo) const;
  // The same with the longest amount prefix.
  bool ExtractAmount(QString& samount, QString& smemo) const;
  bool StartsWithDate() const;

  // An amount with decimals: 12.5 and 12,50 are, 12 is not.
  static bool CheckIfAmount(const QString& s);
  static bool CheckIfDate(const QString& s);
  // A positive integer once "^" and "*" are removed and blanks trimmed.
  static bool CheckIfNumber(const QString& s);

  // Reads the whole of s as a 32-bit integer: leading blanks, an optional
  // sign, decimal digits, or hexadecimal digits after "$" or "0x"; nothing
  // may follow. Gives defaultValue when s does not read.
  static int ReadInteger(const QString& s, int defaultValue);

  // Geometry. The element and t share at least one horizontal point.
  bool FitsElementVertically(const TTextElement& t) const;
  // The element lies in the line's vertical band.
  bool FitsLineHorizontally(const TLine& line) const;
  // The element lies under the header's horizontal span.
  bool FitsLineVertically(const TLine& header) const;
  // The element's span and the line's overlap and the line starts left of the
  // element's middle (all strict).
  bool UnderLine(const TLine& line) const;

  // Where the element's characters stand on page `page` (from 1), for the
  // reading map: the extractor counts Top at the characters' lower edge,
  // so they cover Top - Height to Top.
  TSourceBox PrintedBox(int page) const { return {page, Left, Top - Height, Right(), Top}; }

  // Year for a date written without one; 0 = none. Set by the table model.
  int Year = 0;
  int Top = 0;
  int Left = 0;
  int Width = 0;
  int Height = 0;

 private:
  QString FValue;
  TTextElementType FElementType = TTextElementType::tenull;
  // isAmount's answer for FValue, kept with the decimal mark it was found
  // under: row building asks it of the same elements again and again, and the
  // answer depends on the value and that mark alone.
  mutable bool FAmountKnown = false;
  mutable bool FIsAmount = false;
  mutable QChar FAmountMark;
};
