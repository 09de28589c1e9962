/*
 * Silences the platform's messages and password prompts for fuzzing, and turns fuzz bytes into
 * pages of positioned text elements and back. Decoding always yields at least one page, and
 * encoding clamps each field to what decoding reads.
 */
#include "FuzzSupport.h"

#include "pdf/Page.h"
#include "pdf/TextElement.h"
#include "platform/MessageSink.h"

namespace FuzzSupport {
namespace {

constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;
constexpr std::uint8_t kNextPage = 0xFF;

class TQuietSink : public Platform::IMessageSink {
 public:
  bool Show(const QString&, Platform::TMessageKind) override { return false; }
};

class TRefusingPrompt : public Platform::IPasswordPrompt {
 public:
  bool Ask(const QString&, const QString&, const QString&, QString&) override { return false; }
};

TPage* NewPage(int number) {
  auto* page = new TPage();
  page->Number = number;
  page->Width = kPageWidth;
  page->Height = kPageHeight;
  return page;
}

}  // namespace

void QuietPlatform() {
  // Static, so the pointers handed to the platform stay valid after this returns.
  static TQuietSink sink;
  static TRefusingPrompt prompt;
  Platform::SetMessageSink(&sink);
  Platform::SetPasswordPrompt(&prompt);
}

QList<TPage*> DecodePages(const std::uint8_t* data, std::size_t size) {
  QList<TPage*> pages{NewPage(1)};
  std::size_t at = 0;
  while (at < size) {
    if (data[at] == kNextPage) {
      pages << NewPage(int(pages.size()) + 1);
      ++at;
      continue;
    }
    // Fewer than 6 bytes cannot hold an element's header, so any such tail is dropped.
    if (size - at < 6) break;
    const int top = ((data[at] << 8) | data[at + 1]) % kPageHeight;
    const int left = ((data[at + 2] << 8) | data[at + 3]) % kPageWidth;
    const int width = data[at + 4];
    // Capped at the bytes left: with 10 bytes at the header and a length byte of 20, only 4 text
    // bytes are read.
    const std::size_t length = std::min<std::size_t>(data[at + 5], size - at - 6);
    const QString text = Text(data + at + 6, length);
    at += 6 + length;
    pages.last()->Add(new TTextElement(text, top, left, 9, width));
  }
  return pages;
}

QByteArray EncodePages(const QList<TPage*>& pages) {
  QByteArray out;
  for (qsizetype p = 0; p < pages.size(); ++p) {
    if (p > 0) out += char(kNextPage);
    for (const TTextElement* e : pages[p]->Texts) {
      const QByteArray text = e->Value().toUtf8().left(255);
      // Capped at 0xFEFF so the high byte is at most 0xFE and an element's first byte never reads
      // back as the page marker.
      const int top = qBound(0, e->Top, 0xFEFF);
      const int left = qBound(0, e->Left, 0xFEFF);
      out += char(top >> 8);
      out += char(top & 0xFF);
      out += char(left >> 8);
      out += char(left & 0xFF);
      out += char(qBound(0, e->Width, 255));
      out += char(text.size());
      out += text;
    }
  }
  return out;
}

}  // namespace FuzzSupport
