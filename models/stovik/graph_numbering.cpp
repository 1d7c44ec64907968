/*
 * Turns a list of positions into distinct numbers, and a list of arcs into a matrix.
 * NumberGraphNodes works in passes whose order matters: invalid numbers are dropped, duplicates
 * are resolved, and only then are free numbers handed out, so the last pass can rely on fixed
 * items holding distinct numbers. Both functions write into the caller's arrays and keep nothing
 * between calls.
 */
#include "graph_numbering.h"

namespace stovik {

namespace {
void DropGraphNumber(TGraphNumberItem& node) {
  node.Number = -1;
  node.Automatic = true;
  node.Changed = true;
  node.Value = 0;
}
}  // namespace

bool IsPasteContext(int32_t context) {
  // Clearing bit 1 folds each pair into one value: 7 becomes 5, 11 becomes 9 and 15 becomes 13.
  const int32_t withoutBit1 = context & ~2;
  return withoutBit1 == 5 || withoutBit1 == 9 || withoutBit1 == 13;
}

int32_t NumberGraphNodes(TGraphNumberItem* nodes, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    TGraphNumberItem& node = nodes[i];
    node.Changed = false;
    if (node.Number < 0 || (!node.Automatic && node.Number > kMaxFixedPosition))
      DropGraphNumber(node);
  }
  // Duplicates: a fixed number wins over an automatic one, an earlier
  // number over a later one of the same kind.
  for (int32_t i = 1; i < count; ++i) {
    if (nodes[i].Number < 0) continue;
    for (int32_t j = 0; j < i; ++j) {
      if (nodes[j].Number != nodes[i].Number) continue;
      if (nodes[j].Automatic && !nodes[i].Automatic) {
        DropGraphNumber(nodes[j]);
      } else {
        DropGraphNumber(nodes[i]);
      }
      // One match is enough, because the items before i already have distinct numbers.
      break;
    }
  }
  // Free numbers from 0 up, each to the automatic node with the smallest
  // number above it (unnumbered ones first).
  for (int32_t k = 0; k < count; ++k) {
    bool taken = false;
    for (int32_t i = 0; i < count && !taken; ++i) taken = nodes[i].Number == k;
    if (taken) continue;
    TGraphNumberItem* chosen = nullptr;
    for (int32_t i = 0; i < count; ++i) {
      TGraphNumberItem& node = nodes[i];
      if (!node.Automatic || (node.Number >= 0 && node.Number <= k)) continue;
      // The strict comparison gives ties to the earlier item. A fixed 2, an automatic 2 and an
      // unnumbered item end as 2, 0 and 1.
      if (!chosen || node.Number < chosen->Number) chosen = &node;
    }
    if (!chosen) break;
    chosen->Number = k;
    chosen->Changed = true;
  }
  int32_t largest = -1;
  for (int32_t i = 0; i < count; ++i)
    if (nodes[i].Number > largest) largest = nodes[i].Number;
  return largest;
}

void FillIntensityMatrix(int32_t n, const TGraphArc* arcs, int32_t arcCount, double* a) {
  if (n <= 0 || !a) return;
  for (int32_t i = 0; i < n * n; ++i) a[i] = 0;
  for (int32_t k = 0; k < arcCount; ++k) {
    const TGraphArc& arc = arcs[k];
    if (arc.From < 0 || arc.From >= n || arc.To < 0 || arc.To >= n) continue;
    // With n = 2, an arc from 0 to 1 of intensity 3 puts -3 in a[0] and 3 in a[2]. An arc back to
    // its own state cancels out.
    a[arc.From * n + arc.From] -= arc.Intensity;
    a[arc.To * n + arc.From] += arc.Intensity;
  }
}

}  // namespace stovik
