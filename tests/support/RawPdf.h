// A PDF written object by object, for the files no statement printer makes:
// page trees that lie about their size or list themselves, and pages whose
// content is a bomb (a small file that decompresses to far more content or
// text than any statement page). Objects are numbered from 1 in the order
// given; object 1 must be the catalog. The cross-reference table is right.
#pragma once

#include <QByteArray>
#include <QList>

namespace TestSupport::RawPdf {

// The whole file for these objects (each the text between "N 0 obj" and
// "endobj").
QByteArray Document(const QList<QByteArray>& objects);

// A stream object: `dictionary` holds the entries besides /Length.
QByteArray Stream(const QByteArray& dictionary, const QByteArray& data);

// `data` compressed with /FlateDecode `times` times over; the filter entry
// to put in the stream's dictionary comes back in `filter`.
QByteArray Deflated(const QByteArray& data, int times, QByteArray& filter);

// A page object with the standard font /F1 (Helvetica) in its resources and
// its content in object `contents`.
QByteArray Page(int parent, int contents);

// Content that shows `text` at (72, 700) in /F1.
QByteArray TextContent(const QByteArray& text);

}  // namespace TestSupport::RawPdf
