#include "editor/undo_edit_block.h"

#include "editor/sys_undo_holder.h"
#include "editor/undo_record_support.h"
#include "editor/undo_store_host.h"
#include "foundation/string_pairs.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/connection_binary_subsets.h"

namespace {
constexpr int32_t kEditBlockChangeCode = 1;
// Texts translated: the translation compiles the models once at its end.
constexpr int32_t kEditBlockTranslationCode = 6;
}  // namespace

TUndoEditBlock::TUndoEditBlock(int32_t editCode, TMacroBlock* parent, const std::string& blockName,
                               int32_t shiftX, int32_t shiftY)
    : Path(parent ? parent->GetFullName() : std::string()),
      NameBefore(blockName),
      NameAfter(blockName),
      ShiftX(shiftX),
      ShiftY(shiftY),
      IsRoot(parent == nullptr),
      EditCode(editCode) {}

bool TUndoEditBlock::Save(TBlock* block, std::string& image) {
  if (!block) return false;
  TLoadContextScope context(kUndoCaptureContext);
  TUndoEditCodeScope code(EditCode);
  TMacroBlock* parent = IsRoot ? nullptr : block->Parent;
  return CaptureUndoImage(
      [&](TBaseIO* s) {
        if (!SaveBin(*block, s)) return false;
        const std::string& name = block->NameUtf8();
        return !parent || SaveConnsByTestBin(*parent, s, name, 0);
      },
      image);
}

void TUndoEditBlock::SaveBefore(TBlock* block) { HasBefore = Save(block, ImageBefore); }

void TUndoEditBlock::SaveAfter(TBlock* block) {
  HasAfter = Save(block, ImageAfter);
  if (block) NameAfter = block->NameUtf8();
}

void TUndoEditBlock::SaveAfter() { SaveAfter(FindBlock(NameBefore, nullptr)); }

TBlock* TUndoEditBlock::FindBlock(const std::string& name, TMacroBlock** parent) {
  if (parent) *parent = nullptr;
  if (IsRoot) return UndoStoreHost().SchemeRoot();
  TMacroBlock* subsystem = FindUndoSubsystem(Path);
  if (!subsystem) return nullptr;
  if (parent) *parent = subsystem;
  return subsystem->FindBlockByName(name);
}

void TUndoEditBlock::Undo(bool redraw) { Apply(ImageBefore, NameAfter, NameBefore, -1, redraw); }

void TUndoEditBlock::Redo(bool redraw) { Apply(ImageAfter, NameBefore, NameAfter, +1, redraw); }

void TUndoEditBlock::Apply(const std::string& image, const std::string& nameNow,
                           const std::string& nameThen, int32_t sign, bool redraw) {
  if (image.empty() || !(sign < 0 ? HasBefore : HasAfter)) return;
  TMacroBlock* parent = nullptr;
  TBlock* block = FindBlock(nameNow, &parent);
  if (!block) return;
  const bool busPort = block->GetKind() == bkBusPort;
  TStringPairs channelRenames;
  if (busPort) channelRenames.Add(nameNow, nameThen);
  auto* subsystem =
      block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
  const int32_t oldWidth = subsystem ? subsystem->FieldWidth : 0;
  const int32_t oldHeight = subsystem ? subsystem->FieldHeight : 0;
  {
    TUndoNoticesOffScope notices(parent);
    TLoadContextScope context(lcUndoRedo);
    TUndoEditCodeScope code(EditCode);
    TUndoImageReader reader(image);
    TLoadParameters params;
    if (LoadBin(*block, reader.Stream(), params) && parent)
      LoadConnsOverBin(*parent, reader.Stream(), params);
  }
  if (parent) {
    parent->NotifyChildRenamed(nameNow, block, nullptr, busPort ? &channelRenames : nullptr);
    parent->CompileAllLinks();
    parent->CompileConnections();
    UpdateUndoWindows(parent, redraw, true);
  }
  if (subsystem) {
    if (ShiftX || ShiftY) subsystem->ShiftAll(sign * ShiftX, sign * ShiftY);
    subsystem->UpdateAutoLabels();
    if (subsystem->Window) {
      if (subsystem->FieldWidth != oldWidth || subsystem->FieldHeight != oldHeight)
        subsystem->NotifyWorkspaceSize(oldWidth, oldHeight);
      UpdateUndoWindows(subsystem, redraw, false);
    }
  }
  block->PrepareModelCall();
  if (parent) parent->SendContentChange(parent, kEditBlockChangeCode);
  if (EditCode != kEditBlockTranslationCode) CompileUndoModelsIfNeeded();
}
