#include "app/gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <algorithm>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include "app/CommandLineLoader.h"
#include "app/CurrencyList.h"
#include "app/HintHelper.h"
#include "app/MyApp.h"
#include "app/ParsedTransactionView.h"
#include "app/SettingsKeys.h"
#include "app/ShellTexts.h"
#include "app/ShareableStatement.h"
#include "app/ShellUtils.h"
#include "app/Storage.h"
#include "app/StoredSettings.h"
#include "app/gui/MainWindowTranslate.h"
#include "app/gui/SelfUpdateForm.h"
#include "app/gui/SourceTab.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "ofx/OFXConversion.h"
#include "ofx/OFXParser.h"
#include "platform/Clock.h"
#include "platform/FileNames.h"
#include "platform/KnownFolders.h"
#include "platform/MessageSink.h"
#include "platform/Shell.h"
#include "recognition/DateHelper.h"
#include "services/InstallPing.h"
#include "services/gui/AboutWindow.h"
#include "services/gui/FiDirWindow.h"
#include "services/gui/ManualPage.h"
#include "ui_MainWindow.h"

namespace {

using TView = TParsedTransactionView;

constexpr int kTransactionRole = Qt::UserRole + 1;
// The Account column stands after the view's columns; it shows when the rows
// belong to more than one account.
const int kAccountColumn = TParsedTransactionView::ColumnCount();
QString AccountCaption() { return QStringLiteral("Account"); }
constexpr int kINTUBIDListSize = 10;

// Tints of the marked rows and of the check's line: pale, so the text stays
// readable and the check marks stay visible.
const QColor kRepairedTint(0xFF, 0xF1, 0xC2);
const QColor kBrokenTint(0xF9, 0xD0, 0xCC);

// An account box that shows what the statement says is tinted towards this
// blue, a fifth of the way from the theme's own colour: light in a light
// theme, dark in a dark one, so the theme's text stays legible on it.
const QColor kReadAccent(0x3D, 0x7D, 0xD8);

QColor Tinted(const QColor& colour) {
  constexpr double kShare = 0.2;
  auto mix = [](int own, int accent) { return int(own + (accent - own) * kShare + 0.5); };
  return QColor(mix(colour.red(), kReadAccent.red()), mix(colour.green(), kReadAccent.green()),
                mix(colour.blue(), kReadAccent.blue()));
}

// An arrow that opens an empty list promises what is not there: without
// entries the box is drawn as a plain text box, in its own palette's colours
// (a style sheet draws the drop-down part only for a box whose frame it
// draws too).
void ShowArrowWhenListed(QComboBox* box) {
  const QPalette& palette = box->palette();
  box->setStyleSheet(box->count() > 0
                         ? QString()
                         : QStringLiteral("QComboBox { border: 1px solid %1; border-radius: 2px; padding: 1px 3px;"
                                          " background: %2; color: %3; }"
                                          "QComboBox::drop-down { width: 0px; border: none; }")
                               .arg(palette.color(QPalette::Mid).name(), palette.color(QPalette::Base).name(),
                                    palette.color(QPalette::Text).name()));
}

// Tints `box` (or gives it its parent's palette back) and marks its caption
// `label` with a small "from the statement" line under its text.
void MarkReadFromStatement(QWidget* box, QLabel* label, bool read) {
  QPalette palette;  // nothing set: the box takes its parent's palette again
  if (read) {
    palette = box->parentWidget()->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        palette.setColor(group, role, Tinted(palette.color(group, role)));
  }
  box->setPalette(palette);
  if (auto* combo = qobject_cast<QComboBox*>(box)) ShowArrowWhenListed(combo);
  box->setProperty("readFromStatement", read);
  QString caption = label->text();
  if (const qsizetype marker = caption.indexOf(QLatin1String("<br>")); marker >= 0) caption.truncate(marker);
  label->setTextFormat(Qt::RichText);
  label->setText(read ? caption + QStringLiteral("<br><small><i>%1</i></small>").arg(ShellTexts::FromTheStatement())
                      : caption);
}

// What the row of `t` is marked with: the repair the check made on it and
// where the running balance breaks; empty when nothing.
QString RowMark(const TParsedTransaction& t, bool breaksBalance, const QString& checkLine) {
  QStringList marks;
  if (breaksBalance)
    marks << ShellTexts::BalanceBreaksHere(checkLine);
  if (!t.RepairRule().isEmpty()) marks << ShellTexts::RepairedRow(t.RepairRule(), t.RepairFigure());
  return marks.join(QLatin1Char(' '));
}

// The currency box lists bare codes; its drop-down shows each as
// "USD - United States Dollar".
class TCurrencyDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    (void)locale;
    return TCurrencyList::DisplayText(value.toString());
  }
};

// The command line drives the window as a user would: a profile name picks
// the profile, each existing input is loaded as Browse loads it.
class TWindowSession : public IConversionSession {
 public:
  explicit TWindowSession(TfmMain& window) : FWindow(window) {}
  void SelectProfile(const QString& name) override {
    FWindow.Controls().cbProfile->setCurrentText(name);
  }
  TLoadStatus LoadInputFile(const QString& fileName) override {
    FWindow.Controls().edFileName->setText(fileName);
    return FWindow.LoadInputFile(fileName);
  }
  // Window mode never converts from the command line: a batch never reaches here.
  bool SaveOutputFile(const QString& fileName, TOutputFormat format) override {
    return FWindow.State().SaveOutputFile(fileName, format);
  }
  bool HasTransactions() const override { return !FWindow.State().PrepareTransactionList().isEmpty(); }

 private:
  TfmMain& FWindow;
};

QStringList Entries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

void SelectText(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  box->setCurrentIndex(index < 0 ? 0 : index);
}

// The drop-down or spin box `widget` is part of, when the user is not typing
// in it; else null.
const QWidget* ValueBoxAround(const QWidget* widget) {
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) {
      const QWidget* focus = QApplication::focusWidget();
      return focus && (focus == w || w->isAncestorOf(focus)) ? nullptr : w;
    }
  }
  return nullptr;
}

// The name the hint panel explains: the widget's own, or that of the nearest
// named control around it (a combo box's line edit has none of its own).
QString ControlName(QObject* object) {
  for (QObject* o = object; o; o = o->parent()) {
    const QString name = o->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return name;
  }
  return {};
}

}  // namespace

// While a command reads statements, the controls that start another read or
// change the rows are off, and the reader cannot be entered twice.
class TCommandGuard {
 public:
  TCommandGuard(bool& flag, const QList<QWidget*>& controls, const QList<QAction*>& actions)
      : FFlag(flag), FControls(controls), FActions(actions) {
    FFlag = true;
    for (QWidget* w : FControls) w->setEnabled(false);
    for (QAction* a : FActions) a->setEnabled(false);
  }
  ~TCommandGuard() {
    for (QWidget* w : FControls) w->setEnabled(true);
    for (QAction* a : FActions) a->setEnabled(true);
    FFlag = false;
  }

