#pragma once
// What the audit of the installed hosts reads: a virtual call's slot in
// its interface's table of virtual calls, the table an object carries, and
// the interfaces the main window installs with their calls. Itanium C++
// ABI (GCC and Clang on Linux): a pointer to a virtual member holds one
// plus the call's byte offset in the table.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace installed_host_calls {

struct TAuditedCall {
  const char* Name;
  bool Pure;
  std::ptrdiff_t Slot;  // -1: not a virtual call
};

struct TAuditedInterface {
  const char* Name;
  const char* Header;
  int HeaderCalls;  // virtual calls the header declared when the table was written
  std::function<const void*()> Installed;              // the installed object
  std::function<const void* const*()> DefaultTable;  // the interface's own bodies
  std::vector<TAuditedCall> Calls;
};

template <class TMember>
std::ptrdiff_t SlotOf(TMember member) {
  static_assert(sizeof(TMember) == 2 * sizeof(std::uintptr_t));
  std::uintptr_t raw[2];
  std::memcpy(raw, &member, sizeof raw);
  if ((raw[0] & 1) == 0) return -1;
  return static_cast<std::ptrdiff_t>((raw[0] - 1) / sizeof(void*));
}

// The table of virtual calls of the object's `TInterface` part.
template <class TInterface>
const void* const* VtableOf(const TInterface* object) {
  const void* const* table;
  std::memcpy(&table, static_cast<const void*>(object), sizeof table);
  return table;
}

template <class TInterface>
const void* InterfacePointer(TInterface* object) {
  return object;
}
template <class TInterface>
const void* InterfacePointer(TInterface& object) {
  return &object;
}

}  // namespace installed_host_calls
