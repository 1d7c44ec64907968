#pragma once
// Finding blocks anywhere in a scheme's subsystem tree: by a text in their
// names (or, when the pattern holds ':', in their paths), in their
// comments, or by selection criteria. Results are full names in tree order:
// each subsystem's children in its order, a subsystem block before its
// content. The walk holds the scheme lock while the calculation runs.

#include <QString>
#include <QStringList>

#include <cstdint>

class TMacroBlock;
class TSelectionCriteria;

enum TBlockSearchMode : int32_t { bsmNames = 0, bsmComments = 1, bsmCriteria = 2 };

struct TBlockSearchOptions {
  QString Pattern;
  int32_t Mode = bsmNames;
  bool Strict = false;         // the whole text equals the pattern
  bool Wildcards = false;      // the pattern is a file-name mask
  bool CaseSensitive = false;  // ignored with wildcards (masks ignore case)
};

// Name and comment modes; an empty pattern, and a wildcard pattern that
// makes no mask, find nothing.
QStringList SearchBlocksByText(TMacroBlock* root, const TBlockSearchOptions& options);

// Criteria for a search: search mode, no target, the lists the scheme fills
// (structures, styles, classes, compiler modules), then the criteria last
// used in the program run, so that their positions and names find their
// items.
void PrepareSearchCriteria(TSelectionCriteria& criteria);

// Criteria mode (criteria as PrepareSearchCriteria leaves them): nothing is
// tested when they cannot be applied (the dialog's OK would be disabled).
QStringList SearchBlocksByCriteria(TMacroBlock* root, TSelectionCriteria& criteria);

// What the search window remembers between its uses in one program run.
struct TRememberedSearch {
  bool Set = false;
  QStringList History;  // the pattern list, trimmed lines
  QString LastPattern;
  int32_t Mode = bsmNames;
  bool Strict = false;
  bool Wildcards = false;
  bool CaseSensitive = false;
};
TRememberedSearch& RememberedSearch();
