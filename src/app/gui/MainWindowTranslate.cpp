/*
 * Connects the main window to the translator. The constructor restores the stored language, wires
 * the Language menu and translates the window; the translator then hands each text to Translate,
 * which stores it in FTexts and sets it on the control it belongs to. PostTranslate rewrites the
 * list's column captions from FTexts and asks the window to show its reading again. The last
 * instance built is registered through MessageTexts as the source of the shell's messages, and
 * only that instance unregisters it.
 */
#include "app/gui/MainWindowTranslate.h"

#include <QCollator>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>

#include "app/MyApp.h"
#include "app/ParsedTransactionView.h"
#include "app/SettingsKeys.h"
#include "app/ShellTexts.h"
#include "app/ShellUtils.h"
#include "app/Storage.h"
#include "app/gui/MainWindow.h"
#include "app/gui/SelfTranslateForm.h"
#include "ui_MainWindow.h"

using Services::Translator;

namespace {

// The column captions the language file names, by the list's English caption.
const QMap<QString, quint16>& ColumnKeys() {
  // Built once, on the first call, as a function-local static; keyed by the English caption that
  // TParsedTransactionView::Header and PostTranslate use.
  static const QMap<QString, quint16> keys = {
      {QStringLiteral("Row #"), 10017},  {QStringLiteral("Date"), 10019},    {QStringLiteral("Amount"), 10022},
      {QStringLiteral("Check #"), 10062}, {QStringLiteral("Balance"), 10068}, {QStringLiteral("Payee"), 10072},
      {QStringLiteral("Account"), 10405}};
  return keys;
}

// The window whose texts the shell's messages are shown in (the last one built).
TMainWindowTranslation* MessageTexts = nullptr;

}  // namespace

TMainWindowTranslation::TMainWindowTranslation(TfmMain& window, TStorage& storage)
    : QObject(&window), FWindow(window), FStorage(storage) {
  Services::SetTranslatorAppName(QStringLiteral("VARNOKA"));
  const QString current = Translator().Language();
  // The current language is the default, so with nothing stored the language is left as it is, and
  // SetLanguage runs only for a stored language that differs.
  const QString stored = FStorage.ReadString(SettingsKeys::kLanguage, current);
  if (stored != current) Translator().SetLanguage(stored);
  Services::AddTranslationPath(UserDataFolder());

  Ui::TfmMain& ui = FWindow.Controls();
  // The separator is a member so that mnLanguageClick can tell it apart from the language entries
  // it removes on every rebuild.
  FSeparator = new QAction(this);
  FSeparator->setSeparator(true);
  ui.mnLanguage->addAction(FSeparator);
  connect(ui.mnLanguage, &QMenu::aboutToShow, this, &TMainWindowTranslation::mnLanguageClick);
  connect(ui.mnLanguage, &QMenu::triggered, this, &TMainWindowTranslation::LanguageItemClick);
  connect(ui.mnAddEditTranslation, &QAction::triggered, this, &TMainWindowTranslation::mnAddEditTranslationClick);
  connect(ui.Submitselectedtranslation1, &QAction::triggered, this,
          &TMainWindowTranslation::Submitselectedtranslation1Click);
  // Built once now so that the check marks and the Submit item's enabled state are right before
  // the menu is first opened.
  mnLanguageClick();

  Translator().Translate(this);
  // The messages about reading and saving are looked up when they are shown,
  // so they speak the language chosen last.
  MessageTexts = this;
  ShellTexts::SetTextLookup(
      [](quint16 key, const QString& english) { return MessageTexts ? MessageTexts->Text(key, english) : english; });
  ShellTexts::SetLanguageLookup([] { return Translator().Language(); });
}

TMainWindowTranslation::~TMainWindowTranslation() {
  // Only the registered instance clears the hooks; when an older window is destroyed, the newer
  // window's lookups stay in place.
  if (MessageTexts == this) {
    MessageTexts = nullptr;
    ShellTexts::SetTextLookup({});
    ShellTexts::SetLanguageLookup({});
  }
  Translator().RemoveForm(this);
}

