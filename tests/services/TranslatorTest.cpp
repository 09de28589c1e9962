/*
 * Exercises the language-file translator from three sides. The free functions decode bytes, split
 * text into sections and parse each "key = value" line. A fixture translator searches only a
 * temporary user folder, then a temporary program folder, then its built-in resource files. The
 * locale helpers pick a default language. ITranslatable is implemented by a recorder, so each test
 * checks which keys, values and PostTranslate calls reached a window, and platform messages go
 * into a recording sink so reported file problems can be counted.
 */
#include "services/Translator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/KnownFolders.h"
#include "platform/MessageSink.h"

namespace {

using Services::ITranslatable;
using Services::TNorvaneTranslator;
using Services::TTranlationLanguageFileType;

// A window that records what it was given.
class TRecordingWindow : public ITranslatable {
 public:
  // Defaults to section TfmMain, the one nearly every test file writes, so most tests build it
  // with no argument.
  explicit TRecordingWindow(QString section = QStringLiteral("TfmMain")) : Section(std::move(section)) {}
  // Keys and Values keep every call in order, duplicates included, which the format test needs for
  // repeated keys; Texts keeps only the last value per key, which is what a window would show
  // after translation.
  void Translate(quint16 iKey, const QString& value) override {
    Keys << iKey;
    Values << value;
    Texts[iKey] = value;
  }
  QString GetTranslateSectionName() const override { return Section; }
  // Counted so tests can check that PostTranslate runs once per translation, even when no entry
  // was applied.
  void PostTranslate() override { ++PostTranslates; }

  QString Section;
  QList<quint16> Keys;
  QStringList Values;
  QMap<quint16, QString> Texts;
  int PostTranslates = 0;
};

// Missing parent folders are created first, since installer.ini goes into a subfolder of the
// roaming folder that does not exist yet; Truncate makes a rewrite replace the old contents
// wholly, which tests use to change a language file between translations.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A translator whose only folders are those of the test.
struct TranslatorFixture : ::testing::Test {
  // The program folder is appended and the user folder inserted before it, giving the search order
  // user, program, built-in that the search-order test checks.
  void SetUp() override {
    ASSERT_TRUE(User.isValid() && Program.isValid());
    Translator.AppendPath(Program.path());
    Translator.InsertPath(User.path());
    // Every message the translator reports lands in Messages, which tests clear and count.
    Platform::SetMessageSink(&Messages);
  }
  // Detached before Messages is destroyed with the fixture, so no later message goes into a
  // destroyed object.
  void TearDown() override { Platform::SetMessageSink(nullptr); }
  QString UserFile(const QString& lang) const { return User.path() + "/" + lang + ".lng"; }
  QString ProgramFile(const QString& lang) const { return Program.path() + "/" + lang + ".lng"; }

