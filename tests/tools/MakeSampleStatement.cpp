// Writes the example statement that ships with the program:
//   make-sample-statement examples/sample-statement.pdf
// (`make sample` runs it). The file is drawn by tests/support/ExampleStatement.
#include <QString>
#include <cstdio>

#include "support/ExampleStatement.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sample-statement OUTPUT.pdf\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  if (!TestSupport::ExampleCheckingStatement().Pdf.Save(path)) {
    std::fprintf(stderr, "make-sample-statement: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
