/*
 * Keeps typed settings in one ini file through QSettings: scalars under "main/key", lists in a
 * "main_key" group. FStatus holds the outcome of the last open or write. Each write through Store
 * clears a stuck access error by reopening, sets the value, then goes through Sync, which turns
 * QSettings' lasting status flag into this write's own result. AddString edits the file's bytes
 * directly so hand-written lines survive, then reloads. Two function-local static stores serve the
 * program's file and the maker-wide file, and InitStorages assigns both.
 */
#include "app/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <optional>

#include "platform/FileNames.h"
#include "platform/KnownFolders.h"
#include "platform/MessageSink.h"

namespace {

const QString kSection = QStringLiteral("main");

// ScalarKey("x") gives "main/x", which QSettings writes as key x under [main].
QString ScalarKey(const QString& key) { return kSection + u'/' + key; }

QString ListSection(const QString& key) { return kSection + u'_' + key; }

// The C locale keeps '.' as the decimal point whatever the user's locale, and shortest form writes
// 0.1 as "0.1", not 0.10000000000000001.
QString FloatText(double value) { return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest); }

// Sorting both key lists makes their order irrelevant; true only when both hold the same keys with
// equal values.
bool SameContent(const QSettings& a, const QSettings& b) {
  QStringList keys = a.allKeys();
  QStringList otherKeys = b.allKeys();
  keys.sort();
  otherKeys.sort();
  if (keys != otherKeys) return false;
  for (const QString& key : keys) {
    if (a.value(key) != b.value(key)) return false;
  }
  return true;
}

}  // namespace

TStorage::TStorage() = default;

TStorage::~TStorage() { Close(); }

bool TStorage::AssignFile(const QString& aFileName) {
  // Closing first syncs pending changes to the old file before the name changes.
  Close();
  FIniFileName = aFileName;
  return Open();
}

void TStorage::Close() {
  // The sync must come before reset so pending values reach disk; clearing the name makes a later
  // Open report NoFile.
  if (FIni) FIni->sync();
  FIni.reset();
  FIniFileName.clear();
  FStatus = TStorageStatus::NoFile;
}

bool TStorage::Open() {
  // Dropping the old object first means any failed open leaves no QSettings, so reads give
  // defaults.
  FIni.reset();
  if (FIniFileName.isEmpty()) {
    FStatus = TStorageStatus::NoFile;
    return false;
  }
  // Reading a FIFO would wait for a writer for ever; a folder or a device is
  // no settings file either. Such a store reads as defaults and writes nothing.
  const QFileInfo info(FIniFileName);
  if (info.exists() && !info.isFile()) {
    FStatus = TStorageStatus::NotAFile;
    return false;
  }
  // QSettings reads the file here and its status describes that read; a missing file gives NoError
  // and is created by the first write.
  FIni = std::make_unique<QSettings>(FIniFileName, QSettings::IniFormat);
  switch (FIni->status()) {
    case QSettings::NoError:
      FStatus = TStorageStatus::Ok;
      return true;
    case QSettings::FormatError:
      FStatus = TStorageStatus::FormatError;
      return false;
    case QSettings::AccessError:
      break;
  }
  FStatus = TStorageStatus::AccessError;
  return false;
}

