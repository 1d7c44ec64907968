#pragma once
// The logic of the line-styles dialog: a working copy of the scheme's set,
// the style whose values the controls show, adding with a free name,
// deleting, moving and renaming, the controls' values of one style and
// their storing back (arrow sizes kept in 0..255), and applying the copy to
// the scheme so that only styles whose appearance changed make their
// linked connections follow.

#include <cstdint>
#include <string>
#include <vector>

#include "connections/appearance_controls.h"
#include "connections/line_styles.h"

class TMacroBlock;

// The dialog's controls for one style.
// The appearance part: PenStyleItem -1 is none (no line); arrow sizes as
// typed, may exceed 255.
struct TLineStyleControls : TAppearanceControls {
  int32_t DefaultKind = 0;  // 0 not used, 1 for buses, 2 for connections
  int32_t TypeKind = -1;    // -1 none, 0 all types, 1 structures, 2 matrices, 3 a type
  std::string TypeLetters;  // with TypeKind 3
  std::string StructName;
  bool Linked = false;
};

enum class TLineStyleRenameResult { Renamed, Unchanged, NameExists };

class TLineStylesEditing {
 public:
  TLineStyleHolder Styles;
  int32_t Current = -1;

  // A copy of the set; the first style current, or none.
  void Load(const TLineStyleHolder& scheme);
  // Makes `index` current (when it exists) and gives its controls.
  TLineStyleControls ShowStyle(int32_t index);
  // Into the current style; nothing without one.
  void StoreStyle(const TLineStyleControls& controls);

  // `word` and a number: the count minus one (at least 1), growing while
  // a style has the name.
  std::string NewStyleName(const std::string& word) const;
  // Appends a style with the free name (arrow 10 by 2, dot 5) and makes it
  // current; its index.
  int32_t Add(const std::string& word);
  // Removes the current style; the same position, else the last, becomes
  // current (-1 when none is left).
  bool DeleteCurrent();
  // Moves the current style to `to` (clamped to the last) and keeps it
  // current.
  bool MoveCurrent(int32_t to);
  TLineStyleRenameResult RenameCurrent(const std::string& name);

  bool UpEnabled() const { return Current > 0; }
  bool DownEnabled() const { return Current >= 0 && Current < Styles.Count() - 1; }
  bool NameEnabled() const { return Current >= 0; }
  bool DeleteEnabled() const { return Current >= 0; }
};

// The text an arrow size field shows for what was typed into it: only its
// digits, and "0" when that leaves no digit or the value 0, so that an
// emptied field holds 0 and not the size it had.
std::string LineStyleArrowFieldText(const std::string& typed);

// What the controls enable for the default rule.
bool LineStyleTypeOptionsEnabled(const TLineStyleControls& c);
bool LineStyleTypeChooserEnabled(const TLineStyleControls& c);
bool LineStyleLinkEnabled(const TLineStyleControls& c);

// The styles of `edited` (with an id) that `before` has with another
// appearance.
std::vector<const TLineStyleItem*> ChangedLineStyles(const TLineStyleHolder& before,
                                                     const TLineStyleHolder& edited);
// The editor's undo history installs this to record a set edit as one step
// (the set before and after); nothing is recorded without it.
using TLineStylesEditRecorder = void (*)(const TLineStyleHolder& before,
                                         const TLineStyleHolder& after);
TLineStylesEditRecorder InstallLineStylesEditRecorder(TLineStylesEditRecorder recorder);
TLineStylesEditRecorder LineStylesEditRecorder();  // null when none

// Puts `edited` into `scheme`; with a root subsystem (a loaded scheme) the
// edit is recorded for undo and every connection linked to a changed style
// follows it. True when a style changed.
bool ApplyLineStyleEdit(TLineStyleHolder& scheme, const TLineStyleHolder& edited,
                        TMacroBlock* root);
