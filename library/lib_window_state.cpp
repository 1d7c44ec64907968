// What a library window keeps of itself.

#include "library/lib_window_state.h"

#include <QStringList>

#include <sstream>
#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_keywords.h"

namespace {

// Converts a library window's state to and from a binary record and a line of text words, and maps
// its folder to a configuration key and back. Both readers fill a local state and assign it to the
// caller's only at the end, so a failure halfway leaves the caller's state whole. A folder path
// read from a record or a key has to pass the same path check before it is used. The text words
// carry bounds, tree and style, while the folder travels in the key.
const QString kLibKeyPrefix = QStringLiteral("$LIB$\\");
const QString kPanelKeyPrefix = QStringLiteral("$PANEL$\\");

// Style numbers of the window (see TLibViewStyle).
constexpr int32_t kStyleLargeIcons = 0;
constexpr int32_t kStyleSmallIcons = 1;
constexpr int32_t kStyleList = 2;
constexpr int32_t kCodeOther = 3;

// Reads the word at `*at` as a decimal number. A missing word, other text or a value beyond 32
// bits fails, and then neither the position nor `value` moves.
bool ReadLibWindowInt(const std::vector<std::string>& words, size_t* at, int32_t* value) {
  if (*at >= words.size()) return false;
  bool ok = false;
  const int32_t read = QString::fromStdString(words[*at]).toInt(&ok);
  if (!ok) return false;
  *value = read;
  ++*at;
  return true;
}

}  // namespace

// The list style 2 is stored as 3 and read back as 2. An unknown style such as 7 also becomes 3,
// so it comes back as the list.
int32_t ViewStyleToCode(int32_t style) {
  if (style == kStyleLargeIcons) return 0;
  if (style == kStyleSmallIcons) return 1;
  return kCodeOther;
}

int32_t CodeToViewStyle(int32_t code) {
  if (code == 0) return kStyleLargeIcons;
  if (code == 1) return kStyleSmallIcons;
  return kStyleList;
}

// Keys of roots 0 and 1 can be turned back by LibWindowFolderOfKey; a plain folder path selects
// the library root there.
QString LibWindowConfigKey(int32_t rootIndex, const QString& relPath, const QString& folderPath) {
  if (rootIndex == 0) return kLibKeyPrefix + relPath;
  if (rootIndex == 1) return kPanelKeyPrefix + relPath;
  return folderPath;
}

bool IsSafeLibraryRelPath(const QString& relPath) {
  // The empty path is the root itself.
  if (relPath.isEmpty()) return true;
  if (relPath.startsWith(u'\\') || relPath.startsWith(u'/') || relPath.contains(u':')) return false;
  // Slashes are unified first, so "a/../b" splits into "a", ".." and "b" and is refused, while a
  // name such as "a..b" passes.
  for (const QString& part : QString(relPath).replace(u'/', u'\\').split(u'\\'))
    if (part == u"." || part == u"..") return false;
  return true;
}

void LibWindowFolderOfKey(const QString& key, int32_t* rootIndex, QString* relPath) {
  *rootIndex = 0;
  // The outputs name the library root before any test, so a key without a known prefix can simply
  // return.
  relPath->clear();
  QString rest;
  if (key.startsWith(kLibKeyPrefix)) {
    rest = key.mid(kLibKeyPrefix.size());
  } else if (key.startsWith(kPanelKeyPrefix)) {
    *rootIndex = 1;
    rest = key.mid(kPanelKeyPrefix.size());
  } else {
    return;
  }
  // A refused rest drops the panel root too: "$PANEL$\..\x" gives root 0 and an empty path.
  if (!IsSafeLibraryRelPath(rest)) {
    *rootIndex = 0;
    return;
  }
  *relPath = rest;
}

bool WriteLibWindowState(TBaseIO* stream, const TLibWindowState& state) {
  // The chain stops at the first failed write, so the stream may then hold part of a record. The
  // order must stay that of ReadLibWindowState.
  return IOWriteInt(stream, state.RootIndex) && IOWriteUtf8(stream, state.RelPath.toUtf8().toStdString()) &&
         IOWriteInt(stream, state.Left) && IOWriteInt(stream, state.Top) &&
         IOWriteInt(stream, state.Width) && IOWriteInt(stream, state.Height) &&
         IOWriteInt(stream, state.StyleCode) && IOWriteInt(stream, state.TreeWidth) &&
         IOWriteBool(stream, state.TreeShown);
}

bool ReadLibWindowState(TBaseIO* stream, TLibWindowState* state) {
  TLibWindowState read;
  if (!IOReadInt(stream, read.RootIndex) || !IOReadUnicode(stream, read.RelPath) ||
      !IOReadInt(stream, read.Left) || !IOReadInt(stream, read.Top) ||
      !IOReadInt(stream, read.Width) || !IOReadInt(stream, read.Height) ||
      !IOReadInt(stream, read.StyleCode) || !IOReadInt(stream, read.TreeWidth) ||
      !IOReadBool(stream, read.TreeShown))
    return false;
  // The path is checked after the last field, so a refused record has still been consumed whole.
  if (!IsSafeLibraryRelPath(read.RelPath)) return false;
  *state = read;
  return true;
}

std::string LibWindowConfigLine(const QString& key, const TLibWindowState& state, bool withStyle) {
  return "window " + TextKeywordString("lib", key.toUtf8().toStdString()) + ' ' +
         LibWindowConfigWords(state, withStyle);
}

std::string LibWindowConfigWords(const TLibWindowState& state, bool withStyle) {
  std::string line = TextKeywordIntPair("pos", state.Left, state.Top);
  line += ' ' + TextKeywordIntPair("size", state.Width, state.Height);
  line += ' ' + TextKeywordInt("tree", state.TreeWidth) + (state.TreeShown ? " on" : " off");
  if (withStyle) line += ' ' + TextKeywordInt("style", state.StyleCode);
  return line;
}

bool ApplyLibWindowWords(const std::string& words, TLibWindowState* state, bool* styleGiven,
                         const TLibWindowWordEffects& effects) {
  std::vector<std::string> list;
  {
    std::istringstream in(words);
    std::string word;
    while (in >> word) list.push_back(word);
  }
  // Starting from the current state lets words that are absent from the line keep their values.
  TLibWindowState read = *state;
  bool style = false;
  size_t at = 0;
  while (at < list.size()) {
    const QString word = QString::fromStdString(list[at++]).toLower();
    if (word == u"pos") {
      if (!ReadLibWindowInt(list, &at, &read.Left) || !ReadLibWindowInt(list, &at, &read.Top)) return false;
    } else if (word == u"size") {
      if (!ReadLibWindowInt(list, &at, &read.Width) || !ReadLibWindowInt(list, &at, &read.Height))
        return false;
    } else if (word == u"tree") {
      if (!ReadLibWindowInt(list, &at, &read.TreeWidth)) return false;
      // Anything but "on" hides the tree, a missing word included: "tree 200" at the end of the
      // line gives width 200 and a hidden tree.
      read.TreeShown = at < list.size() && QString::fromStdString(list[at]).toLower() == u"on";
      if (at < list.size()) ++at;
      if (effects.Tree) effects.Tree(read.TreeShown);
    } else if (word == u"style") {
      if (!ReadLibWindowInt(list, &at, &read.StyleCode)) return false;
      style = true;
      if (effects.Style) effects.Style(read.StyleCode);
    }
  }
  *state = read;
  // Failures return earlier and leave `styleGiven` untouched, so the result must be looked at
  // first.
  if (styleGiven) *styleGiven = style;
  return true;
}
