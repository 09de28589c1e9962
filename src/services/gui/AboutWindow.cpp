#include "services/gui/AboutWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

#include "app/MyApp.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "services/ServiceTexts.h"
#include "ui_AboutWindow.h"

namespace {

void SetUnderline(QLabel* label, bool on) {
  QFont font = label->font();
  font.setUnderline(on);
  label->setFont(font);
}

}  // namespace

// A FirstYear before the current year gives "first-current"; an equal or later one gives only the
// current year. The result is the ownership line, the licence, a blank line, the library heading
// and the library lines, joined with newlines.
QString TfmAbout::GetCopyright(int FirstYear) {
  const int year = Platform::CurrentYear();
  const QString years =
      FirstYear < year ? QStringLiteral("%1-%2").arg(FirstYear).arg(year) : QString::number(year);
  QStringList lines{ServiceTexts::AboutOwnership(years), ServiceTexts::AboutLicence(), QString(),
                    ServiceTexts::AboutLibrariesTitle()};
  // qVersion gives the Qt version the program runs with.
  lines << ServiceTexts::AboutLibraries(QString::fromLatin1(qVersion()));
  return lines.join(QLatin1Char('\n'));
}

TfmAbout::TfmAbout(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                   int FirstYear, QWidget* parent)
    : QDialog(parent), FUi(new Ui::TfmAbout) {
  FUi->setupUi(this);
  Ui::TfmAbout& ui = *FUi;
  setWindowTitle(ServiceTexts::AboutCaption());
  ui.OKButton->setText(ServiceTexts::AboutOK());
  connect(ui.OKButton, &QPushButton::clicked, this, &QDialog::accept);

  ui.laProductName->setText(ProductName);
  ui.laVersion->setText(ServiceTexts::AboutVersion() + ProductVersion);
  ui.www->setText(ProductURL);
  // The hint holds the full address with the version query. It stays empty without a page, and the
  // click handler then falls back to the caption.
  ui.www->setToolTip(ProductURL.isEmpty() ? QString()
                                          : ProductURL + QStringLiteral("?version=") + ProductVersion);
  ui.laQuillbrookURL->setText(MyApp().WebSite);
  ui.laCopyright->setText(GetCopyright(FirstYear));
  QIcon icon = QApplication::windowIcon();
  // Falls back to a style icon when the application has none.
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
  ui.Image1->setPixmap(icon.pixmap(48, 48));

  // An empty label is hidden. Its filter is installed anyway, but a hidden label gets no mouse
  // events.
  for (QLabel* link : {ui.www, ui.laQuillbrookURL}) {
    link->setVisible(!link->text().isEmpty());
    link->installEventFilter(this);
  }
  ui.laCopyright->installEventFilter(this);
}

TfmAbout::~TfmAbout() = default;

// Hovering underlines only the two link labels, and a left-button release on any of the three
// watched labels opens its address. Every event still goes on to QDialog::eventFilter, so nothing
// is swallowed.
bool TfmAbout::eventFilter(QObject* watched, QEvent* event) {
  Ui::TfmAbout& ui = *FUi;
  auto* label = qobject_cast<QLabel*>(watched);
  const bool link = label == ui.www || label == ui.laQuillbrookURL;
  if (link && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
    SetUnderline(label, event->type() == QEvent::Enter);
  if (label && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    QString address;
    if (label == ui.www) address = ui.www->toolTip().isEmpty() ? ui.www->text() : ui.www->toolTip();
    if (label == ui.laQuillbrookURL || label == ui.laCopyright) address = ui.laQuillbrookURL->text();
    if (!address.isEmpty()) Platform::OpenDocument(address);
  }
  return QDialog::eventFilter(watched, event);
}

void TfmAbout::ShowForm(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                        int FirstYear, QWidget* parent) {
  TfmAbout box(ProductName, ProductVersion, ProductURL, FirstYear, parent);
  // A zero timer makes OnShown run from inside exec, once the dialog is shown and modal. The
  // lambda holds a reference to the stack object, which lives until exec returns.
  if (OnShown) QTimer::singleShot(0, &box, [&box] { OnShown(box); });
  box.exec();
}