  QTemporaryDir User, Program;
  // The name given here is the folder under roaming app data where the default-language test
  // writes installer.ini.
  TNorvaneTranslator Translator{QStringLiteral("VARNOKA")};
  Platform::TRecordingMessageSink Messages;
};

TEST(LanguageFileFormat, EdgeCasesOfTheFileFormat) {
  struct Case {
    const char* name;
    QByteArray file;
    QString section;
    QList<quint16> keys;
    QStringList values;
  };
  // Worked keys: 75539 - 65536 = 10003; 4294977299 = 4294967296 + 10003 also gives 10003; -1 wraps
  // to 65535; the 23-digit key does not fit 64 bits, counts as no number and gives 0.
  const QList<Case> cases = {
      {"plain CR LF with byte-order mark", "\xEF\xBB\xBF[TfmMain]\r\n10003 = Browse\r\n10015 = Transactions\r\n",
       "TfmMain", {10003, 10015}, {"Browse", "Transactions"}},
      {"no byte-order mark, LF", "[TfmMain]\n10003 = Browse\n", "TfmMain", {10003}, {"Browse"}},
      {"CR alone ends lines", "[TfmMain]\r10003 = Browse\r10015 = Transactions", "TfmMain", {10003, 10015},
       {"Browse", "Transactions"}},
      {"section names compare without regard to case", "[TFMMAIN]\n10003 = Browse\n", "tfmmain", {10003},
       {"Browse"}},
      {"blanks around key, = and value do not matter", "[TfmMain]\n  10003=Browse  \n10003   =   Browse\n",
       "TfmMain", {10003, 10003}, {"Browse", "Browse"}},
      {"a key above 65535 is taken modulo 65536", "[TfmMain]\n75539 = Browse\n", "TfmMain", {10003}, {"Browse"}},
      {"keys far out of range: negative wraps, beyond 64 bits is no number",
       "[TfmMain]\n-1 = a\n99999999999999999999999 = b\n4294977299 = c\n", "TfmMain", {65535, 0, 10003},
       {"a", "b", "c"}},
      {"a key that is no number, or no =, gives key 0", "[TfmMain]\nabc = x\nno equals sign\n", "TfmMain", {0, 0},
       {"x", ""}},
      {"the value keeps later = signs", "[TfmMain]\n10003 = a = b\n", "TfmMain", {10003}, {"a = b"}},
      {"a value with [ starts a section instead", "[TfmMain]\n10015 = Transactions\n10003 = [Browse]\n", "Browse",
       {}, {}},
      {"a header without ] names the section with the rest of the line", "[TfmMain\n10003 = Browse\n", "TfmMain",
       {10003}, {"Browse"}},
      {"lines before any header serve a window whose section is missing", "10003 = Browse\n[Other]\n1 = x\n",
       "TfmMain", {10003}, {"Browse"}},
      {"two sections of one name: the first counts", "[TfmMain]\n10003 = One\n[TfmMain]\n10003 = Two\n", "TfmMain",
       {10003}, {"One"}},
      {"the same key twice: both in order", "[TfmMain]\n10003 = One\n10003 = Two\n", "TfmMain", {10003, 10003},
       {"One", "Two"}},
      {"empty lines are skipped", "\n\n[TfmMain]\n\n\n10003 = Browse\n\n", "TfmMain", {10003}, {"Browse"}},
      {"an empty header leaves no section", "[TfmMain]\n[Other]\n10003 = Browse\n", "TfmMain", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString text, why;
    // Decoding must succeed for every case here; only the translator tests feed bytes that fail to
    // decode.
    ASSERT_TRUE(Services::DecodeLanguageBytes(c.file, text, why)) << why.toStdString();
    const Services::TLanguageFileContent content = Services::ParseLanguageText(text);
    // Section lookup: the first section whose name matches without regard to case, else the
    // section named kDefaultSection that holds lines before any header; with neither, the case
    // expects no keys at all.
    const QStringList* lines = nullptr;
    for (const auto& section : content)
      if (section.first.compare(c.section, Qt::CaseInsensitive) == 0) {
        lines = &section.second;
        break;
      }
    if (!lines)
      for (const auto& section : content)
        if (section.first == QLatin1String(Services::kDefaultSection)) lines = &section.second;
    QList<quint16> keys;
    QStringList values;
    // Each line of the section gives one key and value, even a line ParseLanguageEntry cannot
    // split, which comes out as key 0 with whatever value it leaves (empty when there is no =).
    if (lines)
      for (const QString& line : *lines) {
        quint16 key = 0;
        QString value;
        Services::ParseLanguageEntry(line, key, value);
        keys << key;
        values << value;
      }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(values, c.values);
  }
}

TEST_F(TranslatorFixture, SearchOrderUserFolderThenProgramFolderThenBuiltIn) {
  struct Case {
    const char* name;
    bool user, program;
    QString expected;
    TTranlationLanguageFileType type;
  };
  const QList<Case> cases = {
      {"user folder wins", true, true, "user", TTranlationLanguageFileType::tlftFile},
      {"program folder next", false, true, "program", TTranlationLanguageFileType::tlftFile},
      {"built-in last", false, false, "Durchsuchen", TTranlationLanguageFileType::tlftResource},
  };
  // The language is set once; each case rewrites the files, and the translator reads them again on
  // every Translate, so the expected text follows what is on disk.
  Translator.SetLanguage("de");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed first so that a file left by the previous case cannot win.
    QFile::remove(UserFile("de"));
    QFile::remove(ProgramFile("de"));
    if (c.user) WriteFile(UserFile("de"), "[TfmMain]\n10003 = user\n");
    if (c.program) WriteFile(ProgramFile("de"), "[TfmMain]\n10003 = program\n");
    TRecordingWindow window;
    Translator.Translate(&window);
    EXPECT_EQ(window.Texts.value(10003), c.expected);
    // tlftFile while either folder holds de.lng, tlftResource once only the built-in text is left.
    EXPECT_EQ(Translator.GetTranslationType("de"), c.type);
    EXPECT_EQ(window.PostTranslates, 1);
  }
  // The path to write is the first folder, the user one, with a trailing slash.
  EXPECT_EQ(Translator.GetPathToWrite(), User.path() + "/");
  EXPECT_EQ(Translator.GetFileName("xx"), ProgramFile("xx"));  // none exists: the last folder
  // The name is appended to a given folder directly, so the caller supplies the separator.
  EXPECT_EQ(Translator.GetFileName("xx", "/some/where/"), "/some/where/xx.lng");
  // Reading well-formed files reports nothing.
  EXPECT_TRUE(Messages.Messages.isEmpty());
}

TEST_F(TranslatorFixture, PathsAreAddedOnceWithoutRegardToCase) {
  // Where upper-casing changes the path, it must still not add a third entry; where it changes
  // nothing, the check is skipped.
  Translator.InsertPath(User.path().toUpper());
  if (User.path() != User.path().toUpper()) {
    EXPECT_EQ(Translator.PathList().size(), 2);
  }
  // A trailing slash does not make a new path either.
  Translator.InsertPath(User.path() + "/");
  EXPECT_EQ(Translator.PathList().size(), 2);
}

TEST_F(TranslatorFixture, BuiltInLanguagesAreResourcesAndEnCaDiffersOnlyWhereItShould) {
  // The ten languages built into the program as resources.
  const QStringList builtIn = {"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"};
  for (const QString& code : builtIn) {
    SCOPED_TRACE(code.toStdString());
    EXPECT_TRUE(Translator.IsResourceLanguageFileAvailable(code));
    EXPECT_EQ(Translator.GetTranslationType(code), TTranlationLanguageFileType::tlftResource);
  }
  EXPECT_EQ(Translator.GetResourceLanguageFileName("en-ca"), "LNG_EN_CA");
  EXPECT_FALSE(Translator.IsTranslationAvailable("xx"));
  // "default" names no language file, so it is never available; setting it later applies no texts.
  EXPECT_FALSE(Translator.IsTranslationAvailable("default"));

  QStringList en, enCa;
  Translator.GetLanguageFile("en", en);
  Translator.GetLanguageFile("en-ca", enCa);
  // en-ca is compared with en line by line, by index, and only two lines may differ.
  ASSERT_EQ(en.size(), enCa.size());
  QStringList differences;
  for (qsizetype i = 0; i < en.size(); ++i)
    if (en[i] != enCa[i]) differences << enCa[i];
  EXPECT_EQ(differences, QStringList({"10062 = Cheque #", "10084 = Open after convert"}));
  // Built-in files open with a credits section of keys 1 and 2 before the first window section.
  EXPECT_EQ(en.mid(0, 5), QStringList({"[credits]", "1 = Translator name", "2 = email to contact", "[TfmMain]",
                                       "10003 = Browse"}));

  // Every built-in file carries the keys of the English one.
  auto keysOf = [](const QStringList& lines) {
    QStringList keys;
    for (const QString& line : lines) keys << line.section('=', 0, 0).trimmed();
    return keys;
  };
  // Each built-in file has the same keys in the same order as English, headers included, since a
  // line without = yields its whole trimmed text; each entry line must carry a non-empty value.
  for (const QString& code : builtIn) {
    SCOPED_TRACE(code.toStdString());
    QStringList lines;
    Translator.GetLanguageFile(code, lines);
    EXPECT_EQ(keysOf(lines), keysOf(en));
    for (const QString& line : lines)
      if (line.contains('=')) {
        EXPECT_FALSE(line.section('=', 1).trimmed().isEmpty()) << line.toStdString();
      }
  }

  // An unknown language leaves the list as it was rather than clearing it.
  QStringList untouched = {"kept"};
  Translator.GetLanguageFile("xx", untouched);
  EXPECT_EQ(untouched, QStringList({"kept"}));
}

TEST_F(TranslatorFixture, SwitchingLanguagesRetranslatesEveryRegisteredWindow) {
  WriteFile(UserFile("aa"), "[TfmMain]\n10003 = A-browse\n10015 = A-tab\n[TfmOther]\n1 = A-other\n");
  WriteFile(UserFile("bb"), "[TfmMain]\n10003 = B-browse\n[TfmOther]\n1 = B-other\n");
  TRecordingWindow main, other(QStringLiteral("TfmOther"));
  Translator.SetLanguage("aa");
  Translator.Translate(&main);
  Translator.Translate(&other);
  // Translating a registered window again translates it but does not register it twice, so two
  // forms are held.
  Translator.Translate(&main);  // registered once
  EXPECT_EQ(Translator.TranslatedForms().size(), 2);
  EXPECT_EQ(main.Texts.value(10015), "A-tab");

  // SetLanguage retranslates every registered window at once, with no further Translate call.
  Translator.SetLanguage("bb");
  EXPECT_EQ(main.Texts.value(10003), "B-browse");
  EXPECT_EQ(other.Texts.value(1), "B-other");
  // bb has no 10015: the old text stays.
  EXPECT_EQ(main.Texts.value(10015), "A-tab");

  // A file changed on disk counts at the next translation.
  WriteFile(UserFile("bb"), "[TfmMain]\n10003 = B2\n");
  // Setting the same language again still rereads bb.lng, so the new text from disk appears.
  Translator.SetLanguage("bb");
  EXPECT_EQ(main.Texts.value(10003), "B2");

  // A removed window gets no more PostTranslate calls on later switches.
  Translator.RemoveForm(&other);
  const int before = other.PostTranslates;
  Translator.SetLanguage("aa");
  EXPECT_EQ(other.PostTranslates, before);
  // A null window is accepted and the call returns true.
  EXPECT_TRUE(Translator.Translate(nullptr));

  // No texts at all: nothing applied, PostTranslate still runs.
  const qsizetype keys = main.Keys.size();
  const int posts = main.PostTranslates;
  // "default" has no texts, so no key reaches the window, yet PostTranslate still runs once.
  Translator.SetLanguage("default");
  EXPECT_EQ(main.Keys.size(), keys);
  EXPECT_EQ(main.PostTranslates, posts + 1);
}

TEST_F(TranslatorFixture, UntrustedFilesGiveTheBuiltInTextsAndOneMessage) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Sizes: longLine is one line of 2 MiB less 100 bytes of x, hugeFile is 3 MiB of empty lines,
  // manyLongLines is ten lines of 100 KiB each; every one is expected to be refused.
  QByteArray longLine = "[TfmMain]\n10003 = " + QByteArray(2 * 1024 * 1024 - 100, 'x') + "\n";
  QByteArray hugeFile = "[TfmMain]\n" + QByteArray(3 * 1024 * 1024, '\n');
  QByteArray manyLongLines = "[TfmMain]\n";
  for (int i = 0; i < 10; ++i) manyLongLines += "10003 = " + QByteArray(100 * 1024, 'y') + "\n";
  // Binary bytes and bytes that are not UTF-8 are refused the same way as the oversized files.
  const QList<Case> cases = {
      {"binary", QByteArray("[TfmMain]\n10003 = ") + QByteArray("\0\x01\x02\xFF", 4)},
      {"not UTF-8", "[TfmMain]\n10003 = Durchsuchen \xE4\xF6\xFC\n"},
      {"huge", hugeFile},
      {"a line of megabytes", longLine},
      {"long lines", manyLongLines},
  };
  Translator.SetLanguage("de");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case so the count below covers only this file.
    Messages.Messages.clear();
    WriteFile(UserFile("de"), c.bytes);
    TRecordingWindow first, second;
    // Two windows are translated from one bad file, yet exactly one message naming de.lng is
    // expected, and both get the same built-in texts.
    Translator.Translate(&first);
    Translator.Translate(&second);
    EXPECT_EQ(first.Texts.value(10003), "Durchsuchen");
    EXPECT_EQ(second.Texts, first.Texts);
    ASSERT_EQ(Messages.Messages.size(), 1);
    EXPECT_TRUE(Messages.Messages[0].contains("de.lng")) << Messages.Messages[0].toStdString();
    // Removed before the loop body ends and the windows go out of scope, since the translator
    // keeps registered windows and would retranslate them on a later switch.
    Translator.RemoveForm(&first);
    Translator.RemoveForm(&second);
  }

  // A name that leads to no regular file (a pipe nobody writes to, a folder)
  // is not read at all, so it cannot hold the window up.
  QFile::remove(UserFile("de"));
  // mkfifo is POSIX; a pipe at the user file name and a folder at the program file name leave only
  // the built-in file, and neither counts as a file for GetTranslationType.
  ASSERT_EQ(::mkfifo(QFile::encodeName(UserFile("de")).constData(), 0600), 0);
  QDir().mkpath(ProgramFile("de"));
  TRecordingWindow window;
  Translator.Translate(&window);
  EXPECT_EQ(window.Texts.value(10003), "Durchsuchen");
  EXPECT_EQ(Translator.GetTranslationType("de"), TTranlationLanguageFileType::tlftResource);
  Translator.RemoveForm(&window);
}

