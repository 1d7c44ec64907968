#include "scheme/selection_groups.h"

#include <algorithm>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "scheme/connection.h"

namespace {

// A count read from a stream: not negative and, at `bytesEach` bytes an
// entry at least, not more than the bytes left.
bool SelectionGroupCountFits(TBaseIO* stream, int32_t count, int64_t bytesEach) {
  if (count < 0) return false;
  const int64_t left = static_cast<int64_t>(stream->GetSize()) - stream->GetPosition();
  return count * bytesEach <= left;
}

}  // namespace

void TSelectionGroup::Capture(TMacroBlock* subsystem) {
  Clear();
  if (!subsystem) return;
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->Selected == 1) BlockNames.push_back(child->NameUtf8());
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (c->Selected == 1) ConnIds.push_back(c->RuntimeId);
}

void TSelectionGroup::Clear() {
  BlockNames.clear();
  ConnIds.clear();
}

bool TSelectionGroup::ContainsBlock(const std::string& name) const {
  return std::find(BlockNames.begin(), BlockNames.end(), name) != BlockNames.end();
}

bool TSelectionGroup::ContainsConnection(int32_t id) const {
  return std::find(ConnIds.begin(), ConnIds.end(), id) != ConnIds.end();
}

void TSelectionGroup::Apply(TMacroBlock* subsystem, bool select) const {
  if (!subsystem) return;
  const uint8_t mark = select ? 1 : 2;
  for (const std::string& name : BlockNames)
    if (TBlock* block = subsystem->FindBlockByName(name)) block->Selected = mark;
  for (int32_t id : ConnIds)
    if (TConnection* c = subsystem->FindConnById(id)) c->Selected = mark;
}

void TSelectionGroup::RenameBlock(const std::string& oldName, const std::string& newName) {
  for (std::string& name : BlockNames)
    if (name == oldName) name = newName;
}

bool TSelectionGroup::SaveBin(TBaseIO* stream) const {
  if (!IOWriteInt(stream, static_cast<int32_t>(BlockNames.size()))) return false;
  for (const std::string& name : BlockNames)
    if (!IOWriteUtf8(stream, name)) return false;
  if (!IOWriteInt(stream, static_cast<int32_t>(ConnIds.size()))) return false;
  for (int32_t id : ConnIds)
    if (!IOWriteInt(stream, id)) return false;
  return true;
}

bool TSelectionGroup::LoadBin(TBaseIO* stream) {
  Clear();
  int32_t count = 0;
  if (!IOReadInt(stream, count) || !SelectionGroupCountFits(stream, count, 4)) return false;
  BlockNames.resize(static_cast<size_t>(count));
  for (std::string& name : BlockNames)
    if (!IOReadUtf8(stream, name)) {
      BlockNames.clear();
      return false;
    }
  if (!IOReadInt(stream, count) || !SelectionGroupCountFits(stream, count, 4)) return false;
  ConnIds.resize(static_cast<size_t>(count));
  for (int32_t& id : ConnIds)
    if (!IOReadInt(stream, id)) {
      ConnIds.clear();
      return false;
    }
  return true;
}

void TSelectionGroupHolder::GroupSelection(TMacroBlock* subsystem) {
  auto group = std::make_unique<TSelectionGroup>();
  group->Capture(subsystem);
  if (!group->Empty()) Groups.push_back(std::move(group));
}

int32_t TSelectionGroupHolder::IndexOfGroupOfBlock(const std::string& name) const {
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (Groups[static_cast<size_t>(i)]->ContainsBlock(name)) return i;
  return -1;
}

int32_t TSelectionGroupHolder::IndexOfGroupOfConnection(int32_t id) const {
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (Groups[static_cast<size_t>(i)]->ContainsConnection(id)) return i;
  return -1;
}

void TSelectionGroupHolder::SelectByName(TMacroBlock* subsystem, const std::string& name,
                                         bool select) const {
  const int32_t index = IndexOfGroupOfBlock(name);
  if (index >= 0) Groups[static_cast<size_t>(index)]->Apply(subsystem, select);
}

void TSelectionGroupHolder::SelectByNumber(TMacroBlock* subsystem, int32_t id, bool select) const {
  const int32_t index = IndexOfGroupOfConnection(id);
  if (index >= 0) Groups[static_cast<size_t>(index)]->Apply(subsystem, select);
}

void TSelectionGroupHolder::ForgetBlock(const std::string& name) {
  std::erase_if(Groups, [&](const std::unique_ptr<TSelectionGroup>& g) {
    return g->ContainsBlock(name);
  });
}

void TSelectionGroupHolder::ForgetConnection(int32_t id) {
  std::erase_if(Groups, [&](const std::unique_ptr<TSelectionGroup>& g) {
    return g->ContainsConnection(id);
  });
}

void TSelectionGroupHolder::RenameBlock(const std::string& oldName, const std::string& newName) {
  for (auto& group : Groups) group->RenameBlock(oldName, newName);
}

bool TSelectionGroupHolder::SaveBin(TBaseIO* stream) const {
  if (!IOWriteInt(stream, Count())) return false;
  for (const auto& group : Groups)
    if (!group->SaveBin(stream)) return false;
  return true;
}

bool TSelectionGroupHolder::LoadBin(TBaseIO* stream) {
  Clear();
  int32_t count = 0;
  // Every group takes at least its two counts.
  if (!IOReadInt(stream, count) || !SelectionGroupCountFits(stream, count, 8)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto group = std::make_unique<TSelectionGroup>();
    if (!group->LoadBin(stream)) return false;
    Groups.push_back(std::move(group));
  }
  return true;
}
