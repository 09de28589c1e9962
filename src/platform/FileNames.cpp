#include "platform/FileNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <vector>

namespace FileNames {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // byte b (0x80..0xFF) becomes U+DC00 + b

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 0 when the bytes there
// are no valid sequence (overlong forms, surrogates and values above U+10FFFF
// are not valid).
int SequenceLength(const QByteArray& bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  const qsizetype left = bytes.size() - at;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && IsContinuation(byte(at + 1)) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (left < 3 || !IsContinuation(byte(at + 1)) || !IsContinuation(byte(at + 2))) return 0;
    if (lead == 0xE0 && byte(at + 1) < 0xA0) return 0;  // overlong
    if (lead == 0xED && byte(at + 1) > 0x9F) return 0;  // a surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (left < 4 || !IsContinuation(byte(at + 1)) || !IsContinuation(byte(at + 2)) ||
        !IsContinuation(byte(at + 3)))
      return 0;
    if (lead == 0xF0 && byte(at + 1) < 0x90) return 0;  // overlong
    if (lead == 0xF4 && byte(at + 1) > 0x8F) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

void AppendUtf8(QByteArray& out, char32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

bool Stat(const QString& name, struct stat& info) {
  const QByteArray native = ToNative(name);
  return !native.isEmpty() && ::stat(native.constData(), &info) == 0;
}

// False when the write failed; errno says why.
bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    if (wrote == 0) {
      errno = ENOSPC;
      return false;
    }
    done += wrote;
  }
  return true;
}

TWriteResult Failed(int error) {
  TWriteResult result;
  result.Errno = error;
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      result.Failure = TWriteFailure::NoSpace;
      break;
    case EROFS:
      result.Failure = TWriteFailure::ReadOnlyFileSystem;
      break;
    case ENOENT:
    case ENOTDIR:
      result.Failure = TWriteFailure::NoSuchFolder;
      break;
    case EISDIR:
      result.Failure = TWriteFailure::IsFolder;
      break;
    case EACCES:
    case EPERM:
      result.Failure = TWriteFailure::PermissionDenied;
      break;
    default:
      result.Failure = TWriteFailure::Other;
  }
  return result;
}

TWriteResult Failed(TWriteFailure failure) {
  TWriteResult result;
  result.Failure = failure;
  return result;
}

// Follows the chain of symbolic links that starts at `path` to the name at
// its end (`path` itself when it is no link); a link's relative target is
// taken from the link's own folder. False with ELOOP for a loop.
bool FollowLinks(QByteArray& path, int& error) {
  constexpr int kMaxLinks = 40;  // as the kernel allows in one path
  std::vector<char> buffer(PATH_MAX);
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    const ssize_t length = ::readlink(path.constData(), buffer.data(), buffer.size());
    if (length < 0 || size_t(length) >= buffer.size()) {
      error = length < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    QByteArray next(buffer.data(), length);
    if (!next.startsWith('/')) {
      const qsizetype slash = path.lastIndexOf('/');
      if (slash >= 0) next.prepend(path.left(slash + 1));
    }
    path = next;
  }
  error = ELOOP;
  return false;
}

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  if (slash == 0) return QByteArrayLiteral("/");
  return path.left(slash);
}

QByteArray BaseNameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// What the end of the link chain at `target` is; `target` becomes that name.
TWriteResult Resolve(QByteArray& target) {
  if (target.isEmpty()) return Failed(ENOENT);
  int error = 0;
  if (!FollowLinks(target, error)) return Failed(error);
  struct stat info {};
  if (::lstat(target.constData(), &info) == 0) {
    if (S_ISREG(info.st_mode)) return {};
    return Failed(S_ISDIR(info.st_mode) ? TWriteFailure::IsFolder : TWriteFailure::NotRegularFile);
  }
  if (errno != ENOENT) return Failed(errno);
  // A new name: its folder must be there.
  if (::stat(FolderOf(target).constData(), &info) != 0) return Failed(errno);
  if (!S_ISDIR(info.st_mode)) return Failed(TWriteFailure::NoSuchFolder);
  return {};
}

// The mark of our temporary files: "." + name + ".varnoka-" + pid + "-" +
// six characters.
constexpr char kTemporaryMark[] = ".varnoka-";

QByteArray RandomSuffix() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray suffix(6, 'X');
  for (char& c : suffix) c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
  return suffix;
}

QByteArray TemporaryName(const QByteArray& target) {
  return FolderOf(target) + '/' + '.' + BaseNameOf(target) + kTemporaryMark +
         QByteArray::number(qint64(::getpid())) + '-' + RandomSuffix();
}

