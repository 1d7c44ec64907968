/*
 * Turns a variable and its nested members into chooser rows, either flat item texts or tree nodes.
 * Both forms recurse through matrix elements and structure fields, building the access path on the
 * way down, and share the direction and type tests below. They differ in what a failed test does:
 * the list leaves the item out but still visits its members, while the tree keeps the node and
 * marks it by its image.
 */
#include "scheme/chooser_lists.h"

#include <QString>

#include "variables/array_var.h"
#include "variables/direction_letters.h"
#include "variables/link_type_rules.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var.h"

namespace {

std::string ChooserTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The enclosing pair of a remark ("()", "[]", …), or an empty text.
std::string ChooserRemarkPair(const std::string& text) {
  static const char* const kPairs[] = {"()", "[]", "{}", "<>", "\"\"", "''", "//"};
  // A bare "()" has nothing inside and counts as no pair; the test also keeps front and back off
  // an empty text.
  if (text.size() <= 2) return std::string();
  for (const char* pair : kPairs)
    if (text.front() == pair[0] && text.back() == pair[1]) return pair;
  return std::string();
}

std::string ChooserStripPair(const std::string& text) {
  if (ChooserRemarkPair(text).empty()) return ChooserTrim(text);
  return ChooserTrim(text.substr(1, text.size() - 2));
}

bool ChooserDirectionWanted(TVar* var, int32_t bits) {
  // Whatever is neither input nor output falls under the internal bit.
  if (var->IsInput()) return (bits & 0x001) != 0;
  if (var->IsOutput()) return (bits & 0x002) != 0;
  return (bits & 0x004) != 0;
}

bool ChooserTypeLinks(TVar* var, const std::string& wantedType, bool strict, bool exact) {
  const std::string own = var->TypeText();
  // The receiving side goes first: an input is tested as taking the wanted type, any other
  // variable as supplying it.
  if (var->IsInput()) return TypeStringsCompatible(own, wantedType, strict, exact);
  return TypeStringsCompatible(wantedType, own, strict, exact);
}

bool ChooserIsMatrix(TVar* var) { return var->TypeLetter() == 'M'; }

}  // namespace

std::string JoinRemarkTexts(const std::string& parentRemark, const std::string& ownRemark) {
  if (parentRemark.empty()) return ownRemark;
  if (ownRemark.empty()) return parentRemark;
  // The parent's brackets win over the variable's own, and the joined text gets one pair:
  // "(motor)" and "[speed]" give "(motor, speed)".
  std::string pair = ChooserRemarkPair(parentRemark);
  if (pair.empty()) pair = ChooserRemarkPair(ownRemark);
  const std::string joined = ChooserStripPair(parentRemark) + ", " + ChooserStripPair(ownRemark);
  return pair.empty() ? joined : pair.substr(0, 1) + joined + pair.substr(1, 1);
}

void ListToStrings(TVar* var, TVarChooserList& list, const std::string& pathPrefix,
                   const std::string& displayPrefix, const std::string& wantedType,
                   const std::string& wantedStruct, int32_t bits, int32_t depth,
                   const std::string& parentRemark) {
  // Each level takes one off depth and only exactly 0 stops, so 1 lists the variable alone and a
  // negative depth sets no limit. The null check also covers empty fields passed by the recursion.
  if (!var || depth == 0) return;
  const std::string name = var->NameUtf8();
  const std::string ownRemark = ChooserTrim(var->GetRem());
  std::string item = pathPrefix + name;
  if (bits & 0x080) {
    const std::string combined = JoinRemarkTexts(parentRemark, ownRemark);
    // The path=display form is built only when remarks are wanted too; without 0x080 the item is
    // the bare path.
    if (bits & 0x400) {
      item += "=" + displayPrefix;
      if (var->ShowRemMark == 1)
        item += ownRemark.empty() ? name : ownRemark;
      else
        item += name + " " + combined;
    } else if (!combined.empty()) {
      item += var->ShowRemMark == 1 ? " \"" + combined + "\"" : " " + combined;
    }
  }

  bool passes = ChooserDirectionWanted(var, bits);
  if (passes && (bits & 0x008) && !IsUpperDirLetter(var->DirLetter)) passes = false;
  bool added = false;
  if (passes) {
    bool fits = true;
    // An empty wanted type switches off all the type tests, the one on the structure name
    // included. Otherwise 0x800 takes precedence over 0x020, and both over the link rules.
    if (!wantedType.empty()) {
      if (bits & 0x800)
        fits = var->StructTypeName() == wantedStruct;
      else if (bits & 0x020)
        fits = var->TypeText() == wantedType;
      else
        fits = ChooserTypeLinks(var, wantedType, (bits & 0x010) != 0, (bits & 0x100) != 0);
    }
    if (fits) {
      list.Items.push_back(item);
      added = true;
    }
  }

  // Members are visited whether or not the variable itself was listed, so a fitting field of an
  // unfitting structure is still offered.
  if (ChooserIsMatrix(var)) {
    TVar* element = static_cast<TArrayVar*>(var)->Element;
    if (element && !(bits & 0x040)) {
      const std::string shown = var->ShowRemMark == 1 && !ownRemark.empty() ? ownRemark : name;
      const std::string path = pathPrefix + name + "[ ]";
      const std::string display = displayPrefix + shown + "[ ]";
      // The element takes over the matrix's remark only when the matrix got no item of its own and
      // the display path equals the access path, that is, no remark stands in for a name there.
      // This keeps the same remark from showing twice.
      const std::string remark = !added && path == display ? ownRemark : std::string();
      ListToStrings(element, list, path, display, wantedType, wantedStruct, bits, depth - 1,
                    remark);
    }
  } else if (var->TypeLetter() == '{') {
    auto* structure = static_cast<TStructVar*>(var);
    const std::string shown = var->ShowRemMark == 1 && !ownRemark.empty() ? ownRemark : name;
    // Fields inherit the joined remarks of the structures above them, and their paths grow by a
    // dot: field "b" of "a" becomes "a.b".
    for (int32_t i = 0; i < structure->FieldCount(); ++i)
      ListToStrings(structure->GetField(i), list, pathPrefix + name + ".",
                    displayPrefix + shown + ".", wantedType, wantedStruct, bits, depth - 1,
                    JoinRemarkTexts(parentRemark, ownRemark));
  }
}

