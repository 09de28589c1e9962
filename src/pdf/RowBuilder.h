// Row building: once a table has a header (found or made up), the parsing run
// meets an element that starts a row and hands it here. FindLine collects the
// elements of that row from the page (a transaction can spread over several
// printed lines: date and amount on the first, description lines below),
// repairs values the PDF split apart (a minus sign or a "CR" printed apart
// from its amount, a date or amount glued to the description, a month name
// apart from its day) and decides where the row ends. AdjustLineToHeader then
// fits the row to the header so that row element k stands under header title
// k: empty elements for missing cells, several elements under one title
// joined into one.
//
// Ownership: the row and every element made up here (a date split off the
// first element, the table's last date for a row without one, empty cells,
// a "DATE" title) belong to the table. Elements split off a page element are
// inserted into the page, which then owns them; elements merged into another
// are taken off the page with TPage::Remove, which keeps them alive until the
// page is freed, since a row or header may still refer to them.
//
// Every element taken into a row gets the date reader's default year as its
// Year, so that dates printed without one convert with the statement's year.
#pragma once

#include <QString>
#include <functional>

#include "pdf/CompleteTable.h"
#include "pdf/Line.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"

namespace RowBuilder {

// Receives the diagnostic trace lines; empty: no trace.
using TTrace = std::function<void(const QString& line)>;

// Builds the row that starts with page element `first` (at index `ifirst` of
// the page's sorted elements) under `table`'s header and returns it (owned by
// the table, not yet in its Lines; never null). `ifirst` comes back as the
// index of the element that ended the row, or the page's last index when the
// page ran out. `bankCode` switches on bank-specific row ends. The row's
// elements come back in reading order; with a header of more than two titles
// they stand one per title.
TLine* FindLine(TCompleteTable& table, TPage& page, TTextElement* first, int& ifirst, int bankCode,
                const TTrace& trace = {});

// Fits `line` (sorted left to right) to `table`'s header: afterwards it holds
// at least one element per title, element k under title k.
void AdjustLineToHeader(TCompleteTable& table, TLine& line, const TTrace& trace = {});

}  // namespace RowBuilder
