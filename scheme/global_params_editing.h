#pragma once
// The working copy that the global parameter dialogs edit: one entry per
// parameter, by name, with its value as the user types it. The live holder
// changes only when the list dialog applies the copy (one undo step); the
// dialogs are thin over these functions.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGlobalSchemeParam;
class TGlobalSchemeParamsHolder;

struct TGlobalSchemeParamAux {
  std::string Name;
  int32_t Type = 0;  // 'I', 'D', 'A', 'V'; 0 in a blank entry
  bool Translate = false;
  std::string ValueText;  // for 'V' hexadecimal digits
  bool Pending = false;   // to be written to the live holder
};

// Entries sorted by name (bytes of the UTF-8 texts, case-sensitive) after
// it is built and after each edit; names are unique.
class TGlobalSchemeParamAuxHolder {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TGlobalSchemeParamAux* At(int32_t index) const;
  // One entry per live parameter, sorted.
  void LoadFrom(TGlobalSchemeParamsHolder& holder);
  TGlobalSchemeParamAux* AddFromParam(TGlobalSchemeParam& param);
  TGlobalSchemeParamAux* AddBlank();
  TGlobalSchemeParamAux* FindByName(const std::string& name) const;
  int32_t IndexOfName(const std::string& name) const;
  void DeleteAt(int32_t index);
  void Sort();
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TGlobalSchemeParamAux>> items_;
};

// The list dialog's line of an entry: "* " when marked for translation, the
// name, the kind word and the value (texts C-escaped and shortened to 80
// bytes with "...", blocks with their byte count and at most 80 digits).
QString GlobalParamListLine(const TGlobalSchemeParamAux& entry);

// The edit dialog's value types by combo box item: 0 'I', 1 'D', 2 'A',
// 3 'V'; and back (any other letter gives 0).
int32_t GlobalParamTypeOfItem(int32_t item);
int32_t GlobalParamItemOfType(int32_t type);
// The combo box lines in item order.
QStringList GlobalParamTypeItems();

// The digits of a memo of hexadecimal digits: each line trimmed, all lines
// joined; false (and `hex` empty) for any other character or an odd count.
bool GlobalParamHexOfMemo(const QString& memo, std::string& hex);

// What the edit dialog's OK does with the working list.
enum class TGlobalParamEditResult { Done, EmptyName, NameExists, BadHex };
struct TGlobalParamEditInput {
  QString Name;
  int32_t Item = 0;
  QString Memo;  // lines separated by LF
  bool Translate = false;
};
// Checks the input and, when it passes, stores it in `entry` (null: a new
// entry is added marked Pending; an existing one is marked when anything
// differs) and sorts the list. `nameOut` (when given) receives the name.
TGlobalParamEditResult ApplyGlobalParamEdit(TGlobalSchemeParamAuxHolder& list,
                                            TGlobalSchemeParamAux* entry,
                                            const TGlobalParamEditInput& input,
                                            std::string* nameOut);

// The list dialog's OK: parameters missing from the list are deleted,
// pending entries that differ are changed, new ones added, each with its
// notice; the whole edit is one undo step when the undo history records.
void ApplyGlobalParamsWorkingCopy(TGlobalSchemeParamAuxHolder& list);
