#pragma once
// A top-level section of a text scheme that no installed owner reads: its
// lines are kept as read (with their nesting) so the next save of the
// scheme writes the section back instead of dropping it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TBaseIO;
class TTextFileStack;

class TKeptSectionText {
 public:
  // Keeps the current (keyword) line and every line through its matching
  // "end"; false when the text ended first (nothing is kept then).
  bool Read(TTextFileStack& reader);
  // The kept lines at `level` (below 0: no indentation); nothing when
  // empty. False when a write failed.
  bool Write(TBaseIO* stream, int32_t level) const;
  bool Empty() const { return lines_.empty(); }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::pair<int32_t, std::string>> lines_;  // depth, text
};

// Sections of the loaded whole scheme kept for its next save. Only whole
// scheme loads keep them (TFileLoadParameters::WholeScheme): an insertion
// must not replace the scheme's own.
struct TKeptSchemeSections {
  // The workspace state, kept while no main window is there to take it.
  TKeptSectionText Additional;
};

// Main thread only.
TKeptSchemeSections& KeptSchemeSections();