 private:
  bool& FFlag;
  QList<QWidget*> FControls;
  QList<QAction*> FActions;
};

TfmMain::TfmMain(TStorage& storage, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), FUi(new Ui::TfmMain), FStorage(storage), FArguments(std::move(arguments)) {
  FUi->setupUi(this);
  FLoader.Progress = [this](int stage, const QString& stext) { PDFParseCallback(stage, stext); };
  FormCreate();
}

TfmMain::~TfmMain() {
  if (qApp) qApp->removeEventFilter(this);
  FUi->lvImport->clear();
  FState.Clear();
}

QString TfmMain::Placeholder() { return QStringLiteral("Type a file name here or browse and load..."); }

void TfmMain::FormCreate() {
  Ui::TfmMain& ui = *FUi;
  FFirstTime = false;
  setWindowTitle(MyApp().Caption());

  // Tabs of other input kinds: present for the settings, never shown, and
  // out of the tab bar, so that Ctrl+Tab never turns to an empty page.
  ui.pcMain->removeTab(ui.pcMain->indexOf(ui.tsIssues));
  auto* sourceLayout = new QVBoxLayout(ui.tsSource);
  sourceLayout->setContentsMargins(0, 0, 0, 0);
  FSource = new TSourceTab(ui.tsSource);
  sourceLayout->addWidget(FSource);
  // The list takes the room the window gains; the side panels keep theirs
  // (FitPanels shares a small window out).
  ui.spMain->setStretchFactor(0, 0);
  ui.spMain->setStretchFactor(1, 1);
  ui.spMain->setStretchFactor(2, 0);
  ui.spRight->setStretchFactor(0, 1);
  ui.spRight->setStretchFactor(1, 0);
  // Handles that can be seen: a bar in the theme's mid tone under the grip.
  for (QSplitter* splitter : {ui.spMain, ui.spRight}) {
    splitter->setHandleWidth(5);
    for (int i = 1; i < splitter->count(); ++i) {
      QSplitterHandle* handle = splitter->handle(i);
      QPalette palette = handle->palette();
      palette.setColor(QPalette::Window, palette.color(QPalette::Mid));
      handle->setPalette(palette);
      handle->setAutoFillBackground(true);
    }
  }

  ui.edOFXCurrency->addItems(TCurrencyList::ShortList().split(QLatin1Char(',')));
  ui.edOFXCurrency->setCurrentIndex(0);
  ui.edOFXCurrency->setItemDelegate(new TCurrencyDelegate(ui.edOFXCurrency));
  for (QComboBox* box : {ui.edINTUBID, ui.edOFXAccountNumber, ui.edOFXBankID, ui.cbBranchID, ui.cbOFXAccountType})
    box->setInsertPolicy(QComboBox::NoInsert);

  ClearListView();
  ReadSettings();
  PopulateColumnHeader();
  FTranslation = new TMainWindowTranslation(*this, FStorage);
  ui.pcMain->setCurrentIndex(0);

  FProfilesFolder = ShellUtils::ForceDataFolder(QStringLiteral("CSV Mappings"), CompanyStorage().StorageFolder());
  const QStringList profiles =
      QDir(FProfilesFolder).entryList({QStringLiteral("*.csvmap")}, QDir::Files, QDir::Name);
  if (!profiles.isEmpty()) {
    ui.cbProfile->clear();
    ui.cbProfile->addItem(QStringLiteral("[auto]"));
    for (const QString& file : profiles) ui.cbProfile->addItem(QFileInfo(file).completeBaseName());
    const QString current = FStorage.ReadString(SettingsKeys::kCurrentProfile, QString());
    const int index = ui.cbProfile->findText(current);
    ui.cbProfile->setCurrentIndex(index >= 1 ? index : 0);
  }

  ConnectControls();
  qApp->installEventFilter(this);

  const QRect designed = geometry();
  QRect frame(FStorage.ReadInteger(SettingsKeys::kFormLeft, designed.left()),
              FStorage.ReadInteger(SettingsKeys::kFormTop, designed.top()),
              FStorage.ReadInteger(SettingsKeys::kFormWidth, designed.width()),
              FStorage.ReadInteger(SettingsKeys::kFormHeight, designed.height()));
  // A window larger than its screen (a small laptop screen, a size kept
  // from a larger one) is brought onto it whole.
  if (const QScreen* shown = screen()) {
    const QRect available = shown->availableGeometry();
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
  }
  setGeometry(frame);
  FitPanels();
  SetHint(QString(), false);
  FFirstTime = true;
}

void TfmMain::ReadSettings() {
  Ui::TfmMain& ui = *FUi;
  if (StoredSettings::RememberFirstStart(FStorage)) {
    FFirstTimeRun = true;
    QCoreApplication::processEvents();
    InstallPing::SendInstallPing(MyApp().InstallPingURL(), MyApp().Name, MyApp().Version);
  }

  const QString loadPath = FStorage.ReadString(SettingsKeys::kLoadPath, QString());
  if (!loadPath.isEmpty() && FileNames::IsFile(loadPath)) FOpenFolder = QFileInfo(loadPath).absolutePath();
  const QString savePath = FStorage.ReadString(SettingsKeys::kSavePath, QString());
  if (!savePath.isEmpty() && FileNames::IsFile(savePath)) {
    FSaveFolder = QFileInfo(savePath).absolutePath();
    FSavePath = savePath;
  }
  const TInputSettings input = StoredSettings::ReadInputSettings(FStorage);
  ui.ckNoBodyDetection->setChecked(input.NoBodyDetection);
  ui.ckDetectCreditCard->setChecked(input.CreditCardDetection);
  SelectText(ui.cbInputDateFormat, input.InputDateFormat);
  FState.SetInputDateFormat(ui.cbInputDateFormat->currentText());

  const QString country = StoredSettings::SystemCountryCode();
  SetCountry(country == QLatin1String("ca"));

  // The identifier boxes' drop-downs hold what they held at the last close;
  // the branch box keeps no list and shows no arrow.
  const std::pair<QComboBox*, QLatin1String> lists[] = {{ui.edOFXBankID, SettingsKeys::kBankIDList},
                                                        {ui.edOFXAccountNumber, SettingsKeys::kAccountNumberList},
                                                        {ui.edINTUBID, SettingsKeys::kINTUBIDList}};
  for (const auto& [box, key] : lists) {
    QStringList entries;
    FStorage.ReadStringList(key, entries);
    entries.removeAll(QString());
    entries.removeDuplicates();
    box->clear();
    box->addItems(entries.mid(0, kINTUBIDListSize));
  }
  for (QComboBox* box : {ui.edOFXBankID, ui.edOFXAccountNumber, ui.edINTUBID, ui.cbBranchID}) ShowArrowWhenListed(box);

  const TOFXOutputSettings output = StoredSettings::ReadOutputSettings(FStorage, country);
  TOFXParser::SetSwitchPayeeDescription(false);
  SelectText(ui.cbOFXEncoding, output.Encoding);
  ui.cbOFXAccountType->setCurrentText(output.AccountType);
  ui.edOFXBankID->setCurrentText(output.BankID);
  ui.edOFXAccountNumber->setCurrentText(output.AccountNumber);
  ui.cbBranchID->setCurrentText(output.BranchID);
  ui.ckPayeeMemoDuplicate->setChecked(output.PayeeMemoDuplicate);
  SelectText(ui.edOFXCurrency, output.Currency);
  ui.ckDeterministicReference->setChecked(output.DeterministicReference);
  ui.edINTUBID->setCurrentText(output.INTUBID);

  QStringList targets;
  TOFXParser::FillQFXVersions(targets);
  ui.cbTarget->clear();
  ui.cbTarget->addItems(targets);
  if (targets.size() < 10) ui.cbTarget->setMaxVisibleItems(int(targets.size()));
  ui.cbTarget->setCurrentIndex(output.TargetIndex);

  const int year = Platform::CurrentYear();
  ui.edYear->setRange(1900, year + 100);
  ui.edYear->setValue(year);
  FState.SetYear(year);
  TDateHelper::SetDefaultYear(year);

  ui.ckOpenAfterSave->setChecked(output.OpenAfterSave);

  // The defaults behind the account boxes, as the boxes show them.
  TOFXOutputSettings& defaults = FState.OutputSettings();
  defaults.AccountType = ui.cbOFXAccountType->currentText();
  defaults.AccountNumber = ui.edOFXAccountNumber->currentText();
  defaults.Currency = ui.edOFXCurrency->currentText();
}

