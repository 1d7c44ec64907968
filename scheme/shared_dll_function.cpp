/*
 * Lets many holders point at one counted copy of a model reference instead of storing the names
 * themselves. Assigning builds a key from the stored forms of the four names, acquires the copy
 * for that key from a program-wide table and then releases the old one. An all-empty reference is
 * held as a null pointer and read through one static empty value. A shared copy is not edited in
 * place: changing a name means assigning a modified copy.
 */
#include "scheme/shared_dll_function.h"

#include <string>

#include "foundation/shared_copy_table.h"

struct TSharedDllFunction::TEntry {
  // Starts at 1 for the holder the entry is made for.
  std::atomic<int64_t> Holders{1};
  std::string Key;
  TDllFunction Value;
};

namespace {

// The shared copies by the exact stored forms of their names. Made once and
// never destroyed: blocks may go while the program ends.
TSharedCopyTable<TSharedDllFunction::TEntry>& SharedDllFunctions() {
  static auto* table = new TSharedCopyTable<TSharedDllFunction::TEntry>;
  return *table;
}

const TDllFunction& EmptySharedDllFunction() {
  static const TDllFunction* empty = new TDllFunction;
  return *empty;
}

void AppendSharedDllKeyPart(std::string& key, const TDualString& text) {
  const std::string& utf8 = text.RawUtf8();
  const QString& wide = text.RawUnicode();
  // State and lengths come before the text so that neighbouring names cannot run together: "ab"
  // with "c" and "a" with "bc" would otherwise give the same bytes.
  const uint32_t sizes[3] = {uint32_t(text.State()), uint32_t(utf8.size()), uint32_t(wide.size())};
  key.append(reinterpret_cast<const char*>(sizes), sizeof sizes);
  key.append(utf8);
  key.append(reinterpret_cast<const char*>(wide.utf16()), size_t(wide.size()) * sizeof(char16_t));
}

// Slots are not enough singly: one name in either pair makes the reference worth an entry.
bool SharedDllReferenceEmpty(const TDllFunction& reference) {
  return reference.Pair32.File.IsEmpty() && reference.Pair32.Func.IsEmpty() &&
         reference.Pair64.File.IsEmpty() && reference.Pair64.Func.IsEmpty();
}

// Both forms of every name, so that no reader converts (writes) later.
void CompleteSharedDllForms(TDllFunction& value) {
  for (TDllFunctionPair* pair : {&value.Pair32, &value.Pair64}) {
    for (TDualString* text : {&pair->File, &pair->Func}) {
      text->EnsureUtf8();
      text->EnsureUnicode();
    }
  }
}

}  // namespace

TSharedDllFunction::TSharedDllFunction(const TSharedDllFunction& other) : entry_(other.entry_) {
  TSharedCopyTable<TEntry>::AddHolder(entry_);
}

TSharedDllFunction& TSharedDllFunction::operator=(const TSharedDllFunction& other) {
  SharedDllFunctions().Assign(entry_, other.entry_);
  return *this;
}

const TDllFunction& TSharedDllFunction::Get() const {
  return entry_ ? entry_->Value : EmptySharedDllFunction();
}

void TSharedDllFunction::Assign(const TDllFunction& reference) {
  TEntry* entry = nullptr;
  if (!SharedDllReferenceEmpty(reference)) {
    std::string key;
    // The order is fixed (32-bit file and function, then 64-bit), so the same names in different
    // slots give different keys.
    for (const TDllFunctionPair* pair : {&reference.Pair32, &reference.Pair64}) {
      AppendSharedDllKeyPart(key, pair->File);
      AppendSharedDllKeyPart(key, pair->Func);
    }
    entry = SharedDllFunctions().Acquire(key, [&reference] {
      auto* made = new TEntry;
      // The key was taken from the forms as given, before they are completed here. A name given in
      // one form and the same name given in both therefore have different keys and separate
      // copies.
      made->Value = reference;
      CompleteSharedDllForms(made->Value);
      return made;
    });
  }
  // `reference` may be this holder's own copy: released only now.
  Release();
  entry_ = entry;
}

void TSharedDllFunction::SetSlotNames(int slot, const std::string& file,
                                      const std::string& function) {
  // Works on a private copy, because other holders may be reading the shared one. If all four
  // names end up empty, Assign leaves this holder with a null entry.
  TDllFunction reference = Get();
  reference.Slot(slot).File.SetUtf8(file);
  reference.Slot(slot).Func.SetUtf8(function);
  Assign(reference);
}

void TSharedDllFunction::Release() {
  TEntry* entry = entry_;
  // Cleared before the count is given back, so this holder no longer points at an entry that may
  // be freed.
  entry_ = nullptr;
  if (!entry) return;
  SharedDllFunctions().Release(entry);
}

int64_t SharedDllFunctionCount() { return SharedDllFunctions().Count(); }
