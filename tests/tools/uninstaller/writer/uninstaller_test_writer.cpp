// A writer process for the tests: it starts a copier from a temporary copy
// with the uninstaller's writer, sends a deferred deletion for every file
// named and a deferred removal of the last folder named, prints
// "copier <pid>" and ends when its standard input ends, so that the test
// sees what the copier does once its writer has gone.
//
// Usage: uninstaller_test_writer <copier> <temporary folder> <file>… <folder>

#include <QCoreApplication>

#include <unistd.h>

#include <cstdio>

#include "tools/uninstaller/shared_mem_writer.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 5) {
    std::printf("error usage\n");
    return 1;
  }
  uninstaller::TSharedMemWriter writer;
  writer.NormalCopierPath = QString::fromLocal8Bit(argv[1]);
  writer.TempFolder = QString::fromLocal8Bit(argv[2]);
  QString error;
  if (!writer.NewMapping(&error) || !writer.StartCopierFromTemp(false, &error)) {
    std::printf("error %s\n", error.toUtf8().constData());
    return 1;
  }
  for (int i = 3; i < argc - 1; ++i) {
    if (!writer.DeleteFile(QString::fromLocal8Bit(argv[i]), true)) {
      std::printf("error delete %d\n", writer.LastResult);
      return 1;
    }
  }
  if (!writer.RemoveDirTree(QString::fromLocal8Bit(argv[argc - 1]), true)) {
    std::printf("error tree %d\n", writer.LastResult);
    return 1;
  }
  std::printf("copier %lld\n", static_cast<long long>(writer.CopierPid()));
  std::fflush(stdout);
  char buffer[64];
  while (::read(0, buffer, sizeof buffer) > 0) {
  }
  return 0;
}
