#pragma once
// What a library window keeps of itself: the shown folder (root and path
// below it), its bounds, the view style of its list, the tree's width and
// whether the tree is shown. It is stored as a binary record in the
// registered-window data of schemes and window configurations, and as the
// rest of a "window lib" line in scheme texts. Both come from files a user
// may have been given, so a record is taken only when all of it reads and
// its folder path stays below its root.

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class TBaseIO;

// Stored style codes: 0 large icons, 1 small icons, 3 any other style; a
// code other than 0 and 1 reads as the list (2).
int32_t ViewStyleToCode(int32_t style);
int32_t CodeToViewStyle(int32_t code);

struct TLibWindowState {
  int32_t RootIndex = 0;
  QString RelPath;  // "\" between levels
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t StyleCode = 0;
  int32_t TreeWidth = 209;
  bool TreeShown = true;
};

// "$LIB$\" + path for root 0, "$PANEL$\" + path for root 1, else
// `folderPath`.
QString LibWindowConfigKey(int32_t rootIndex, const QString& relPath, const QString& folderPath);
// The folder a key selects: by its prefix (letter case counts) root 0 or
// 1 and the rest; any other key, or a rest that could leave the root, the
// library root itself.
void LibWindowFolderOfKey(const QString& key, int32_t* rootIndex, QString* relPath);
// A path below a root: relative, no "." or ".." level, no drive.
bool IsSafeLibraryRelPath(const QString& relPath);

bool WriteLibWindowState(TBaseIO* stream, const TLibWindowState& state);
// Reads the fields in the order written; `state` changes only when all of
// them were read and the path is safe.
bool ReadLibWindowState(TBaseIO* stream, TLibWindowState* state);

// The scheme-text line: window lib "<key>" pos L T size W H tree N on|off
// [style C] (no style in the panel tree).
std::string LibWindowConfigLine(const QString& key, const TLibWindowState& state, bool withStyle);
// The words of that line after its key: pos L T size W H tree N on|off
// [style C].
std::string LibWindowConfigWords(const TLibWindowState& state, bool withStyle);
// What takes effect on the window as soon as its word is read, not at the
// end of the line: the tree shown or hidden, the view style code.
struct TLibWindowWordEffects {
  std::function<void(bool shown)> Tree;
  std::function<void(int32_t code)> Style;
};
// Applies the words after the key ("pos", "size", "tree", "style"; others
// skipped) to `state`; `styleGiven` tells whether a style was read. A
// number that cannot be read fails the whole line and `state` stays as it
// was; the effects of the words read before it have already happened.
bool ApplyLibWindowWords(const std::string& words, TLibWindowState* state, bool* styleGiven,
                         const TLibWindowWordEffects& effects = {});
