#include "pdf/StatementDates.h"

#include <QRegularExpression>
#include <QSet>

#include "pdf/Page.h"
#include "recognition/DateHelper.h"

namespace {

// Words of the languages that print dates day first, as statements use them
// in titles, labels and section names. Words that English statements use too
// ("DATA", "SALDO") and short range words ("AU", "VAN", "TOT") are left out,
// and three different words must be found, so that a loan word or a name
// never turns an English statement around.
const QSet<QString>& DayFirstWords() {
  static const QSet<QString> words = [] {
    QSet<QString> set;
    for (const char* w : {
             // French
             "RELEVE", "RELEVÉ", "SOLDE", "LIBELLE", "LIBELLÉ", "OPERATION", "OPÉRATION", "OPERATIONS",
             "OPÉRATIONS", "VIREMENT", "PRELEVEMENT", "PRÉLÈVEMENT", "CREDITEUR", "CRÉDITEUR", "DEBITEUR",
             "DÉBITEUR", "VALEUR", "PRECEDENT", "PRÉCÉDENT",
             // German
             "KONTOAUSZUG", "BUCHUNGSTAG", "BUCHUNG", "BUCHUNGSTEXT", "VERWENDUNGSZWECK", "WERTSTELLUNG",
             "KONTOSTAND", "ÜBERWEISUNG", "LASTSCHRIFT", "GUTSCHRIFT", "SOLL", "HABEN", "BETRAG", "DATUM",
             "NEUER", "ZINSEN", "KONTO",
             // Italian
             "ESTRATTO", "DESCRIZIONE", "ADDEBITI", "ACCREDITI", "CAUSALE", "MOVIMENTI", "PERIODO",
             // Spanish
             "EXTRACTO", "FECHA", "CONCEPTO", "CARGOS", "ABONOS", "MOVIMIENTOS", "IMPORTE",
             // Portuguese
             "EXTRATO", "DESCRIÇÃO", "DESCRICAO", "HISTÓRICO", "HISTORICO", "LANÇAMENTO", "LANCAMENTO",
             "LANÇAMENTOS", "LANCAMENTOS", "DÉBITO", "CRÉDITO", "MOVIMENTOS", "PERÍODO",
             // Dutch
             "REKENINGAFSCHRIFT", "AFSCHRIFT", "OMSCHRIJVING", "RENTEDATUM", "BEDRAG",
             // Afrikaans
             "REKENING", "STAAT", "OMSKRYWING", "BESKRYWING", "TJEK", "KREDIET", "DEBIET", "TRANSAKSIES",
             "FOOIE", "BETALING"}) {
      set.insert(QString::fromUtf8(w));
    }
    return set;
  }();
  return words;
}

// A UK statement: its sort code, or its pound amounts.
bool UkEnglish(const QStringList& texts) {
  int pounds = 0;
  for (const QString& text : texts) {
    if (text.contains(QLatin1String("SORT CODE"), Qt::CaseInsensitive)) return true;
    if (text.contains(QChar(0x00A3))) ++pounds;
  }
  return pounds >= 2;
}

bool HasDigit(const QString& s) {
  for (const QChar c : s)
    if (c.isDigit()) return true;
  return false;
}

// The order index `text` shows, by its dates; every date found counts.
// Words are tried as dates from each position, three, two and one at a time
// ("15 janvier 2017", "Jan 15, 2017", "15/01/2017").
void CountShown(const QString& text, const QString& preferred, std::array<int, 3>& shown) {
  const auto count = [&shown](const QString& order) {
    const int index = TDateHelper::GetDateFormatIndex(order);
    if (index >= 0 && index < int(shown.size())) ++shown[index];
  };
  if (!HasDigit(text)) return;
  if (!StatementDates::HoldsDecimalComma(text)) {
    const QString order = TDateHelper::OrderShownBy(text, preferred);
    if (!order.isEmpty()) {
      count(order);
      return;
    }
  }
  if (text.size() > 120) return;
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.size() < 2) return;
  for (qsizetype i = 0; i < words.size();) {
    qsizetype taken = 0;
    for (qsizetype n = qMin<qsizetype>(3, words.size() - i); n >= 1 && taken == 0; --n) {
      if (n == words.size()) continue;  // the whole text was tried
      const QString window = words.mid(i, n).join(QLatin1Char(' '));
      if (!HasDigit(window) || StatementDates::HoldsDecimalComma(window)) continue;
      const QString order = TDateHelper::OrderShownBy(window, preferred);
      if (order.isEmpty()) continue;
      count(order);
      taken = n;
    }
    i += taken > 0 ? taken : 1;
  }
}

}  // namespace

