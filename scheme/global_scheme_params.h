#pragma once
// The scheme's global parameters: a holder of owned parameters sorted by
// id (ids are unique in a holder, so indices run in the order the names
// were first registered). The program keeps one live holder for the open
// scheme; undo keeps further holders as snapshots.
//
// Text form ("schemeglobal" section):
//   schemeglobal
//    begin
//     name "N" int 5
//     name "T" translate string "text"
//     name "B" blob 3
//         blob 0A0B0C
//    end
// Binary schemes carry the same parameters in a tail of their own (see
// SaveBin).

#include <cstdint>
#include <memory>
#include <vector>

#include "scheme/global_scheme_param.h"

class TBaseIO;
class TTextFileStack;
class TTranslTextList;
struct TBlockTranslation;

class TGlobalSchemeParamsHolder {
 public:
  TGlobalSchemeParamsHolder() = default;
  TGlobalSchemeParamsHolder(const TGlobalSchemeParamsHolder&) = delete;
  TGlobalSchemeParamsHolder& operator=(const TGlobalSchemeParamsHolder&) = delete;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TGlobalSchemeParam* At(int32_t index) const;

  // Deletes every parameter; no notices.
  void Clear();
  void Reserve(int32_t count);
  // The index of the id, or -1 with the insertion index in `insertAt`.
  int32_t FindIndex(int32_t id, int32_t* insertAt = nullptr) const;
  TGlobalSchemeParam* Find(int32_t id, int32_t* index = nullptr) const;
  // The index of the id; a new parameter is made (named `name`, or by the
  // registry when null) when the holder lacks it.
  int32_t FindOrAdd(int32_t id, const char* name, bool* created = nullptr);
  TGlobalSchemeParam* GetOrAdd(int32_t id, const char* name, bool* created = nullptr);
  // The deletion notice (when asked) goes out while the parameter still
  // holds its value. An index out of range is ignored.
  void DeleteAt(int32_t index, bool notify);
  // Deep copy.
  void Assign(const TGlobalSchemeParamsHolder& source);
  // Makes this holder equal to the snapshot, with a notice for every
  // parameter deleted, changed or added.
  void ApplySnapshot(const TGlobalSchemeParamsHolder& snapshot);

  // The section at `indent` (below 0: no indentation); false on the first
  // failed write.
  bool SaveText(TBaseIO* stream, int32_t indent);
  // The reader stands on the "schemeglobal" line and reads through "end";
  // false when the text ended first (what was read stays). Without `skip`
  // the holder is cleared first; with it nothing is stored.
  bool LoadText(TTextFileStack& reader, bool skip);

  // The binary form: a count, then per parameter its name, kind, flags and
  // value. Reading checks every count against the bytes left, replaces the
  // holder only when the whole block was read and registers the names.
  bool SaveBin(TBaseIO* stream);
  bool LoadBin(TBaseIO* stream);

  // Texts marked for translation take part in the scheme's text
  // translation: collected, or replaced by their translation (no notice).
  void TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* context,
                      bool* changed);

 private:
  std::vector<std::unique_ptr<TGlobalSchemeParam>> items_;
};

// The live holder of the open scheme (program-wide).
TGlobalSchemeParamsHolder& SchemeGlobalParams();

// Models use the live holder on the calculation thread while the main
// thread may change it: both sides hold the scheme lock at this site while
// a calculation runs (TSchemeLockWhileRunning).
inline constexpr int32_t kSiteSchemeGlobalParams = 126;
