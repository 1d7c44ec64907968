#pragma once
// A picture of a subsystem's links, to compare what an edit left with what
// a whole compilation of the links gives: every child's list of links (its
// entries in their order) and every line's ends, their binding, its source,
// its destinations and its error. A picture keeps what it prints, so it can
// be printed after the objects it shows are gone.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class TBlock;
class TConnection;
class TConnectionList;
class TMacroBlock;
class TPlainConnection;

// One entry of a list of links. Only a line the subsystem still holds is
// looked into: an entry left behind by a deleted line shows as one of no
// line the subsystem has, instead of reading freed memory.
struct TLinkEntry {
  const TConnection* Connection = nullptr;
  const void* Point = nullptr;  // the connection point of the end
  int32_t Direction = 0;        // 1 input, 2 output
  bool Held = false;            // the line is one of the subsystem's
  int32_t ConnectionId = -1;    // its runtime id, when held
  int32_t PointIndex = -1;      // the point's place in that line, -1 when not there
  bool operator==(const TLinkEntry&) const = default;
};

using TLinkList = std::vector<TLinkEntry>;

// A list of links in its order, its lines looked for among those of
// `lines`.
TLinkList TakeLinkList(const TConnectionList& list, const TMacroBlock* lines);
// The block's connection list, its lines looked for in the block's parent.
TLinkList TakeLinkList(const TBlock* block);

// The link state of one line.
struct TLineLinkState {
  const TConnection* Connection = nullptr;
  int32_t ConnectionId = 0;
  // "block.variable" of each end on a block and "bus<id>.channel" of each
  // end on a bus, in point order, separated by spaces.
  std::string Ends;
  // For each of those ends: the index of the block's variable (or the
  // bus's channel) it is bound to, -1 for none; 0 for a bound end at a bus
  // port; -2 for an end bound to no block or bus.
  std::vector<int32_t> Bound;
  int32_t Source = -1;
  std::vector<int32_t> Destinations;
  int32_t Error = 0;
  bool operator==(const TLineLinkState&) const = default;
};

TLineLinkState TakeLineLinkState(const TPlainConnection* line);
// Whether every end of the line is bound to its block's variable or bus.
bool AllEndsBound(const TPlainConnection* line);

struct TBlockLinkList {
  std::string Block;  // the child's name
  TLinkList Links;
  bool operator==(const TBlockLinkList&) const = default;
};

struct TLinkSnapshot {
  std::vector<TBlockLinkList> Blocks;  // every child, in child order
  std::vector<TLineLinkState> Lines;   // every line (buses too), in list order
  bool operator==(const TLinkSnapshot&) const = default;

  // How many entries the children's lists hold together.
  size_t LinkCount() const;
};

TLinkSnapshot TakeLinkSnapshot(TMacroBlock* subsystem);

// One line per child and per line: "A: #3.0 out, #5.2 in" (the line's
// runtime id and the point's place in it; "#gone" for a line the subsystem
// no longer holds) and "#3 A.y B.u bound 0 1 source 0 to 2 error 0".
std::string Describe(const TLinkSnapshot& snapshot);
std::string Describe(const TLinkList& links);
std::string Describe(const TLineLinkState& line);
// The children and lines in which two pictures differ, each as both give
// it; empty when they are equal.
std::string DescribeDifference(const TLinkSnapshot& a, const TLinkSnapshot& b);

// How the tests' failure messages print them.
void PrintTo(const TLinkEntry& entry, std::ostream* os);
void PrintTo(const TLineLinkState& line, std::ostream* os);
void PrintTo(const TBlockLinkList& list, std::ostream* os);
void PrintTo(const TLinkSnapshot& snapshot, std::ostream* os);
