// The list of subsystems created ahead of their bodies.

#include "scheme/stub_systems.h"

TStubSystem::~TStubSystem() {
  // Owner is null once Unlink has run, so deleting an entry already taken out touches no list.
  if (Owner) Owner->Unlink(this);
}

// Each delete runs the entry's destructor, which unlinks it and moves First to the next entry;
// that is what ends the loop.
TStubSystems::~TStubSystems() {
  while (First) delete First;
}

TStubSystem* TStubSystems::Add(TMacroBlock* subsystem, const std::string& fullName) {
  auto* entry = new TStubSystem;
  entry->Subsystem = subsystem;
  entry->FullName = fullName;
  entry->Owner = this;
  entry->Prev = Last;
  if (Last) {
    Last->Next = entry;
  } else {
    First = entry;
  }
  Last = entry;
  return entry;
}

TStubSystem* TStubSystems::FindByName(const std::string& fullName) const {
  for (TStubSystem* e = First; e; e = e->Next)
    if (e->FullName == fullName) return e;
  return nullptr;
}

void TStubSystems::Unlink(TStubSystem* entry) {
  // A second Unlink of the same entry, or one through another list, does nothing.
  if (!entry || entry->Owner != this) return;
  if (entry->Prev) {
    entry->Prev->Next = entry->Next;
  } else {
    First = entry->Next;
  }
  if (entry->Next) {
    entry->Next->Prev = entry->Prev;
  } else {
    // Removing the only entry leaves both First and Last null.
    Last = entry->Prev;
  }
  entry->Prev = nullptr;
  entry->Next = nullptr;
  entry->Owner = nullptr;
}
