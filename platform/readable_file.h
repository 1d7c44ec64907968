#pragma once
// Opening a file to read it because a user or another file named it. The
// open never waits: a named pipe without a writer (or a device that blocks)
// would hold the reader for ever. Only a regular file is taken; a folder, a
// named pipe, a device or a socket is refused without being opened, and a
// refusal says why in words that follow the file's name in a message
// ("jobs.sel: a named pipe (FIFO), not a regular file").

#include <QString>

#include <cstdint>

class QFile;

enum class TReadableFileRefusal : uint8_t {
  None,    // opened
  NoName,  // an empty path
  Missing,
  Folder,
  Pipe,    // a named pipe (FIFO)
  Device,  // a character or block device
  Socket,
  Link,    // a symbolic link where links are not followed
  Denied,  // no permission to read it
  Failed,  // any other failure of the system (Error holds errno)
};

// Whether a symbolic link as the last part of the path is followed.
enum class TReadableFileLinks : uint8_t { Follow, Refuse };

struct TReadableFile {
  int Fd = -1;  // the open descriptor (close-on-exec, blocking reads); the caller closes it
  TReadableFileRefusal Refusal = TReadableFileRefusal::None;
  int Error = 0;  // errno of the failed call, when there was one
  bool IsOpen() const { return Fd >= 0; }
  // Empty when opened; otherwise the reason of the refusal.
  QString Reason() const;
};

TReadableFile OpenReadableFile(const QString& path,
                               TReadableFileLinks links = TReadableFileLinks::Follow);

// The reason of a refusal, in words ("a folder, not a regular file").
QString ReadableFileRefusalText(TReadableFileRefusal refusal, int error = 0);

// The same open, handed to a QFile (which closes the descriptor). On a
// refusal the QFile stays closed and `reason` (may be null) gets the reason.
bool OpenReadableFile(QFile& file, const QString& path, QString* reason = nullptr,
                      TReadableFileLinks links = TReadableFileLinks::Follow);
