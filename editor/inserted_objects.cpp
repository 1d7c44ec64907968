/*
 * Decides whether a drag is taken, which picture it shows and where arriving objects land. Place
 * and the drag picture work on the current selection, so the new objects must be the selected ones
 * by then. Place measures them at zoom 1, enlarges the workspace if needed, picks an offset,
 * limits it and moves the blocks before the connections.
 */
#include "editor/inserted_objects.h"

#include <cmath>

#include "editor/scheme_edit_commands.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/selected_objects.h"

TERect TInsertedObjects::SelectedBounds(TMacroBlock* system, double zoom) {
  TERect frame;
  if (!system) return frame;
  for (TBlock* b : SelectedBlocksOf(*system)) {
    const TERect r = b->GetDrawRect(0, 0, zoom, false, false, false);
    if (!r.IsEmpty()) frame.Union(r);
  }
  for (TConnection* c : SelectedConnsOf(*system)) {
    const TERect b = c->GetBounds();
    if (b.IsEmpty()) continue;
    // Connection bounds come without a zoom and are scaled here; GetDrawRect was given the zoom
    // for the blocks.
    frame.Union(TERect(int32_t(b.Left * zoom), int32_t(b.Top * zoom), int32_t(b.Width * zoom),
                       int32_t(b.Height * zoom)));
  }
  return frame;
}

bool TInsertedObjects::DropAccepted(int32_t kind, bool hasFolder, const TMacroBlock* source,
                                    const TMacroBlock* own, bool editable) {
  if (!editable) return false;
  if (kind == kFromLibrary) return !hasFolder;
  if (kind == kFromSchemeWindow) return source && source != own;
  return false;
}

int32_t TInsertedObjects::DragImageIndex(TMacroBlock* system) {
  int32_t blocks = 0;
  TBlock* only = nullptr;
  if (system)
    for (TBlock* b = system->FirstChild; b; b = b->Next)
      if (b->Selected == 1) {
        ++blocks;
        only = b;
      }
  if (blocks != 1) return 3;
  return only->GetKind() == bkSubsystem ? 2 : 1;
}

int32_t TInsertedObjects::NextInsertX(int32_t x, int32_t width, double zoom, int32_t gridX) {
  // A zoom of zero or less counts as 1. With x 100, width 60, zoom 2 and grid 10 the result is 100
  // + 30 + 15 = 145.
  const double z = zoom > 0.0 ? zoom : 1.0;
  return static_cast<int32_t>(std::trunc(double(x) + double(width) / z + 1.5 * double(gridX)));
}

void TInsertedObjects::Place(TMacroBlock* system, int32_t x, int32_t y,
                             const std::string& sourceKey, const std::string& ownKey,
                             bool countRepeats, TPasteRepeatState& repeats, bool& enlarged,
                             int32_t& oldWidth, int32_t& oldHeight, int32_t& dx, int32_t& dy) {
  enlarged = false;
  dx = dy = 0;
  if (!system) return;
  oldWidth = system->FieldWidth;
  oldHeight = system->FieldHeight;
  const TERect bounds = SelectedBounds(system, 1.0);
  if (bounds.IsEmpty()) return;
  if (bounds.Width > system->FieldWidth || bounds.Height > system->FieldHeight) {
    enlarged = true;
    // Growing first means the right and bottom limits further down cannot push the objects past
    // the left or top edge.
    if (system->FieldWidth < bounds.Width) system->FieldWidth = bounds.Width;
    if (system->FieldHeight < bounds.Height) system->FieldHeight = bounds.Height;
  }
  int32_t blocks = 0, conns = 0;
  system->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  int32_t refX = bounds.Left, refY = bounds.Top;
  if (blocks == 1 && conns == 0) {
    // A single block is placed by its own X and Y instead of the corner of its drawn rectangle.
    const TBlock* only = system->NextSelectedBlock(nullptr);
    refX = only->X;
    refY = only->Y;
  }
  if (countRepeats) {
    if (x < 0 && y < 0) {
      repeats.Count = TSchemeEditCommands::NextPasteRepeat(repeats.Count, repeats.LastSource,
                                                           sourceKey, ownKey);
      // With a reference of 40, a grid of 10 and Count 2 the target is 60.
      x = refX + repeats.Count * system->GridX;
      y = refY + repeats.Count * system->GridY;
    }
    repeats.LastSource = sourceKey;
  }
  if (x >= 0 && y >= 0) {
    dx = x - refX;
    dy = y - refY;
  }
  // Applies even when no position was given. A field width of 1000, a right edge at 980 and dx 50
  // leave dx at 20.
  if (bounds.Right() + dx > system->FieldWidth) dx = system->FieldWidth - bounds.Right();
  if (bounds.Bottom() + dy > system->FieldHeight) dy = system->FieldHeight - bounds.Bottom();
  if (dx == 0 && dy == 0) return;
  // The pasted objects are the selected ones, at the ends of the lists.
  for (TBlock* b : SelectedBlocksOf(*system)) b->Moved(dx, dy, 0, 2);
  const std::vector<TConnection*> pastedConns = SelectedConnsOf(*system);
  for (TConnection* c : pastedConns) c->MoveBy(dx, dy, false);
  // The second pass, with a zero offset, waits until every pasted connection has been shifted.
  for (TConnection* c : pastedConns) c->MoveBy(0, 0, true);
}
