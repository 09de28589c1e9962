/*
 * Turns language files into window texts and keeps one shared translator for the program.
 * ReadLanguageText looks for a language's file through the path list and checks it with
 * DecodeLanguageBytes. When the file is missing or rejected, it uses the built-in resource
 * instead, and ParseLanguageText splits the text into named sections. Translate reads the current
 * file again for each window, applies every "key = value" line through ParseLanguageEntry and
 * records the window, so that SetLanguage can run the pass again. Translator() builds the shared
 * instance on first use, taking the first available language from the installer's locale and then
 * the user's.
 */
#include "services/Translator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <memory>

#include "platform/InstallerSettings.h"
#include "platform/MessageSink.h"

namespace Services {

namespace {

// Only header lines (those holding '[') reach here; the name runs from the first '[' to the next
// ']', or to the line end without one, so "x[Main] y" gives "Main".
QString SectionNameOf(const QString& line) {
  const qsizetype open = line.indexOf(QLatin1Char('['));
  const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
  return close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
}

// A "\r\n" pair counts as one break, but "\r" or "\n" alone each end a line too; "a\r\nb\n" gives
// ["a","b"], while "a\n\nb" keeps the empty middle line, and a trailing break adds no empty line.
QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines << text.mid(start, i - start);
    if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < n) lines << text.mid(start);
  return lines;
}

// The language's own name in that language ("English", "Deutsch"). Qt names
// a locale's language with its regional variant ("Canadian English",
// "Österreichisches Deutsch"); the plain name is the shortest of them.
QString NativeLanguageName(QLocale::Language language) {
  // Caches each language's result, an empty one included, so matchingLocales is scanned once per
  // language.
  static QHash<int, QString> names;
  const auto known = names.constFind(int(language));
  if (known != names.constEnd()) return *known;
  QString name;
  for (const QLocale& locale : QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory)) {
    const QString candidate = locale.nativeLanguageName();
    // On equal lengths the first locale found keeps the name.
    if (!candidate.isEmpty() && (name.isEmpty() || candidate.size() < name.size())) name = candidate;
  }
  names.insert(int(language), name);
  return name;
}

}  // namespace

// Lines before any header go to kDefaultSection and empty lines are dropped. Any line holding '['
// starts a section, even mid-line. A header with no lines under it adds no section, and a repeated
// header adds a second section of that name, of which GetTranslateStrings only finds the first.
TLanguageFileContent ParseLanguageText(const QString& text) {
  TLanguageFileContent content;
  QString sectionName = QString::fromLatin1(kDefaultSection);
  // -1 means the section named by the last header has no entry yet; it is appended at its first
  // line.
  qsizetype current = -1;
  for (const QString& line : SplitLines(text)) {
    if (line.isEmpty()) continue;
    if (line.contains(QLatin1Char('['))) {
      sectionName = SectionNameOf(line);
      current = -1;
      continue;
    }
    if (current < 0) {
      content.append({sectionName, {}});
      current = content.size() - 1;
    }
    content[current].second << line;
  }
  return content;
}

// Only the first '=' splits, so "5 = a=b" gives key 5 and value "a=b". The number is masked to 16
// bits: "65537=x" gives 1 and "-1=x" gives 65535. With no '=', both the key and the value are
// empty (0).
void ParseLanguageEntry(const QString& line, quint16& key, QString& value) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  bool ok = false;
  const qlonglong number = (eq < 0 ? line : line.left(eq)).trimmed().toLongLong(&ok, 10);
  key = ok && eq >= 0 ? quint16(quint64(number) & 0xFFFF) : 0;
  value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

bool DecodeLanguageBytes(const QByteArray& bytes, QString& text, QString& why) {
  text.clear();
  // The size is checked first, so a large file is not searched or decoded.
  if (bytes.size() > kMaxLanguageFileBytes) {
    why = QStringLiteral("it is larger than %1 MB").arg(kMaxLanguageFileBytes / (1024 * 1024));
    return false;
  }
  if (bytes.contains('\0')) {
    why = QStringLiteral("it is not a text file");
    return false;
  }
  // Stateless decoding reports bad UTF-8 through hasError once the whole body is decoded; the
  // byte-order mark is cut off beforehand so it does not become text.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QByteArrayView body(bytes);
  if (body.startsWith("\xEF\xBB\xBF")) body = body.sliced(3);
  QString decoded = decoder.decode(body);
  if (decoder.hasError()) {
    why = QStringLiteral("it is not UTF-8 text");
    return false;
  }
  // i runs up to size() so that a last line without a line end is measured too. Each '\r' and '\n'
  // ends a line, and lengths count UTF-16 units: a line of 16385 units fails.
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i <= decoded.size(); ++i) {
    if (i < decoded.size() && decoded.at(i) != QLatin1Char('\n') && decoded.at(i) != QLatin1Char('\r'))
      continue;
    if (i - lineStart > kMaxLanguageLineChars) {
      why = QStringLiteral("it has a line longer than %1 characters").arg(kMaxLanguageLineChars);
      return false;
    }
    lineStart = i + 1;
  }
  text = std::move(decoded);
  return true;
}

