// The translation editor, offscreen: what it loads for each choice of
// languages, the rule that typed translations survive a list change, saving
// (byte-order mark, CR LF, the save dialog's loop) and sending a file to a
// server of the test's own on 127.0.0.1 over HTTPS.
#include "app/gui/SelfTranslateForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/MyApp.h"
#include "platform/Shell.h"
#include "services/HttpClient.h"
#include "services/LocalHttpsServer.h"
#include "services/Translator.h"
#include "support/TestEnvironment.h"

namespace {

using TestSupport::TLocalHttpsServer;
using TestSupport::TLocalReply;

// Answers the save dialog from a list (then cancels) and records each call.
class TScriptedSaveDialog : public Platform::IFileDialogs {
 public:
  // The editor is not expected to open files, so this always answers with an empty list.
  QStringList GetOpenFileNames(const QString&, const QString&, const QString&, const QString&) override {
    return {};
  }
  // Records the caption and proposed file name joined by '|', then hands out the scripted answers
  // in order; once they run out it returns an empty string, which the editor treats as a cancel.
  QString GetSaveFileName(const QString& caption, const QString&, const QString& fileName,
                          const QString&) override {
    Calls << caption + QLatin1Char('|') + fileName;
    return Answers.isEmpty() ? QString() : Answers.takeFirst();
  }
  QStringList Answers;
  QStringList Calls;
};

// Gives an empty array when the file cannot be opened, so a missing file and an empty file compare
// the same.
QByteArray FileBytes(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SelfTranslateTest : public ::testing::Test {
 protected:
  // Resets the translator, puts the test's user folder into its search path, where saved files go
  // and are read back, selects English and installs the scripted save dialog; the members are
  // constructed before this body runs, so FUser and FDialogs already exist.
  SelfTranslateTest() {
    Services::ResetTranslator();
    Services::Translator().InsertPath(FUser.path());
    Services::Translator().SetLanguage(QStringLiteral("en"));
    Platform::SetFileDialogs(&FDialogs);
  }
  // Undoes the constructor before the members are destroyed, so the platform never keeps a pointer
  // to the dead dialog; ResetTrust drops certificates trusted by the HTTPS tests.
  ~SelfTranslateTest() override {
    Platform::SetFileDialogs(nullptr);
    Services::ResetTranslator();
    THttpClient::ResetTrust();
  }
  // Fails if the list has no item with that code. ASSERT in a void helper only returns from the
  // helper, so the calling test goes on. Setting the index fires the combo box's signals as a
  // user's choice would.
  static void Select(QComboBox* cb, const QString& code) {
    const int index = cb->findData(code);
    ASSERT_GE(index, 0) << code.toStdString();
    cb->setCurrentIndex(index);
  }
  // The row of an entry key, -1 when the editor has none.
  static int Row(const TfmSelfTranslate& form, const QString& key) {
    for (int row = 0; row < form.listTranslation->rowCount(); ++row)
      if (form.listTranslation->item(row, 1)->data(Qt::UserRole).toString() == key) return row;
    return -1;
  }
  static QString Cell(const TfmSelfTranslate& form, const QString& key, int column) {
    const int row = Row(form, key);
    return row < 0 ? QStringLiteral("<none>") : form.listTranslation->item(row, column)->text();
  }
  // The file the translator looks for in the user folder, named after the language code with
  // ".lng".
  QString UserFile(const QString& code) const { return FUser.filePath(code + QStringLiteral(".lng")); }

  QTemporaryDir FUser;
  TestSupport::TScopedPlatform FPlatform;
  TScriptedSaveDialog FDialogs;
};

TEST_F(SelfTranslateTest, LoadsTheTargetsLinesBesideTheReferenceTexts) {
  TfmSelfTranslate form;
  EXPECT_EQ(form.windowTitle(), "Translate yourself! (Thank you in advance!)");
  EXPECT_TRUE(form.rbCreateNewTranslation->isChecked());
  // The original-text column starts 243 pixels wide.
  EXPECT_EQ(form.listTranslation->columnWidth(0), 243);
  // Only languages with texts are offered for editing; the current one is chosen.
  QStringList existing;
  for (int i = 0; i < form.cbExistingLanguageLocale->count(); ++i)
    existing << form.cbExistingLanguageLocale->itemData(i).toString();
  EXPECT_EQ(existing, QStringList({"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}));
  EXPECT_EQ(form.GetBasedOnLanguage(), "en");
  // The target list also offers languages that have no texts yet, such as fi and pt-br.
  EXPECT_GE(form.cbLanguageLocale->findData(QStringLiteral("fi")), 0);
  EXPECT_GE(form.cbLanguageLocale->findData(QStringLiteral("pt-br")), 0);

  // Each case names the radio button, the target and reference languages, and the two cells
  // expected for key 10003.
  struct Case {
    const char* name;
    bool edit;
    const char* target;
    const char* reference;
    const char* original;     // column 1 of key 10003
    const char* translation;  // column 2
  };
  // The cases run in order on one form. A language without texts shows the reference text in both
  // columns; in edit mode the target is the reference itself.
  const Case cases[] = {
      {"a new German text on English", false, "de", "en", "Browse", "Durchsuchen"},
      {"a language without texts starts from the reference", false, "fi", "en", "Browse", "Browse"},
      {"a new Finnish text on German", false, "fi", "de", "Durchsuchen", "Durchsuchen"},
      {"editing: the language against itself", true, "de", "de", "Durchsuchen", "Durchsuchen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (c.edit ? form.rbEditExistingTranslation : form.rbCreateNewTranslation)->setChecked(true);
    EXPECT_EQ(form.cbLanguageLocale->isHidden(), c.edit);
    EXPECT_EQ(form.laBasedOn->isHidden(), c.edit);
    Select(form.cbExistingLanguageLocale, QString::fromLatin1(c.reference));
    if (c.edit) {
      // In edit mode only the Load button loads; in new-translation mode choosing the target is
      // enough while nothing has been typed.
      form.btLoad->click();
    } else {
      Select(form.cbLanguageLocale, QString::fromLatin1(c.target));  // a list change loads while nothing was typed
    }
    EXPECT_EQ(form.GetTargetLanguage(), c.target);
    EXPECT_EQ(Cell(form, "10003", 0), c.original);
    EXPECT_EQ(Cell(form, "10003", 1), c.translation);
    // Section headers are shown and cannot be edited.
    ASSERT_EQ(form.listTranslation->item(0, 1)->text(), "[credits]");
    EXPECT_FALSE(form.listTranslation->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(form.listTranslation->item(Row(form, "10003"), 1)->flags() & Qt::ItemIsEditable);
    // A table just loaded counts as unchanged.
    EXPECT_FALSE(form.Dirty());
  }
}

TEST_F(SelfTranslateTest, TypedTranslationsSurviveAListChangeUntilLoadIsPressed) {
  TfmSelfTranslate form;
  Select(form.cbLanguageLocale, QStringLiteral("fi"));
  ASSERT_EQ(Cell(form, "10003", 1), "Browse");
  // Typing into a translation cell marks the form dirty, which stops list changes from reloading.
  form.listTranslation->item(Row(form, "10003"), 1)->setText(QStringLiteral("Selaa"));
  EXPECT_TRUE(form.Dirty());

  Select(form.cbLanguageLocale, QStringLiteral("de"));
  Select(form.cbExistingLanguageLocale, QStringLiteral("fr"));
  EXPECT_EQ(Cell(form, "10003", 1), "Selaa");  // not reloaded

  // Load throws away typed text and loads the German texts beside the French originals; the form
  // still reports Dirty afterwards, so the next list change does not reload either.
  form.btLoad->click();  // German on French
  EXPECT_EQ(Cell(form, "10003", 1), "Durchsuchen");
  EXPECT_EQ(Cell(form, "10003", 0), "Parcourir");
  EXPECT_TRUE(form.Dirty());
  Select(form.cbLanguageLocale, QStringLiteral("fi"));
  EXPECT_EQ(Cell(form, "10003", 1), "Durchsuchen");  // still not reloaded
}

TEST_F(SelfTranslateTest, SavesAWholeFileInTheUserFolderThatTheTranslatorThenReads) {
  // The file already in the user folder is overwritten with no question and no save dialog.
  QFile older(UserFile("fi"));  // an older file is replaced without asking
  ASSERT_TRUE(older.open(QIODevice::WriteOnly));
  older.write(FileBytes(QStringLiteral(":/LNG_EN")));
  older.close();
  // Declines the question about sending the file, so nothing is sent.
  FPlatform.Messages.Answer = false;                          // no sending
  TfmSelfTranslate form;
  Select(form.cbLanguageLocale, QStringLiteral("fi"));
  // Leading and trailing blanks are saved trimmed and the line break turned into a space, while an
  // '=' inside the text stays, giving "Selaa = tästä nyt".
  form.listTranslation->item(Row(form, "10003"), 1)->setText(QStringLiteral("  Selaa = tästä\nnyt "));
  form.btSaveClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(FDialogs.Calls.isEmpty());

  const QByteArray bytes = FileBytes(UserFile("fi"));
  // The saved file starts with a UTF-8 byte-order mark, has CR LF line ends, and starts with the
  // credits section.
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF[credits]\r\n1 = Translator name\r\n"));
  EXPECT_TRUE(bytes.contains("\r\n10003 = Selaa = t\xC3\xA4st\xC3\xA4 nyt\r\n"));
  EXPECT_TRUE(bytes.endsWith("31005 = Later\r\n"));
  // After removing every CR LF pair no lone CR or LF is left, so each line ends the same way; the
  // byte-order mark is skipped first.
  EXPECT_FALSE(bytes.mid(3).replace("\r\n", "").contains('\r'));
  EXPECT_FALSE(QByteArray(bytes).replace("\r\n", "").contains('\n'));
  EXPECT_EQ(FPlatform.Messages.Messages,
            QStringList({"Would you like to send the language file to us to be included on the official release?"}));

  // The saved file is what the translator now reads for Finnish, not the built-in texts.
  Services::Translator().SetLanguage(QStringLiteral("fi"));
  EXPECT_EQ(Services::Translator().GetTranslationType(QString()), Services::TTranlationLanguageFileType::tlftFile);
  QStringList lines;
  Services::Translator().GetLanguageFile(QString(), lines);
  EXPECT_TRUE(lines.contains("10003 = Selaa = tästä nyt"));
}

TEST_F(SelfTranslateTest, TheSaveDialogComesBackUntilAFileIsWrittenOrTheUserCancels) {
  {
    // Nothing to write: the dialog again and again, until cancelled; no file, no question.
    TfmSelfTranslate form;
    // With no rows there is nothing to write, so each chosen name is refused and the dialog comes
    // back: two answers plus the final cancel make three calls.
    form.listTranslation->setRowCount(0);
    FDialogs.Answers = {FUser.filePath("a.lng"), FUser.filePath("b.lng")};
    form.btSaveClick();
    EXPECT_EQ(FDialogs.Calls.size(), 3);
    EXPECT_TRUE(FDialogs.Calls.first().startsWith("Save the language file|"));
    EXPECT_FALSE(QFile::exists(FUser.filePath("a.lng")));
    EXPECT_TRUE(FPlatform.Messages.Messages.isEmpty());
  }
  {
    // The user folder cannot be written: the message, then the dialog for another place.
    FDialogs.Calls.clear();
    // The inserted folder does not exist, so the editor cannot save to the user folder and the
    // dialog proposes the file name there.
    Services::Translator().InsertPath(FUser.filePath(QStringLiteral("missing/folder")));
    FPlatform.Messages.Answer = false;
    TfmSelfTranslate form;
    Select(form.cbLanguageLocale, QStringLiteral("de"));
    FDialogs.Answers = {FUser.filePath("elsewhere.lng")};
    form.btSaveClick();
    EXPECT_EQ(FDialogs.Calls.size(), 1);
    EXPECT_TRUE(FDialogs.Calls.first().endsWith("missing/folder/de.lng"));
    EXPECT_TRUE(FileBytes(FUser.filePath("elsewhere.lng")).contains("10003 = Durchsuchen\r\n"));
    // Two messages: the save error, then the question about sending, which Answer declines.
    ASSERT_EQ(FPlatform.Messages.Messages.size(), 2);
    EXPECT_EQ(FPlatform.Messages.Messages[0], "Could not save the language file. Please select another location");
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
}

TEST_F(SelfTranslateTest, SendsTheFieldsAndTheFileAsMultipartOverHttps) {
  TLocalHttpsServer server;
  ASSERT_TRUE(server.Start());
  // The local server's certificate is trusted only for this test; the fixture destructor resets
  // the trust.
  THttpClient::AddTrustedCertificate(server.Certificate());
  // The request goes to the given base address followed by "lib/translate.php".
  server.Reply(QStringLiteral("/varnoka/lib/translate.php"), {200, "Thank you, received"});
  // The file is sent byte for byte, byte-order mark and CR LF included.
  const QByteArray file = "\xEF\xBB\xBF[TfmMain]\r\n10003 = Selaa\r\n";
  QFile out(UserFile("fi"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(file);
  out.close();

  EXPECT_TRUE(TfmSelfTranslate::SendLanguageFile("fi", UserFile("fi"), "VARNOKA", "3.0.9.1",
                                                 server.Origin() + "/varnoka/"));
  ASSERT_EQ(server.Requests(), QStringList({"/varnoka/lib/translate.php"}));
  const QByteArray head = server.Heads().first();
  EXPECT_TRUE(head.startsWith("POST "));
  // The header is searched in lower case so its spelling does not matter; 44 is the length of the
  // searched text, so the boundary starts right after it and ends at the CR.
  const qsizetype at = head.toLower().indexOf("content-type: multipart/form-data; boundary=");
  ASSERT_GE(at, 0) << head.toStdString();
  const QByteArray boundary = head.mid(at + 44).split('\r').first();
  // The sent body is exactly what MultipartBody builds for the same inputs and boundary.
  EXPECT_EQ(server.Bodies().first(),
            TfmSelfTranslate::MultipartBody("fi", UserFile("fi"), file, "VARNOKA", "3.0.9.1", boundary));
  const QByteArray body = server.Bodies().first();
  // Each field is a part of its own, and the file part comes last, followed by the closing
  // boundary.
  for (const QByteArray& part :
       {QByteArray("name=\"type\"\r\n\r\nVARNOKA\r\n"), QByteArray("name=\"version\"\r\n\r\n3.0.9.1\r\n"),
        QByteArray("name=\"language\"\r\n\r\nfi\r\n"),
        "name=\"file\"; filename=\"fi.lng\"\r\nContent-Type: application/octet-stream\r\n\r\n" + file + "\r\n--" +
            boundary + "--\r\n"})
    EXPECT_TRUE(body.contains(part)) << part.toStdString();
  EXPECT_LT(body.indexOf("\"type\""), body.indexOf("\"version\""));
  EXPECT_LT(body.indexOf("\"version\""), body.indexOf("\"language\""));
  EXPECT_LT(body.indexOf("\"language\""), body.indexOf("\"file\""));
  EXPECT_EQ(FPlatform.Messages.Messages, QStringList({"Received response:\nThank you, received"}));

  // A file name cannot break out of its quotes.
  EXPECT_TRUE(TfmSelfTranslate::MultipartBody("fi", "/x/a\"b\r\n.lng", "", "V", "1", "B")
                  .contains("filename=\"a%22b.lng\"\r\n"));
}

TEST_F(SelfTranslateTest, AFailedSubmissionNamesTheSupportAddressAndNoServerSendsNothing) {
  TLocalHttpsServer server;
  ASSERT_TRUE(server.Start());
  THttpClient::AddTrustedCertificate(server.Certificate());
  server.Reply(QStringLiteral("/varnoka/lib/translate.php"), {500, "broken"});
  QFile out(UserFile("fi"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("[TfmMain]\n10003 = Selaa\n");
  out.close();
  // Every failed send shows this one message, naming the support address.
  const QString failed = "Unable to send the file. Please send us the file by email (" + MyApp().SupportAddress + ")";

  struct Case {
    const char* name;
    QString url;
    QString file;
  };
  // Only the first case reaches the server: the closed port fails to connect, plain http is
  // refused before any connection, and a missing file fails before sending, so one request is
  // counted in all.
  const Case cases[] = {
      {"an error status", server.Origin() + "/varnoka/", UserFile("fi")},
      {"nobody listening", "https://127.0.0.1:1/varnoka/", UserFile("fi")},
      {"plain http elsewhere is never tried", "http://www.quillbrook.example/varnoka/", UserFile("fi")},
      {"no file", server.Origin() + "/varnoka/", UserFile("none")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FPlatform.Messages.Messages.clear();
    EXPECT_FALSE(TfmSelfTranslate::SendLanguageFile("fi", c.file, "VARNOKA", "1.0", c.url));
    EXPECT_EQ(FPlatform.Messages.Messages, QStringList({failed}));
  }
  EXPECT_EQ(server.Requests().size(), 1);

  // A build that names no web site has nowhere to send to.
  FPlatform.Messages.Messages.clear();
  // An empty address sends nothing and shows a different message with the support address and the
  // file's path in native separators.
  EXPECT_FALSE(TfmSelfTranslate::SendLanguageFile("fi", UserFile("fi"), "VARNOKA", "1.0", QString()));
  ASSERT_EQ(FPlatform.Messages.Messages.size(), 1);
  EXPECT_TRUE(FPlatform.Messages.Messages[0].startsWith("No server is configured to receive translations"));
  EXPECT_TRUE(FPlatform.Messages.Messages[0].contains(MyApp().SupportAddress));
  EXPECT_TRUE(FPlatform.Messages.Messages[0].contains(QDir::toNativeSeparators(UserFile("fi"))));
  EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(SelfTranslateTest, TheEditorSpeaksTheCurrentLanguageMessagesIncluded) {
  Services::Translator().SetLanguage(QStringLiteral("de"));
  {
    TfmSelfTranslate form;
    // A new form is translated into the current language when it is built.
    EXPECT_EQ(form.windowTitle(), "Selbst übersetzen! (Vielen Dank im Voraus!)");
    EXPECT_EQ(form.rbCreateNewTranslation->text(), "Neue Übersetzung erstellen");
    EXPECT_EQ(form.rbEditExistingTranslation->text(), "Vorhandene Übersetzung bearbeiten");
    EXPECT_EQ(form.laBasedOn->text(), "Basierend auf:");
    EXPECT_EQ(form.btLoad->text(), "Laden");
    EXPECT_EQ(form.btSave->text(), "Speichern");
    EXPECT_EQ(form.listTranslation->horizontalHeaderItem(0)->text(), "Original");
    EXPECT_EQ(form.listTranslation->horizontalHeaderItem(1)->text(), "Übersetzung");
    // Changing the language translates a form that is already open.
    Services::Translator().SetLanguage(QStringLiteral("fr"));
    EXPECT_EQ(form.btSave->text(), "Enregistrer");
  }
  // The messages stay as the editor was last translated.
  EXPECT_FALSE(TfmSelfTranslate::SendLanguageFile("fr", UserFile("fr"), "VARNOKA", "1.0",
                                                  QStringLiteral("https://127.0.0.1:1/varnoka/")));
  ASSERT_EQ(FPlatform.Messages.Messages.size(), 1);
  EXPECT_TRUE(FPlatform.Messages.Messages[0].startsWith("Impossible d'envoyer le fichier."));
  EXPECT_TRUE(Services::Translator().TranslatedForms().isEmpty());
  Services::Translator().SetLanguage(QStringLiteral("en"));
  // Building an English form resets the messages for the tests that run after this one, which
  // depend on it.
  TfmSelfTranslate english;  // the English messages again, for the tests after this one
}

}  // namespace
