#include "network/net_object_registry.h"

#include <mutex>
#include <unordered_map>

#include "scheme/scheme_object_listeners.h"

namespace {

struct TNetRegisteredObject {
  const void* Object;
  TNetObjectKind Kind;
};

struct TNetObjectTable {
  std::mutex Lock;
  std::unordered_map<uint32_t, TNetRegisteredObject> ById;
  std::unordered_map<const void*, uint32_t> ByObject;
  uint32_t LastId = 0;
};

TNetObjectTable& NetObjectTable() {
  static auto* table = new TNetObjectTable;
  return *table;
}

// A deleted block's id names nothing from then on, whoever named it.
class TNetBlockIdForgetting : public TSchemeObjectListener {
 public:
  void BlockDestroying(TBlock* block) override { ForgetNetObject(block); }
};

// Registered at start-up, before any thread names a block: the listeners
// are not guarded, and blocks are named from the calculation thread.
TNetBlockIdForgetting netBlockIdForgetting;
[[maybe_unused]] const bool netBlockIdsWatched =
    (AddSchemeObjectListener(&netBlockIdForgetting), true);

}  // namespace

uint32_t NetObjectId(const void* object, TNetObjectKind kind) {
  if (!object) return 0;
  TNetObjectTable& t = NetObjectTable();
  std::lock_guard<std::mutex> hold(t.Lock);
  auto found = t.ByObject.find(object);
  if (found != t.ByObject.end()) {
    // An address reused by an object of another kind is a new object.
    TNetRegisteredObject& entry = t.ById[found->second];
    if (entry.Kind == kind) return found->second;
    t.ById.erase(found->second);
    t.ByObject.erase(found);
  }
  // The next id not in use; 0 is never given (it is the null reference).
  do {
    ++t.LastId;
  } while (t.LastId == 0 || t.ById.count(t.LastId));
  t.ById.emplace(t.LastId, TNetRegisteredObject{object, kind});
  t.ByObject.emplace(object, t.LastId);
  return t.LastId;
}

uint32_t NetObjectKnownId(const void* object) {
  if (!object) return 0;
  TNetObjectTable& t = NetObjectTable();
  std::lock_guard<std::mutex> hold(t.Lock);
  auto found = t.ByObject.find(object);
  return found == t.ByObject.end() ? 0 : found->second;
}

void* NetObjectById(uint32_t id, TNetObjectKind kind) {
  if (id == 0) return nullptr;
  TNetObjectTable& t = NetObjectTable();
  std::lock_guard<std::mutex> hold(t.Lock);
  auto found = t.ById.find(id);
  if (found == t.ById.end() || found->second.Kind != kind) return nullptr;
  return const_cast<void*>(found->second.Object);
}

void ForgetNetObject(const void* object) {
  if (!object) return;
  TNetObjectTable& t = NetObjectTable();
  std::lock_guard<std::mutex> hold(t.Lock);
  auto found = t.ByObject.find(object);
  if (found == t.ByObject.end()) return;
  t.ById.erase(found->second);
  t.ByObject.erase(found);
}