TNorvaneTranslator::TNorvaneTranslator(const QString& appName) : FAppName(appName) {}

// A null window returns at once. When neither the named section nor the default one exists,
// PostTranslate still runs and the window is still registered. The result is true in every case.
bool TNorvaneTranslator::Translate(ITranslatable* O) {
  if (!O) return true;
  if (const QStringList* lines = GetTranslateStrings(O->GetTranslateSectionName())) {
    // A copy: the window may ask the translator for texts while it applies them.
    const QStringList entries = *lines;
    for (const QString& line : entries) {
      quint16 key = 0;
      QString value;
      ParseLanguageEntry(line, key, value);
      O->Translate(key, value);
    }
  }
  O->PostTranslate();
  if (!FTranslatedForms.contains(O)) FTranslatedForms.append(O);
  return true;
}

void TNorvaneTranslator::RemoveForm(ITranslatable* O) { FTranslatedForms.removeAll(O); }

// The file is not read here; each Translate reads it. The loop walks a copy and checks again, so a
// window removed by RemoveForm during an earlier window's pass is skipped.
void TNorvaneTranslator::SetLanguage(const QString& Value) {
  FLanguage = Value;
  const QList<ITranslatable*> forms = FTranslatedForms;
  for (ITranslatable* form : forms)
    if (FTranslatedForms.contains(form)) Translate(form);
}

// Clearing first means a language with no readable text leaves no sections, and
// GetTranslateStrings then returns null.
void TNorvaneTranslator::LoadLanguageFile() {
  FLanguageFileContent.clear();
  QString text;
  if (ReadLanguageText(FLanguage, text)) FLanguageFileContent = ParseLanguageText(text);
}

// `list` stays as it was when no text can be read; an empty aLanguage means the current language.
void TNorvaneTranslator::GetLanguageFile(const QString& aLanguage, QStringList& list) {
  QString text;
  if (ReadLanguageText(aLanguage.isEmpty() ? FLanguage : aLanguage, text)) list = SplitLines(text);
}

bool TNorvaneTranslator::IsTranslationAvailable(const QString& aLanguage) {
  return GetTranslationType(aLanguage) != TTranlationLanguageFileType::tlftNotAvailable;
}

// A disk file is only checked for existence. A file that reading would reject still counts as
// tlftFile, while ReadLanguageText falls back to the resource.
TTranlationLanguageFileType TNorvaneTranslator::GetTranslationType(const QString& aLanguage) {
  const QString lang = aLanguage.isEmpty() ? FLanguage : aLanguage;
  const QString name = GetFileName(lang);
  if (!name.isEmpty() && QFileInfo(name).isFile()) return TTranlationLanguageFileType::tlftFile;
  if (IsResourceLanguageFileAvailable(lang)) return TTranlationLanguageFileType::tlftResource;
  return TTranlationLanguageFileType::tlftNotAvailable;
}

QString TNorvaneTranslator::GetResourceLanguageFileName(const QString& aLang) const {
  return QStringLiteral("LNG_") + GetResourceLanguageName(aLang.isEmpty() ? FLanguage : aLang);
}

bool TNorvaneTranslator::IsResourceLanguageFileAvailable(const QString& aLang) const {
  return QFileInfo(QStringLiteral(":/") + GetResourceLanguageFileName(aLang)).isFile();
}

// "en-ca" becomes "EN_CA", so the resource is ":/LNG_EN_CA".
QString TNorvaneTranslator::GetResourceLanguageName(const QString& aLang) {
  return aLang.toUpper().replace(QLatin1Char('-'), QLatin1Char('_'));
}

// The returned pointer points into FLanguageFileContent and lasts only until the next call, which
// reloads it. The named section matches without regard to case, while the default one must match
// exactly.
const QStringList* TNorvaneTranslator::GetTranslateStrings(const QString& Name) {
  LoadLanguageFile();
  for (const TLanguageSection& section : FLanguageFileContent)
    if (section.first.compare(Name, Qt::CaseInsensitive) == 0) return &section.second;
  for (const TLanguageSection& section : FLanguageFileContent)
    if (section.first == QLatin1String(kDefaultSection)) return &section.second;
  return nullptr;
}

