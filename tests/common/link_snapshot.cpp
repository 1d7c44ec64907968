/*
 * Captures how a subsystem's blocks and lines are linked, as records that can be compared with ==
 * and printed. TakeLinkSnapshot walks the children's connection lists and the plain lines, the
 * Describe functions turn the records into text, and DescribeDifference sets two snapshots side by
 * side by position. A connection pointer found in a block's list is followed only after it has
 * been matched against the subsystem's own lines.
 */
#include "tests/common/link_snapshot.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/connection_list.h"
#include "scheme/macro_block.h"

namespace {

// The lines of a subsystem, to look an entry's line up in without reading
// through its pointer.
class TLinesOf {
 public:
  // A null subsystem leaves the set empty, so Holds is false for everything and no entry's line is
  // read.
  explicit TLinesOf(const TMacroBlock* subsystem) {
    if (!subsystem) return;
    for (const TConnection* c = subsystem->FirstConn; c; c = c->Next) lines_.insert(c);
  }
  bool Holds(const TConnection* c) const { return c && lines_.count(c) > 0; }

 private:
  std::unordered_set<const TConnection*> lines_;
};

TLinkList TakeLinkListOf(const TConnectionList& list, const TLinesOf& lines) {
  TLinkList links;
  links.reserve(static_cast<size_t>(list.Count()));
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TConnectionList::TEntry& e = list.At(i);
    TLinkEntry entry;
    entry.Connection = e.Connection;
    entry.Point = e.Link();
    entry.Direction = e.Direction();
    entry.Held = lines.Holds(e.Connection);
    // Everything that reads through e.Connection stays inside this check. For an entry that is not
    // held, ConnectionId and PointIndex keep their defaults.
    if (entry.Held) {
      entry.ConnectionId = e.Connection->RuntimeId;
      // The index is found by comparing addresses: a link to a line's third point gives 2. If no
      // point matches, or the line is not a plain connection, the default index stays.
      if (auto* line = dynamic_cast<const TPlainConnection*>(e.Connection))
        for (int32_t k = 0; k < line->PointCount(); ++k)
          if (line->Point(k) == entry.Point) {
            entry.PointIndex = k;
            break;
          }
    }
    links.push_back(entry);
  }
  return links;
}

}  // namespace

TLinkList TakeLinkList(const TConnectionList& list, const TMacroBlock* lines) {
  return TakeLinkListOf(list, TLinesOf(lines));
}

// The block's parent supplies the lines to check against; without a parent every entry counts as
// not held.
TLinkList TakeLinkList(const TBlock* block) { return TakeLinkList(block->ConnList, block->Parent); }

TLineLinkState TakeLineLinkState(const TPlainConnection* line) {
  TLineLinkState state;
  state.Connection = line;
  state.ConnectionId = line->RuntimeId;
  for (int32_t i = 0; i < line->PointCount(); ++i) {
    const TConnPoint* point = line->Point(i);
    std::string end;
    // -2 stays for an end whose Block or Bus is null. A bound block end gives its variable index,
    // or 0 when it is not a TConnBlockPoint, and a bound bus end gives its channel index. An end
    // on variable 3 followed by an unbound bus end gives Bound {3, -2}.
    int32_t bound = -2;
    if (auto* atBlock = dynamic_cast<const TConnBlockEndPoint*>(point)) {
      end = atBlock->BlockName.Get() + "." + atBlock->GetVarName();
      if (atBlock->Block) {
        auto* atVariable = dynamic_cast<const TConnBlockPoint*>(point);
        bound = atVariable ? atVariable->VarIndex() : 0;
      }
    } else if (auto* atBus = dynamic_cast<const TConnBusPoint*>(point)) {
      end = "bus" + std::to_string(atBus->BusId()) + "." + atBus->GetVarName();
      if (atBus->Bus) bound = atBus->ChannelIndex;
    } else {
      // Other points add nothing, so positions in Bound count ends, not points of the line: for
      // end, corner, end, Bound[1] belongs to the point with index 2.
      continue;
    }
    if (!state.Ends.empty()) state.Ends += " ";
    state.Ends += end;
    state.Bound.push_back(bound);
  }
  state.Source = line->SourcePoint;
  state.Destinations.assign(line->Destinations.begin(), line->Destinations.end());
  state.Error = line->ErrorCode;
  return state;
}

// Any negative value fails, so a bound end whose own index is negative counts as unbound too. A
// line without ends passes, because all_of is true for an empty range.
bool AllEndsBound(const TPlainConnection* line) {
  const TLineLinkState state = TakeLineLinkState(line);
  return std::all_of(state.Bound.begin(), state.Bound.end(), [](int32_t i) { return i >= 0; });
}

size_t TLinkSnapshot::LinkCount() const {
  size_t n = 0;
  for (const TBlockLinkList& b : Blocks) n += b.Links.size();
  return n;
}

