#pragma once
// A view port as a session describes it: the [Port] section of a command
// file, the default [DefPort] and the [Port<n>] sections the program keeps
// in the session file. Each value carries whether (and how) it was given;
// values "at 100 %" are scheme units that the port scales by its zoom.

#include <QString>

#include <cstdint>
#include <string>

class TUTF8MemIniFile;

struct TSessionViewport {
  enum : int32_t { kNone = 0, kAt100 = 1, kPixels = 2 };
  enum : int32_t { kSysNone = 0, kSysByName = 1, kSysById = 2 };
  enum : int32_t { kZoomNone = 0, kZoomFactor = 1, kZoomPercent = 2 };
  enum : int32_t { kFullNotGiven = 0, kFullOff = 1, kFullOn = 2 };

  bool PortIdGiven = false;
  int32_t PortId = 0;
  int32_t SysKind = kSysNone;
  std::string SysName;  // UTF-8
  int32_t SysId = 0;
  int32_t Width = -1;
  int32_t Height = -1;
  int32_t ZoomKind = kZoomNone;
  double Zoom = 0;
  int32_t Full = kFullNotGiven;
  int32_t ScrollXKind = kNone;
  int32_t ScrollYKind = kNone;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  bool FileGiven = false;
  QString File;
  bool WritePosition = false;
  int32_t ParentId = 0;
  bool IsRoot = true;
  bool Delayed = false;
  int32_t PriorityXKind = kNone, PriorityYKind = kNone, PriorityWKind = kNone,
          PriorityHKind = kNone;
  int32_t PriorityX = 0, PriorityY = 0, PriorityW = 0, PriorityH = 0;
  bool NoReset = false;
  int32_t MaxWKind = kNone, MaxHKind = kNone;
  int32_t MaxW = 0, MaxH = 0;
};

// Resets `port` and, with an ini, reads `section` into it. Default mode
// leaves out "PortId", "SysName" and "SysId". `convert`: the texts pass the
// command's text conversion.
void ReadSessionViewport(TSessionViewport& port, const TUTF8MemIniFile* ini, bool convert,
                         bool defaultMode, const QString& section);
// Fills what `port` leaves unset from `other` (delayed drawing, priorities,
// limits and the position are not merged).
void MergeSessionViewport(TSessionViewport& port, const TSessionViewport& other);
// Writes `port` into `section`; keys it does not write stay. Clears
// WritePosition after writing the position.
void WriteSessionViewport(TSessionViewport& port, TUTF8MemIniFile& ini, bool convert,
                          const QString& section);
