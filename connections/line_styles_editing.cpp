/*
 * Holds the working copy behind a line-styles dialog and carries it back to the scheme. Load
 * copies the scheme's set, ShowStyle turns a style into control values and makes it current, and
 * StoreStyle writes control values to the current style. Controls therefore have to be stored
 * before another style is shown, or they land in the wrong one. Nothing reaches the scheme until
 * ApplyLineStyleEdit replaces its set and tells the blocks which appearances changed.
 */
#include "connections/line_styles_editing.h"

#include "foundation/double_text.h"
#include "foundation/installed_slot.h"
#include "foundation/line_style_codes.h"
#include "scheme/macro_block.h"

namespace {

// Limits before the cast, which alone would wrap 300 to 44 instead of giving 255.
uint8_t LineStyleEditByte(int32_t value) {
  return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

TInstalledSlot<TLineStylesEditRecorder> gLineStylesEditRecorder;

}  // namespace

std::string LineStyleArrowFieldText(const std::string& typed) {
  const std::string digits = FilterNumericText(typed, false, false);
  // Empty text and text of zeros alone both become "0"; "007" is kept as it is.
  if (digits.find_first_not_of('0') == std::string::npos) return "0";
  return digits;
}

TLineStylesEditRecorder InstallLineStylesEditRecorder(TLineStylesEditRecorder recorder) {
  return gLineStylesEditRecorder.Install(recorder);
}
TLineStylesEditRecorder LineStylesEditRecorder() { return gLineStylesEditRecorder; }

void TLineStylesEditing::Load(const TLineStyleHolder& scheme) {
  Styles.Assign(scheme);
  // Current is -1 just when there is nothing to select; the editing methods then do nothing.
  Current = Styles.Count() > 0 ? 0 : -1;
}

TLineStyleControls TLineStylesEditing::ShowStyle(int32_t index) {
  TLineStyleControls c;
  const TLineStyleItem* s = Styles.Item(index);
  // An index out of range gives the controls' initial values and leaves Current alone.
  if (!s) return c;
  Current = index;
  c.PenStyleItem = LineStyleToPenStyleEx(s->Style.Pen.Style, false);
  c.Width = s->Style.Pen.Width;
  c.Color = s->Style.Pen.Color;
  c.ArrowLength = s->Style.ArrowLength;
  c.ArrowWidth = s->Style.ArrowWidth;
  c.DotSize = s->Style.DotSize;
  // DefaultKind is 0 for no default, 1 for buses and 2 for connections. TypeKind is 0 for all
  // types, 1 for any structure, 2 for any matrix and 3 for one exact type, so "MD" gives 3 and "M"
  // gives 2.
  if (s->DefaultUse == 1 && s->DefaultTarget == 2) {
    c.DefaultKind = 1;
  } else if (s->DefaultUse == 1 && s->DefaultTarget == 1) {
    c.DefaultKind = 2;
    if (s->TypeLetters.empty())
      c.TypeKind = 0;
    else if (s->TypeLetters == "{" && s->StructName.empty())
      c.TypeKind = 1;
    else if (s->TypeLetters == "M")
      c.TypeKind = 2;
    else
      c.TypeKind = 3;
  }
  c.Linked = s->DefaultUse == 1 && s->Linked == 1;
  if (c.TypeKind == 3) {
    c.TypeLetters = s->TypeLetters;
    c.StructName = s->StructName;
  }
  return c;
}

void TLineStylesEditing::StoreStyle(const TLineStyleControls& c) {
  TLineStyleItem* s = Styles.Item(Current);
  if (!s) return;
  s->Style.Pen.Style = static_cast<uint8_t>(LineStyleToPenStyle(c.PenStyleItem));
  s->Style.Pen.Width = c.Width;
  s->Style.Pen.Color = c.Color;
  s->Style.ArrowLength = LineStyleEditByte(c.ArrowLength);
  s->Style.ArrowWidth = LineStyleEditByte(c.ArrowWidth);
  s->Style.SetDotSize(c.DotSize);
  // Cleared first so that no type from an earlier rule remains when the style becomes a bus
  // default or no default.
  s->TypeLetters.clear();
  s->StructName.clear();
  if (c.DefaultKind == 0) {
    s->DefaultUse = 2;
    s->Linked = 2;
    return;
  }
  s->DefaultUse = 1;
  s->Linked = c.Linked ? 1 : 2;
  if (c.DefaultKind == 1) {
    s->DefaultTarget = 2;
    return;
  }
  s->DefaultTarget = 1;
  switch (c.TypeKind) {
    case 1: s->TypeLetters = "{"; break;
    case 2: s->TypeLetters = "M"; break;
    case 3:
      s->TypeLetters = c.TypeLetters;
      s->StructName = c.StructName;
      break;
    default: break;
  }
}

std::string TLineStylesEditing::NewStyleName(const std::string& word) const {
  // Starts near the count to skip numbers probably in use: with five styles it tries 4 first, then
  // 5 if that is taken. It never starts below 1.
  int32_t k = Styles.Count() - 1;
  if (k <= 0) k = 1;
  for (;;) {
    std::string name = word + " " + std::to_string(k);
    if (Styles.IndexOfName(name) < 0) return name;
    ++k;
  }
}

int32_t TLineStylesEditing::Add(const std::string& word) {
  const int32_t index = Styles.AddStyle(NewStyleName(word), nullptr);
  // The new style still has id 0, so ChangedLineStyles passes over it.
  Styles.Item(index)->Style.SetDotSize(5);
  Current = index;
  return index;
}

bool TLineStylesEditing::DeleteCurrent() {
  if (Current < 0 || Current >= Styles.Count()) return false;
  Styles.DeleteAt(Current);
  // Current now means the style that followed the deleted one. After the last was deleted it steps
  // back, and it reaches -1 when the set is empty.
  if (Current >= Styles.Count()) Current = Styles.Count() - 1;
  return true;
}

bool TLineStylesEditing::MoveCurrent(int32_t to) {
  if (Current < 0 || Current >= Styles.Count() || to < 0) return false;
  // Limited here as well as in Move, because Current has to match the position the style really
  // gets.
  if (to >= Styles.Count()) to = Styles.Count() - 1;
  if (to == Current) return false;
  Styles.Move(Current, to);
  Current = to;
  return true;
}

TLineStyleRenameResult TLineStylesEditing::RenameCurrent(const std::string& name) {
  TLineStyleItem* s = Styles.Item(Current);
  // The style's own name is tested first; otherwise the search below would find this very style
  // and report the name as taken.
  if (!s || s->Name == name) return TLineStyleRenameResult::Unchanged;
  if (Styles.FindAppearanceByName(name)) return TLineStyleRenameResult::NameExists;
  s->Name = name;
  return TLineStyleRenameResult::Renamed;
}

// These three tests mirror StoreStyle, which ignores the type for anything but a connection
// default and the link flag when there is no default.
bool LineStyleTypeOptionsEnabled(const TLineStyleControls& c) { return c.DefaultKind == 2; }
bool LineStyleTypeChooserEnabled(const TLineStyleControls& c) {
  return c.DefaultKind == 2 && c.TypeKind == 3;
}
bool LineStyleLinkEnabled(const TLineStyleControls& c) { return c.DefaultKind != 0; }

std::vector<const TLineStyleItem*> ChangedLineStyles(const TLineStyleHolder& before,
                                                     const TLineStyleHolder& edited) {
  std::vector<const TLineStyleItem*> changed;
  for (int32_t i = 0; i < edited.Count(); ++i) {
    const TLineStyleItem* s = edited.Item(i);
    if (s->Id == 0) continue;
    // Matched by id, so renaming or moving a style does not count as a change. An id absent from
    // `before` gives index -1 and a null item. The pointers returned belong to `edited` and last
    // as long as its items.
    const TLineStyleItem* old = before.Item(before.IndexOfId(s->Id));
    if (old && !old->Style.SameAs(s->Style)) changed.push_back(s);
  }
  return changed;
}

bool ApplyLineStyleEdit(TLineStyleHolder& scheme, const TLineStyleHolder& edited,
                        TMacroBlock* root) {
  TLineStyleHolder before;
  // The old set must be copied before Assign destroys it, as both the comparison and the recorder
  // need it.
  before.Assign(scheme);
  scheme.Assign(edited);
  bool changed = false;
  if (root) {
    // Compares with `scheme`, not `edited`, so the blocks receive pointers to items the scheme
    // owns.
    for (const TLineStyleItem* s : ChangedLineStyles(before, scheme)) {
      root->LineStyleChanged(s, true);
      changed = true;
    }
    // Called even if no appearance changed, since names, order or default rules may have. The
    // return value reports changed appearances alone, and is false without a root although the set
    // was replaced.
    if (gLineStylesEditRecorder) gLineStylesEditRecorder(before, scheme);
  }
  return changed;
}
