#pragma once
// The state behind the label editor of a connection or bus: the text as the
// memo holds it, whether it is shown, whether it needs translation and its
// alignment (item 0 left, 1 centred, 2 right). It reads and writes the
// label and the flags 0x20 (shown) and 0x40 (no translation) of a
// connection, and keeps itself as a short text for option files.

#include <cstdint>
#include <string>
#include <vector>

class TPlainConnection;

class TConnUserTextFrameState {
 public:
  bool ShowText = false;
  bool NeedsTranslation = false;
  int32_t AlignmentIndex = 1;
  bool Editable = true;
  // The memo's text, lines separated by LF.
  std::string Text;

  // Empties the text, clears the translation mark and centres; the shown
  // mark stays.
  void Reset();
  void LoadFromConnection(const TPlainConnection& conn);
  // The trimmed text becomes the label (an empty one removes it); shown
  // and translation marks go to the flags, a hidden text always counting
  // as one that needs translation.
  void StoreToConnection(TPlainConnection& conn) const;
  // Line count, the lines, shown, needs translation, alignment index; each
  // line ends with CR LF.
  std::string SaveToText() const;
  void LoadFromText(const std::string& text);

  // The memo as lines; an empty text has none and a final LF starts none.
  std::vector<std::string> MemoLines() const;
  void SetMemoLines(const std::vector<std::string>& lines);

  // What the controls allow in the current state.
  bool ShowTextEnabled() const { return Editable; }
  bool MemoEnabled() const { return Editable && ShowText; }
  bool AlignmentEnabled() const { return MemoEnabled(); }
  bool TranslationEnabled() const { return MemoEnabled(); }
  bool ClearEnabled() const;
};

// Removes every byte up to and including the blank at both ends.
std::string TrimLabelBlanks(const std::string& text);