namespace {

// Expects a non-null variable; FillTree and both recursive calls check before calling.
int32_t FillTreeAt(TVar* var, TVarTree& tree, int32_t parentNode, const std::string& wantedType,
                   int32_t bits, std::vector<std::pair<std::string, int32_t>>* index,
                   const std::string& path, const std::string& textPrefix) {
  TVarTreeNode node;
  node.Parent = parentNode;
  node.Var = var;
  node.Path = path;
  if (var->IsInput()) node.State = 3;
  if (var->IsOutput()) node.State = 4;
  // An unwanted direction replaces the state 3 or 4 set just above and already settles the image
  // at 2, which the type test below then leaves alone.
  if (var->IsInput() && !(bits & 0x001)) {
    node.State = 5;
    node.Image = 2;
  } else if (var->IsOutput() && !(bits & 0x002)) {
    node.State = 6;
    node.Image = 2;
  } else if (IsInternalLetter(var->DirLetter) && !(bits & 0x004)) {
    node.Image = 2;
  }
  if ((bits & 0x008) && !IsUpperDirLetter(var->DirLetter)) node.Image = 2;
  if (!wantedType.empty() && node.Image < 2) {
    if (bits & 0x020) {
      if (var->TypeText() != wantedType) node.Image = 2;
    } else if (!ChooserTypeLinks(var, wantedType, false, (bits & 0x100) != 0)) {
      // The lenient test runs first, so failing it gives 2 and failing only the strict one gives
      // 1. Without 0x010 the second call repeats the first and the image stays 0.
      node.Image = 2;
    } else if (!ChooserTypeLinks(var, wantedType, (bits & 0x010) != 0, (bits & 0x100) != 0)) {
      node.Image = 1;
    }
  }
  QString typePart;
  if (ChooserIsMatrix(var))
    typePart = var->IndexCount() == 1 ? QStringLiteral(u"массив") : VarTypeDisplayName('M', true);
  else if (var->TypeLetter() == '{')
    typePart = QString::fromStdString(var->StructTypeName());
  else
    typePart = VarTypeDisplayName(var->TypeLetter(), true);
  node.Text = textPrefix + var->NameUtf8() + " (" + typePart.toStdString() + ")";
  const std::string remark = ChooserTrim(var->GetRem());
  if ((bits & 0x080) && !remark.empty()) node.Text += " - " + remark;
  tree.Nodes.push_back(node);
  // Children refer to this node by index, because adding them can reallocate the vector and would
  // leave a pointer or reference dangling.
  const int32_t self = static_cast<int32_t>(tree.Nodes.size()) - 1;
  if (index) index->emplace_back(path, self);

  if (ChooserIsMatrix(var)) {
    // The element's path gains "[ ]" while its text starts with "[...]", so a field "b" inside
    // matrix "a" has the path "a[ ].b".
    if (TVar* element = static_cast<TArrayVar*>(var)->Element)
      FillTreeAt(element, tree, self, wantedType, bits, index, path + "[ ]", "[...]");
  } else if (var->TypeLetter() == '{') {
    auto* structure = static_cast<TStructVar*>(var);
    for (int32_t i = 0; i < structure->FieldCount(); ++i) {
      TVar* field = structure->GetField(i);
      if (field)
        FillTreeAt(field, tree, self, wantedType, bits, index, path + "." + field->NameUtf8(), "");
    }
  }
  return self;
}

}  // namespace

int32_t FillTree(TVar* var, TVarTree& tree, int32_t parentNode, const std::string& wantedType,
                 int32_t bits, std::vector<std::pair<std::string, int32_t>>* index) {
  if (!var) return -1;
  return FillTreeAt(var, tree, parentNode, wantedType, bits, index, var->NameUtf8(), "");
}
