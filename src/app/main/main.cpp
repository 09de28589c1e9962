// The program entry: setup, batch or window mode.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("varnoka %s\n", VARNOKA_VERSION);
      return 0;
    }
  }
  QCoreApplication app(argc, argv);
  std::fprintf(stderr, "varnoka: the window is not available yet; use batch mode: varnoka a.pdf out.qfx\n");
  return 2;
}
