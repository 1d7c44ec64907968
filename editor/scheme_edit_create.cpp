// Creating blocks and port blocks in a subsystem (TSchemeEditCommands).

#include <cmath>

#include "editor/scheme_edit_commands.h"
#include "editor/sys_undo_holder.h"
#include "foundation/block_creation.h"
#include "foundation/geometry_helpers.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/output_block.h"
#include "scheme_files/subsystem_settings_copy.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A window coordinate in scheme units: truncated toward zero.
int32_t SchemeUnitsOfPixels(int32_t pixels, double zoom) {
  // Written as a negated comparison so that a NaN zoom is caught along with zero and negative
  // ones. Pixels then pass unchanged, as at zoom 1.
  if (!(zoom > 0.0) || !std::isfinite(zoom)) return pixels;
  // At zoom 2, pixel 15 gives 7 and pixel -15 gives -7.
  return static_cast<int32_t>(pixels / zoom);
}

}  // namespace

TSchemeEditCommands::TSchemeEditCommands(TMacroBlock* system, TSchemeEditHost& host)
    : system_(system), host_(host) {}

TPoint TSchemeEditCommands::SchemePoint(int32_t x, int32_t y) const {
  if (!system_) return TPoint{x, y};
  TPoint p{SchemeUnitsOfPixels(x, system_->Zoom), SchemeUnitsOfPixels(y, system_->Zoom)};
  // Snapping comes after the division because the grid steps are compared with scheme units, not
  // pixels. Each axis snaps by itself, and a step of zero or less leaves that axis as it is.
  if (system_->EditorFlags & efSnap) {
    if (system_->GridX > 0) p.x = RoundToMultiple(p.x, system_->GridX);
    if (system_->GridY > 0) p.y = RoundToMultiple(p.y, system_->GridY);
  }
  return p;
}

TPoint TSchemeEditCommands::CentrePoint(int32_t paintWidth, int32_t paintHeight,
                                        int32_t clientWidth, int32_t clientHeight,
                                        int32_t scrollX, int32_t scrollY) {
  // Both sizes must be strictly smaller. A 400 by 300 paint box in an 800 by 600 client area gives
  // (200, 150); with a paint width of 1000 and scrollX 100, x becomes 800 / 2 + 100 = 500.
  if (paintWidth < clientWidth && paintHeight < clientHeight)
    return TPoint{paintWidth / 2, paintHeight / 2};
  return TPoint{clientWidth / 2 + scrollX, clientHeight / 2 + scrollY};
}

TPoint TSchemeEditCommands::ProposedPortPoint(int32_t kind) const {
  if (!system_) return TPoint{0, 0};
  int32_t x = 0, y = 0;
  system_->NewPortBlockPosition(kind, x, y);
  // The way back from SchemePoint, without the snapping: 10 units at zoom 1.5 become pixel 15,
  // which SchemePoint divides back to 10 before it snaps. A zoom that is not positive counts as 1.
  const double zoom = system_->Zoom > 0.0 ? system_->Zoom : 1.0;
  return TPoint{static_cast<int32_t>(x * zoom), static_cast<int32_t>(y * zoom)};
}

TBlock* TSchemeEditCommands::CreateBlockAt(int32_t x, int32_t y, int32_t kind) {
  if (!system_) return nullptr;
  // Asked before anything is made, so a refusal leaves the subsystem and its selection as they
  // were.
  if (!host_.EnsureEditModeForAdding()) return nullptr;
  const TPoint p = SchemePoint(x, y);
  TBlock* block = CreateBlockOfKind(kind, system_, nullptr, true, false);
  if (!block) return nullptr;
  block->EnsureId();
  // The cast holds because the block was just created with this kind.
  if (kind == bkSubsystem) CopyEditorSettings(*static_cast<TMacroBlock*>(block), system_, true);
  block->SetPos(p.x, p.y);
  system_->DeselectAll();
  block->SetSelected(1);
  ObjectClassesOfNewBlock(block);
  // Recorded only after the id, position, selection and classes are set, so the step describes the
  // finished block.
  if (SysUndoHolder().Enabled()) UndoAddBlock(block);
  SelectionFrame = block->GetDrawRect(0, 0, system_->Zoom, false, true, true);
  Modified(ckObjectsAdded);
  return block;
}

TBlock* TSchemeEditCommands::CreatePortBlockAt(int32_t x, int32_t y, bool input) {
  if (!system_) return nullptr;
  const TPoint p = SchemePoint(x, y);
  // A variable of the subsystem without a port block is taken over; else a
  // new number named after the port kind, free among the variables and the
  // block names.
  TVar* free = system_->FirstFreePortVar(input);
  TVar* var = nullptr;
  std::string freeName;
  if (free) {
    // A clone, because the variable in hand is given to the port block or deleted on failure, and
    // the subsystem's own one must survive both.
    var = free->Clone();
    freeName = free->NameUtf8();
  } else {
    var = NewVarOfType('D', std::string(), nullptr, false);
    if (!var) return nullptr;
    std::string name = input ? "Input1" : "Output1";
    // A name is accepted only when both checks return it unchanged. If the variable check turns
    // "Input1" into another name, or the block check alters that again, the result goes round once
    // more, since a name free among blocks may be taken among variables.
    for (;;) {
      const std::string candidate =
          system_->MakeUniqueBlockName(system_->UniquePortVarName(name));
      if (candidate == name) break;
      name = candidate;
    }
    var->Name.SetUtf8(name);
    var->SetDirLetter(input ? 'O' : 'I');
  }
  TBlock* block = CreateBlockOfKind(input ? bkInput : bkOutput, system_, nullptr, true, false);
  if (!block) {
    // No block took the variable over, so it still belongs to this method.
    delete var;
    return nullptr;
  }
  // A taken-over variable keeps its own name and only the block's name is made unique, so the two
  // may differ. A new variable's name has already passed both checks and serves for both.
  if (free)
    block->SetName(system_->MakeUniqueBlockName(freeName));
  else
    block->SetName(var->NameUtf8());
  block->EnsureId();
  // The casts follow the kind passed to CreateBlockOfKind above and must change together with it.
  if (input)
    static_cast<TInputBlock*>(block)->SetPortVar(var);
  else
    static_cast<TOutputBlock*>(block)->SetPortVar(var);
  block->SetPos(p.x, p.y);
  system_->DeselectAll();
  block->SetSelected(1);
  SelectionFrame = block->GetDrawRect(0, 0, system_->Zoom, false, true, true);
  ObjectClassesOfNewBlock(block);
  if (SysUndoHolder().Enabled()) UndoAddBlock(block);
  // The links around the subsystem block learn of the new output.
  if (!input) system_->CompileConnections();
  Modified(ckObjectsAdded);
  return block;
}

// The common end of the commands that change the scheme: the host hears the change kind first,
// then refreshes its controls. Call it once the change is complete.
void TSchemeEditCommands::Modified(int32_t kind) {
  host_.SetModified(system_, kind);
  host_.UpdateMainControls();
}

void TSchemeEditCommands::ObjectClassesOfNewBlock(TBlock* block) {
  SettleNewObjectClasses(system_, block, nullptr);
}
