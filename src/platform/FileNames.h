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

// Why a file could not be written.
enum class TWriteFailure {
  None,
  NotRegularFile,      // the name leads to a device, a pipe, a socket or the like
  IsFolder,            // the name leads to a folder
  NoSuchFolder,        // the folder it would go in does not exist
  PermissionDenied,    // the folder or the file may not be written by this user
  ReadOnlyFileSystem,  // the file system is mounted read-only
  NoSpace,             // the device (or the user's quota) is full
  Other,               // anything else the system said (Errno)
};

struct TWriteResult {
  TWriteFailure Failure = TWriteFailure::None;
  int Errno = 0;  // the system's error number, when one was given
  bool Written() const { return Failure == TWriteFailure::None; }
};

// Whether a file written under `name` may replace what the name leads to.
// A symbolic link is followed, whether its target exists or not, through
// every link of a chain: what is written (or refused) is the file at the
// end. Only a regular file or a name where nothing exists yet may be
// replaced; a device, a pipe, a socket or a folder never is (NotRegularFile,
// IsFolder). None when the name may be written.
TWriteResult CheckReplaceable(const QString& name);

// Writes `bytes` as the whole content of the file: to a new file beside it,
// which then replaces the named file in one step, so a failed write leaves
// the old file as it was. A symbolic link is followed as CheckReplaceable
// says (a dangling link gets its target created). An existing file keeps its
// permissions; a new one gets the usual ones (0666 less the umask).
//
// The new file has no name while it is written where the file system allows
// it (O_TMPFILE), so a write that is killed half-way leaves nothing behind.
// Elsewhere it is named "." + the file's name + ".varnoka-" + the process id
// + "-" + six characters, and such files left by a process of this user that
// no longer runs are removed at the next write into that folder. False when
// the file could not be written; `result`, when given, says why.
bool WriteWhole(const QString& name, const QByteArray& bytes, TWriteResult* result = nullptr);

}  // namespace FileNames
