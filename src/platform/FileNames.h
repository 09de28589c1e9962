// File names as the system gives them. On Linux a file name is a string of
// bytes, usually UTF-8 but not always: a name written by an older program
// may hold a Latin-1 "é" byte. Qt decodes such a byte to U+FFFD and encodes
// that back as three other bytes, so the file is then "missing" and an output
// lands under another name. Here every byte that is not part of valid UTF-8
// becomes the lone low surrogate U+DC80 + byte (the "surrogate escape" that
// Python uses for the same purpose) and turns back into that byte on the way
// out, so every name survives the round trip exactly.
//
// Names that came from the command line go through FromNative; every file
// operation on such a name goes through ToNative or the helpers below, never
// through Qt's own file name encoding.
#pragma once

#include <QByteArray>
#include <QString>

namespace FileNames {

// The name for the bytes the system gave (argv, a directory entry).
QString FromNative(const QByteArray& bytes);
// The bytes to hand the system for a name made by FromNative (or any other
// text: valid text is UTF-8 encoded as Qt would).
QByteArray ToNative(const QString& name);

// A regular file (after following symbolic links) exists under that name.
bool IsFile(const QString& name);
// Whether both names lead to one file (the same device and inode, so a
// symbolic or hard link counts as the same file). False when either name
// leads to no file.
bool SameFile(const QString& a, const QString& b);

// Writes `bytes` as the whole content of the file: to a new file beside it,
// which then replaces the named file in one step, so a failed write leaves
// the old file as it was. A symbolic link is followed: its target is
// replaced. An existing file keeps its permissions; a new one gets the
// usual ones (0666 less the umask). False when the file could not be written.
bool WriteWhole(const QString& name, const QByteArray& bytes);

}  // namespace FileNames