// With aPath given, the name is built without checking it; aPath must end in "/". Otherwise the
// first folder holding the file wins. Failing that, the last folder's name is returned so that
// callers can test it, or an empty string when there are no folders.
QString TNorvaneTranslator::GetFileName(const QString& aLang, const QString& aPath) const {
  const QString lang = aLang.isEmpty() ? FLanguage : aLang;
  const QString fileName = lang + QStringLiteral(".lng");
  if (!aPath.isEmpty()) return aPath + fileName;
  for (const QString& folder : FPathList)
    if (QFileInfo(folder + fileName).isFile()) return folder + fileName;
  return FPathList.isEmpty() ? QString() : FPathList.last() + fileName;
}

// InsertPath prepends, so this is the folder added most recently by it.
QString TNorvaneTranslator::GetPathToWrite() const {
  return FPathList.isEmpty() ? QString() : FPathList.first();
}

// An Austrian German locale gives "de" or, with the country, "de-at".
QString TNorvaneTranslator::GetLanguageForLocale(const QLocale& Locale, bool AddCountry) {
  const QString language = QLocale::languageToCode(Locale.language()).toLower();
  if (!AddCountry) return language;
  return language + QLatin1Char('-') + QLocale::territoryToCode(Locale.territory()).toLower();
}

QString TNorvaneTranslator::GetDefaultLanguage() const { return GetLanguageForLocale(FCurrentLocale, true); }

QString TNorvaneTranslator::GetDefaultCountry() const {
  return QLocale::territoryToCode(FCurrentLocale.territory()).toLower();
}

// Reads the "Installer Language" setting for this application; an empty or unknown value gives the
// current locale.
QLocale TNorvaneTranslator::GetInstallerLocale() const {
  return InstallerLanguageLocale(Platform::InstallerSetting(FAppName, QStringLiteral("Installer Language")),
                                 FCurrentLocale);
}

// The order is installer locale with country, then without, then the current locale the same way;
// for de_AT that is "de-at" then "de". With no installer setting the current locale is tried
// twice.
QString TNorvaneTranslator::GetDefaultAvailableLanguage() {
  for (const QLocale& locale : {GetInstallerLocale(), FCurrentLocale}) {
    const QString withCountry = GetLanguageForLocale(locale, true);
    if (IsTranslationAvailable(withCountry)) return withCountry;
    const QString language = GetLanguageForLocale(locale, false);
    if (IsTranslationAvailable(language)) return language;
  }
  return QStringLiteral("default");
}

// The language and country codes stand in where Qt gives no native names.
TMyLocaleInfo TNorvaneTranslator::GetMyLocaleInfo(const QLocale& Locale, bool CaptionCountry) {
  TMyLocaleInfo info;
  info.Language = GetLanguageForLocale(Locale, false);
  info.Country = QLocale::territoryToCode(Locale.territory()).toLower();
  QString nativeLanguage = NativeLanguageName(Locale.language());
  if (nativeLanguage.isEmpty()) nativeLanguage = info.Language;
  if (CaptionCountry) {
    QString nativeCountry = Locale.nativeTerritoryName();
    if (nativeCountry.isEmpty()) nativeCountry = info.Country;
    info.CountryLanguage = info.Language + QLatin1Char('-') + info.Country;
    info.Caption = QStringLiteral("%1 - %2 ( %3 )").arg(info.Language, nativeLanguage, nativeCountry);
  } else {
    info.CountryLanguage = info.Language;
    info.Caption = QStringLiteral("%1 - %2").arg(info.Language, nativeLanguage);
  }
  return info;
}

