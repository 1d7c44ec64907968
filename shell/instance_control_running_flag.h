#pragma once
// The running flag: every main program of an installation holds it from
// its main window's construction to its end, so that other programs of the
// installation (the uninstaller) learn that one still runs. It is a shared
// block of one byte (platform/shared_block_file.h) named by RunningFlagName;
// nothing is written into it, holding it is the signal.

#include <QString>

#include <memory>

class TSharedBlockFile;

class TInstanceControlRunningFlag {
 public:
  TInstanceControlRunningFlag();
  ~TInstanceControlRunningFlag();

  // Takes the flag of the executable at `executablePath`; true when no
  // other program held it or it could not be taken.
  bool Create(const QString& executablePath);
  // Gives the flag up; a second call does nothing.
  void Close();
  bool Held() const;

  // True while some main program started from the folder of
  // `executablePath` holds the flag.
  static bool IsRaised(const QString& executablePath);

 private:
  std::unique_ptr<TSharedBlockFile> flag_;
};
