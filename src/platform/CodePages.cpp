#include "platform/CodePages.h"

#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace Platform {
namespace {

const char* ConverterName(TCodePage codePage) {
  switch (codePage) {
    case TCodePage::Windows1252:
      return "windows-1252";
    case TCodePage::ShiftJis932:
      return "windows-932";  // Shift-JIS with the Microsoft extensions
    case TCodePage::Windows1255:
      return "windows-1255";
    case TCodePage::Utf8:
      return "UTF-8";
    case TCodePage::UsAscii:
      return "US-ASCII";
  }
  return "windows-1252";
}

struct TConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using TConverterPtr = std::unique_ptr<UConverter, TConverterCloser>;

TConverterPtr OpenConverter(TCodePage codePage) {
  UErrorCode status = U_ZERO_ERROR;
  TConverterPtr converter(ucnv_open(ConverterName(codePage), &status));
  if (U_FAILURE(status)) return nullptr;
  // ICU's own substitute in the Windows code pages is the control character
  // 0x1A, which would end up inside a QFX line; Windows writes "?" instead.
  if (codePage != TCodePage::Utf8) {
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
  }
  return converter;
}

bool IsPlainAscii(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x20 && u < 0x7F) || u == u'\t' || u == u'\n' || u == u'\r';
}

}  // namespace

QByteArray EncodeText(const QString& text, TCodePage codePage) {
  if (text.isEmpty()) return {};
  // Printable ASCII and line ends are themselves in each of these code pages
  // (Windows 932 moves some control characters): most documents are written
  // without loading a converter.
  if (std::all_of(text.begin(), text.end(), IsPlainAscii)) return text.toLatin1();
  TConverterPtr converter = OpenConverter(codePage);
  if (!converter) return {};
  const auto* source = reinterpret_cast<const UChar*>(text.utf16());
  UErrorCode status = U_ZERO_ERROR;
  const int32_t needed = ucnv_fromUChars(converter.get(), nullptr, 0, source, text.size(), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  QByteArray bytes(needed, '\0');
  status = U_ZERO_ERROR;
  ucnv_fromUChars(converter.get(), bytes.data(), needed, source, text.size(), &status);
  if (U_FAILURE(status)) return {};
  return bytes;
}

QString DecodeText(const QByteArray& bytes, TCodePage codePage) {
  if (bytes.isEmpty()) return {};
  TConverterPtr converter = OpenConverter(codePage);
  if (!converter) return {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t needed = ucnv_toUChars(converter.get(), nullptr, 0, bytes.constData(), bytes.size(), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  QString text(needed, QChar(0));
  status = U_ZERO_ERROR;
  ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()), needed, bytes.constData(),
                bytes.size(), &status);
  if (U_FAILURE(status)) return {};
  return text;
}

QString BestFitAscii(const QString& text) {
  bool plain = true;
  for (QChar c : text) {
    if (c.unicode() > 127) {
      plain = false;
      break;
    }
  }
  if (plain) return text;

  // The transliterator is costly to build and never changes: make it once.
  static const std::unique_ptr<icu::Transliterator> latinAscii = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();

  QString folded = text;
  if (latinAscii) {
    icu::UnicodeString buffer(reinterpret_cast<const UChar*>(text.utf16()), text.size());
    latinAscii->transliterate(buffer);
    folded = QString(reinterpret_cast<const QChar*>(buffer.getBuffer()), buffer.length());
  }
  QString ascii;
  ascii.reserve(folded.size());
  for (QChar c : folded) {
    // An accent written as a combining mark after its letter simply goes.
    if (c.category() == QChar::Mark_NonSpacing) continue;
    ascii += c.unicode() > 127 ? QLatin1Char('?') : c;
  }
  return ascii;
}

}  // namespace Platform