void TfmMain::WriteSettings() {
  Ui::TfmMain& ui = *FUi;
  TStorage& s = FStorage;
  namespace K = SettingsKeys;
  const QString dateFormat = ui.cbInputDateFormat->currentText();
  s.WriteString(K::kInputDateFormat, dateFormat);
  if (!ui.edFileName->text().isEmpty()) s.WriteString(K::kLoadPath, ui.edFileName->text());
  if (!FSavePath.isEmpty()) s.WriteString(K::kSavePath, FSavePath);
  s.WriteBoolean(K::kOpenAfterSave, ui.ckOpenAfterSave->isChecked());
  s.WriteBoolean(K::kDeterministicReference, ui.ckDeterministicReference->isChecked());
  // The account boxes may show what a statement says: the defaults are kept
  // apart from them.
  const TOFXOutputSettings& defaults = FState.OutputSettings();
  // The identifiers typed last go into their lists (an account number only
  // when the user leaves its box: the box may show a statement's number).
  RememberEntry(ui.edOFXBankID, ui.edOFXBankID->currentText());
  RememberEntry(ui.edINTUBID, ui.edINTUBID->currentText());
  s.WriteString(K::kDefaultCurrency, defaults.Currency);
  s.WriteString(K::kDefaultBankID, ui.edOFXBankID->currentText());
  s.WriteString(K::kDefaultAccountNumber, defaults.AccountNumber);
  s.WriteStringList(K::kBankIDList, Entries(ui.edOFXBankID));
  s.WriteStringList(K::kAccountNumberList, Entries(ui.edOFXAccountNumber));
  s.WriteBoolean(K::kPayeeMemoDuplicate, ui.ckPayeeMemoDuplicate->isChecked());
  s.WriteString(K::kDefaultAccountType, defaults.AccountType);
  s.WriteString(K::kBranchNumber, ui.cbBranchID->currentText());
  s.WriteString(K::kEncoding, ui.cbOFXEncoding->currentText());
  s.WriteString(K::kINTUBID, ui.edINTUBID->currentText());
  s.WriteStringList(K::kINTUBIDList, Entries(ui.edINTUBID));
  s.WriteString(K::kQFXVersion, ui.cbTarget->currentText());
  s.WriteString(K::kInputDateFormat, dateFormat);
  const QRect frame = isMaximized() ? normalGeometry() : geometry();
  s.WriteInteger(K::kFormTop, frame.top());
  s.WriteInteger(K::kFormLeft, frame.left());
  s.WriteInteger(K::kFormWidth, frame.width());
  s.WriteInteger(K::kFormHeight, frame.height());
  s.WriteBoolean(K::kMaximized, isMaximized());
  if (ui.cbProfile->currentIndex() <= 0)
    s.DeleteValue(K::kCurrentProfile);
  else
    s.WriteString(K::kCurrentProfile, ui.cbProfile->currentText());
  s.WriteStringList(K::kCurrencyFormatList, Entries(ui.cbQIFAmountFormat));
  s.WriteString(K::kCurrencyFormat, ui.cbQIFAmountFormat->currentText());
  s.WriteStringList(K::kSharesFormatList, Entries(ui.cbQIFSharesFormat));
  s.WriteString(K::kSharesFormat, ui.cbQIFSharesFormat->currentText());
  s.WriteBoolean(K::kNoBodyDetection, ui.ckNoBodyDetection->isChecked());
  s.WriteBoolean(K::kCreditCardDetection, ui.ckDetectCreditCard->isChecked());
  FSettingsWritten = true;
}

