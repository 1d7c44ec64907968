#pragma once
// Subsystems the reader of the scheme transfer stream created along a path
// before it met their bodies, each with its full name. The reader takes an
// entry out when the body arrives. The list never owns the subsystems:
// destroying it frees the entries only.

#include <string>

class TMacroBlock;
class TStubSystems;

struct TStubSystem {
  // Takes itself out of its list first.
  ~TStubSystem();
  TMacroBlock* Subsystem = nullptr;
  std::string FullName;  // UTF-8
  TStubSystems* Owner = nullptr;
  TStubSystem* Prev = nullptr;
  TStubSystem* Next = nullptr;
};

class TStubSystems {
 public:
  TStubSystems() = default;
  ~TStubSystems();
  TStubSystems(const TStubSystems&) = delete;
  TStubSystems& operator=(const TStubSystems&) = delete;

  // A new entry at the end.
  TStubSystem* Add(TMacroBlock* subsystem, const std::string& fullName);
  // The first entry with exactly that name, or null.
  TStubSystem* FindByName(const std::string& fullName) const;
  // Takes the entry out of its list (it is not freed).
  void Unlink(TStubSystem* entry);

  TStubSystem* First = nullptr;
  TStubSystem* Last = nullptr;
};
