#pragma once
// TConnNameMap: a subsystem's connections found by the blocks their ends
// name, and by the blocks they hold as their data source or error reporter,
// without a walk over the subsystem's connections. A connection joins and
// leaves it with the subsystem's list; its point list and its ends tell it
// of every change of the names (the map reads them again before the next
// answer), its block pointers are kept as they are set. A connection whose
// kind cannot list its names is returned for every block. Answers come in
// the subsystem's list order.
//
// Names are kept as 32-bit hashes of their text, each connection's as a
// short inline list: no name is copied. Two names may share a hash, so
// every connection found under a hash is checked against the name asked
// for before it is answered.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scheme/conn_key_table.h"

class TBlock;
class TConnection;

class TConnNameMap {
 public:
  TConnNameMap() = default;
  TConnNameMap(const TConnNameMap&) = delete;
  TConnNameMap& operator=(const TConnNameMap&) = delete;

  // The subsystem is going with all its connections: the map forgets them
  // at once and hears of nothing more.
  void Discard();

  // Kept up by the connection and the subsystem's list.
  void Join(TConnection* connection);
  void Leave(TConnection* connection);
  // Its place in the list changed (it now stands between its neighbours).
  void Place(TConnection* connection);
  void NamesChanged(TConnection* connection);
  void BlockRefChanged(TConnection* connection, const TBlock* before, const TBlock* after);

  // The connections whose ends name `name`, or that hold `block` as their
  // source or error reporter (when given), or that cannot list their names;
  // each once, in list order, appended to `found`.
  void ConnectionsAt(const std::string& name, const TBlock* block,
                     std::vector<TConnection*>& found);
  // As ConnectionsAt for several names at once (no block pointers).
  void ConnectionsNamingAny(const std::vector<std::string>& names,
                            std::vector<TConnection*>& found);
  // Whether some connection names one of `names` or cannot list its names.
  template <class TNames>
  bool AnyNames(const TNames& names) {
    Refresh();
    if (!unlisted_.empty()) return true;
    for (const auto& entry : names) {
      const std::string& name = Name(entry);
      if (byName_.Any(KeyOf(name),
                      [&](const TConnection* connection) { return Names(connection, name); }))
        return true;
    }
    return false;
  }

  // Reads the names of the connections that told of a change since (every
  // answer does it first).
  void Refresh();
  // Puts connections of the subsystem in its list order.
  static void SortInListOrder(std::vector<TConnection*>& connections);
  // `a` stands before `b` in their subsystem's list.
  static bool Earlier(const TConnection* a, const TConnection* b);

  // The hash names are kept by. Tests put in one under which names collide;
  // it is to change only while no map holds a connection (null: the usual).
  using THash = uint64_t (*)(std::string_view name);
  static void UseHash(THash hash);

 private:
  static const std::string& Name(const std::string& name) { return name; }
  template <class TPair>
  static const std::string& Name(const TPair& entry) { return entry.first; }
  // Keys are 32 bits: a name's hash folded, a block's address folded (the
  // connections found under a block's key are checked against the block).
  static uint32_t KeyOf(std::string_view name);
  static uint32_t KeyOf(const TBlock* block) {
    const auto address = uint64_t(reinterpret_cast<uintptr_t>(block));
    return uint32_t(address ^ (address >> 32));
  }
  // An end of `connection` names exactly `name`.
  static bool Names(const TConnection* connection, std::string_view name);
  // Appends the connections under `name`'s hash that name it.
  void AppendNaming(const std::string& name, std::vector<TConnection*>& found) const;
  // Puts found[start..] in list order, each connection once.
  static void InListOrderOnce(std::vector<TConnection*>& found, size_t start);
  void Forget(TConnection* connection);
  void AddRef(const TBlock* block, TConnection* connection);
  void DropRef(const TBlock* block, TConnection* connection);

  TConnKeyTable byName_;   // under the hashes of the names
  TConnKeyTable byBlock_;  // under the blocks held
  std::vector<TConnection*> unlisted_;
  std::vector<TConnection*> stale_;  // names to read again
  std::vector<uint32_t> scratch_;
  bool discarded_ = false;
};
