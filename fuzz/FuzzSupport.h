// What every fuzz target shares: a quiet platform (no message on standard
// error, no password prompt that could wait on a terminal) and the page
// codec that turns fuzz input into positioned text and back.
//
// Page codec: a page is a list of elements, each written as
//   top (2 bytes, big end first), left (2 bytes), width (1 byte),
//   text length n (1 byte), n bytes of UTF-8 text;
// a byte 0xFF where an element would start begins the next page. Values
// are taken modulo the page size, so any byte string decodes to pages.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

class TPage;

namespace FuzzSupport {

// Installs the quiet message sink and a password prompt that refuses; once.
void QuietPlatform();

// Pages from fuzz input (the caller owns them).
QList<TPage*> DecodePages(const std::uint8_t* data, std::size_t size);
// Fuzz input for pages as the extractor made them (the seed corpus).
QByteArray EncodePages(const QList<TPage*>& pages);

// The input as text: UTF-8 with invalid bytes replaced.
inline QString Text(const std::uint8_t* data, std::size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace FuzzSupport
