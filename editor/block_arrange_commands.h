#pragma once
// Commands that change the geometry of several blocks at once: aligning
// and distributing the selected blocks, mirroring all or the selected
// objects, and exchanging the places of two selected blocks. Each records
// one undo step, marks the scheme modified and tells the main window
// through the edit host; the window asks the questions and shows the
// dialogs.

#include <cstdint>
#include <vector>

#include "editor/scheme_edit_host.h"
#include "foundation/e_rect.h"

class QPainter;
class TBlock;
class TConnPoint;
class TConnection;
class TMacroBlock;

// What the align dialog answered: a mode per axis (0 none, 1..3 align
// near edges, middles, far edges; 4..7 distribute near edges, middles,
// equal gaps, far edges), the spacing (-1: spread evenly) and whether the
// reference block counts.
struct TAlignChoice {
  int32_t Horizontal = 0;
  int32_t Vertical = 0;
  int32_t Spacing = -1;
  bool ToReference = false;
};

enum class TExchangeOutcome { Nothing, RefusedForBus, Exchanged };

class TBlockArrangeCommands {
 public:
  explicit TBlockArrangeCommands(TMacroBlock* system, TSchemeEditHost& host = SchemeEditHost());

  // Aligns the selected blocks (in the subsystem's order) along both axes.
  // `reference`: the last block added to the selection (ignored unless it
  // is still selected and the choice asks for it); `newDrag`: each block
  // moves as a selection of its own, the ends of connections following by
  // the point method; `unlockFixed`: fixed objects are freed inside the
  // undo step. False when nothing was done.
  bool Align(const TAlignChoice& choice, TBlock* reference, bool newDrag, bool unlockFixed);

  // Mirrors all objects or the selected ones across the middle of their
  // bounds, with the blocks' pictures when asked.
  bool Mirror(bool horizontal, bool allObjects, bool pictures, bool unlockFixed,
              QPainter* canvas);

  // The first two selected blocks change places, whatever their position
  // protection.
  TExchangeOutcome Exchange();

  // A block's extent along one axis, and a shift along it (buses re-placed).
  static void AlignBlockExtent(TBlock* block, bool horizontal, int32_t& start, int32_t& size);
  static void AlignShiftBlock(TBlock* block, bool horizontal, int32_t delta);
  // The block takes the place `target` (scheme units) of the other block;
  // `own` is its own rectangle before.
  static void PlaceBlockInRect(TBlock* block, const TERect& own, const TERect& target);
  // The ends (block variables and bus ports) on `from` go to `to`, each
  // keeping its offset from the picture's top-left corner. True when an end
  // on a bus port moved.
  static bool RetargetBlockEnds(TBlock* from, const std::vector<TConnPoint*>& ends, TBlock* to);
  // The ends of connections (not buses) on block variables and bus ports
  // that name the block.
  static std::vector<TConnPoint*> EndsOnBlock(TMacroBlock* system, TBlock* block);
  // The connections those ends belong to.
  static std::vector<TConnection*> ConnectionsOnBlock(TMacroBlock* system, TBlock* block);

 private:
  TMacroBlock* system_;
  TSchemeEditHost& host_;
};
