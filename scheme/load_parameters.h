#pragma once
// The options of one load of scheme or block text: what the block and
// subsystem readers take from the file reader that called them, and what
// they switch off while they read the children of a subsystem.

#include <cstdint>
#include <string>

class TStructHolder;
class TObjectClassLookup;

// Load and save context codes the subsystem readers and writers set while
// they work on children (the file readers and writers set the others).
enum : int32_t {
  lcReadingContent = 3,
  lcWritingChildren = 4,
  lcTransferRecord = 14,
};

struct TLoadParameters {
  // A name the next block read takes instead of the one in the text; used
  // once and then cleared.
  bool UseGivenName = false;
  std::string GivenName;
  // Child names are made unique in their subsystem.
  bool UniqueNames = true;
  // A name changed to make it unique is reported as a load error.
  bool ReportRenames = false;
  // Ids and translation ids are kept as read (else fresh ones are given),
  // and class filter entries are kept.
  bool KeepIds = false;
  // Subsystem windows marked open are opened.
  bool OpenWindows = false;
  // Links are compiled after the load.
  bool CompileLinks = false;
  // Switched off while the content of a subsystem is read.
  bool TopLevel = true;
  // Reset to -1 before the children of a subsystem are read.
  int32_t ChildIndex = -1;
  TStructHolder* Structs = nullptr;
  TObjectClassLookup* Classes = nullptr;
  std::string BaseFolder;
  // The pictures section of the file (the picture library's table), or null.
  void* Pictures = nullptr;
};

// The code of the load or save in progress (0 when none); kept by the model
// call gate when one is installed.
int32_t CurrentLoadContext();
void SetCurrentLoadContext(int32_t context);
