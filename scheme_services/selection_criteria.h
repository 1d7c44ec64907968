#pragma once
// TSelectionCriteria: one set of selection criteria for the blocks,
// connections and buses of a subsystem, without widgets. Every control of
// the criteria dialog that the criteria files keep is an entry of an
// explicit registry, in the order the files store them (the order is a file
// format: existing ".sel" files load by it); the dialog mirrors the
// registry. The check boxes keep each other consistent here, as clicks in
// the dialog would, so that reading a file and the dialog agree.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "scheme/object_class_list.h"

class TMacroBlock;

enum class TCriteriaControlKind : uint8_t {
  Check,      // "on" / "off"
  Radio,      // "on" / "off"; one of its group is checked
  Edit,       // "text"
  EditCombo,  // editable combo box: "text"
  List,       // drop-down list: "pos" index, -1 for none
  UpDown,     // "pos" value within its range
  Frame,      // an empty nested block
};

struct TCriteriaControl {
  const char* Name = nullptr;
  TCriteriaControlKind Kind = TCriteriaControlKind::Check;
  bool Checked = false;
  int32_t Pos = -1;
  QString Text;
  QStringList Items;  // lists and combo boxes
};

// Class modes of "CmBClassMode".
enum : int32_t { cmExactClasses = 0, cmAnyClass = 1, cmAllClasses = 2, cmClassCount = 3 };

class TSelectionCriteria {
 public:
  TSelectionCriteria();

  // The registry, in file order.
  const std::vector<TCriteriaControl>& Controls() const { return controls_; }
  // Null for a name the registry does not hold (letter case ignored).
  TCriteriaControl* Find(const QString& name);
  const TCriteriaControl* Find(const QString& name) const;

  bool Checked(const char* name) const;
  // A click: sets the box (or selects the radio button) and, when that
  // changed it, runs the rules that keep the boxes consistent.
  void SetChecked(const char* name, bool on);
  // Switches a check box or radio button through the registry entry, as
  // SetChecked does.
  void SetEntryChecked(TCriteriaControl& control, bool on);
  int32_t Pos(const char* name) const;
  // A list's index (-1 or out of range selects nothing); an up-down's value
  // kept within its range.
  void SetPos(const char* name, int32_t pos);
  void SetEntryPos(TCriteriaControl& control, int32_t pos);
  QString Text(const char* name) const;
  void SetText(const char* name, const QString& text);
  // The text of a list's selected item; empty for none.
  QString SelectedItem(const char* name) const;
  // Replaces a list's items; the item whose text was selected is selected
  // again (none when it is gone).
  void SetListItems(const char* name, const QStringList& items);

  // Every check box off ("Сброс" also empties the fragments and parameter
  // pairs: Reset).
  void UncheckAllCheckBoxes();
  void Reset();

  // Whether the dialog shows the control enabled; also decides which
  // optional masks the application uses. Names beyond the registry: the
  // dialog's own controls ("OkButton", "CLBLayersList", "BSourceType" …).
  bool Enabled(const char* name) const;
  // "OkButton" enabled: the criteria can be applied.
  bool CanApply() const { return Enabled("OkButton"); }

  // --- The target and its lists ---
  // Sets the target (null: none) and refills the lists that depend on it:
  // layers in the order of the current layer configuration (unchecked),
  // structure types, line styles, compiler modules, and the scheme's
  // classes (unchecked) while the class page is shown.
  void PrepareLists(TMacroBlock* subsystem);
  TMacroBlock* Target() const { return target_; }
  bool SearchMode = false;
  // The class page is shown: the setting "AllowClasses" is on and the
  // scheme has a class.
  bool ClassesShown() const;

  // Layers and classes: item names and check marks of the two lists.
  QStringList LayerItems;
  std::vector<bool> LayerChecks;
  QStringList ClassItems;
  std::vector<bool> ClassChecks;
  // Checks the item of that name (letter case ignored); false when none.
  static bool CheckItemByName(const QStringList& items, std::vector<bool>& checks,
                              const QString& name);
  static QStringList CheckedItems(const QStringList& items, const std::vector<bool>& checks);

  // --- Values beside the controls ---
  std::string SourceType;  // type string of the connection source criterion
  std::string SourceStruct;
  std::string PortType;    // type string of the port criterion
  std::string PortStruct;
  // The rows of the fragment grid below its header, ending with an empty
  // row for typing.
  QStringList CommentRows;
  // Lines of the old hidden comment memo, read from older files.
  QStringList MemoComment;
  // Parameter pairs of the connection parameter criterion.
  QStringList ParamNames;
  QStringList ParamValues;

  // The fragments the grid gives: empty rows skipped, a blank last row ends
  // them, no two equal ignoring case; upper-cased unless asked otherwise.
  QStringList CommentFragments(bool upperCase) const;
  // Puts the fragments into the grid rows, keeping one empty row last.
  void SetCommentRows(const QStringList& fragments);
  // The grid always ends with one empty row.
  void KeepEmptyCommentRow();

  // The checked classes as a class list (positions in the scheme's
  // classes).
  TObjectClassList SelectedClasses() const;

 private:
  TCriteriaControl& At(const char* name);
  const TCriteriaControl& At(const char* name) const;
  void ApplyClickRules(const TCriteriaControl& clicked);
  void SetAll(std::initializer_list<const char*> names, bool on);
  void SetPlain(const char* name, bool on);

  std::vector<TCriteriaControl> controls_;
  TMacroBlock* target_ = nullptr;
};