TLinkSnapshot TakeLinkSnapshot(TMacroBlock* subsystem) {
  TLinkSnapshot snapshot;
  // Built once and shared by all the children, where TakeLinkList would walk the lines again for
  // each block.
  const TLinesOf lines(subsystem);
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next)
    snapshot.Blocks.push_back({b->NameUtf8(), TakeLinkListOf(b->ConnList, lines)});
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (auto* line = dynamic_cast<TPlainConnection*>(c))
      snapshot.Lines.push_back(TakeLineLinkState(line));
  return snapshot;
}

namespace {

// A held entry with id 12, point index 0 and direction 2 reads "#12.0 out"; a negative index
// prints as "?". An entry not held shows "#gone" if it still has a pointer and "#none" if it is
// null.
std::string DescribeEntry(const TLinkEntry& e) {
  std::string text;
  if (e.Held) {
    text = "#" + std::to_string(e.ConnectionId) + ".";
    text += e.PointIndex >= 0 ? std::to_string(e.PointIndex) : std::string("?");
  } else {
    text = e.Connection ? "#gone" : "#none";
  }
  text += e.Direction == 1 ? " in" : e.Direction == 2 ? " out" : " dir?";
  return text;
}

std::string DescribeBlock(const TBlockLinkList& b) { return b.Block + ": " + Describe(b.Links); }

// The texts of two differing items, and a word when the texts alone do not
// show the difference.
template <typename T, typename TText>
void DescribePair(std::ostringstream& out, const std::string& where, const T* a, const T* b,
                  TText text) {
  const std::string first = a ? text(*a) : std::string("(none)");
  const std::string second = b ? text(*b) : std::string("(none)");
  out << where << ":\n  " << first << "\n  " << second;
  // DescribeEntry prints neither the Connection nor the Point address, so entries that differ only
  // there give the same text.
  if (first == second) out << "\n  (alike in print, other objects or points)";
  out << "\n";
}

}  // namespace

std::string Describe(const TLinkList& links) {
  std::string text;
  for (const TLinkEntry& e : links) {
    if (!text.empty()) text += ", ";
    text += DescribeEntry(e);
  }
  return text;
}

std::string Describe(const TLineLinkState& line) {
  std::string text = "#" + std::to_string(line.ConnectionId) + " " + line.Ends + " bound";
  for (int32_t i : line.Bound) text += " " + std::to_string(i);
  text += " source " + std::to_string(line.Source) + " to";
  for (int32_t i : line.Destinations) text += " " + std::to_string(i);
  text += " error " + std::to_string(line.Error);
  return text;
}

std::string Describe(const TLinkSnapshot& snapshot) {
  std::string text;
  for (const TBlockLinkList& b : snapshot.Blocks) text += DescribeBlock(b) + "\n";
  for (const TLineLinkState& line : snapshot.Lines) text += Describe(line) + "\n";
  return text;
}

// Items are paired by index, not by name, so a child inserted at the front shifts the partners of
// those behind it. With three children against two, child 2 is printed against "(none)". The
// result is empty when every pair is equal.
std::string DescribeDifference(const TLinkSnapshot& a, const TLinkSnapshot& b) {
  std::ostringstream out;
  const size_t blocks = std::max(a.Blocks.size(), b.Blocks.size());
  for (size_t i = 0; i < blocks; ++i) {
    const TBlockLinkList* x = i < a.Blocks.size() ? &a.Blocks[i] : nullptr;
    const TBlockLinkList* y = i < b.Blocks.size() ? &b.Blocks[i] : nullptr;
    if (x && y && *x == *y) continue;
    DescribePair(out, "child " + std::to_string(i), x, y, DescribeBlock);
  }
  const size_t lines = std::max(a.Lines.size(), b.Lines.size());
  for (size_t i = 0; i < lines; ++i) {
    const TLineLinkState* x = i < a.Lines.size() ? &a.Lines[i] : nullptr;
    const TLineLinkState* y = i < b.Lines.size() ? &b.Lines[i] : nullptr;
    if (x && y && *x == *y) continue;
    DescribePair(out, "line " + std::to_string(i), x, y,
                 [](const TLineLinkState& s) { return Describe(s); });
  }
  return out.str();
}

// GoogleTest picks up these PrintTo overloads through argument-dependent lookup and uses them to
// show the values of a failed comparison.
void PrintTo(const TLinkEntry& entry, std::ostream* os) { *os << DescribeEntry(entry); }

void PrintTo(const TLineLinkState& line, std::ostream* os) { *os << Describe(line); }

void PrintTo(const TBlockLinkList& list, std::ostream* os) { *os << DescribeBlock(list); }

void PrintTo(const TLinkSnapshot& snapshot, std::ostream* os) { *os << "\n" << Describe(snapshot); }
