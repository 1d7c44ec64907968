#include "editor/undo_edit_block.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "editor/sys_undo_holder.h"
#include "editor/undo_record_support.h"
#include "editor/undo_store_host.h"
#include "foundation/string_pairs.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_notices.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/connection_binary_subsets.h"

namespace {
constexpr int32_t kEditBlockChangeCode = 1;
// Texts translated: the translation compiles the models once at its end.
constexpr int32_t kEditBlockTranslationCode = 6;

// Port blocks, bus ports and subsystems change what the subsystem's ports
// serve: their links reach beyond their own connections.
bool EndsStayLocal(const TBlock* block) {
  const int32_t kind = block->GetKind();
  return kind != bkInput && kind != bkOutput && kind != bkBusPort && kind != bkSubsystem;
}

// Adds to `found` (once each) the connections of `parent` that end at
// `block`: those its list holds and those naming it in a point.
void CollectConnectionsAt(TMacroBlock* parent, TBlock* block, std::vector<TConnection*>& found) {
  std::unordered_set<const TConnection*> seen(found.begin(), found.end());
  for (int32_t i = 0; i < block->ConnList.Count(); ++i) {
    TConnection* c = block->ConnList.At(i).Connection;
    if (c && seen.insert(c).second) found.push_back(c);
  }
  const std::string& name = block->NameUtf8();
  std::vector<TConnection*> named;
  parent->ConnNames.ConnectionsAt(name, nullptr, named);
  for (TConnection* c : named)
    if (c->AttachedToBlock(name) && seen.insert(c).second) found.push_back(c);
}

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

bool TUndoEditBlock::Save(TBlock* block, std::string& image, std::vector<int32_t>& connIds) {
  connIds.clear();
  if (!block) return false;
  TLoadContextScope context(kUndoCaptureContext);
  TUndoEditCodeScope code(EditCode);
  TMacroBlock* parent = IsRoot ? nullptr : block->Parent;
  return CaptureUndoImage(
      [&](TBaseIO* s) {
        if (!SaveBin(*block, s)) return false;
        const std::string& name = block->NameUtf8();
        if (!parent) return true;
        for (TConnection* c = parent->FirstConn; c; c = c->Next)
          if (c->PointCount() >= 2 && c->AttachedToBlock(name)) connIds.push_back(c->RuntimeId);
        return SaveConnsByTestBin(*parent, s, name, 0);
      },
      image);
}

void TUndoEditBlock::SaveBefore(TBlock* block) {
  HasBefore = Save(block, ImageBefore, ConnIdsBefore);
}

void TUndoEditBlock::SaveAfter(TBlock* block) {
  HasAfter = Save(block, ImageAfter, ConnIdsAfter);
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

void TUndoEditBlock::Undo(bool redraw) {
  Apply(ImageBefore, ConnIdsBefore, NameAfter, NameBefore, -1, redraw);
}

void TUndoEditBlock::Redo(bool redraw) {
  Apply(ImageAfter, ConnIdsAfter, NameBefore, NameAfter, +1, redraw);
}

void TUndoEditBlock::Apply(const std::string& image, const std::vector<int32_t>& connIds,
                           const std::string& nameNow, const std::string& nameThen, int32_t sign,
                           bool redraw) {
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
  // A plain block that keeps its name changes only the links at it: the
  // connections ending there before and after the read, and those the
  // image reads anew, are compiled again.
  std::vector<TConnection*> atBlock;
  TBlockEndList formerEnds;
  bool local = parent && nameNow == nameThen && EndsStayLocal(block);
  if (local) {
    for (int32_t id : connIds)
      if (TConnection* c = parent->FindConnById(id))
        if (std::find(atBlock.begin(), atBlock.end(), c) == atBlock.end()) atBlock.push_back(c);
    CollectConnectionsAt(parent, block, atBlock);
    formerEnds.Add(block);
    for (TConnection* c : atBlock)
      if (!parent->LocalLinkEnds(c, formerEnds)) local = false;
  }
  {
    TUndoNoticesOffScope notices(parent);
    TLoadContextScope context(lcUndoRedo);
    TUndoEditCodeScope code(EditCode);
    TUndoImageReader reader(image);
    TLoadParameters params;
    bool read = false;
    {
      // The variables read back tell only the connections naming the
      // block, through the subsystem's name map, not each connection of
      // the subsystem; a rename below still tells them all.
      std::optional<THeldRenameNotices> held;
      if (parent) held.emplace(parent);
      read = LoadBin(*block, reader.Stream(), params);
    }
    if (read && parent) LoadConnsOverBin(*parent, reader.Stream(), params);
  }
  // The image's classes may differ from those the present marks were made
  // for; the connections it read over are among the parent's.
  if (parent) {
    MarkRestoredVisibility(parent, {block}, {});
    MarkRestoredConnsVisibility(parent);
  }
  if (parent && local) {
    CollectConnectionsAt(parent, block, atBlock);
    parent->NotifyChildReadInPlace(block, atBlock);
    parent->CompileLinksOfChanged(atBlock, formerEnds.Blocks());
    parent->CompileConnections();
    // The window hears of what moved on its screen.
    NoteBlockChanged(block);
    for (TConnection* c : atBlock) NoteConnectionChanged(c);
    UpdateAnnouncedUndoWindows(parent, redraw, true);
  } else if (parent) {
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
  if (parent) parent->SendContentChangeUpwards(kEditBlockChangeCode);
  if (EditCode != kEditBlockTranslationCode) CompileUndoModelsIfNeeded();
}
