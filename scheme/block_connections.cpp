// The block's list of the connection ends that touch it, its full name and
// its alternative display name.

#include <QStringList>

#include <set>

#include "foundation/block_alt_name.h"
#include "interface_texts/general_words.h"
#include "scheme/block.h"
#include "scheme/chooser_lists.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "variables/struct_var.h"

// Keeps the block's list of touching connection ends and answers questions from it: which
// variables are connected, by how many connections, and what lies at the other ends. The compile
// methods fill ConnList by matching the block's name against the ends its parent's connections
// report, so the list must be recompiled after a rename or a change of connections. The queries
// walk it from the highest index down, newest entry first. Full and alternative names are handled
// here too.
std::string TBlock::GetFullName() {
  if (!Parent) return std::string();
  return Parent->GetFullName() + ":" + NameUtf8();
}

std::string TBlock::GetFullNameOrRoot() {
  std::string name = GetFullName();
  // A block without a parent has an empty full name, so messages show a general word instead.
  if (name.empty()) name = GeneralWord(gwRootSysNameForMessages).toStdString();
  return name;
}

void TBlock::CompileConnections() {
  ConnList.Clear();
  if (!Parent) return;
  const std::string& own = NameUtf8();
  std::vector<TConnBlockEnd> ends;
  for (TConnection* connection = Parent->FirstConn; connection; connection = connection->Next) {
    if (connection->GetKind() != cnkPlain) continue;
    connection->ListBlockEnds(ends);
    // A connection with both ends on this block adds two entries, which is why later walks filter
    // out repeated connections.
    for (const TConnBlockEnd& end : ends)
      if (end.BlockName == own) AddConnListEntry(connection, end.Input, end.Point);
  }
}

void TBlock::CompileConnectionsOfNewest(TConnection* newest) {
  const int32_t kind = GetKind();
  // The shortcut holds only for a plain connection that is last in the parent's list: its entries
  // then land at the end, just where a full compile would put them. Everything else, including the
  // four block kinds named here, takes the full compile.
  if (!Parent || Parent->LinksPending || !newest || newest != Parent->LastConn ||
      newest->GetKind() != cnkPlain || kind == bkSubsystem || kind == bkBusPort ||
      kind == bkInput || kind == bkOutput) {
    CompileConnections();
    return;
  }
  // Dropping its earlier entries first keeps a repeated call from doubling them.
  ConnList.RemoveConnections({newest});
  const std::string& own = NameUtf8();
  std::vector<TConnBlockEnd> ends;
  newest->ListBlockEnds(ends);
  for (const TConnBlockEnd& end : ends)
    if (end.BlockName == own) AddConnListEntry(newest, end.Input, end.Point);
}

int32_t TBlock::EnumItems(uint32_t flags, TEnumItemsCallback callback, void* userData,
                          int32_t variableIndex) {
  // Direction is filtered unless both flags are set. With eiInputs alone, wanted is 1; with
  // eiOutputs alone, or neither flag, it is 2.
  const bool filterActive = (flags & (eiInputs | eiOutputs)) != (eiInputs | eiOutputs);
  const int32_t wanted = (flags & eiInputs) ? 1 : 2;
  std::vector<TConnBlockEnd> ends;
  for (int32_t i = ConnList.Count() - 1; i >= 0; --i) {  // the head first
    const TConnectionList::TEntry& entry = ConnList.At(i);
    if (!entry.Connection) continue;
    if (filterActive && entry.Direction() != wanted) continue;
    if (entry.Connection->SwitchedOff() && !(flags & eiSwitchedOff)) continue;
    // A negative index accepts every variable. Otherwise the entry's own end must name a variable
    // that resolves to this index; the point comparison excludes the connection's other ends.
    if (variableIndex >= 0) {
      entry.Connection->ListBlockEnds(ends);
      bool atVariable = false;
      for (const TConnBlockEnd& end : ends)
        if (end.Point == entry.Link() && !end.VarName.empty() &&
            VarIndexByPath(end.VarName) == variableIndex)
          atVariable = true;
      if (!atVariable) continue;
    }
    ZPX_POINTDESCRIPTION record;
    const int32_t result =
        entry.Connection->WalkFromEnd(entry.Link(), record, flags, filterActive, callback, userData);
    // A nonzero result stops the enumeration and goes back to the caller unchanged.
    if (result != 0) return result;
  }
  return 0;
}

