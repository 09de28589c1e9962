// Translation of windows: every window whose texts can be shown in another
// language implements ITranslatable and hands itself to the one shared
// translator, which reads the current language's file (from disk, else built
// into the program as a resource ":/LNG_<CODE>") and passes the window its
// texts key by key. Changing the language translates every registered window
// again.
//
// Language files are plain text: UTF-8 (a byte-order mark is skipped), any
// line end, "[Section]" lines, "key = value" entries. A file on disk is
// outside input: one that is too large, holds NUL bytes, is not UTF-8 or has
// an overlong line is not used at all; the built-in file of that language
// stands in for it and the user is told once.
#pragma once

#include <QList>
#include <QLocale>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Services {

class ITranslatable {
 public:
  virtual ~ITranslatable() = default;
  // One text; a window ignores keys it does not know.
  virtual void Translate(quint16 iKey, const QString& value) = 0;
  // The section of the language file that holds this window's texts (the
  // window's class name, "TfmMain").
  virtual QString GetTranslateSectionName() const = 0;
  // Called once after all keys of one pass were applied.
  virtual void PostTranslate() = 0;
};

enum class TTranlationLanguageFileType { tlftFile, tlftResource, tlftNotAvailable };

struct TMyLocaleInfo {
  quint32 LocaleID = 0;  // not filled in by GetMyLocaleInfo
  QString Language;         // "de"
  QString Country;          // "ca"
  QString CountryLanguage;  // "en-ca", or "de" without the country
  QString Caption;          // "en - English ( Canada )", "de - Deutsch"
};

// One section of a parsed language file: its name and its lines as written.
using TLanguageSection = QPair<QString, QStringList>;
using TLanguageFileContent = QList<TLanguageSection>;

// The name of the section before the first header.
inline constexpr const char* kDefaultSection = "---default---";

// Parses language-file text (already decoded) into its sections.
TLanguageFileContent ParseLanguageText(const QString& text);
// Splits one entry line into its key (modulo 65536; 0 when it is not a
// decimal number or the line has no "=") and its value.
void ParseLanguageEntry(const QString& line, quint16& key, QString& value);

// Limits a language file on disk must keep to be read at all.
inline constexpr qint64 kMaxLanguageFileBytes = 2 * 1024 * 1024;
inline constexpr qsizetype kMaxLanguageLineChars = 16 * 1024;

// Decodes a language file's bytes: the byte-order mark skipped, UTF-8.
// Returns false, with `why` set, when the bytes are not a language file
// (too large, NUL bytes, not UTF-8, an overlong line).
bool DecodeLanguageBytes(const QByteArray& bytes, QString& text, QString& why);

class TNorvaneTranslator {
 public:
  explicit TNorvaneTranslator(const QString& appName);

  bool Translate(ITranslatable* O);
  void RemoveForm(ITranslatable* O);

  QString Language() const { return FLanguage; }
  void SetLanguage(const QString& Value);

  void LoadLanguageFile();
  void GetLanguageFile(const QString& aLanguage, QStringList& list);
  bool IsTranslationAvailable(const QString& aLanguage);
  TTranlationLanguageFileType GetTranslationType(const QString& aLanguage);
  QString GetResourceLanguageFileName(const QString& aLang) const;
  bool IsResourceLanguageFileAvailable(const QString& aLang) const;
  static QString GetResourceLanguageName(const QString& aLang);
  // The lines of the section `Name` (else of "---default---", else null),
  // after reading the current language's file again. Owned by the translator.
  const QStringList* GetTranslateStrings(const QString& Name);
  QString GetFileName(const QString& aLang, const QString& aPath = {}) const;
  QString GetPathToWrite() const;
  static QString GetLanguageForLocale(const QLocale& Locale, bool AddCountry);
  QString GetDefaultLanguage() const;
  QString GetDefaultCountry() const;
  QLocale GetInstallerLocale() const;
  QString GetDefaultAvailableLanguage();
  static TMyLocaleInfo GetMyLocaleInfo(const QLocale& Locale, bool CaptionCountry);

  const QStringList& PathList() const { return FPathList; }
  void AppendPath(const QString& folder);
  void InsertPath(const QString& folder);  // at the head, unless already there
  // The user's locale (the system's unless a test set another).
  QLocale CurrentLocale() const { return FCurrentLocale; }
  void SetCurrentLocale(const QLocale& locale) { FCurrentLocale = locale; }
  QString AppName() const { return FAppName; }
  QList<ITranslatable*> TranslatedForms() const { return FTranslatedForms; }

 private:
  // The text of a language's file: from disk when one exists and can be
  // used, else built in. False when neither gives any text.
  bool ReadLanguageText(const QString& aLang, QString& text);
  bool ReadResourceText(const QString& aLang, QString& text) const;
  void ReportRejected(const QString& path, qint64 size, const QDateTime& modified, const QString& why);

  QString FLanguage = QStringLiteral("default");
  QLocale FCurrentLocale = QLocale::system();
  QString FAppName;
  QList<ITranslatable*> FTranslatedForms;
  TLanguageFileContent FLanguageFileContent;
  QStringList FPathList;
  QSet<QString> FReported;  // rejected files already told about
};

// Every locale the system knows, in the system's order (the C locale left out).
QList<QLocale> SystemLocales();

// The shared translator, created on first use with the application name.
TNorvaneTranslator& Translator();
void SetTranslatorAppName(const QString& appName);
void AddTranslationPath(const QString& folder);
// Drops the shared translator (tests).
void ResetTranslator();

// The installer's language as a locale: "Installer Language" holds a Windows
// locale number (1031) or a locale name (de_DE). Unknown numbers and names,
// and an empty value, give `fallback`.
QLocale InstallerLanguageLocale(const QString& value, const QLocale& fallback);

}  // namespace Services