void TfmMain::ConnectControls() {
  Ui::TfmMain& ui = *FUi;
  connect(ui.btReadFile, &QPushButton::clicked, this, [this] { btReadFileClick(); });
  connect(ui.mnLoad, &QAction::triggered, this, [this] { btReadFileClick(); });
  connect(ui.btSave, &QPushButton::clicked, this, [this] { btSaveClick(); });
  connect(ui.mnSave, &QAction::triggered, this, [this] { btSaveClick(); });
  connect(ui.mnExit, &QAction::triggered, this, &QWidget::close);
  connect(ui.OpenMappingFolder1, &QAction::triggered, this,
          [this] { Platform::OpenDocument(FProfilesFolder); });
  connect(ui.mnOnlineHelp, &QAction::triggered, this, [] { ManualPage::Open(); });
  connect(ui.btLookUpINTUBID, &QPushButton::clicked, this, [this] {
    const QString bankID = TfmFiDir::LookupINTUBID();
    if (!bankID.isEmpty()) FUi->edINTUBID->setCurrentText(bankID);
  });
  connect(ui.mnCheckForUpdates, &QAction::triggered, this, [] { SelfUpdateForm::CheckForUpdates(); });
  connect(ui.mnAbout, &QAction::triggered, this, [this] {
    TfmAbout::ShowForm(MyApp().Name, MyApp().Version, MyApp().ProductURL(), TfmAbout::kFirstYear, this);
  });
  connect(ui.btSetUSINTUBID, &QPushButton::clicked, this, [this] { SetCountry(false); });
  connect(ui.btSetCanadaINTUBID, &QPushButton::clicked, this, [this] { SetCountry(true); });

  connect(ui.edFileName, &QLineEdit::returnPressed, this, [this] {
    if (Busy()) return;
    const QString name = FUi->edFileName->text().trimmed();
    if (!name.isEmpty() && FileNames::IsFile(name)) {
      if (!EditsMayGo()) return;
      ClearListView();
      LoadInputFile(name);
    } else {
      btReadFileClick();
    }
  });
  connect(ui.cbInputDateFormat, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // Another order reads the named file again: the user's changes to the
    // rows go with it, so the user is asked first; no keeps the order.
    if (!Busy() && NamedFileExists() && !EditsMayGo()) {
      const QSignalBlocker blocker(FUi->cbInputDateFormat);
      FUi->cbInputDateFormat->setCurrentText(FState.InputDateFormat());
      return;
    }
    FState.SetInputDateFormat(text);
    Reread();
  });
  connect(ui.edYear, &QSpinBox::valueChanged, this, [this](int year) { AdjustYear(year); });
  connect(ui.ckChangeAmountSign, &QPushButton::clicked, this, [this] {
    FState.ChangeAllSigns();
    UpdateTransactionsView();
    ShowCheckLine();
  });
  connect(ui.ckSelectAll, &QCheckBox::clicked, this, [this](bool checked) {
    FState.SetAllChecked(checked);
    UpdateTransactionsView();
    ShowCheckLine();
  });
  connect(ui.lvImport, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (FFillingView || column != 0) return;
    FState.SetChecked(RowOfItem(item), item->checkState(0) == Qt::Checked);
    ShowCheckLine();
  });
  connect(ui.lvImport, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    const int row = RowOfItem(item);
    FState.ReverseSign(row);
    if (TParsedTransaction* t = FState.Transaction(row)) FillTransactionListItem(item, *t);
    ShowCheckLine();
  });
  // The keyboard: Ctrl+O Browse, Ctrl+S or Ctrl+Enter Convert, "-" reverses
  // the signs of the selected rows, Space checks or unchecks all of them.
  ui.mnLoad->setShortcut(QKeySequence::Open);
  ui.mnSave->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_Return),
                           QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  addAction(ui.mnLoad);
  addAction(ui.mnSave);
  auto* reverse = new QAction(this);
  reverse->setObjectName(QStringLiteral("acReverseSelected"));
  reverse->setShortcut(QKeySequence(Qt::Key_Minus));
  reverse->setShortcutContext(Qt::WidgetShortcut);
  ui.lvImport->addAction(reverse);
  connect(reverse, &QAction::triggered, this, [this] { ReverseSelectedRows(); });
  connect(ui.lvImport->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    FSortDescending = column == FSortColumn ? !FSortDescending : false;
    FSortColumn = column;
    FUi->lvImport->header()->setSortIndicator(column, FSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    FState.Sort(column, FSortDescending);
    UpdateTransactionsView();
  });
  connect(ui.pcMain, &QTabWidget::currentChanged, this, [this] { FGridUnderMouse = nullptr; });
  connect(ui.lvImport, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (FFillingView) return;
    ShowAccountOfCurrentRow();
    FSource->ShowTransaction(FState.Transaction(RowOfItem(current)));
  });
  // The Source tab: a click on a row's line makes that row current; the
  // hint panel explains the marks and, away from them, the colours.
  connect(FSource, &TSourceTab::TransactionClicked, this, [this](const TParsedTransaction* t) {
    const int row = FState.IndexOf(t);
    if (row >= 0 && row < FUi->lvImport->topLevelItemCount()) {
      FUi->lvImport->setCurrentItem(FUi->lvImport->topLevelItem(row));
      FUi->lvImport->scrollToItem(FUi->lvImport->currentItem());
    }
  });
  connect(FSource, &TSourceTab::HintChanged, this, [this](const QString& hint) { SetHint(hint, true); });
  connect(ui.pcMain, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == FUi->pcMain->indexOf(FUi->tsSource)) SetHint(ReadingDrawing::Legend(), true);
  });
  connect(ui.mnExportForBugReport, &QAction::triggered, this, [this] { ExportForBugReport(); });
  ConnectAccountBoxes();

  ui.edYear->installEventFilter(this);
  ui.edINTUBID->installEventFilter(this);
  ui.edOFXBankID->installEventFilter(this);
  ui.edOFXAccountNumber->installEventFilter(this);
  ui.edOFXCurrency->installEventFilter(this);
  ui.lvImport->viewport()->installEventFilter(this);
  ui.lvImport->installEventFilter(this);
}

void TfmMain::ConnectAccountBoxes() {
  Ui::TfmMain& ui = *FUi;
  using TField = TConversionState::TAccountField;
  auto edited = [this](TField field) {
    return [this, field](const QString& text) {
      if (!FShowingAccount) FState.SetAccountText(FShownAccount, field, text);
    };
  };
  connect(ui.cbOFXAccountType, &QComboBox::currentTextChanged, this, edited(TField::Type));
  connect(ui.edOFXAccountNumber, &QComboBox::currentTextChanged, this, edited(TField::Number));
  connect(ui.edOFXCurrency, &QComboBox::currentTextChanged, this, edited(TField::Currency));
  connect(ui.edOFXBalance, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    if (!FShowingAccount) FState.SetAccountBalance(FShownAccount, value);
  });
}

void TfmMain::FitPanels() {
  // The side panels as designed for a window 1180 pixels wide; a narrower
  // window takes room from them too, down to what their boxes need (the
  // output panel never scrolls sideways), so the list keeps its payee
  // column in view.
  constexpr int kDesignedWidth = 1180, kLeft = 170, kRight = 410, kLeftLeast = 125;
  Ui::TfmMain& ui = *FUi;
  const int rightLeast = ui.paOutputContents->minimumSizeHint().width() +
                         ui.paOutput->verticalScrollBar()->sizeHint().width() + 2 * ui.paOutput->frameWidth();
  const double share = std::min(1.0, double(width()) / kDesignedWidth);
  const int left = std::max(kLeftLeast, int(kLeft * share));
  const int right = std::max(rightLeast, int(kRight * share));
  ui.spMain->setSizes({left, std::max(1, width() - left - right), right});
  ui.spRight->setSizes({std::max(1, height() - 190), 110});
}

void TfmMain::FitCurrencyDropDown() {
  // The drop-down is as wide as its longest entry ("NZD - New Zealand
  // Dollar"), and never narrower than the box.
  QComboBox* box = FUi->edOFXCurrency;
  QAbstractItemView* view = box->view();
  const QFontMetrics metrics(view->font());
  int widest = 0;
  for (int i = 0; i < box->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(TCurrencyList::DisplayText(box->itemText(i))));
  const int margins = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width() + 16;
  view->setMinimumWidth(std::max(box->width(), widest + margins));
}