TEST_F(TranslatorFixture, LocaleInformationAndDefaultLanguage) {
  // With true the code is language-country in lower case and the caption names the country; with
  // false only the language code and the language's own name appear.
  const Services::TMyLocaleInfo withCountry = TNorvaneTranslator::GetMyLocaleInfo(QLocale("en_CA"), true);
  EXPECT_EQ(withCountry.CountryLanguage, "en-ca");
  EXPECT_EQ(withCountry.Caption, "en - English ( Canada )");
  // The language's own name, not the region's variant of it.
  EXPECT_EQ(TNorvaneTranslator::GetMyLocaleInfo(QLocale("en_US"), false).Caption, "en - English");
  EXPECT_EQ(TNorvaneTranslator::GetMyLocaleInfo(QLocale("pt_PT"), false).Caption, "pt - português");
  const Services::TMyLocaleInfo german = TNorvaneTranslator::GetMyLocaleInfo(QLocale("de_DE"), false);
  EXPECT_EQ(german.CountryLanguage, "de");
  EXPECT_EQ(german.Caption, "de - Deutsch");

  struct Case {
    const char* name;
    QLocale user;
    QByteArray installerIni;  // empty: no file
    QString expected;
  };
  // Order the cases pin: a usable installer.ini value first (1031 gives de, en_CA gives en-ca over
  // the en_US locale), then the user locale with country, then without (de_AT gives de), then
  // "default" (ja_JP); "abc" falls through to the de_DE locale.
  const QList<Case> cases = {
      {"user locale with country", QLocale("en_CA"), {}, "en-ca"},
      {"user locale without country", QLocale("de_AT"), {}, "de"},
      {"nothing available", QLocale("ja_JP"), {}, "default"},
      {"installer's locale number first", QLocale("en_US"), "Installer Language=1031\n", "de"},
      {"installer's locale name", QLocale("en_US"), "Installer Language = en_CA\r\n", "en-ca"},
      {"installer's value no number", QLocale("de_DE"), "Installer Language=abc\n", "de"},
  };
  QTemporaryDir roaming;
  Platform::TFixedKnownFolders folders;
  folders.RoamingAppDataPath = roaming.path();
  // Known folders point at a temporary roaming folder so installer.ini is looked for there; they
  // are reset to nullptr after the loop, before folders goes out of scope.
  Platform::SetKnownFolders(&folders);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString ini = roaming.path() + "/VARNOKA/installer.ini";
    QFile::remove(ini);
    // An empty installerIni means no file, since the old one was removed just above.
    if (!c.installerIni.isEmpty()) WriteFile(ini, c.installerIni);
    Translator.SetCurrentLocale(c.user);
    EXPECT_EQ(Translator.GetDefaultAvailableLanguage(), c.expected);
  }
  Platform::SetKnownFolders(nullptr);
  // The default country comes lower-cased from the locale.
  Translator.SetCurrentLocale(QLocale("en_CA"));
  EXPECT_EQ(Translator.GetDefaultCountry(), "ca");
  EXPECT_EQ(Translator.GetDefaultLanguage(), "en-ca");
}

}  // namespace
