// The CSV conversion: the checked rows of the transaction list as a CSV file
// for spreadsheets and for the importers of hledger, Firefly III and the like.
//
// The file holds exactly the rows the QFX file of the same list and settings
// holds, in the same order (banking, then credit-card, then investment
// statements; list order within each), with the same signs, amounts, check
// numbers and transaction ids (FITID), so that a CSV and a QFX of one
// statement can be told to be the same transactions. Columns, after a header
// row: Account (the account number as the QFX writes its ACCTID; it tells the
// accounts of a combined statement apart), Date (ISO 8601, yyyy-MM-dd),
// Amount (signed, "." as decimal mark, no grouping), Payee, Memo, Check
// number, Reference (the FITID) and Currency.
//
// Payee and memo follow the QFX's payee and memo rules (switched, joined,
// one filled from the other) but are not cut to a QFX target's length or
// folded to its code page: the file is always UTF-8 (no byte-order mark).
// Quoting follows RFC 4180: a field holding a comma, a double quote or a line
// break is enclosed in double quotes, a double quote in it doubled; every
// record ends with CR LF. Written to a temporary file beside the target and
// renamed over it, as the QFX is.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "ofx/OFXConversion.h"
#include "platform/FileNames.h"

namespace CSVConversion {

// One field as RFC 4180 writes it.
QString QuoteField(const QString& field);

// The bytes of the file, with the OFX writer's current settings (pushed by
// the caller, as for the QFX): the header row, then one record per row the
// QFX would hold.
QByteArray BuildCSVDocument(const QList<TConversionRow>& rows, const TOFXOutputSettings& settings);

// Builds the document and writes it to `fileName`, replacing an existing
// file; false when the file could not be written (the caller tells the user
// why, from `why`). A name that leads to a device, a pipe or a folder is
// never written, as for the QFX.
bool SaveCSVFile(const QString& fileName, const QList<TConversionRow>& rows,
                 const TOFXOutputSettings& settings, FileNames::TWriteResult* why = nullptr);

}  // namespace CSVConversion
