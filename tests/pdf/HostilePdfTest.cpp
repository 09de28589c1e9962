// Files made to take the machine: pages that decompress to far more content
// or text than any statement (read under a memory limit, in a child process,
// so that a regression fails the test instead of taking the machine), and
// page trees that claim two billion pages or list themselves.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>

#include "pdf/MuPdfText.h"
#include "pdf/PDFTextExtractor.h"
#include "pdf/Page.h"
#include "pdf/TextElement.h"
#include "support/RawPdf.h"

namespace RawPdf = TestSupport::RawPdf;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The process's address space now, in bytes.
rlim_t AddressSpace() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
}

// Runs `check` in a child process whose address space may grow by at most
// `headroom` bytes; true when it returned true there. A sanitizer reserves
// terabytes of address space up front, so under one the check runs here,
// without the limit.
bool UnderMemoryLimit(rlim_t headroom, const std::function<bool()>& check) {
  if (kSanitized) return check();
  const pid_t child = fork();
  if (child == 0) {
    const rlim_t limit = AddressSpace() + headroom;
    const rlimit bound{limit, limit};
    setrlimit(RLIMIT_AS, &bound);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Values(const TPage* page) {
  std::vector<std::string> values;
  for (const TTextElement* e : page->Texts) values.push_back(e->Value().toStdString());
  return values;
}

class HostilePdfTest : public ::testing::Test {
 protected:
  void TearDown() override { qDeleteAll(FPages); }

  QString Save(const QByteArray& bytes, const QString& name = QStringLiteral("t.pdf")) {
    const QString path = FDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // A document of the catalog, a page tree with `kids` and /Count `count`,
  // the pages (one per content, objects 3 on: page, content, page, content,
  // ...) and the extra objects after them.
  static QByteArray TwoLevelDocument(const QByteArray& treeNode, const QList<QByteArray>& contents) {
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", treeNode};
    for (qsizetype i = 0; i < contents.size(); ++i) {
      objects << RawPdf::Page(2, int(objects.size() + 2)) << contents[i];
    }
    return RawPdf::Document(objects);
  }

  const QList<TPage*>& Extract(const QString& path) {
    TPDFTextExtractor::Process(path, FPages);
    return FPages;
  }

  QTemporaryDir FDir;
  QList<TPage*> FPages;
};

// About 40 MB of text drawing in a few kilobytes: read whole, its 38
// million characters would need several gigabytes. The page is left out and
// named; the page after it is read.
TEST_F(HostilePdfTest, PageThatHoldsMoreTextThanAnyStatementIsLeftOutUnderAMemoryLimit) {
  if (kSanitized) GTEST_SKIP() << "a bomb takes minutes under a sanitizer; make test runs it";
  const QByteArray run = "(" + QByteArray(64, 'A') + ") Tj\n";
  QByteArray content = "BT /F1 1 Tf 0 0 Td\n";
  content += run.repeated(qsizetype(40) * 1024 * 1024 / run.size());
  content += "ET";
  QByteArray filter;
  const QByteArray bomb = RawPdf::Deflated(content, 2, filter);
  ASSERT_LT(bomb.size(), 200 * 1024);
  const QString path = Save(TwoLevelDocument(
      "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
      {RawPdf::Stream(filter, bomb), RawPdf::Stream({}, RawPdf::TextContent("Statement"))}));

  const bool survived = UnderMemoryLimit(rlim_t(1) << 30, [&] {
    const QList<TPage*>& pages = Extract(path);
    const TPDFTextExtractor::TReport& report = TPDFTextExtractor::LastReport();
    return report.TooLargePages == QList<int>{1} && pages.size() == 1 && pages[0]->Number == 2 &&
           Values(pages[0]) == std::vector<std::string>{"Statement"};
  });
  EXPECT_TRUE(survived);
}

// 60 MB of content that draws nothing: past the content bound, the page is
// not interpreted at all.
TEST_F(HostilePdfTest, PageWhoseContentIsLargerThanAnyStatementsIsLeftOut) {
  if (kSanitized) GTEST_SKIP() << "a bomb takes minutes under a sanitizer; make test runs it";
  QByteArray content = RawPdf::TextContent("hidden");
  content += QByteArray(60 * 1024 * 1024, ' ');
  QByteArray filter;
  const QByteArray bomb = RawPdf::Deflated(content, 2, filter);
  const QString path = Save(TwoLevelDocument("<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                             {RawPdf::Stream(filter, bomb)}));
  EXPECT_TRUE(Extract(path).isEmpty());
  EXPECT_EQ(TPDFTextExtractor::LastReport().TooLargePages, QList<int>{1});
}

// The page count is what the tree holds, not what its /Count claims: a 1 KB
// file once kept the reader busy for a quarter of an hour asking MuPDF for
// two billion pages that are not there.
TEST_F(HostilePdfTest, PageCountIsWhatThePageTreeHolds) {
  const QByteArray statement = RawPdf::Stream({}, RawPdf::TextContent("Statement"));
  const struct {
    const char* Name;
    QByteArray Tree;
    int Count;                // MuPdfText::PageCount
    std::vector<int> Read;    // page numbers read
    const char* Problem;      // MuPdfText::DocumentProblem
  } cases[] = {
      {"sound", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", 1, {1}, ""},
      {"claims two billion pages", "<< /Type /Pages /Kids [3 0 R] /Count 2147483647 >>", 2, {1}, ""},
      {"lists itself", "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>", 2, {1}, "the page tree lists itself"},
      // MuPDF loads no page past the root's /Count.
      {"claims fewer than it holds", "<< /Type /Pages /Kids [3 0 R 3 0 R 3 0 R] /Count 2 >>", 2, {1, 2}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Save(TwoLevelDocument(c.Tree, {statement}));
    MuPdfText::TOpenStatus status;
    MuPdfText::TDocument* document = MuPdfText::Open(QFile::encodeName(path).constData(), &status);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(MuPdfText::PageCount(document), c.Count);
    EXPECT_EQ(MuPdfText::DocumentProblem(document), std::string(c.Problem));
    MuPdfText::Close(document);

    const auto start = std::chrono::steady_clock::now();
    qDeleteAll(FPages);
    FPages.clear();
    std::vector<int> read;
    for (const TPage* page : Extract(path)) read.push_back(page->Number);
    EXPECT_EQ(read, c.Read);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
}

// A tree that lists only itself holds no page: the file is damaged, and the
// report says so in MuPDF's terms rather than leaving it to look like a
// scan.
TEST_F(HostilePdfTest, TreeThatListsOnlyItselfIsReportedDamaged) {
  const QString path = Save(RawPdf::Document(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"}));
  EXPECT_TRUE(Extract(path).isEmpty());
  EXPECT_EQ(TPDFTextExtractor::LastReport().Damage, QStringLiteral("the page tree lists itself"));
  EXPECT_TRUE(TPDFTextExtractor::LastReport().TooLargePages.isEmpty());
}

// A tree whose counts agree is loaded once and read in order, through
// every level; one whose inner node has no /Type (MuPDF still finds its
// pages) is read page by page, with the same result.
TEST_F(HostilePdfTest, PagesOfNestedTreesAreReadInOrder) {
  for (const QByteArray& inner : {QByteArray("/Type /Pages "), QByteArray()}) {
    SCOPED_TRACE(inner.isEmpty() ? "untyped inner node" : "sound");
    const QByteArray pages = RawPdf::Document({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 3 >>",
        RawPdf::Page(2, 4),
        RawPdf::Stream({}, RawPdf::TextContent("first")),
        "<< " + inner + "/Parent 2 0 R /Kids [6 0 R 8 0 R] /Count 2 >>",
        RawPdf::Page(5, 7),
        RawPdf::Stream({}, RawPdf::TextContent("second")),
        RawPdf::Page(5, 9),
        RawPdf::Stream({}, RawPdf::TextContent("third")),
    });
    qDeleteAll(FPages);
    FPages.clear();
    const QList<TPage*>& read = Extract(Save(pages));
    ASSERT_EQ(read.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read[i]->Number, i + 1);
    EXPECT_EQ(Values(read[0]), std::vector<std::string>{"first"});
    EXPECT_EQ(Values(read[1]), std::vector<std::string>{"second"});
    EXPECT_EQ(Values(read[2]), std::vector<std::string>{"third"});
    EXPECT_TRUE(TPDFTextExtractor::LastReport().Damage.isEmpty());
  }
}

}  // namespace