void TfmMain::ShowAccountOfCurrentRow() {
  QTreeWidgetItem* item = FUi->lvImport->currentItem();
  const TParsedTransaction* t = FState.Transaction(item ? RowOfItem(item) : 0);
  ShowAccount(t ? t->Account() : nullptr);
}

void TfmMain::ShowAccount(TParsedAccount* account) {
  Ui::TfmMain& ui = *FUi;
  using TField = TConversionState::TAccountField;
  FShownAccount = account;
  FShowingAccount = true;
  ui.cbOFXAccountType->setCurrentText(FState.AccountText(account, TField::Type));
  ui.edOFXAccountNumber->setCurrentText(FState.AccountText(account, TField::Number));
  // A currency the statement prints may be none of the box's short list.
  const QString currency = FState.AccountText(account, TField::Currency);
  if (ui.edOFXCurrency->findText(currency) < 0 && FState.ReadFromStatement(account, TField::Currency))
    ui.edOFXCurrency->addItem(currency);
  SelectText(ui.edOFXCurrency, currency);
  ui.edOFXBalance->setValue(FState.AccountBalance(account));
  FShowingAccount = false;

  bool any = false;
  const struct {
    QWidget* Box;
    QLabel* Label;
    TField Field;
  } boxes[] = {{ui.cbOFXAccountType, ui.laOFXAccountType, TField::Type},
               {ui.edOFXAccountNumber, ui.laOFXAccountNumber, TField::Number},
               {ui.edOFXCurrency, ui.laOFXCurrency, TField::Currency},
               {ui.edOFXBalance, ui.laOFXBalance, TField::Balance}};
  for (const auto& each : boxes) {
    const bool read = FState.ReadFromStatement(account, each.Field);
    MarkReadFromStatement(each.Box, each.Label, read);
    any = any || read;
  }
  FitCurrencyDropDown();
  ui.laReadFromStatement->setVisible(any);
  ui.laDefaultAccountNumber->setVisible(FState.UsesDefaultAccountNumber(account));
}

QString TfmMain::ReadFromStatementNote(const QWidget* control) const {
  for (const QWidget* w = control; w; w = w->parentWidget()) {
    if (w->property("readFromStatement").toBool()) {
      const QString english = QStringLiteral(
          "This box shows what the statement says about its account. A change here is written for this "
          "statement's account only; your default stays as it was.");
      return FTranslation ? FTranslation->Text(10322, english) : english;
    }
  }
  return {};
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
  Ui::TfmMain& ui = *FUi;
  switch (event->type()) {
    case QEvent::ToolTip:
      // The hint panel explains the control instead of a tooltip; over a
      // marked row, it explains the mark.
      if (watched == ui.lvImport->viewport()) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        if (QTreeWidgetItem* item = ui.lvImport->itemAt(at)) {
          const QString mark = item->toolTip(ui.lvImport->columnAt(at.x()));
          if (!mark.isEmpty()) {
            SetHint(mark, true);
            return true;
          }
        }
      }
      if (watched == ui.laCheckLine && !FState.CheckLine().isEmpty()) {
        SetHint(THintHelper::GetHint(ui.laCheckLine->objectName(), MyApp().Name).Hint + QStringLiteral("\n\n") +
                    FState.CheckLine(),
                true);
        return true;
      }
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) {
        SetHint(ControlName(widget), false);
        const QString note = ReadFromStatementNote(widget);
        if (!note.isEmpty()) SetHint(FUi->laHelpHint->text() + QStringLiteral("\n\n") + note, true);
        return true;
      }
      break;
    case QEvent::Wheel:
      if (watched == ui.edYear) return true;  // a turn of the wheel must not change the year
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) {
        // Over the list, one line a notch.
        if (FGridUnderMouse) {
          const auto* wheel = static_cast<QWheelEvent*>(event);
          QScrollBar* bar = ui.lvImport->verticalScrollBar();
          bar->setValue(bar->value() + (wheel->angleDelta().y() > 0 ? -1 : 1) * bar->singleStep());
          return true;
        }
        // A box the user is not typing in keeps its value: the turn scrolls
        // the output panel when the box is on it, and does nothing elsewhere
        // (a date order turned by the wheel would read the file again).
        if (const QWidget* box = ValueBoxAround(widget)) {
          if (ui.paOutput->isAncestorOf(box)) QCoreApplication::sendEvent(ui.paOutput->verticalScrollBar(), event);
          return true;
        }
      }
      break;
    case QEvent::Enter:
      if (watched == ui.lvImport->viewport()) FGridUnderMouse = ui.lvImport;
      break;
    case QEvent::Leave:
      // The wheel scrolls the panel it is over: the list only while the
      // mouse is on it.
      if (watched == ui.lvImport->viewport()) FGridUnderMouse = nullptr;
      break;
    case QEvent::KeyPress:
      if (watched == ui.lvImport && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
          static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        ToggleSelectedRows();
        return true;
      }
      break;
    case QEvent::FocusOut:
      // A number typed as the default goes into its box's list; one the
      // statement printed is that statement's only.
      if (watched == ui.edINTUBID || watched == ui.edOFXBankID ||
          (watched == ui.edOFXAccountNumber && !ui.edOFXAccountNumber->property("readFromStatement").toBool()))
        RememberEntry(static_cast<QComboBox*>(watched), static_cast<QComboBox*>(watched)->currentText());
      break;
    case QEvent::Resize:
      if (watched == ui.edOFXCurrency) FitCurrencyDropDown();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfmMain::closeEvent(QCloseEvent* event) {
  if (Busy()) {
    // The reader is between two pages and cannot be stopped half-way; a
    // long statement would keep a program without a window busy for
    // minutes. The settings are written and the program ends here: nothing
    // read so far is the user's work.
    FCloseRequested = true;
    hide();
    if (!FSettingsWritten) WriteSettings();
    FStorage.Flush();
    CompanyStorage().Flush();
    std::fflush(nullptr);
    std::_Exit(0);
  }
  if (!FSettingsWritten) WriteSettings();
  event->accept();
}

void TfmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The window's size is its own now (a window manager may have changed it).
  if (!std::exchange(FShownOnce, true)) FitPanels();
}

void TfmMain::LoadFromCommandLine() {
  TWindowSession session(*this);
  TCommandLineLoader loader(session, FProfilesFolder);
  loader.LoadFromCommandLine(FArguments);
}

void TfmMain::ApplicationEvents1Idle() {
  if (!FFirstTime) return;
  FFirstTime = false;
  if (FFirstTimeRun && ShowFirstRunNotice) ShowFirstRunNotice(this);
  if (FUi->edFileName->text().trimmed().isEmpty()) btReadFileClick();
}