QString TStorage::StorageFolder() const {
  if (FIniFileName.isEmpty()) return QString();
  QString folder = QFileInfo(FIniFileName).absolutePath();
  // Example: "/home/u/app.ini" gives "/home/u/".
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

bool TStorage::Sync() {
  // Sync dereferences FIni, so its callers check for a file first.
  FIni->sync();
  switch (FIni->status()) {
    case QSettings::NoError:
      FStatus = TStorageStatus::Ok;
      return true;
    case QSettings::FormatError: {
      // The flag stays from reading the damaged file and says nothing about
      // this write. The write replaced the file with a clean one exactly when
      // a fresh look at the file finds no damage and everything we hold.
      const QSettings fresh(FIniFileName, QSettings::IniFormat);
      // Reopening clears the flag left by the old read, so FStatus becomes Ok.
      if (fresh.status() == QSettings::NoError && SameContent(*FIni, fresh)) return Open();
      break;
    }
    case QSettings::AccessError:
      break;
  }
  // Forget what did not reach the disk, so that reads keep showing the file.
  Open();
  FStatus = TStorageStatus::AccessError;
  return false;
}

bool TStorage::Store(const QString& key, const QString& text) {
  if (!FIni) {
    FStatus = TStorageStatus::NoFile;
    return false;
  }
  // QSettings keeps its first error; start afresh so the result is this write's.
  if (FIni->status() == QSettings::AccessError) Open();
  FIni->setValue(ScalarKey(key), text);
  return Sync();
}

std::optional<QString> TStorage::StoredText(const QString& key) const {
  if (!FIni || !FIni->contains(key)) return std::nullopt;
  const QVariant value = FIni->value(key);
  // A hand-edited value with unquoted commas comes back as a list.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
  return value.toString();
}

QString TStorage::ReadString(const QString& key, const QString& value) const {
  return StoredText(ScalarKey(key)).value_or(value);
}

int TStorage::ReadInteger(const QString& key, int value) const {
  const std::optional<QString> text = StoredText(ScalarKey(key));
  if (!text) return value;
  bool ok = false;
  // Trimming accepts spaces around a hand-edited number; "abc" or "1.5" fail to parse and give the
  // default.
  const int result = text->trimmed().toInt(&ok, 10);
  return ok ? result : value;
}

bool TStorage::ReadBoolean(const QString& key, bool value) const {
  // Any nonzero integer reads as true; text such as "true" is no integer, so the default decides.
  return ReadInteger(key, value ? 1 : 0) != 0;
}

double TStorage::ReadFloat(const QString& key, double value) const {
  const std::optional<QString> text = StoredText(ScalarKey(key));
  if (!text) return value;
  bool ok = false;
  const double result = QLocale::c().toDouble(text->trimmed(), &ok);
  return ok ? result : value;
}

double TStorage::ReadDate(const QString& key, double value) const { return ReadFloat(key, value); }

void TStorage::ReadStringList(const QString& key, QStringList& value) const {
  if (!FIni) return;
  value.clear();
  const int count = ReadInteger(key, 0);
  if (count <= 0) return;
  // A damaged count must not make us read millions of empty items: read no
  // further than the last item stored.
  const QString section = ListSection(key);
  int stored = 0;
  FIni->beginGroup(section);
  const QStringList itemKeys = FIni->childKeys();
  FIni->endGroup();
  for (const QString& itemKey : itemKeys) {
    bool ok = false;
    // Example: count 3 with item keys "0", "2" and "7": "7" is ignored as not below the count, so
    // stored is 3 and the missing "1" reads as empty.
    const int index = itemKey.toInt(&ok);
    if (ok && index >= 0 && index < count) stored = qMax(stored, index + 1);
  }
  for (int i = 0; i < stored; ++i)
    value << StoredText(section + u'/' + QString::number(i)).value_or(QString());
}

bool TStorage::WriteString(const QString& key, const QString& value) { return Store(key, value); }

bool TStorage::WriteInteger(const QString& key, int value) { return Store(key, QString::number(value)); }

bool TStorage::WriteBoolean(const QString& key, bool value) {
  return Store(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TStorage::WriteFloat(const QString& key, double value) { return Store(key, FloatText(value)); }

bool TStorage::WriteDate(const QString& key, double value) { return Store(key, FloatText(value)); }

bool TStorage::WriteStringList(const QString& key, const QStringList& value) {
  if (!FIni) {
    FStatus = TStorageStatus::NoFile;
    return false;
  }
  if (FIni->status() == QSettings::AccessError) Open();
  const QString section = ListSection(key);
  // Erasing the whole group drops the items of a longer earlier list: five items and then two
  // leave no "2" to "4" behind.
  FIni->remove(section);
  if (value.isEmpty()) {
    // With no count stored, ReadStringList reads a count of 0 and returns an empty list.
    FIni->remove(ScalarKey(key));
  } else {
    FIni->setValue(ScalarKey(key), QString::number(value.size()));
    for (int i = 0; i < value.size(); ++i) FIni->setValue(section + u'/' + QString::number(i), value.at(i));
  }
  return Sync();
}

bool TStorage::AddString(const QString& key, const QString& value) {
  // A file that could not be read is never replaced: it may hold the
  // user's settings.
  if (!FIni || FStatus == TStorageStatus::AccessError) return false;
  QFile file(FIniFileName);
  // An added line would repeat a key that is already stored, so that case is written through
  // QSettings instead; an unreadable or missing file is handled the same way.
  if (ValueStored(key) || !file.open(QIODevice::ReadOnly)) return WriteString(key, value);
  QByteArray text = file.readAll();
  file.close();
  if (text.trimmed().isEmpty()) return WriteString(key, value);

  // New lines follow the file's own line ending, CRLF when any line uses it.
  const QByteArray newline = text.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
  const QByteArray line = key.toUtf8() + '=' + value.toUtf8() + newline;
  const QByteArray header = '[' + kSection.toUtf8() + ']';
  qsizetype at = 0;
  qsizetype insertAt = -1;
  while (at < text.size()) {
    qsizetype end = text.indexOf('\n', at);
    end = end < 0 ? text.size() : end + 1;
    // Trimming lets "  [main]\r\n" match; insertAt becomes the offset just past the header line,
    // so the new key comes first in the section.
    if (text.mid(at, end - at).trimmed() == header) {
      insertAt = end;
      break;
    }
    at = end;
  }
  // Without a [main] section, the header and the line are appended, with a line end added first
  // when the file's last line has none.
  if (insertAt < 0) {
    if (!text.endsWith('\n')) text += newline;
    text += header + newline + line;
  } else if (insertAt == text.size() && !text.endsWith('\n')) {
    text += newline + line;  // the header is the last line, without an end
  } else {
    text.insert(insertAt, line);
  }
  if (!FileNames::WriteWhole(FIniFileName, text)) {
    FStatus = TStorageStatus::AccessError;
    return false;
  }
  // Reloading rereads the written bytes; true only when the value read back equals the one
  // written.
  return Reload() && ReadString(key, QString()) == value;
}

bool TStorage::DeleteValue(const QString& key) {
  if (!FIni) {
    FStatus = TStorageStatus::NoFile;
    return false;
  }
  if (FIni->status() == QSettings::AccessError) Open();
  FIni->remove(ScalarKey(key));
  return Sync();
}

bool TStorage::ValueStored(const QString& key) const { return FIni && FIni->contains(ScalarKey(key)); }

bool TStorage::Flush() {
  if (!FIni) {
    FStatus = TStorageStatus::NoFile;
    return false;
  }
  return Sync();
}

bool TStorage::Reload() {
  // Pending changes are synced before the reopen rereads the file, so they are kept.
  if (FIni) FIni->sync();
  return Open();
}

QString TStorage::ErrorString() const {
  switch (FStatus) {
    case TStorageStatus::Ok:
      return QString();
    case TStorageStatus::NoFile:
      return QStringLiteral("No settings file is open.");
    case TStorageStatus::AccessError:
      return QStringLiteral("The settings file \"%1\" cannot be read or written.").arg(FIniFileName);
    case TStorageStatus::FormatError:
      return QStringLiteral(
                 "The settings file \"%1\" is damaged; the values that cannot be read are ignored.")
          .arg(FIniFileName);
    case TStorageStatus::NotAFile:
      return QStringLiteral("The settings file \"%1\" is not a regular file.").arg(FIniFileName);
  }
  return QString();
}

TStorage& AppStorage() {
  // Created on the first call and destroyed at program end, which runs ~TStorage and flushes.
  static TStorage storage;
  return storage;
}

TStorage& CompanyStorage() {
  static TStorage storage;
  return storage;
}

bool InitStorages(const QString& name) {
  const QString base = Platform::RoamingAppDataFolder();
  bool ok = true;
  // A file placed directly in the application-data folder wins; otherwise the
  // file lives in the maker's sub-folder.
  auto place = [&](const QString& fileName) -> QString {
    if (base.isEmpty()) return fileName;
    if (QFileInfo(base + fileName).isFile()) return base + fileName;
    const QString folder = base + QStringLiteral("Quillbrook");
    if (!QDir().mkpath(folder)) ok = false;
    return folder + u'/' + fileName;
  };
  // AssignFile runs before "&& ok" is checked, so the second store is assigned even when the first
  // failed.
  ok = AppStorage().AssignFile(place(name + QStringLiteral(".ini"))) && ok;
  ok = CompanyStorage().AssignFile(place(QStringLiteral("quillbrook.ini"))) && ok;
  return ok;
}

void ReportUnreadableStorages() {
  for (const TStorage* storage : {&AppStorage(), &CompanyStorage()}) {
    // Only unreadable files and names that are not regular files are reported; a damaged file
    // still gives its readable values.
    if (storage->Status() != TStorageStatus::AccessError && storage->Status() != TStorageStatus::NotAFile)
      continue;
    Platform::ShowMessageBox(QStringLiteral("The saved settings in \"%1\" could not be read; the defaults "
                                            "are used.")
                                 .arg(storage->FileName()),
                             Platform::TMessageKind::Warning);
  }
}

void ResetStorages() {
  AppStorage().Close();
  CompanyStorage().Close();
}
