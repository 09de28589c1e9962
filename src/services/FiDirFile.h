// The institution directory file ("fidir.txt") that an installed Quicken or
// QuickBooks keeps: what its lines say and which of them the lookup lists.
// The file is outside input: a line that cannot be an institution is
// skipped and counted, never trusted, and nothing in it can make the reader
// fail.
//
// Layout (read only; the program relies on it):
// - plain text in the Windows ANSI code page (1252), or in the encoding its
//   byte-order mark names; lines end in CR LF, LF or CR;
// - the first two lines are headers;
// - every further line is one institution, its fields separated by TABs
//   (every TAB separates; blanks belong to the fields; a field that starts
//   with a double quote is a quoted string, "" standing for one quote);
// - field 1: the identifier (the INTU.BID); field 4: the name;
// - fields 8 to 10: the first whose upper-cased text contains "ACTIVE" is the
//   status; an institution whose status, trimmed and upper-cased, is not
//   exactly "ACTIVE" (INACTIVE, say) is not listed; one without a status
//   field is;
// - the fields after the status field up to field 12 (only field 12 without
//   a status field): the first whose upper-cased text contains
//   "&WEB-CONNECT" is the services text, trimmed and upper-cased.
// A line with fewer fields simply lacks those values. A line whose
// identifier is empty, longer than 32 characters, or holds blanks or control
// characters is malformed: it is not listed and is counted.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TFiDirEntry {
  QString BankID;
  QString Name;
  QString Services;
  bool Listed = true;  // the status allows it (active, or no status field)
};

namespace FiDirFile {

inline constexpr int kHeaderLines = 2;
// A larger file is not a directory of institutions; it is not read.
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// The text of the file's bytes: the byte-order mark's encoding, else 1252.
QString DecodeText(const QByteArray& bytes);
// The lines of a text with CR LF, LF or CR line ends.
QStringList SplitLines(const QString& text);
// The lines of the file, headers included; false when it cannot be read or
// is larger than kMaxFileBytes.
bool LoadLines(const QString& fileName, QStringList& lines);

// The fields of one line, quoted fields unquoted.
QStringList SplitFields(const QString& line);

enum class TLineKind { Institution, Blank, Malformed };
// Reads one institution line (not a header) into `entry`.
TLineKind ReadLine(const QString& line, TFiDirEntry& entry);

}  // namespace FiDirFile