QString TStatementDates::Describe() const {
  static const char* const kFrom[] = {"dates", "language", "preferred order"};
  return QStringLiteral("%1 from %2 (%3 m/d/y, %4 d/m/y, %5 y/m/d), year %6")
      .arg(Order, QLatin1String(kFrom[int(OrderFrom)]))
      .arg(Shown[0])
      .arg(Shown[1])
      .arg(Shown[2])
      .arg(Year);
}

namespace StatementDates {

bool HoldsDecimalComma(const QString& text) {
  // Digits, a comma and one or two digits that no further digit or comma
  // follows: the comma of "15,01,2017" or "1,234.56" is no decimal mark.
  static const QRegularExpression decimalComma(QStringLiteral("\\d,\\d{1,2}(?![\\d,])"));
  return text.contains(QLatin1Char(',')) && decimalComma.match(text).hasMatch();
}

bool DayFirstLanguage(const QStringList& texts) {
  if (UkEnglish(texts)) return true;
  const QSet<QString>& known = DayFirstWords();
  QSet<QString> found;
  for (const QString& text : texts) {
    QString word;
    const QString upper = text.toUpper();
    for (qsizetype i = 0; i <= upper.size(); ++i) {
      const QChar c = i < upper.size() ? upper.at(i) : QChar(u' ');
      if (c.isLetter()) {
        word += c;
        continue;
      }
      if (!word.isEmpty() && known.contains(word)) {
        found.insert(word);
        if (found.size() >= 3) return true;
      }
      word.clear();
    }
  }
  return false;
}

TStatementDates DecideOrder(const QStringList& texts, const QString& preferredOrder) {
  TStatementDates dates;
  const QString preferred = TDateHelper::GetDateFormatByIndex(TDateHelper::GetDateFormatIndex(preferredOrder));
  for (const QString& text : texts) CountShown(text, preferred, dates.Shown);

  int best = 0;
  bool tie = false;
  for (int i = 1; i < int(dates.Shown.size()); ++i) {
    if (dates.Shown[i] > dates.Shown[best]) {
      best = i;
      tie = false;
    } else if (dates.Shown[i] == dates.Shown[best]) {
      tie = true;
    }
  }
  if (dates.Shown[best] > 0 && !tie) {
    dates.Order = TDateHelper::GetDateFormatByIndex(best);
    dates.OrderFrom = TStatementDates::TOrderFrom::Dates;
  } else if (DayFirstLanguage(texts)) {
    dates.Order = QStringLiteral("d/m/y");
    dates.OrderFrom = TStatementDates::TOrderFrom::Language;
  } else {
    dates.Order = preferred;
    dates.OrderFrom = TStatementDates::TOrderFrom::Preferred;
  }
  return dates;
}

TStatementDates Decide(const QList<TPage*>& pages, const QString& preferredOrder, int year) {
  QStringList texts;
  for (const TPage* page : pages)
    for (const TTextElement* e : page->Texts) texts.append(e->Value());
  TStatementDates dates = DecideOrder(texts, preferredOrder);
  dates.Year = year;
  return dates;
}

}  // namespace StatementDates
