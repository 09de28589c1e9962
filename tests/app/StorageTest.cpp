/*
 * Exercises TStorage, an ini-file settings store, and the two process-wide stores that
 * InitStorages opens, AppStorage and CompanyStorage. Each test gets its own temporary folder as
 * XDG_CONFIG_HOME. The tests drive stores through AssignFile, typed reads and writes, and Status,
 * then check the bytes that reach the disk. Lists are stored as a count under their key in [main],
 * with their items in a section named main_ plus the key. The tests also show that damaged,
 * missing, unwritable or non-regular files read as defaults, report a status, and never block.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <climits>
#include <future>
#include <memory>

#include "app/Storage.h"
#include "support/TestEnvironment.h"

namespace {

using TestSupport::TScopedEnvironmentVariable;

// An unopenable file yields an empty array, so a missing file and an empty one look the same to
// the contains checks below.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates, so each case starts from exactly the given bytes. A failed open ends only this
// helper, not the calling test.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A fresh XDG config folder per test, with the process-wide stores closed
// again afterwards.
class StorageTest : public ::testing::Test {
 protected:
  // The temporary folder must exist before it becomes the config home. FConfig keeps the variable
  // object alive for the whole test.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FConfig = std::make_unique<TScopedEnvironmentVariable>("XDG_CONFIG_HOME", FDir.path());
  }
  // TearDown runs before the members are destroyed, so the global stores close while their folder
  // still exists.
  void TearDown() override { ResetStorages(); }

  // Joins with a forward slash, e.g. "a/b.ini" gives "<tmp>/a/b.ini". File names are compared as
  // exact strings, so this must match what the store builds.
  QString Path(const QString& name) const { return FDir.path() + u'/' + name; }

  QTemporaryDir FDir;
  // Held by pointer because it can only be built in SetUp, after the folder is known to be valid.
  std::unique_ptr<TScopedEnvironmentVariable> FConfig;
};

// With neither file present, both names resolve into the maker subfolder. InitStorages creates
// that folder, but the files appear only on their first write.
TEST_F(StorageTest, FirstStartPutsBothFilesInTheMakerFolder) {
  ASSERT_TRUE(InitStorages(QStringLiteral("VARNOKA")));
  EXPECT_EQ(AppStorage().FileName(), Path(QStringLiteral("Quillbrook/VARNOKA.ini")));
  EXPECT_EQ(CompanyStorage().FileName(), Path(QStringLiteral("Quillbrook/quillbrook.ini")));
  EXPECT_EQ(CompanyStorage().StorageFolder(), Path(QStringLiteral("Quillbrook/")));
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Quillbrook"))).isDir());

  // Nothing stored yet: every read is its default.
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("encoding"), QStringLiteral("Western")),
            QStringLiteral("Western"));
  EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("installed")));

  // The first write creates the file.
  EXPECT_TRUE(AppStorage().WriteString(QStringLiteral("installed"), QStringLiteral("42900")));
  EXPECT_TRUE(CompanyStorage().WriteString(QStringLiteral("x"), QStringLiteral("y")));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Quillbrook/VARNOKA.ini"))));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Quillbrook/quillbrook.ini"))));
  // Nothing lands at the top of the config folder when no file was there before.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("VARNOKA.ini"))));
  // Plain keys go into the [main] section.
  EXPECT_TRUE(ReadAll(AppStorage().FileName()).contains("[main]\ninstalled=42900"));
}

// The app file in the config folder itself takes precedence over the one in the maker folder. Its
// content is what gets read: Japanese, not UTF-8.
TEST_F(StorageTest, FileDirectlyInTheConfigFolderWins) {
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Quillbrook"))));
  WriteAll(Path(QStringLiteral("Quillbrook/VARNOKA.ini")), "[main]\nencoding=UTF-8\n");
  WriteAll(Path(QStringLiteral("VARNOKA.ini")), "[main]\nencoding=Japanese\n");
  ASSERT_TRUE(InitStorages(QStringLiteral("VARNOKA")));
  EXPECT_EQ(AppStorage().FileName(), Path(QStringLiteral("VARNOKA.ini")));
  // StorageFolder keeps a trailing slash.
  EXPECT_EQ(AppStorage().StorageFolder(), FDir.path() + u'/');
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("encoding"), QString()), QStringLiteral("Japanese"));
  // Each file is placed on its own.
  EXPECT_EQ(CompanyStorage().FileName(), Path(QStringLiteral("Quillbrook/quillbrook.ini")));
}

TEST_F(StorageTest, EveryTypeReadsBackUnchangedFromDisk) {
  // A comma-decimal default locale must not leak into the file.
  const QLocale previous;
  // Under a German default locale, a naive number format would write "0,1" and fail to read back.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TStorage writer;
  ASSERT_TRUE(writer.AssignFile(Path(QStringLiteral("t.ini"))));

  // Covers an empty string, surrounding spaces, ini separators and comment signs, quotes and
  // backslashes, a leading @ (which QSettings' ini format treats specially), non-ASCII text and a
  // Windows path.
  const QStringList texts = {QString(),
                             QStringLiteral("plain"),
                             QStringLiteral("  padded  "),
                             QStringLiteral("a, b; c # d = e"),
                             QStringLiteral("\"quoted\" and \\backslash\\"),
                             QStringLiteral("@at"),
                             QStringLiteral("Zürich €  日本"),
                             QStringLiteral("C:\\Users\\me\\statement.pdf")};
  const int integers[] = {0, -1, 10000001, INT_MAX, INT_MIN};
  // Compared with exact equality after the round trip, so 1/3, 1e-300 and the near-maximum value
  // need full precision. The last value is reused as a date, since ReadDate returns a double.
  const double floats[] = {
      0.0, 0.1, -1234.5678, 1.0 / 3.0, 1e-300, -1.7976931348623157e308, 42900.541666666664};
  const QStringList list = {QStringLiteral("first"), QString(), QStringLiteral("a,b"),
                            QStringLiteral("last")};

  for (int i = 0; i < texts.size(); ++i)
    ASSERT_TRUE(writer.WriteString(QStringLiteral("s%1").arg(i), texts[i]));
  // The fixed counts 5 and 7 match the array sizes above.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(writer.WriteInteger(QStringLiteral("i%1").arg(i), integers[i]));
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(writer.WriteFloat(QStringLiteral("f%1").arg(i), floats[i]));
  ASSERT_TRUE(writer.WriteDate(QStringLiteral("d"), 42900.541666666664));
  ASSERT_TRUE(writer.WriteBoolean(QStringLiteral("yes"), true));
  ASSERT_TRUE(writer.WriteBoolean(QStringLiteral("no"), false));
  ASSERT_TRUE(writer.WriteStringList(QStringLiteral("L"), list));

  // A second store on the same file sees only what reached the disk.
  TStorage reader;
  // A separate object with its own parse, so any in-memory cache in the writer cannot hide what is
  // on disk.
  ASSERT_TRUE(reader.AssignFile(writer.FileName()));
  for (int i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].toStdString());
    EXPECT_EQ(reader.ReadString(QStringLiteral("s%1").arg(i), QStringLiteral("default")), texts[i]);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(reader.ReadInteger(QStringLiteral("i%1").arg(i), 7), integers[i]);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(reader.ReadFloat(QStringLiteral("f%1").arg(i), 7), floats[i]);
  EXPECT_EQ(reader.ReadDate(QStringLiteral("d"), 0), 42900.541666666664);
  EXPECT_TRUE(reader.ReadBoolean(QStringLiteral("yes"), false));
  EXPECT_FALSE(reader.ReadBoolean(QStringLiteral("no"), true));
  // Prefilled to show that a successful read replaces the list rather than appending to it.
  QStringList readList = {QStringLiteral("stale")};
  reader.ReadStringList(QStringLiteral("L"), readList);
  EXPECT_EQ(readList, list);

  const QByteArray file = ReadAll(writer.FileName());
  // The shortest form with a dot is written despite the locale. Booleans are stored as 1 and 0,
  // and list items are numbered from 0 in their own section.
  EXPECT_TRUE(file.contains("\nf1=0.1\n")) << file.constData();
  EXPECT_TRUE(file.contains("\nyes=1\n"));
  EXPECT_TRUE(file.contains("\nno=0\n"));
  EXPECT_TRUE(file.contains("[main_L]\n0=first\n"));
  QLocale::setDefault(previous);
}

// Values that are present but unparsable fall back to the caller's default. "spaced= 12 " still
// reads as 12, so surrounding blanks are tolerated. "yes" is no boolean, which the opposite
// defaults on the next two reads show.
TEST_F(StorageTest, TextThatIsNotTheExpectedTypeReadsAsTheDefault) {
  WriteAll(Path(QStringLiteral("t.ini")),
           "[main]\nn=12x\nspaced= 12 \nbool2=2\nboolword=yes\nf=1,5\nf2=abc\nempty=\n");
  TStorage storage;
  ASSERT_TRUE(storage.AssignFile(Path(QStringLiteral("t.ini"))));
  EXPECT_EQ(storage.ReadInteger(QStringLiteral("n"), 5), 5);
  EXPECT_EQ(storage.ReadInteger(QStringLiteral("spaced"), 5), 12);
  EXPECT_EQ(storage.ReadInteger(QStringLiteral("empty"), 5), 5);
  EXPECT_TRUE(storage.ReadBoolean(QStringLiteral("bool2"), false));  // any integer but 0
  EXPECT_FALSE(storage.ReadBoolean(QStringLiteral("boolword"), false));
  EXPECT_TRUE(storage.ReadBoolean(QStringLiteral("boolword"), true));
  // "1,5" is rejected, so comma decimals from the file are not accepted.
  EXPECT_EQ(storage.ReadFloat(QStringLiteral("f"), 2.5), 2.5);
  EXPECT_EQ(storage.ReadFloat(QStringLiteral("f2"), 2.5), 2.5);
  // An empty value is stored text, not a missing key.
  EXPECT_TRUE(storage.ValueStored(QStringLiteral("empty")));
  EXPECT_EQ(storage.ReadString(QStringLiteral("empty"), QStringLiteral("d")), QString());
}

// After rewriting three items as one, the count under the key itself reads 1, and items 1 and 2
// are gone from the file.
TEST_F(StorageTest, WritingAListErasesItsOldItemsAndAnEmptyListDeletesIt) {
  TStorage storage;
  ASSERT_TRUE(storage.AssignFile(Path(QStringLiteral("t.ini"))));
  const QString key = QStringLiteral("BankIDList");
  ASSERT_TRUE(storage.WriteStringList(key, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  ASSERT_TRUE(storage.WriteStringList(key, {QStringLiteral("x")}));
  EXPECT_EQ(storage.ReadInteger(key, 0), 1);
  QByteArray file = ReadAll(storage.FileName());
  EXPECT_TRUE(file.contains("[main_BankIDList]\n0=x\n")) << file.constData();
  EXPECT_FALSE(file.contains("1=b"));

  // An empty list removes both the count and the item section. A read then clears the caller's
  // list.
  ASSERT_TRUE(storage.WriteStringList(key, {}));
  EXPECT_FALSE(storage.ValueStored(key));
  QStringList items = {QStringLiteral("stale")};
  storage.ReadStringList(key, items);
  EXPECT_TRUE(items.isEmpty());
  file = ReadAll(storage.FileName());
  EXPECT_FALSE(file.contains("BankIDList")) << file.constData();
}

// A stored count of 2000000000 with only item 0 yields one item. A count of 3 with items 0 and 2
// yields three entries, the missing one empty.
TEST_F(StorageTest, ListCountsAreBoundedByTheStoredItems) {
  WriteAll(Path(QStringLiteral("t.ini")), "[main]\nL=2000000000\nG=3\n[main_L]\n0=a\n[main_G]\n0=a\n2=c\n");
  TStorage storage;
  ASSERT_TRUE(storage.AssignFile(Path(QStringLiteral("t.ini"))));
  QStringList items;
  storage.ReadStringList(QStringLiteral("L"), items);
  EXPECT_EQ(items, QStringList{QStringLiteral("a")});
  // A gap reads as an empty item.
  storage.ReadStringList(QStringLiteral("G"), items);
  EXPECT_EQ(items, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")}));
}

TEST_F(StorageTest, DeleteValueRemovesTheKeyFromDisk) {
  TStorage storage;
  ASSERT_TRUE(storage.AssignFile(Path(QStringLiteral("t.ini"))));
  ASSERT_TRUE(storage.WriteString(QStringLiteral("CurrentProfile"), QStringLiteral("p")));
  ASSERT_TRUE(storage.DeleteValue(QStringLiteral("CurrentProfile")));
  EXPECT_FALSE(storage.ValueStored(QStringLiteral("CurrentProfile")));
  // The key is removed from the written file, not just from memory.
  EXPECT_FALSE(ReadAll(storage.FileName()).contains("CurrentProfile"));
}

// Each case lists the status AssignFile should report. Whatever the damage, reads give defaults,
// one write succeeds and resets the status to Ok, and a fresh reader sees the new value.
TEST_F(StorageTest, DamagedFilesReadAsDefaultsAndTheNextWriteRepairsThem) {
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    TStorageStatus Opened;
  } const cases[] = {
      {"binary", QByteArray("\xff\xfe\x00\x01[[[]]]=\n\x00=\n\xc3\x28", 18), TStorageStatus::Ok},
      {"broken section", QByteArray("[main\nencoding\n[\n=\n\x00garbage"), TStorageStatus::FormatError},
      {"list of nothing", QByteArray("\n\n\n;;;\n[main_L]\n"), TStorageStatus::Ok},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Path(QStringLiteral("damaged.ini"));
    WriteAll(path, c.Bytes);
    TStorage storage;
    storage.AssignFile(path);  // may report the damage; must not fail the store
    EXPECT_EQ(storage.Status(), c.Opened);
    EXPECT_EQ(storage.ReadString(QStringLiteral("encoding"), QStringLiteral("Western")),
              QStringLiteral("Western"));
    EXPECT_EQ(storage.ReadInteger(QStringLiteral("formtop"), 7), 7);
    QStringList items;
    storage.ReadStringList(QStringLiteral("L"), items);
    EXPECT_TRUE(items.isEmpty());

    EXPECT_TRUE(storage.WriteString(QStringLiteral("encoding"), QStringLiteral("UTF-8")));
    EXPECT_EQ(storage.Status(), TStorageStatus::Ok);
    TStorage reader;
    EXPECT_TRUE(reader.AssignFile(path));
    EXPECT_EQ(reader.ReadString(QStringLiteral("encoding"), QString()), QStringLiteral("UTF-8"));
  }
}

// Here the config home is a regular file, so the maker folder under it cannot be made.
TEST_F(StorageTest, UnwritableFolderIsReported) {
  // A folder that is really a file cannot be created, not even by root.
  WriteAll(Path(QStringLiteral("blocker")), "x");
  // Overrides the fixture's setting for this test only.
  TScopedEnvironmentVariable config("XDG_CONFIG_HOME", Path(QStringLiteral("blocker")));
  EXPECT_FALSE(InitStorages(QStringLiteral("VARNOKA")));
  // InitStorages fails but still sets the file name, so error messages can name the path.
  EXPECT_EQ(AppStorage().FileName(), Path(QStringLiteral("blocker/Quillbrook/VARNOKA.ini")));

  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("encoding"), QStringLiteral("Western")),
            QStringLiteral("Western"));
  EXPECT_FALSE(AppStorage().WriteString(QStringLiteral("installed"), QStringLiteral("42900")));
  EXPECT_EQ(AppStorage().Status(), TStorageStatus::AccessError);
  EXPECT_TRUE(AppStorage().ErrorString().contains(AppStorage().FileName()));
  // What failed to reach the disk is not read back as if it had.
  EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("installed")));
  EXPECT_FALSE(AppStorage().WriteStringList(QStringLiteral("L"), {QStringLiteral("a")}));
}

TEST_F(StorageTest, FailedWriteToADamagedFileIsReported) {
  // Reading a damaged file leaves QSettings' error flag set for good, so its
  // flag cannot tell whether a later write failed.
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("sub"))));
  WriteAll(Path(QStringLiteral("sub/t.ini")), "[broken\n[main]\na=1\n");
  TStorage storage;
  EXPECT_FALSE(storage.AssignFile(Path(QStringLiteral("sub/t.ini"))));
  EXPECT_EQ(storage.Status(), TStorageStatus::FormatError);
  EXPECT_EQ(storage.ReadString(QStringLiteral("a"), QString()),
            QStringLiteral("1"));  // what is readable counts
  // The folder turns into a file: nothing can be written there any more.
  ASSERT_TRUE(QDir(Path(QStringLiteral("sub"))).removeRecursively());
  WriteAll(Path(QStringLiteral("sub")), "x");
  EXPECT_FALSE(storage.WriteString(QStringLiteral("b"), QStringLiteral("2")));
  EXPECT_EQ(storage.Status(), TStorageStatus::AccessError);
}

// AssignFile returns false, but the store stays usable for default reads.
TEST_F(StorageTest, UnreadableFileIsReportedAndReadsAsDefaults) {
  // An ini "file" that is a folder can be neither read nor replaced.
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("t.ini"))));
  TStorage storage;
  EXPECT_FALSE(storage.AssignFile(Path(QStringLiteral("t.ini"))));
  EXPECT_EQ(storage.Status(), TStorageStatus::NotAFile);
  EXPECT_EQ(storage.ReadInteger(QStringLiteral("x"), 3), 3);
  // The rejected value is not kept in memory either: the next read still gives the default.
  EXPECT_FALSE(storage.WriteInteger(QStringLiteral("x"), 4));
  EXPECT_EQ(storage.ReadInteger(QStringLiteral("x"), 3), 3);
}

// A default-built store has no file. Unlike a store with a file, its ReadStringList leaves the
// caller's list untouched.
TEST_F(StorageTest, WithoutAFileReadsGiveDefaultsAndWritesFail) {
  TStorage storage;
  EXPECT_EQ(storage.Status(), TStorageStatus::NoFile);
  EXPECT_TRUE(storage.FileName().isEmpty());
  EXPECT_EQ(storage.ReadString(QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_TRUE(storage.ReadBoolean(QStringLiteral("k"), true));
  QStringList items = {QStringLiteral("kept")};
  storage.ReadStringList(QStringLiteral("k"), items);
  EXPECT_EQ(items, QStringList{QStringLiteral("kept")});
  EXPECT_FALSE(storage.WriteString(QStringLiteral("k"), QStringLiteral("v")));
  EXPECT_FALSE(storage.WriteStringList(QStringLiteral("k"), {QStringLiteral("v")}));
  EXPECT_FALSE(storage.ValueStored(QStringLiteral("k")));
}

// Two stores on one file: the second write keeps "a", so a write merges with what is on disk. The
// first store needs Reload to see "b", while the second sees "a" through its own write.
TEST_F(StorageTest, ReloadSeesChangesMadeByAnotherCopy) {
  TStorage first;
  TStorage second;
  ASSERT_TRUE(first.AssignFile(Path(QStringLiteral("t.ini"))));
  ASSERT_TRUE(second.AssignFile(Path(QStringLiteral("t.ini"))));
  ASSERT_TRUE(first.WriteString(QStringLiteral("a"), QStringLiteral("1")));
  ASSERT_TRUE(second.WriteString(QStringLiteral("b"), QStringLiteral("2")));  // keeps "a"
  ASSERT_TRUE(first.Reload());
  EXPECT_EQ(first.ReadString(QStringLiteral("b"), QString()), QStringLiteral("2"));
  EXPECT_EQ(second.ReadString(QStringLiteral("a"), QString()), QStringLiteral("1"));
}

// Reading a FIFO waits for a writer that never comes: the program hung at
// start. Only a regular file is opened; a FIFO reads as defaults, is never
// replaced, and the user is told.
TEST_F(StorageTest, FifoInPlaceOfTheFileNeverBlocks) {
  ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Quillbrook"))));
  const QByteArray fifo = QFile::encodeName(Path(QStringLiteral("Quillbrook/VARNOKA.ini")));
  // A FIFO takes the place of the app file, where a blocking open for reading would wait for a
  // writer.
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);

  // Messages shown to the user are collected in platform.Messages.Messages for the check at the
  // end.
  TestSupport::TScopedPlatform platform;
  // Run on its own thread so that a block shows up as a timeout instead of a hung test.
  std::future<bool> opened = std::async(std::launch::async, [] {
    InitStorages(QStringLiteral("VARNOKA"));
    ReportUnreadableStorages();
    return true;
  });
  if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Let the blocked reader go, so that the test fails instead of hanging.
    const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    // The future's destructor would wait anyway, so waiting here first lets the failure be
    // reported.
    opened.wait();
    FAIL() << "opening the settings blocked on a FIFO";
  }
  EXPECT_EQ(AppStorage().Status(), TStorageStatus::NotAFile);
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("DefaultAccountNumber"), QStringLiteral("10000001")),
            QStringLiteral("10000001"));
  EXPECT_FALSE(AppStorage().WriteString(QStringLiteral("installed"), QStringLiteral("46000")));
  // AddString refuses the FIFO just as WriteString does.
  EXPECT_FALSE(AppStorage().AddString(QStringLiteral("installed"), QStringLiteral("46000")));
  struct stat info {};
  // Still a FIFO, so no write replaced it with a regular file.
  ASSERT_EQ(::stat(fifo.constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
  // Exactly one message, naming the quoted path.
  EXPECT_EQ(
      platform.Messages.Messages,
      QStringList{QStringLiteral("The saved settings in \"%1\" could not be read; the defaults are used.")
                      .arg(Path(QStringLiteral("Quillbrook/VARNOKA.ini")))});
}

// A rewrite drops comments and every line the store cannot read; adding a
// value keeps the hand-edited file as it stands and adds one line.
TEST_F(StorageTest, AddingAValueKeepsAHandEditedFileAsItStands) {
  // The new line goes directly after the [main] header and takes that header's line ending:
  // "[main]\r\n" gets "installed=46000\r\n". A header without a line end gets "\n" first, and a
  // file with no [main] gets the section appended.
  struct TCase {
    const char* Name;
    QByteArray Before;
    QByteArray After;
  } cases[] = {
      {"into [main]", "; my own notes\n[main]\nencoding=Unicode\nnot a setting\n",
       "; my own notes\n[main]\ninstalled=46000\nencoding=Unicode\nnot a setting\n"},
      {"CR LF kept", "# notes\r\n[other]\nx=1\r\n[main]\r\nencoding=Unicode\r\n",
       "# notes\r\n[other]\nx=1\r\n[main]\r\ninstalled=46000\r\nencoding=Unicode\r\n"},
      {"[main] last, without a line end", "; notes\n[main]", "; notes\n[main]\ninstalled=46000\n"},
      {"no [main] yet", "; only a comment", "; only a comment\n[main]\ninstalled=46000\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Path(QStringLiteral("t.ini"));
    WriteAll(path, c.Before);
    TStorage storage;
    // The result is ignored because hand-edited files may report a format error.
    storage.AssignFile(path);
    ASSERT_TRUE(storage.AddString(QStringLiteral("installed"), QStringLiteral("46000")));
    EXPECT_EQ(ReadAll(path), c.After);
    // The same store reads the added value back without Reload.
    EXPECT_EQ(storage.ReadString(QStringLiteral("installed"), QString()), QStringLiteral("46000"));
  }

  // A missing file is simply written.
  TStorage fresh;
  fresh.AssignFile(Path(QStringLiteral("new.ini")));
  ASSERT_TRUE(fresh.AddString(QStringLiteral("installed"), QStringLiteral("46000")));
  EXPECT_EQ(fresh.ReadString(QStringLiteral("installed"), QString()), QStringLiteral("46000"));
}

}  // namespace