void TBlock::SetAltName(const char* text, uint8_t option) {
  // Null or empty text removes the alternative name; later text reuses the existing object.
  if (!text || !*text) {
    delete AltName;
    AltName = nullptr;
    return;
  }
  if (!AltName) {
    AltName = new TBlockAltName;
    AltNameAlignment = 255;
  }
  AltNameAlignment = option;
  AltName->Alignment = option;
  AltName->SetText(QString::fromUtf8(text));
}

namespace {

// Calls `visit` once for every end at `block` of every connection the list
// names, each connection visited once however many entries it has.
template <class TVisit>
void VisitOwnConnectionEnds(TBlock* block, TVisit visit) {
  std::set<const TConnection*> visited;
  std::vector<TConnBlockEnd> ends;
  const std::string& own = block->NameUtf8();
  // List order: the head (the newest entry) first.
  for (int32_t i = block->ConnList.Count() - 1; i >= 0; --i) {
    TConnection* connection = block->ConnList.At(i).Connection;
    if (!connection || !visited.insert(connection).second) continue;
    connection->ListBlockEnds(ends);
    for (const TConnBlockEnd& end : ends)
      if (end.BlockName == own && !end.VarName.empty()) visit(end);
  }
}

}  // namespace

QStringList* TBlock::ListConnectedVarNames() {
  // Null means no entries at all. Otherwise the caller gets a new list to delete, which may be
  // empty if no end names a variable, and may repeat a name used by several connections.
  if (ConnList.Count() == 0) return nullptr;
  auto* names = new QStringList;
  VisitOwnConnectionEnds(this, [names](const TConnBlockEnd& end) {
    names->append(QString::fromStdString(end.VarName));
  });
  return names;
}

namespace {

// Asks every connection of the block's list once, the head first, for its
// description lines of the variable; the number of lines.
int32_t DescribeBlockVarConnections(TBlock* block, QStringList* lines, const std::string& variable,
                                    int32_t options) {
  std::set<const TConnection*> visited;
  int32_t count = 0;
  for (int32_t i = block->ConnList.Count() - 1; i >= 0; --i) {
    TConnection* connection = block->ConnList.At(i).Connection;
    if (!connection || !visited.insert(connection).second) continue;
    count += connection->DescribeVarAtBlock(lines, block->NameUtf8(), variable, options, nullptr);
  }
  return count;
}

}  // namespace

void TBlock::DescribeVarConnections(QStringList& strings, const std::string& variable,
                                    int32_t options) {
  strings.clear();
  DescribeBlockVarConnections(this, &strings, variable, options);
}

int32_t TBlock::CountVarConnections(const std::string& variable) {
  // The null list makes this a pure count over the same walk that DescribeVarConnections uses.
  return DescribeBlockVarConnections(this, nullptr, variable, 0);
}

bool TBlock::FillVarTree(TVarTree& tree, const std::string& wantedType, int32_t bits) {
  if (!VarStruct) return false;
  // The tree may already hold nodes from elsewhere; with 5 present, the labelling below starts at
  // index 5 and leaves those alone.
  const size_t first = tree.Nodes.size();
  for (int32_t i = 0; i < VarStruct->FieldCount(); ++i)
    FillTree(VarStruct->GetField(i), tree, -1, wantedType, bits, nullptr);
  if (ConnList.Count() == 0) return true;
  for (size_t n = first; n < tree.Nodes.size(); ++n) {
    const int32_t count = CountVarConnections(tree.Nodes[n].Path);
    if (count > 0) {
      QString text = GeneralWord(gwConnVarsCount);
      // With 3 connections, the placeholder in the phrase becomes 3 and the phrase follows the
      // node's text after a dash; unconnected nodes keep their text.
      text.replace(QStringLiteral("%d"), QString::number(count));
      tree.Nodes[n].Text += " - " + text.toStdString();
    }
  }
  return true;
}
