#pragma once
// Named records that model libraries and compiler modules leave in the
// program, addressed by a name and a type (compared without regard to case,
// kept in the spelling first stored). The records travel with the scheme:
// a "global" section in text schemes, a block of records in binary ones.

#include <cstdint>
#include <string>

#include "foundation/dual_string.h"

class TBaseIO;
class TTextFileStack;
class TGlobalDataDirectory;

struct TGlobalDataDirectoryEntry {
  std::string Name;     // as first stored
  std::string Type;
  std::string NameKey;  // upper case
  std::string TypeKey;
  int32_t Id = 0;
  TDualString StringValue;
  std::string Data;     // owned bytes; empty for none

  // The data as handed to models: null when there is none.
  const char* DataPointer() const { return Data.empty() ? nullptr : Data.data(); }
  uint32_t DataLength() const { return uint32_t(Data.size()); }

  TGlobalDataDirectoryEntry* Next = nullptr;  // newer
  TGlobalDataDirectoryEntry* Prev = nullptr;  // older
  TGlobalDataDirectory* Owner = nullptr;
};

class TGlobalDataDirectory {
 public:
  TGlobalDataDirectory() = default;
  ~TGlobalDataDirectory();  // Clear
  TGlobalDataDirectory(const TGlobalDataDirectory&) = delete;
  TGlobalDataDirectory& operator=(const TGlobalDataDirectory&) = delete;

  void Clear();
  // The oldest entry of the name and type (upper-cased here unless the
  // caller gives the keys already upper-cased); null when none.
  TGlobalDataDirectoryEntry* ReadData(const std::string& name, const std::string& type,
                                      bool keysGiven = false);
  // The entry of the name and type, appended when missing; an existing one
  // keeps its first spelling and is reset when asked.
  TGlobalDataDirectoryEntry* Store(const std::string& name, const std::string& type, bool reset);
  // No data, id 0, empty string.
  void ResetEntry(TGlobalDataDirectoryEntry* entry);
  // Replaces the data by a copy of `count` bytes (none for no bytes or 0).
  void StoreData(TGlobalDataDirectoryEntry* entry, const void* bytes, uint32_t count);

  // Binary form: per entry the byte 1, name, type, id, string, data length
  // and data; then the byte 0. Load clears first; a cut entry is dropped and
  // the complete ones before it stay (false).
  bool Save(TBaseIO* io) const;
  bool Load(TBaseIO* io);
  // The "global" section at the indentation (negative: none); nothing for
  // an empty directory.
  bool WriteText(TBaseIO* out, int32_t indentation) const;
  // Reads the section after its "global" line, up to its own "end"; false
  // when the text ends first.
  bool ReadText(TTextFileStack* reader);

  TGlobalDataDirectoryEntry* First() const { return first_; }  // the oldest
  TGlobalDataDirectoryEntry* Last() const { return last_; }    // the newest
  int32_t Count() const;

 private:
  TGlobalDataDirectoryEntry* Append(const std::string& name, const std::string& type);
  void Append(TGlobalDataDirectoryEntry* entry);

  TGlobalDataDirectoryEntry* first_ = nullptr;
  TGlobalDataDirectoryEntry* last_ = nullptr;
};

// The program-wide directory behind zpxStoreTempGlobal… and zpxReadTempGlobal….
extern TGlobalDataDirectory GlobalDataDirectory;

// The upper-case key of a name or type.
std::string GlobalDataKey(const std::string& text);