void TfmMain::SetCountry(bool canada) {
  SelectText(FUi->edOFXCurrency, canada ? QStringLiteral("CAD") : QStringLiteral("USD"));
  FUi->edINTUBID->setCurrentText(canada ? QStringLiteral("2") : QStringLiteral("3000"));
}

void TfmMain::RememberEntry(QComboBox* box, const QString& entry) {
  const QString text = entry.trimmed();
  if (text.isEmpty() || box->findText(text) >= 0) return;
  // The box keeps showing what it showed: a list growing under it is no
  // change of the user's.
  const QString shown = box->currentText();
  const bool showing = std::exchange(FShowingAccount, true);
  box->insertItem(0, text);
  while (box->count() > kINTUBIDListSize) box->removeItem(box->count() - 1);
  box->setCurrentText(shown);
  FShowingAccount = showing;
  ShowArrowWhenListed(box);
}


void TfmMain::SetHint(const QString& s, bool asIs) {
  if (asIs) {
    FUi->laHelpHint->setText(s);
    FUi->btHint->hide();
    return;
  }
  const THintPackage hint = THintHelper::GetHint(s, MyApp().Name);
  if (hint.Hint.isEmpty()) return;
  FUi->laHelpHint->setText(hint.Hint);
  FUi->btHint->setToolTip(hint.ButtonURL);
  FUi->btHint->setVisible(!hint.ButtonURL.isEmpty());
}

void TfmMain::PopulateColumnHeader() {
  QTreeWidget* list = FUi->lvImport;
  list->setColumnCount(TView::ColumnCount() + 1);
  list->setHeaderLabels(TView::Header() + QStringList{AccountCaption()});
  list->setColumnHidden(kAccountColumn, true);
  QHeaderView* header = list->header();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setSortIndicator(FSortColumn, FSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  const QFontMetrics metrics(header->font());
  for (int column = 0; column < TView::ColumnCount(); ++column) {
    if (TView::IsRightAligned(column))
      list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    list->setColumnWidth(column, metrics.horizontalAdvance(TView::Header().at(column)) + 20);
  }
  list->setColumnWidth(kAccountColumn, metrics.horizontalAdvance(AccountCaption()) + 20);
  if (FTranslation) FTranslation->PostTranslate();
  if (list->topLevelItemCount() > 0) UpdateTransactionsView();
}

void TfmMain::FillTransactionListItem(QTreeWidgetItem* item, const TParsedTransaction& t) {
  const QStringList texts = TView::Row(t, false);
  const bool breaks = FState.BreaksBalance(&t);
  const QString mark = RowMark(t, breaks, FState.CheckLine());
  const QBrush tint = mark.isEmpty() ? QBrush() : QBrush(breaks ? kBrokenTint : kRepairedTint);
  for (int column = 0; column < texts.size(); ++column) {
    item->setText(column, texts[column]);
    if (TView::IsRightAligned(column)) item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    item->setBackground(column, tint);
    item->setToolTip(column, mark);
  }
  const QStyle::StandardPixmap icon = breaks ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
  item->setIcon(0, mark.isEmpty() ? QIcon() : style()->standardIcon(icon));
  // The account as the QFX files it: its own number, else the default.
  item->setText(kAccountColumn,
                FState.AccountText(t.Account(), TConversionState::TAccountField::Number));
  item->setBackground(kAccountColumn, tint);
}

void TfmMain::ShowCheckLine() {
  QLabel* label = FUi->laCheckLine;
  // One line, whatever the number of statements and accounts; the whole
  // text is in the hint panel and the tooltip.
  label->setText(FState.CheckSummary());
  label->setToolTip(FState.CheckLine());
  label->setVisible(!FState.CheckedStatements().isEmpty());
  // Reconciled in green, not reconciled in red, nothing to check in grey;
  // grey too once rows were changed: the check spoke of the rows as read.
  QString colours = QStringLiteral("color: #555555; background: #eeeeee;");
  if (FState.EditedRowCount() > 0)
    ;
  else if (FState.CheckOutcome() == StatementCheck::TOutcome::Reconciled)
    colours = QStringLiteral("color: #1e5e2a; background: #dcefdc;");
  else if (FState.CheckOutcome() == StatementCheck::TOutcome::NotReconciled)
    colours = QStringLiteral("color: #8a1c12; background: #f9d0cc;");
  label->setStyleSheet(QStringLiteral("QLabel { %1 padding: 3px; border-radius: 3px; }").arg(colours));
}

void TfmMain::UpdateTransactionsView() {
  QTreeWidget* list = FUi->lvImport;
  // The current row stays current (its account in the boxes) when the list
  // is refilled after a sort or a change of every row. Its transaction is
  // only compared, never used: a load may have destroyed it already.
  const QTreeWidgetItem* current = list->currentItem();
  const auto* currentTransaction =
      current ? reinterpret_cast<const TParsedTransaction*>(current->data(0, kTransactionRole).value<quintptr>())
              : nullptr;
  FFillingView = true;
  list->clear();
  QList<QTreeWidgetItem*> items;
  for (int row = 0; row < FState.RowCount(); ++row) {
    TParsedTransaction* t = FState.Transaction(row);
    auto* item = new QTreeWidgetItem();
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(0, kTransactionRole, QVariant::fromValue(quintptr(t)));
    FillTransactionListItem(item, *t);
    item->setCheckState(0, FState.Checked(row) ? Qt::Checked : Qt::Unchecked);
    items << item;
  }
  list->addTopLevelItems(items);
  QSet<const TParsedAccount*> accounts;
  for (int row = 0; row < FState.RowCount(); ++row) accounts.insert(FState.Transaction(row)->Account());
  list->setColumnHidden(kAccountColumn, accounts.size() < 2);
  const int currentRow = FState.IndexOf(currentTransaction);
  if (currentTransaction && currentRow >= 0) list->setCurrentItem(list->topLevelItem(currentRow));
  FFillingView = false;
  ShowAccountOfCurrentRow();
  if (!items.isEmpty()) {
    // Each column as wide as its widest text, caption included; the room a
    // header keeps for a sort arrow only where the arrow is: on a small
    // screen that room is the payee's.
    const QFontMetrics metrics(list->header()->font());
    const int margins = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header()) + 4;
    const int arrow = list->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, list->header()) + margins;
    // Sized to their contents with the header hidden, the columns measure
    // their rows alone.
    list->header()->hide();
    for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
    list->header()->show();
    for (int column = 0; column < list->columnCount(); ++column) {
      const int caption = metrics.horizontalAdvance(list->headerItem()->text(column)) + margins +
                          (column == FSortColumn ? arrow : 0);
      list->setColumnWidth(column, std::max(list->columnWidth(column), caption));
    }
  }
}

