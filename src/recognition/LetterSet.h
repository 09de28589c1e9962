// Letter sets: which of the letters A..Z (case ignored) a text holds, as bits
// 0..25 of a number. The recognisers search short texts for long lists of
// words, ignoring case; a set rules out, with a few bit operations, the
// searches that cannot succeed.
//
// The rule that makes this safe: in a text of ASCII characters only, a word is
// found ignoring case only where each of its letters is present, and a word
// holding any other character is never found (case folding never turns an
// ASCII character into another one, nor another one into ASCII in the word).
// A text holding any non-ASCII character gets the full set: every word may
// occur in it and it is searched as before.
#pragma once

#include <QStringView>
#include <QtGlobal>
#include <string_view>

namespace LetterSet {

// Set in a word's set when the word holds a non-ASCII character; never set in
// the set of an ASCII text, so such a word is ruled out for it.
constexpr quint32 kNotAscii = 1u << 31;
// The set of a text that may hold any word.
constexpr quint32 kAny = ~0u;

// The letters of a word to be searched for.
constexpr quint32 OfWord(std::u16string_view s) {
  quint32 set = 0;
  for (const char16_t c : s) {
    if (c >= 0x80) return set | kNotAscii;
    const char16_t lower = c | 0x20;  // only ASCII letters land on a..z
    if (lower >= u'a' && lower <= u'z') set |= 1u << (lower - u'a');
  }
  return set;
}

// The letters of a text to be searched in.
inline quint32 OfText(QStringView s) {
  const quint32 set = OfWord(std::u16string_view(s.utf16(), static_cast<std::size_t>(s.size())));
  return (set & kNotAscii) ? kAny : set;
}

// False only when a word of set `wordSet` cannot occur, case ignored, in a text
// of set `textSet`.
constexpr bool MayContain(quint32 textSet, quint32 wordSet) { return (wordSet & ~textSet) == 0; }

}  // namespace LetterSet
