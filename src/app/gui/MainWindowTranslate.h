// The main window's part in translation: it applies the texts of section
// "TfmMain" to the controls and menus, keeps the texts the window shows later
// (dialog titles, messages, column captions) so that a language change
// reaches them too, and builds the Language menu each time it opens from the
// locales Qt knows, one entry per language that has texts. The menu's two
// fixed items open the translation editor and send the current language's
// file.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include "services/Translator.h"

class QAction;
class TfmMain;
class TStorage;

class TMainWindowTranslation : public QObject, public Services::ITranslatable {
  Q_OBJECT

 public:
  // Sets the translator up for the program (application name, the stored
  // language, the user data folder) and translates the window.
  TMainWindowTranslation(TfmMain& window, TStorage& storage);
  ~TMainWindowTranslation() override;

  void Translate(quint16 iKey, const QString& value) override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
  void PostTranslate() override;

  // The text of `key` in the current language; `english` until one was given.
  QString Text(quint16 key, const QString& english) const { return FTexts.value(key, english); }
  // A column caption, by the English caption the list is built with.
  QString ColumnCaption(const QString& english) const;

  // The Language menu: rebuilt from the locales each time it opens.
  void mnLanguageClick();
  void LanguageItemClick(QAction* item);
  // "Add/Edit translation..." and "Submit selected translation".
  void mnAddEditTranslationClick();
  void Submitselectedtranslation1Click();

  // The user data folder translations are read from first and written to.
  static QString UserDataFolder();

 private:
  TfmMain& FWindow;
  TStorage& FStorage;
  QMap<quint16, QString> FTexts;
  QAction* FSeparator = nullptr;
};
