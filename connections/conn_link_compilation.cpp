// Link compilation of a connection: binding its points, the type signature
// of the carried value, the transfer item the calculation runs, and the
// error and appearance queries to the models at its ends.

#include <cstring>

#include "connections/conn_end_points.h"
#include "connections/conn_point.h"
#include "connections/data_transfer.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_object_notices.h"

std::string TPlainConnection::TypeSignature(int32_t, std::string* structName) {
  const TConnPoint* point = nullptr;
  if (SourcePoint >= 0)
    point = Point(SourcePoint);
  else if (!Destinations.empty())
    point = Point(Destinations.front());
  if (structName) *structName = point ? point->GetStructTypeName() : std::string();
  return point ? point->GetVarTypeText() : std::string();
}

void TPlainConnection::PrepareSetupRecord(ZPX_CONNSETUPDATA& record) const {
  // Zeroed whole, so that no field reaches a model uninitialised.
  std::memset(&record, 0, sizeof record);
  record.Conn = const_cast<TPlainConnection*>(this);
  TModelCallGate* gate = ModelCallGate();
  record.EditMode = gate && gate->CalcMode() ? 0 : 1;
  record.DoubleZoom = 1.0;
  record.AltConnAppearanceNum = -1;
  record.Error = ErrorBlock ? 1 : 0;
  record.ErrorCode = ErrorCode;
}

void TPlainConnection::ListBlockEnds(std::vector<TConnBlockEnd>& ends) const {
  ends.clear();
  for (const auto& point : Points) {
    if (point->GetKind() != cpkBlock) continue;
    auto* end = static_cast<TConnBlockPoint*>(point.get());
    ends.push_back(TConnBlockEnd{end->BlockName, end->VarName, end->IsInput(), end});
  }
}

int32_t TPlainConnection::CompileLinks(bool registerLinks) {
  SetErrorBlock(nullptr);
  ErrorCode = 0;
  if (!Parent) return 0;
  // The ends take their blocks' places and labels again.
  NoteConnectionChanged(this);
  for (int32_t i = 0; i < PointCount(); ++i)
    Points[static_cast<size_t>(i)]->Attach(Parent, RuntimeId, this, i,
                                           registerLinks ? this : nullptr);
  UpdateLinkState(true);
  return CheckErrors();
}

void TPlainConnection::ClearLinks() {
  SetErrorBlock(nullptr);
  ErrorCode = 0;
  for (auto& point : Points) point->Detach();
  ClearLinkState();
}

namespace {

// Whether the end may have a model to answer a question: a block end only
// when its block has one (most blocks of a scheme being loaded have none).
bool ConnEndMayAskModel(const TConnPoint& point) {
  if (point.GetKind() != cpkBlock) return true;
  const TBlock* block = static_cast<const TConnBlockPoint&>(point).Block;
  return block && block->CanCallModel();
}

}  // namespace

int32_t TPlainConnection::CheckErrors() {
  SetErrorBlock(nullptr);
  ErrorCode = 0;
  // The record is made for the first end that may answer, not before.
  ZPX_CONNSETUPDATA record;
  bool prepared = false;
  for (auto& point : Points) {
    if (!ConnEndMayAskModel(*point)) continue;
    if (!prepared) {
      PrepareSetupRecord(record);
      prepared = true;
    }
    TBlock* reported = nullptr;
    record.Error = 0;
    record.ErrorCode = 0;
    if (!point->AskConnCheckError(record, &reported)) continue;
    if (record.Error && reported) {
      SetErrorBlock(reported);
      ErrorCode = record.ErrorCode;
    }
    return 1;
  }
  return 0;
}

bool TPlainConnection::AskAltAppearance(ZPX_CONNAPPEARANCE* appearance, TBlock** block,
                                        double zoom) {
  ZPX_CONNSETUPDATA record;
  PrepareSetupRecord(record);
  record.DoubleZoom = zoom;
  record.Appearance = appearance;
  record.AltConnAppearanceNum = AltIndex;
  record.DrawMode = -1;
  for (auto& point : Points)
    if (point->AskAltAppearance(record, block)) return true;
  return false;
}

namespace {

// Counting pass, arrays sized, filling pass, for the destinations given.
template <typename Destinations>
void FillTransferItem(TDataTransferBlock& item, TConnPoint* source,
                      const Destinations& destinations) {
  source->DescribeSource(item.Source);
  if (item.IsEmpty()) return;
  TTransferCounters counters;
  for (TConnPoint* d : destinations) d->AddTransfers(item, counters, false);
  item.Allocate(counters);
  for (TConnPoint* d : destinations) d->AddTransfers(item, counters, true);
}

// The destination points of a connection in destination order, without
// copying them into a new container.
struct TConnDestinationRange {
  const TPlainConnection& connection;
  struct TIterator {
    const TPlainConnection* c;
    size_t i;
    TConnPoint* operator*() const { return c->Point(c->Destinations[i]); }
    TIterator& operator++() {
      ++i;
      return *this;
    }
    bool operator!=(const TIterator& other) const { return i != other.i; }
  };
  TIterator begin() const { return TIterator{&connection, 0}; }
  TIterator end() const { return TIterator{&connection, connection.Destinations.size()}; }
};

}  // namespace

void TPlainConnection::BuildTransfer(TDataTransferBlock& item) {
  item.Clear();
  TConnPoint* source = Point(SourcePoint);
  if (!source || Points.empty() || (Flags & cfOff)) return;
  FillTransferItem(item, source, TConnDestinationRange{*this});
}

void TPlainConnection::BuildPairTransfer(TConnPoint* source, TConnPoint* destination,
                                         TDataTransferBlock& item) {
  item.Clear();
  if (!source || !destination) return;
  TConnPoint* const single[1] = {destination};
  FillTransferItem(item, source, single);
}
