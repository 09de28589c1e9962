// The zip reader on any bytes: opening either fails with its one text or
// gives entries whose streams read, seek and refuse what they must, without
// a crash, a hang or reading outside the archive.
#include <QBuffer>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "services/ZipArchive.h"

namespace {

[[noreturn]] void Breach(const char* what) {
  std::fprintf(stderr, "oracle: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::QuietPlatform();
  QBuffer buffer;
  buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
  buffer.open(QIODevice::ReadOnly);
  TZipArchive archive;
  if (!archive.OpenArchive(&buffer)) {
    if (archive.ErrorString() != QLatin1String("Can't open zip archive"))
      Breach("an unexpected opening error");
    return 0;
  }
  const TZipEntries& entries = archive.ZipEntries();
  char chunk[4096];
  for (int i = 0; i < entries.Count(); ++i) {
    const TZipEntry& entry = entries.Entry(i);
    if (!entries.Exists(entry.FileName())) Breach("an entry is not found under its own name");
    std::unique_ptr<QIODevice> stream = archive.OpenFile(entry.FileName());
    if (!stream) continue;
    // A small archive can inflate to a great deal: a bounded read is enough.
    qint64 total = 0;
    for (int reads = 0; reads < 256; ++reads) {
      const qint64 got = stream->read(chunk, sizeof chunk);
      if (got <= 0) break;
      total += got;
    }
    if (auto* sub = dynamic_cast<TZipSubStream*>(stream.get())) {
      if (total > sub->size()) Breach("a stored entry gave more than its length");
      if (!sub->seek(sub->size()) || sub->seek(sub->size() + 1) || sub->seek(-1))
        Breach("the entry stream's seek bounds do not hold");
    }
  }
  return 0;
}