// The process id a temporary file name of ours carries, or 0 when the name
// is not one of ours.
pid_t TemporaryOwner(const char* entry) {
  const QByteArray name(entry);
  if (!name.startsWith('.')) return 0;
  const qsizetype mark = name.lastIndexOf(kTemporaryMark);
  if (mark <= 0) return 0;
  const QByteArray tail = name.mid(mark + qsizetype(sizeof kTemporaryMark) - 1);
  const qsizetype dash = tail.indexOf('-');
  if (dash <= 0 || tail.size() - dash - 1 != 6) return 0;
  bool ok = false;
  const qint64 pid = tail.left(dash).toLongLong(&ok);
  return ok && pid > 0 && pid <= INT_MAX ? pid_t(pid) : 0;
}

// Removes the temporary files in `folder` that a process of this user left
// when it was killed while writing: the process named in the file's name no
// longer runs.
void RemoveStaleTemporaries(const QByteArray& folder) {
  DIR* directory = ::opendir(folder.constData());
  if (!directory) return;
  const int folderFd = ::dirfd(directory);
  while (const dirent* entry = ::readdir(directory)) {
    const pid_t owner = TemporaryOwner(entry->d_name);
    if (owner == 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    ::unlinkat(folderFd, entry->d_name, 0);
  }
  ::closedir(directory);
}

// Writes the content into `fd` and makes it durable with `mode`.
bool FillFile(int fd, const QByteArray& bytes, mode_t mode) {
  return WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
}

// Writes through an unnamed file in the target's folder, which gets a name
// only once it is whole. False with *unsupported set when the file system
// has no unnamed files (then nothing was done).
bool WriteUnnamed(const QByteArray& target, const QByteArray& bytes, mode_t mode, bool& unsupported,
                  int& error) {
  unsupported = false;
#ifdef O_TMPFILE
  const int fd = ::open(FolderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) {
    error = errno;
    unsupported = error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
    return false;
  }
  bool written = FillFile(fd, bytes, mode);
  if (!written) error = errno;
  QByteArray temporary;
  if (written) {
    // The file gets a name of ours, then takes the target's in one step:
    // linkat cannot replace an existing name.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    int tries = 0;
    for (;;) {
      temporary = TemporaryName(target);
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0) break;
      if (errno != EEXIST || ++tries == 100) {
        // Without /proc the file cannot be named: the named way serves.
        unsupported = errno == ENOENT;
        error = errno;
        temporary.clear();
        written = false;
        break;
      }
    }
  }
  if (::close(fd) != 0 && written) {
    error = errno;
    written = false;
  }
  if (written && ::rename(temporary.constData(), target.constData()) != 0) {
    error = errno;
    written = false;
  }
  if (!written && !temporary.isEmpty()) ::unlink(temporary.constData());
  return written;
#else
  (void)target;
  (void)bytes;
  (void)mode;
  (void)error;
  unsupported = true;
  return false;
#endif
}

bool WriteNamed(const QByteArray& target, const QByteArray& bytes, mode_t mode, int& error) {
  QByteArray temporary = TemporaryName(target);
  temporary.chop(6);
  temporary += "XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = errno;
    return false;
  }
  bool written = FillFile(fd, bytes, mode);
  if (!written) error = errno;
  if (::close(fd) != 0 && written) {
    error = errno;
    written = false;
  }
  if (written && ::rename(temporary.constData(), target.constData()) != 0) {
    error = errno;
    written = false;
  }
  if (!written) ::unlink(temporary.constData());
  return written;
}

}  // namespace

QString FromNative(const QByteArray& bytes) {
  QString name;
  name.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    const int length = SequenceLength(bytes, at);
    if (length == 0) {
      name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at])));
      ++at;
      continue;
    }
    name += QString::fromUtf8(bytes.constData() + at, length);
    at += length;
  }
  return name;
}

QByteArray ToNative(const QString& name) {
  QByteArray out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      AppendUtf8(out, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
      ++i;
    } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      out += char(unit - kEscapeBase);
    } else if (QChar::isSurrogate(unit)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

bool IsFile(const QString& name) {
  struct stat info {};
  return Stat(name, info) && S_ISREG(info.st_mode);
}

bool SameFile(const QString& a, const QString& b) {
  struct stat first {};
  struct stat second {};
  return Stat(a, first) && Stat(b, second) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

TWriteResult CheckReplaceable(const QString& name) {
  QByteArray target = ToNative(name);
  return Resolve(target);
}

bool WriteWhole(const QString& name, const QByteArray& bytes, TWriteResult* result) {
  TWriteResult outcome;
  QByteArray target = ToNative(name);
  outcome = Resolve(target);
  if (outcome.Written()) {
    mode_t mode = 0;
    struct stat info {};
    if (::stat(target.constData(), &info) == 0) {
      mode = info.st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    RemoveStaleTemporaries(FolderOf(target));
    int error = 0;
    bool unsupported = false;
    const bool written = WriteUnnamed(target, bytes, mode, unsupported, error) ||
                         (unsupported && WriteNamed(target, bytes, mode, error));
    if (!written) outcome = Failed(error);
  }
  if (result) *result = outcome;
  return outcome.Written();
}

}  // namespace FileNames
