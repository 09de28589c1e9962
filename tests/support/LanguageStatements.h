// Statement PDFs in German, French, Italian, Spanish, Portuguese and Dutch,
// drawn as the banks of those countries draw them: booking and value date
// columns, debit and credit columns under the language's own titles, the
// period written with the language's range word, an opening balance row, a
// closing balance row and a totals line under the rows, amounts with a
// decimal comma. Each comes with the transactions a person reading it would
// write down.
#pragma once

#include <QList>

#include "support/SampleStatements.h"

namespace TestSupport::LanguageStatements {

// Buchungstag | Valuta | Verwendungszweck | Soll | Haben, booking dates
// printed "02.03." with the year in "Kontoauszug vom ... bis ...".
TSampleStatement German();
// DATE | VALEUR | LIBELLE | DEBIT | CREDIT in capitals without accents,
// "Relevé du ... au ...", "SOLDE PRECEDENT", "TOTAL DES OPERATIONS".
TSampleStatement French();
// Data contabile | Data valuta | Descrizione operazione | Addebiti |
// Accrediti, "Periodo dal ... al ...".
TSampleStatement Italian();
// Fecha | F. valor | Concepto | Cargos | Abonos, "del ... al ...".
TSampleStatement Spanish();
// Data mov. | Data valor | Descritivo | Débito | Crédito, "Período de ...
// a ...".
TSampleStatement Portuguese();
// Datum | Rentedatum | Omschrijving | Af | Bij, "Periode van ... tot ...".
TSampleStatement Dutch();

QList<TSampleStatement> All();

}  // namespace TestSupport::LanguageStatements
