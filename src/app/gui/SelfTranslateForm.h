// The translation editor: users translate the program themselves. For a
// chosen language it shows every line of a language file with the text of a
// reference language beside it, lets the user type the translations, saves
// the result as a language file in the user data folder (where the
// translator looks first) and offers to send the file to the maker.
//
// Two modes: "Create New Translation" picks the language to create from
// every language the system knows and a reference language among those that
// have texts; "Edit Existing Translation" edits one language that has texts
// against itself. Typed translations are not thrown away by a change of
// either list; only "Load" reloads them.
//
// SendLanguageFile posts a file as multipart form data over HTTPS to
// lib/translate.php below the product page. A build that names no web site
// has no product page: it says so and sends nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "services/Translator.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

class TfmSelfTranslate : public QDialog, public Services::ITranslatable {
 public:
  explicit TfmSelfTranslate(QWidget* parent = nullptr);
  ~TfmSelfTranslate() override;

  // Runs the editor modally; the language the user saved when it closed
  // with OK, else `aLanguage`.
  static QString ShowSelfTranslate(const QString& aLanguage, const QString& AppInternalName,
                                   const QString& AppVersion, const QString& aUrlHome, QWidget* parent = nullptr);
  // Sends one language file to aUrlHome + "lib/translate.php" and shows the
  // answer, or why it could not be sent. True when the server took it.
  static bool SendLanguageFile(const QString& aLanguage, const QString& aFileName, const QString& AppInternalName,
                               const QString& AppVersion, const QString& aUrlHome);
  // The request body SendLanguageFile posts: the fields "type", "version"
  // and "language", then the file as "file" (its media type from its
  // extension). `boundary` must not occur in the file's bytes.
  static QByteArray MultipartBody(const QString& aLanguage, const QString& fileName, const QByteArray& fileBytes,
                                  const QString& AppInternalName, const QString& AppVersion,
                                  const QByteArray& boundary);

  void Translate(quint16 iKey, const QString& value) override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfTranslate"); }
  void PostTranslate() override {}

  static QString GetSelectedLanguage(const QComboBox* cb);
  void ShowBasedOnControls(bool show);
  QString GetTargetLanguage() const;
  QString GetBasedOnLanguage() const;
  void FillExistingLanguages();
  void FillAllLanguages();
  void LoadTranslation(const QString& reference, const QString& target);
  void btLoadClick();
  void btSaveClick();

  // The editor's lines as they would be saved.
  QStringList EditedLines() const;
  bool Dirty() const { return FDirty; }

  QRadioButton* rbCreateNewTranslation;
  QComboBox* cbLanguageLocale;
  QLabel* laBasedOn;
  QRadioButton* rbEditExistingTranslation;
  QComboBox* cbExistingLanguageLocale;
  QPushButton* btLoad;
  QLabel* laStep3;
  QTableWidget* listTranslation;
  QPushButton* btSave;

  QString UrlHome;  // the product page; requests go below it
  QString AppName;
  QString AppVer;

 private:
  void ListChanged();
  void CellChanged(QTableWidgetItem* item);

  bool FDirty = false;
};

// The language file as the editor writes it: UTF-8 with a byte-order mark,
// every line ended by CR LF.
QByteArray LanguageFileBytes(const QStringList& lines);
