#pragma once
// THelperObject: the base of every object that a model library creates
// through a service function and then addresses only by its handle (the
// object's address). It gives all kinds one shape: a type code, a command
// operation, integer, double, string and array properties addressed by an
// id and an index, the notices of the scheme, a test whether the object may
// be deleted now, tagged values the model attaches to the object, and the
// UTF-16 texts handed back to the model. Every live object is linked into
// the one THelperObjectsSet (helper_objects_set.h), which is also the
// registry that proves a handle alive before anything touches it.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/dual_string.h"

class TBlock;
class TConnection;
class THelperObjectsSet;
class TStructVar;

// Type codes of the object kinds (what TypeCode answers); 0 is no object.
enum : int32_t {
  hocConnEdit = 1,
  hocBlockList = 2,
  hocVarSet = 3,
  hocTextParser = 4,
  hocIniHolder = 5,
  hocForm = 6,
  hocProgressBar = 7,
  hocBlockEditUndo = 8,
  hocBlockPanel = 9,
  hocCsv = 10,
  hocConnEditUndo = 11,
  hocInterval = 12,
  hocSysContentEditUndo = 13,
  hocGlobalList = 14,
  hocConnWatcher = 15,
  hocUIMods = 16,
  hocBitmap = 17,
  hocBlockPicture = 18,
  hocNameValidator = 19,
  hocMultiUndo = 20,
  hocInfoBox = 21,
};

// One tagged value of an object. The value is pointer-sized: models store
// their own pointers here.
struct THelperObjectStoredPointer {
  intptr_t Value = 0;
  int32_t Key = -1;
  TDualString Text;
};

// The UTF-16 texts returned to the model, one per (id, index): a text stays
// where it is until the next text for the same pair replaces it.
class THelperObjectUStringIdNumSet {
 public:
  // Stores `text` under (id, index) and gives its characters.
  const char16_t* Store(int32_t id, int32_t index, const QString& text);
  void Clear() { texts_.clear(); }
  size_t Count() const { return texts_.size(); }

 private:
  std::map<std::pair<int32_t, int32_t>, std::u16string> texts_;
};

class THelperObject {
 public:
  THelperObject() = default;
  // Unlinks the object from its set; stored values and returned texts go
  // with it.
  virtual ~THelperObject();
  THelperObject(const THelperObject&) = delete;
  THelperObject& operator=(const THelperObject&) = delete;

  virtual int32_t TypeCode() const { return 0; }
  virtual int32_t Command(int32_t command, intptr_t a, intptr_t b);
  // The first element of array `id` (count set when asked), or null with
  // the count 0.
  virtual const void* GetArray(int32_t id, int32_t index, int32_t* count);
  virtual int32_t GetInt(int32_t id, int32_t index);
  virtual void SetInt(int32_t id, int32_t index, int32_t value);
  // A UTF-8 text the object keeps (unless the kind says it hands a copy),
  // or null for a property the kind does not have.
  virtual const char* GetStr(int32_t id, int32_t index);
  // True for the ids whose GetStr text is a copy the model frees with
  // zpxFree (the UTF-16 form then frees the copy it converted).
  virtual bool GetStrGivesCopy(int32_t id) const { return false; }
  // `text` may be null (the kinds say what that means).
  virtual void SetStr(int32_t id, int32_t index, const char* text);
  // By default the text (null counts as empty) goes to SetStr as UTF-8.
  virtual void SetStrW(int32_t id, int32_t index, const char16_t* text);
  virtual double GetDouble(int32_t id, int32_t index);
  virtual void SetDouble(int32_t id, int32_t index, double value);
  virtual void BlockDeleted(TBlock* block);
  virtual void ConnDeleted(TConnection* connection);
  // `newType` is the type that now bears the new name, or null.
  virtual void StructRenamed(const std::string& oldName, TStructVar* newType);
  virtual void BlockVarsChanged(TBlock* block);
  virtual bool CanDeleteNow() { return true; }

  // --- Tagged values ---
  // Finds or appends the item of `key` and sets its value; a non-null text
  // replaces the tag (an empty one empties it), null keeps it.
  void SetStoredPointer(int32_t key, const char* text, intptr_t value);
  // The value of `key` and its tag in the asked encoding (either out
  // pointer may be null); 0 and null tags for a key never stored.
  intptr_t GetStoredPointer(int32_t key, const char** utf8, const char16_t** wide);
  // The value when the item exists and its tag equals the text exactly
  // (null text: when the tag is empty); else 0.
  intptr_t CheckStoredPointer(int32_t key, const char* utf8);
  intptr_t CheckStoredPointerW(int32_t key, const char16_t* wide);
  size_t StoredPointerCount() const { return storedPointers_.size(); }

  // The UTF-16 form of GetStr kept under (id, index): null for a null
  // text, a constant empty text for an empty one.
  const char16_t* GetStrW(int32_t id, int32_t index);
  THelperObjectUStringIdNumSet& ReturnedTexts() { return returnedTexts_; }

  // Links in the set (managed by THelperObjectsSet).
  THelperObject* Next = nullptr;
  THelperObject* Prev = nullptr;
  THelperObjectsSet* Owner = nullptr;
  // A deletion was asked for while the object could not go: it gets no
  // more notices and the sweep deletes it when it allows.
  bool Deleted = false;
  bool DeletePending = false;

 private:
  THelperObjectStoredPointer* FindStoredPointer(int32_t key);

  std::vector<std::unique_ptr<THelperObjectStoredPointer>> storedPointers_;
  THelperObjectUStringIdNumSet returnedTexts_;
};

// The UTF-8 form of a UTF-16 argument; a null pointer gives the empty text.
std::string WStrToUtf8(const char16_t* text);
