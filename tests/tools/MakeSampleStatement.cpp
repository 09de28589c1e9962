// Writes the example statement that ships with the program:
//   make-sample-statement examples/sample-statement.pdf
// (`make sample` runs it), or one of the test statements by its name
// (tests/support/SampleStatements), for `make screenshot`:
//   make-sample-statement TwoAccounts build/screenshot-TwoAccounts.pdf
// The example is drawn by tests/support/ExampleStatement.
#include <QString>
#include <cstdio>
#include <optional>

#include "support/ExampleStatement.h"
#include "support/SampleStatements.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make-sample-statement [NAME] OUTPUT.pdf\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[argc - 1]);
  std::optional<TestSupport::TPdfWriter> pdf;
  if (argc == 2) {
    pdf = TestSupport::ExampleCheckingStatement().Pdf;
  } else {
    const QString name = QString::fromLocal8Bit(argv[1]);
    for (const TestSupport::TSampleStatement& s : TestSupport::SampleStatements::All())
      if (s.Name == name) pdf = s.Pdf;
    if (!pdf) {
      std::fprintf(stderr, "make-sample-statement: no statement is called %s\n", argv[1]);
      return 2;
    }
  }
  if (!pdf->Save(path)) {
    std::fprintf(stderr, "make-sample-statement: cannot write %s\n", argv[argc - 1]);
    return 1;
  }
  return 0;
}