QString TMainWindowTranslation::UserDataFolder() {
  return ShellUtils::ForceDataFolder(QStringLiteral("VARNOKA"), CompanyStorage().StorageFolder());
}

void TMainWindowTranslation::Translate(quint16 iKey, const QString& value) {
  Ui::TfmMain& ui = FWindow.Controls();
  // Every key is stored, including those that have a control, so Text() can return any text the
  // section delivered.
  FTexts[iKey] = value;
  switch (iKey) {
    case 10003: ui.btReadFile->setText(value); break;
    case 10011: ui.ckSelectAll->setText(value); break;
    // The tab is found by its page, so its caption lands on the right tab whatever the tab order
    // is.
    case 10015: ui.pcMain->setTabText(ui.pcMain->indexOf(ui.tsGrid), value); break;
    case 10029: ui.mnFile->setTitle(value); break;
    case 10030: ui.mnLoad->setText(value); break;
    case 10031: ui.mnSave->setText(value); break;
    case 10032: ui.mnExit->setText(value); break;
    case 10033: ui.mnEdit->setTitle(value); break;
    case 10036: ui.mnLanguage->setTitle(value); break;
    case 10037: ui.mnAddEditTranslation->setText(value); break;
    case 10038: ui.mnHelp->setTitle(value); break;
    case 10039: ui.mnAbout->setText(value); break;
    case 10040: ui.mnOnlineHelp->setText(value); break;
    case 10046: ui.mnCheckForUpdates->setText(value); break;
    case 10048: ui.Submitselectedtranslation1->setText(value); break;
    case 10084: ui.ckOpenAfterSave->setText(value); break;
    case 10205: ui.ckChangeAmountSign->setText(value); break;
    case 10209: ui.laOFXBankID->setText(value); break;
    case 10210: ui.laOFXAccountNumber->setText(value); break;
    case 10211: ui.edFileName->setPlaceholderText(value); break;
    case 10320: ui.laDefaultAccountNumber->setText(value); break;
    case 10321: ui.laReadFromStatement->setText(value); break;
    case 10406: ui.laInputDateFormat->setText(value); break;
    case 10407: ui.laYear->setText(value); break;
    case 10408: ui.btSave->setText(value); break;
    case 10409: ui.pcMain->setTabText(ui.pcMain->indexOf(ui.tsSource), value); break;
    case 10410: ui.laTarget->setText(value); break;
    case 10411: ui.btLookUpINTUBID->setText(value); break;
    case 10412: ui.laOFXAccountType->setText(value); break;
    case 10413: ui.laOFXCurrency->setText(value); break;
    case 10414: ui.laOFXBalance->setText(value); break;
    case 10415: ui.laBranchID->setText(value); break;
    case 10416: ui.laOFXEncoding->setText(value); break;
    case 10417: ui.ckPayeeMemoDuplicate->setText(value); break;
    case 10418: ui.ckDeterministicReference->setText(value); break;
    case 10419: ui.mnExportForBugReport->setText(value); break;
    default: break;  // kept in FTexts: titles, messages, column captions
  }
}

QString TMainWindowTranslation::ColumnCaption(const QString& english) const {
  const auto key = ColumnKeys().constFind(english);
  // Captions missing from ColumnKeys come back unchanged; "Payee" gives Text of its key, which is
  // still "Payee" until a translation arrives.
  return key == ColumnKeys().constEnd() ? english : Text(*key, english);
}

void TMainWindowTranslation::PostTranslate() {
  QTreeWidget* list = FWindow.Controls().lvImport;
  // The list's columns, the account column after the view's.
  const QStringList header = TParsedTransactionView::Header() + QStringList{QStringLiteral("Account")};
  // The loop is bounded by both counts; with seven captions and six list columns, "Account" is not
  // set and no column past the end is touched.
  for (int column = 0; column < header.size() && column < list->columnCount(); ++column)
    list->headerItem()->setText(column, ColumnCaption(header.at(column)));
  FWindow.ShowReadingAgain();
}

