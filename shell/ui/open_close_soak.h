#pragma once
// A soak check of the running program: one scheme file opened and closed
// again a given number of times, each step reported as one line on a stream
// and followed by a pause, in which a test reads the program's resident
// memory from outside. The program starts it when ZPX_OPEN_CLOSE_FILE and
// ZPX_OPEN_CLOSE_CYCLES are set.

#include <QObject>
#include <QString>

#include <cstdio>

class TMainForm;

class TOpenCloseSoak : public QObject {
 public:
  TOpenCloseSoak(TMainForm* mainWindow, const QString& fileName, int cycles, std::FILE* out);

  void Start(int delayMs);

 private:
  void Open();
  void Close();
  void Report(const char* what);

  TMainForm* mainWindow_;
  QString fileName_;
  int cycles_;
  int cycle_ = 0;
  std::FILE* out_;
};

void StartOpenCloseSoakIfAsked(TMainForm* mainWindow);
