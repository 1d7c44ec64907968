#pragma once
// The text form of a connection's object classes ("classes" line) belongs
// to the scheme-wide class services; they install these hooks. Without
// them the line is neither written nor read.

#include <string>

class TObjectClassList;
class TTextFileStack;

class TConnClassTextHooks {
 public:
  virtual ~TConnClassTextHooks();
  // Whether object classes are in use (the line is written only then).
  virtual bool ClassesInUse() = 0;
  // The whole line, starting with "classes".
  virtual std::string ToText(const TObjectClassList& classes) = 0;
  // Reads the rest of a "classes" line at `cursor`.
  virtual void FromText(TTextFileStack& reader, const char*& cursor, void* classHolder,
                        TObjectClassList& classes) = 0;
};

// Not owned; null removes them.
TConnClassTextHooks* InstallConnClassTextHooks(TConnClassTextHooks* hooks);
TConnClassTextHooks* ConnClassTextHooks();
