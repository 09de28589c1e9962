// Whether a statement's text layer can be read at all. Some PDFs carry a
// font whose character map gives other letters than the ones printed:
// digits come out as letters, words as letter salad. Such a text has
// positions and sizes but no date, no amount and few words; reading it gives
// no transactions, and the user must be told why, not that the layout is
// unknown.
#pragma once

#include <QList>
#include <QStringList>

class TPage;

namespace TextLayer {

// True when several texts have the shape of an amount ("1,234.56",
// "-12.50") with letters where its digits stand, ten times as many as texts
// that read as a date or an amount, and most words of four letters or more are no
// words (no vowel, four consonants in a row, or a capital after a small
// letter).
bool MapsToWrongLetters(const QStringList& texts);
bool MapsToWrongLetters(const QList<TPage*>& pages);

}  // namespace TextLayer