void TfmMain::ShowReadingAgain() {
  if (FState.RowCount() == 0 && FState.CheckedStatements().isEmpty()) return;
  UpdateTransactionsView();
  ShowCheckLine();
}

int TfmMain::RowOfItem(QTreeWidgetItem* item) const {
  // The list shows the state's rows in the state's order.
  return item ? FUi->lvImport->indexOfTopLevelItem(item) : -1;
}

void TfmMain::ClearListView() {
  FFillingView = true;
  FUi->lvImport->clear();
  FFillingView = false;
  // The Source tab lets go of the rows before they go.
  FSource->Clear();
  FState.Clear();
  ShowCheckLine();
  ShowAccount(nullptr);
  SetHint(QString(), false);  // nothing of the rows cleared stays in the panel
}

void TfmMain::AdjustYear(int year) {
  FState.AdjustYear(year);
  UpdateTransactionsView();
  ShowCheckLine();
}

bool TfmMain::NamedFileExists() const {
  const QString name = FUi->edFileName->text().trimmed();
  return !name.isEmpty() && FileNames::IsFile(name);
}

bool TfmMain::EditsMayGo() {
  const int edited = FState.EditedRowCount();
  return edited == 0 || Platform::ShowMessageBox(ShellTexts::ReadAgain(edited), Platform::TMessageKind::Question);
}

QList<int> TfmMain::SelectedRows() const {
  QList<int> rows;
  for (QTreeWidgetItem* item : FUi->lvImport->selectedItems()) rows << RowOfItem(item);
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TfmMain::ReverseSelectedRows() {
  if (Busy()) return;
  for (int row : SelectedRows()) {
    FState.ReverseSign(row);
    if (TParsedTransaction* t = FState.Transaction(row)) FillTransactionListItem(FUi->lvImport->topLevelItem(row), *t);
  }
  ShowCheckLine();
}

void TfmMain::ToggleSelectedRows() {
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty() || Busy()) return;
  // The current row decides, so that one key press checks or unchecks all.
  QTreeWidgetItem* current = FUi->lvImport->currentItem();
  const int lead = current && current->isSelected() ? RowOfItem(current) : rows.first();
  const bool check = !FState.Checked(lead);
  FFillingView = true;
  for (int row : rows) {
    FState.SetChecked(row, check);
    FUi->lvImport->topLevelItem(row)->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
  }
  FFillingView = false;
  ShowCheckLine();
}

TLoadStatus TfmMain::ParseNamedFile(const QString& fileName) {
  // The rows shown go with the read: a change in the boxes meanwhile is a default.
  ShowAccount(nullptr);
  const QString shortName = QFileInfo(fileName).fileName();
  TLoadStatus status = TLoadStatus::Busy;
  for (;;) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(ShellTexts::ReadingFile(shortName));
    const int before = FState.RowCount();
    status = FState.ParsePDFFile(FLoader, fileName, false);
    QApplication::restoreOverrideCursor();
    // The rows read (those another file listed already are not among them)
    // and where they were read, for the Source tab.
    if (FState.RowCount() > before) {
      QList<TParsedTransaction*> read;
      int broken = -1;
      for (int row = before; row < FState.RowCount(); ++row) {
        if (FState.BreaksBalance(FState.Transaction(row))) broken = int(read.size());
        read << FState.Transaction(row);
      }
      FSource->AddStatement(fileName, FLoader.Map(), read, broken, before + 1);
    }
    // A wrong password may be a typing slip: the user may try again.
    if (status != TLoadStatus::WrongPassword ||
        !Platform::ShowMessageBox(ShellTexts::WrongPasswordTryAgain(), Platform::TMessageKind::Question))
      break;
  }
  switch (status) {
    case TLoadStatus::Loaded:
      statusBar()->showMessage(ShellTexts::RowsRead(FState.RowCount(), shortName, FState.DuplicatesLeftOut()));
      break;
    case TLoadStatus::Unreadable:
      statusBar()->clearMessage();
      Platform::ShowMessageBox(ShellTexts::CannotRead(), Platform::TMessageKind::Warning);
      break;
    case TLoadStatus::PasswordRefused:
    case TLoadStatus::PasswordNotGiven:
      statusBar()->showMessage(ShellTexts::PasswordCancelled(shortName));
      break;
    case TLoadStatus::WrongPassword:
      statusBar()->showMessage(ShellTexts::WrongPassword());
      break;
    default:
      statusBar()->clearMessage();
      break;
  }
  return status;
}

TLoadStatus TfmMain::LoadInputFile(const QString& fileName) {
  TLoadStatus status = TLoadStatus::NotAPdf;
  if (!FileNames::IsFile(fileName)) return status;
  {
    TCommandGuard guard(FReading, {FUi->paLeft, FUi->edFileName, FUi->btReadFile, FUi->btSave, FUi->lvImport},
                        {FUi->mnLoad, FUi->mnSave});
    if (fileName.toUpper().endsWith(QLatin1String(".PDF")))
      status = ParseNamedFile(fileName);
    else
      Platform::ShowMessageBox(ShellTexts::NotAPdf(QDir::toNativeSeparators(fileName)), Platform::TMessageKind::Warning);
    UpdateTransactionsView();
    ShowCheckLine();
  }
  // After a read the keyboard works on the list.
  if (FUi->lvImport->topLevelItemCount() > 0) {
    if (!FUi->lvImport->currentItem()) FUi->lvImport->setCurrentItem(FUi->lvImport->topLevelItem(0));
    FUi->lvImport->setFocus();
  }
  if (FCloseRequested) QTimer::singleShot(0, this, &QWidget::close);
  return status;
}

void TfmMain::Reread() {
  if (Busy() || !NamedFileExists()) return;
  ClearListView();
  LoadInputFile(FUi->edFileName->text().trimmed());
}

void TfmMain::PDFParseCallback(int stage, const QString& stext) {
  const QStringList pages = stext.split(QLatin1Char('/'));
  if (pages.size() == 2) {
    if (stage == TPDFStatementParser::kStagePageRead)
      statusBar()->showMessage(ShellTexts::ReadingPage(pages[0], pages[1]));
    else if (stage == TPDFStatementParser::kStagePagePassed)
      statusBar()->showMessage(ShellTexts::FindingTransactions(pages[0], pages[1]));
  }
  QCoreApplication::processEvents();
  if (OnReadingStep) OnReadingStep();
}