void TMainWindowTranslation::mnLanguageClick() {
  Ui::TfmMain& ui = FWindow.Controls();
  for (QAction* item : ui.mnLanguage->actions()) {
    if (item == ui.mnAddEditTranslation || item == ui.Submitselectedtranslation1 || item == FSeparator) continue;
    // Everything except the three fixed items goes. deleteLater defers deletion, because
    // LanguageItemClick calls this function while the triggered action's signal is still being
    // delivered.
    ui.mnLanguage->removeAction(item);
    item->deleteLater();
  }
  Services::TNorvaneTranslator& translator = Translator();
  QMap<QString, QAction*> collected;  // by caption in lower case
  for (const QLocale& locale : Services::SystemLocales()) {
    // The code with the country is tried first and the bare language second, so a regional locale
    // without its own texts still offers its language. A locale is skipped when neither code has
    // texts.
    Services::TMyLocaleInfo info = Services::TNorvaneTranslator::GetMyLocaleInfo(locale, true);
    if (!translator.IsTranslationAvailable(info.CountryLanguage)) {
      info = Services::TNorvaneTranslator::GetMyLocaleInfo(locale, false);
      if (!translator.IsTranslationAvailable(info.CountryLanguage)) continue;
    }
    const QString captionKey = info.Caption.toLower();
    // Captions are compared in lower case, and the first locale that produced a caption keeps the
    // entry.
    if (collected.contains(captionKey)) continue;
    auto* item = new QAction(info.Caption, ui.mnLanguage);
    item->setData(info.CountryLanguage);
    item->setStatusTip(info.CountryLanguage);
    item->setCheckable(true);
    item->setChecked(info.CountryLanguage.compare(translator.Language(), Qt::CaseInsensitive) == 0);
    collected.insert(captionKey, item);
  }
  // The QMap already orders the entries by lowercased caption; the collator then re-sorts them by
  // locale rules. addActions appends them after the fixed items and the separator.
  QList<QAction*> items = collected.values();
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(items.begin(), items.end(),
                   [&](QAction* a, QAction* b) { return collator.compare(a->text(), b->text()) < 0; });
  ui.mnLanguage->addActions(items);
  // Sending is enabled only when the translator reports that the current texts come from a file.
  ui.Submitselectedtranslation1->setEnabled(translator.GetTranslationType(QString()) ==
                                            Services::TTranlationLanguageFileType::tlftFile);
}

void TMainWindowTranslation::LanguageItemClick(QAction* item) {
  const QString code = item ? item->data().toString() : QString();
  // The fixed items and the separator carry no data, so their clicks end here; their own handlers
  // act on them.
  if (code.isEmpty()) return;  // the fixed items
  if (code != Translator().Language()) {
    Translator().SetLanguage(code);
    // The translator's language is stored after the change, not the clicked code, so the setting
    // holds what the translator accepted.
    FStorage.WriteString(SettingsKeys::kLanguage, Translator().Language());
  }
  // Rebuilt so that the check mark moves to the new language.
  mnLanguageClick();
}

// The editor's language becomes the window's; the choice is not stored.
void TMainWindowTranslation::mnAddEditTranslationClick() {
  const QString language = TfmSelfTranslate::ShowSelfTranslate(Translator().Language(), MyApp().Name,
                                                               MyApp().Version, MyApp().ProductURL(), &FWindow);
  // On cancel ShowSelfTranslate returns the language it was given, so the language stays the same.
  Translator().SetLanguage(language);
}

void TMainWindowTranslation::Submitselectedtranslation1Click() {
  TfmSelfTranslate::SendLanguageFile(Translator().Language(), Translator().GetFileName(QString()), MyApp().Name,
                                     MyApp().Version, MyApp().ProductURL());
}
