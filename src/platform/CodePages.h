// Code-page conversion for the files the program writes, and the best-fit
// ASCII folding that QFX readers expecting plain ASCII need. Both go through
// ICU: ucnv for the code pages, the "Latin-ASCII" transliterator for the
// folding (accented Latin letters lose their accents, ligatures and typographic
// punctuation get their ASCII spelling).
#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// The code pages the QFX file can be written in. Western stands for the
// system ANSI code page of a Western-European Windows, 1252, whatever the
// locale of this machine.
enum class TCodePage { Windows1252, ShiftJis932, Windows1255, Utf8, UsAscii };

// `text` in `codePage`. Characters the code page cannot represent become the
// converter's substitution character ("?" or its code-page equivalent). No
// byte-order mark is added. An ICU failure gives an empty array.
QByteArray EncodeText(const QString& text, TCodePage codePage);

// The reverse of EncodeText, for tests and readers.
QString DecodeText(const QByteArray& bytes, TCodePage codePage);

// Folds `text` to US-ASCII: ASCII stays as it is, Latin letters with accents
// become their base letters, and every character left outside ASCII becomes
// "?". Characters below 32 are kept; callers decide what to do with them.
QString BestFitAscii(const QString& text);

}  // namespace Platform