namespace {

// "C:\Lang" becomes "C:/Lang/", so file names can be appended directly.
QString WithSeparator(const QString& folder) {
  QString path = QDir::fromNativeSeparators(folder);
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace

// Unlike InsertPath, this adds duplicates, and the folder goes last, where it has the lowest
// priority.
void TNorvaneTranslator::AppendPath(const QString& folder) {
  if (!folder.isEmpty()) FPathList.append(WithSeparator(folder));
}

// Case-insensitive, so "C:/Lang/" and "c:/lang/" are one folder.
void TNorvaneTranslator::InsertPath(const QString& folder) {
  if (folder.isEmpty()) return;
  const QString path = WithSeparator(folder);
  for (const QString& known : FPathList)
    if (known.compare(path, Qt::CaseInsensitive) == 0) return;
  FPathList.prepend(path);
}

// The size comes from the file's metadata before opening. Reading one byte past the limit lets
// DecodeLanguageBytes catch a file that grew after that check. A missing file is not reported,
// while a rejected one is reported and the resource is tried next.
bool TNorvaneTranslator::ReadLanguageText(const QString& aLang, QString& text) {
  const QString path = GetFileName(aLang);
  QFileInfo info(path);
  if (!path.isEmpty() && info.isFile()) {
    QString why;
    QFile file(path);
    if (info.size() > kMaxLanguageFileBytes) {
      why = QStringLiteral("it is larger than %1 MB").arg(kMaxLanguageFileBytes / (1024 * 1024));
    } else if (!file.open(QIODevice::ReadOnly)) {
      why = file.errorString();
    } else if (DecodeLanguageBytes(file.read(kMaxLanguageFileBytes + 1), text, why)) {
      return true;
    }
    ReportRejected(path, info.size(), info.lastModified(), why);
  }
  return ReadResourceText(aLang, text);
}

// Failures of the built-in file are silent; false just leaves the window untranslated.
bool TNorvaneTranslator::ReadResourceText(const QString& aLang, QString& text) const {
  QFile resource(QStringLiteral(":/") + GetResourceLanguageFileName(aLang));
  if (!resource.open(QIODevice::ReadOnly)) return false;
  QString why;
  return DecodeLanguageBytes(resource.readAll(), text, why);
}

// Size and modification time are part of the key, so an edited file that is still rejected is
// reported again.
void TNorvaneTranslator::ReportRejected(const QString& path, qint64 size, const QDateTime& modified,
                                        const QString& why) {
  // The file is read again for every window; the user hears about one
  // version of it once.
  const QString id = path + QLatin1Char('|') + QString::number(size) + QLatin1Char('|') +
                     QString::number(modified.toMSecsSinceEpoch());
  if (FReported.contains(id)) return;
  FReported.insert(id);
  Platform::MessageSink().Show(
      QStringLiteral("The language file \"%1\" cannot be read: %2. The program's own texts are used instead.")
          .arg(QDir::toNativeSeparators(path), why),
      Platform::TMessageKind::Warning);
}

namespace {

// Must be set before the first Translator() call; later changes only take effect after
// ResetTranslator.
QString& PendingAppName() {
  static QString name;
  return name;
}

std::unique_ptr<TNorvaneTranslator>& SharedTranslator() {
  static std::unique_ptr<TNorvaneTranslator> translator;
  return translator;
}

}  // namespace

QList<QLocale> SystemLocales() {
  QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  // The C locale is the neutral one, not a user language.
  locales.removeIf([](const QLocale& locale) { return locale.language() == QLocale::C; });
  return locales;
}

// The application folder is added only when a QCoreApplication exists. SetLanguage here translates
// nothing, since no window is registered yet.
TNorvaneTranslator& Translator() {
  auto& shared = SharedTranslator();
  if (!shared) {
    shared = std::make_unique<TNorvaneTranslator>(PendingAppName());
    if (QCoreApplication::instance()) shared->AppendPath(QCoreApplication::applicationDirPath());
    shared->SetLanguage(shared->GetDefaultAvailableLanguage());
  }
  return *shared;
}

void SetTranslatorAppName(const QString& appName) { PendingAppName() = appName; }

// Goes through Translator(), so on first use the default language is chosen before this folder is
// known.
void AddTranslationPath(const QString& folder) { Translator().InsertPath(folder); }

// Registered windows are forgotten too; the next Translator() call starts afresh.
void ResetTranslator() { SharedTranslator().reset(); }

QLocale InstallerLanguageLocale(const QString& value, const QLocale& fallback) {
  if (value.isEmpty()) return fallback;
  bool ok = false;
  const int number = value.toInt(&ok, 10);
  if (ok) {
    // The Windows locale numbers of the languages the program carries.
    static const QList<QPair<int, const char*>> kLocaleNumbers = {
        {1031, "de_DE"}, {3079, "de_AT"}, {2055, "de_CH"}, {1033, "en_US"}, {2057, "en_GB"},
        {4105, "en_CA"}, {3081, "en_AU"}, {1034, "es_ES"}, {3082, "es_ES"}, {2058, "es_MX"},
        {1036, "fr_FR"}, {3084, "fr_CA"}, {2060, "fr_BE"}, {1040, "it_IT"}, {1045, "pl_PL"},
        {2070, "pt_PT"}, {1046, "pt_BR"}, {1049, "ru_RU"}, {1058, "uk_UA"}};
    // 1034 and 3082 both give es_ES; numbers not listed give the fallback.
    for (const auto& [lcid, name] : kLocaleNumbers)
      if (lcid == number) return QLocale(QString::fromLatin1(name));
    return fallback;
  }
  // A name QLocale cannot parse yields the C locale and hence the fallback.
  const QLocale locale(value);
  if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return fallback;
  return locale;
}

}  // namespace Services