void TfmMain::btReadFileClick() {
  if (Busy()) return;
  Ui::TfmMain& ui = *FUi;
  const QString named = ui.edFileName->text().trimmed();
  QString folder = FOpenFolder;
  QString fileName;
  if (!named.isEmpty()) {
    const QFileInfo info(named);
    if (folder.isEmpty()) folder = info.absoluteDir().exists() ? info.absolutePath() : Platform::DownloadsFolder();
    fileName = info.fileName();
  } else if (folder.isEmpty()) {
    folder = Platform::DownloadsFolder();
  }
  const TMainWindowTranslation& texts = *FTranslation;
  const QStringList files = Platform::FileDialogs().GetOpenFileNames(
      texts.Text(10043, QStringLiteral("Select a transaction file(s)")), folder, fileName,
      QStringLiteral("PDF Files (*.pdf *.PDF);;%1 (*)").arg(texts.Text(10066, QStringLiteral("All Files"))));
  if (files.isEmpty()) return;

  // Every file picked is read, its rows added to those of the files
  // before it.
  ClearListView();
  int duplicates = 0;
  for (const QString& file : files) {
    if (FCloseRequested) break;
    ui.edFileName->setText(file);
    FOpenFolder = QFileInfo(file).absolutePath();
    if (LoadInputFile(file) == TLoadStatus::Loaded) duplicates += FState.DuplicatesLeftOut();
    QCoreApplication::processEvents();
  }
  if (files.size() > 1 && FState.RowCount() > 0)
    statusBar()->showMessage(ShellTexts::RowsRead(FState.RowCount(), ShellTexts::FilesCount(int(files.size())), duplicates));
}

void TfmMain::ReadOutputControls() {
  Ui::TfmMain& ui = *FUi;
  TOFXOutputSettings& s = FState.OutputSettings();
  // The account boxes reach the state as they change (ConnectAccountBoxes):
  // the end balance is each account's own, never one for all.
  s.Encoding = ui.cbOFXEncoding->currentText();
  s.EndBalance = 0;
  s.PayeeMemoDuplicate = ui.ckPayeeMemoDuplicate->isChecked();
  s.BankID = ui.edOFXBankID->currentText();
  s.TargetIndex = ui.cbTarget->currentIndex();
  s.BranchID = ui.cbBranchID->currentText();
  s.DeterministicReference = ui.ckDeterministicReference->isChecked();
  s.INTUBID = ui.edINTUBID->currentText();
  s.OpenAfterSave = ui.ckOpenAfterSave->isChecked();
}

void TfmMain::btSaveClick() {
  if (Busy()) return;
  if (FState.PrepareTransactionList().isEmpty()) {
    statusBar()->showMessage(FState.RowCount() == 0 ? ShellTexts::NothingLoaded() : ShellTexts::NothingChecked());
    return;
  }
  const QString fileBox = FUi->edFileName->text();
  const QString folder = TConversionState::ProposedSaveFolder(FSaveFolder, fileBox, Placeholder());
  // The dialog offers both file types, the one last saved first.
  TOutputFormat lastFormat = TOutputFormat::Qfx;
  OutputFormat::FromFileName(FSavePath, lastFormat);
  const QString name = TConversionState::ProposedSaveName(fileBox, Placeholder(), lastFormat);
  const QStringList types = {QStringLiteral("QFX (*.qfx)"), QStringLiteral("CSV (*.csv)")};
  QString chosenType = types.at(lastFormat == TOutputFormat::Csv ? 1 : 0);
  const QString chosen = Platform::FileDialogs().GetSaveFileNameOfType(
      FTranslation->Text(10044, QStringLiteral("Save data to...")), folder, name, types, chosenType);
  if (chosen.isEmpty()) return;
  // The dialog does not ask about an existing file: the name it returns may
  // still lack its extension, and the file to replace is the one with it.
  const TOutputFormat typeFormat = chosenType == types.at(1) ? TOutputFormat::Csv : TOutputFormat::Qfx;
  TOutputFormat format;
  const QString target = OutputFormat::SaveTarget(chosen, typeFormat, format);
  if (FileNames::IsFile(target) &&
      !Platform::ShowMessageBox(ShellTexts::ReplaceFile(QDir::toNativeSeparators(target)),
                                Platform::TMessageKind::Question))
    return;

  ReadOutputControls();
  // Said before the file is written: nothing becomes "?" unannounced.
  const QString unwritable = FState.UnwritableTextLine(format);
  if (!unwritable.isEmpty()) Platform::ShowMessageBox(unwritable, Platform::TMessageKind::Warning);
  QString savedAs;
  const TConversionState::TConvertResult result = FState.Convert(target, &savedAs, format);
  FSaveFolder = QFileInfo(savedAs).absolutePath();
  FSavePath = savedAs;
  if (result != TConversionState::TConvertResult::Saved) return;
  statusBar()->showMessage(
      ShellTexts::RowsWritten(int(FState.PrepareTransactionList().size()), QDir::toNativeSeparators(savedAs)));
  if (FUi->ckOpenAfterSave->isChecked()) Platform::OpenDocument(savedAs);
}

void TfmMain::ExportForBugReport() {
  if (Busy()) return;
  const QString input = FSource->FileName();
  if (input.isEmpty()) {
    statusBar()->showMessage(QStringLiteral("No statement is loaded: there is nothing to export."));
    return;
  }
  const QFileInfo original(input);
  const QString folder = FSaveFolder.isEmpty() ? original.absolutePath() : FSaveFolder;
  QString chosen = Platform::FileDialogs().GetSaveFileName(
      QStringLiteral("Export for a bug report"), folder, original.completeBaseName() + QStringLiteral("-shareable.pdf"),
      QStringLiteral("PDF Files (*.pdf)"));
  if (chosen.isEmpty()) return;
  if (!chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) chosen += QStringLiteral(".pdf");
  // The statement itself is never written over with its copy.
  if (QFileInfo(chosen).absoluteFilePath() == original.absoluteFilePath()) {
    Platform::ShowMessageBox(QStringLiteral("The copy to share cannot replace the statement itself: choose "
                                            "another name."),
                             Platform::TMessageKind::Warning);
    return;
  }
  if (FileNames::IsFile(chosen) &&
      !Platform::ShowMessageBox(ShellTexts::ReplaceFile(QDir::toNativeSeparators(chosen)),
                                Platform::TMessageKind::Question))
    return;
  ShareableStatement::TOutcome outcome;
  {
    TCommandGuard guard(FReading, {FUi->paLeft, FUi->edFileName, FUi->btReadFile, FUi->btSave, FUi->lvImport},
                        {FUi->mnLoad, FUi->mnSave, FUi->mnExportForBugReport});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(QStringLiteral("Making a copy of %1 to share...").arg(original.fileName()));
    outcome = ShareableStatement::Export(input, chosen);
    QApplication::restoreOverrideCursor();
  }
  if (outcome.Written) {
    statusBar()->showMessage(outcome.Message);
    return;
  }
  statusBar()->clearMessage();
  Platform::ShowMessageBox(QStringLiteral("The statement could not be made safe to share. ") + outcome.Message,
                           Platform::TMessageKind::Warning);
}
