#pragma once
// Editing the external parameters of a connection: a copy of the set as
// edit records (name, type, value text, flags), the check and
// normalisation of one record's input, and the list logic of the frame
// that shows the records (order, deletion, which buttons apply). The copy
// is written back into the connection's set only when the owner confirms.

#include <cstdint>
#include <string>
#include <vector>

class TConnectionExternalParams;

struct TConnPropExternalParam {
  std::string Name;
  int32_t Type = 'I';  // 'I', 'D' or 'A'
  std::string Value;   // the value as text
  uint8_t Hint = 0;
  uint8_t NoTranslation = 0;
  uint8_t Temporary = 0;
};

class TConnPropExternalParams {
 public:
  std::vector<TConnPropExternalParam> Items;
  // Appends; the new index.
  int32_t Add(const TConnPropExternalParam& record);
  void Clear() { Items.clear(); }
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
};

// What the parameter dialog holds when OK is pressed.
struct TConnExtParamInput {
  std::string Name;   // as typed
  std::string Value;  // as typed
  int32_t TypeItem = 0;  // 0 integer, 1 double, 2 text
  bool NeedsTranslation = false;
  bool Temporary = false;
  bool Hint = false;
};

enum class TConnExtParamVerdict { Accepted, BlankName, NameExists };

// Checks the input against the other records of the list (`editedIndex`
// is the record's own index, -1 for a new one; names compare byte for
// byte) and, when accepted, stores the trimmed name, the normalised value
// and the flags into `record`. A refused input leaves it unchanged.
TConnExtParamVerdict ApplyConnExtParamInput(const TConnPropExternalParams& list,
                                            int32_t editedIndex, const TConnExtParamInput& input,
                                            TConnPropExternalParam& record);

// The dialog's type item of a type letter: 2 text, 1 double, else 0.
int32_t ConnExtParamTypeItem(int32_t type);

// The frame's list: records, selection and the modified and editable
// marks. Every change made through it sets Modified.
class TConnExtParamList {
 public:
  TConnPropExternalParams Records;
  int32_t Selected = -1;
  bool Modified = false;
  bool Editable = true;

  // Records from the set in its order; a name no longer registered reads
  // "?".
  void CopyFromSet(const TConnectionExternalParams& set);
  // CopyFromSet, nothing selected, not modified.
  void LoadParams(const TConnectionExternalParams& set);
  // With `onlyIfChanged` and nothing modified the set is left alone;
  // otherwise it is rebuilt from the records in list order.
  void StoreParams(TConnectionExternalParams& set, bool onlyIfChanged) const;

  // Type word, name, " = ", value (a text value C-escaped in quotes).
  static std::string ItemText(const TConnPropExternalParam& record);

  // Each returns whether anything changed and keeps the moved record
  // selected; deletion selects the same index, or the new last one.
  bool MoveUp();
  bool MoveDown();
  bool DeleteRecord();
  // Appends a confirmed new record and selects it.
  void AppendRecord(const TConnPropExternalParam& record);

  bool ListVisible() const { return Records.Count() > 0; }
  bool AddEnabled() const { return Editable; }
  bool PropertiesEnabled() const;
  bool DeleteEnabled() const { return PropertiesEnabled(); }
  bool UpEnabled() const { return PropertiesEnabled() && Selected > 0; }
  bool DownEnabled() const { return PropertiesEnabled() && Selected < Records.Count() - 1; }
};
