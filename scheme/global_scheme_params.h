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

// The binary form's mark, so that a reader never takes other bytes for it.
inline constexpr char kSchemeGlobalsBinMark[4] = {'S', 'G', 'P', '1'};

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

  // The binary form: its mark, a count, then per parameter its name, kind,
  // flags and value (scheme_files/scheme_globals_form.h reads both forms).
  bool SaveBin(TBaseIO* stream);
  // Exchanges the parameters with `other` (a reader's finished record).
  void Swap(TGlobalSchemeParamsHolder& other);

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
inline constexpr int32_t kSiteSchemeGlobalParams = 101;
