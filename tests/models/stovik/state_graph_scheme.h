#pragma once
// A subsystem of the fake program holding blocks of the library's models:
// each block has its own value area and record, the program's function
// calls reach their models in mode 15, and blocks leave (mode 1) when the
// scheme goes.

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_host.h"
#include "data_reader.h"
#include "var_tables.h"
#include "service_api/zpx_model_api.h"

using TModelEntry = int32_t (*)(int32_t, ZPX_BLOCKDATA*, void*);

struct TSchemeBlock {
  FakeBlock Geometry;  // its address is the block's handle
  ZPX_BLOCKDATA Data{};
  TModelEntry Model = nullptr;
  std::vector<char> Area;
  void* Handle() { return &Geometry; }
  int32_t Call(int32_t mode, void* extra = nullptr) { return Model(mode, &Data, extra); }
  template <typename T>
  T Get(int32_t offset) const {
    T value;
    std::memcpy(&value, Area.data() + offset, sizeof value);
    return value;
  }
  template <typename T>
  void Set(int32_t offset, T value) {
    std::memcpy(Area.data() + offset, &value, sizeof value);
  }
};

class TStateGraphScheme {
 public:
  TStateGraphScheme() {
    Host.BlockFunction = [this](void* block, int32_t function, void* record) -> int32_t {
      auto found = Blocks.find(block);
      if (found == Blocks.end()) return 0;
      ZPX_FUNCTIONCALLDATA call{};
      call.Function = function;
      call.Data = record;
      return found->second->Call(ZPX_BFM_FUNCTIONCALL, &call);
    };
  }
  ~TStateGraphScheme() {
    while (!Order.empty()) Remove(Order.back());
    Host.BlockFunction = nullptr;
  }

  TSchemeBlock* Add(TModelEntry model, const std::string& name, size_t areaSize) {
    auto block = std::make_unique<TSchemeBlock>();
    block->Model = model;
    block->Area.assign(areaSize, 0);
    block->Data.VarTreeData = areaSize ? block->Area.data() : nullptr;
    block->Data.Block = block->Handle();
    block->Data.Width = 40;
    block->Data.Height = 40;
    TSchemeBlock* added = block.get();
    Blocks[added->Handle()] = std::move(block);
    Order.push_back(added);
    Host.ModelBlocks.push_back(added->Handle());
    Host.BlockNames[added->Handle()] = "Graph:" + name;
    added->Call(ZPX_BFM_INIT);
    return added;
  }

  void Remove(TSchemeBlock* block) {
    block->Call(ZPX_BFM_CLEANUP);
    // The program frees matrix values with the block: the data reader's
    // outputs hold the matrices the services made for it.
    if (block->Model == DataGet)
      for (stovik::TVarDescr* row = stovik::DataGetVarTable(); row->Name; ++row)
        if (row->Type && row->Type[0] == 'M' && row->Offset >= 0 &&
            static_cast<size_t>(row->Offset) + sizeof(char*) <= block->Area.size()) {
          char* buffer;
          std::memcpy(&buffer, block->Area.data() + row->Offset, sizeof buffer);
          std::free(buffer);
        }
    std::erase(Order, block);
    std::erase(Host.ModelBlocks, block->Handle());
    Blocks.erase(block->Handle());
  }

  std::map<void*, std::unique_ptr<TSchemeBlock>> Blocks;
  std::vector<TSchemeBlock*> Order;
};

// The value of a dynamic variable the library created last under `name`
// (null when there is none): its matrix and dimensions.
inline const double* CreatedMatrix(const std::string& name, int32_t* rows, int32_t* cols) {
  *rows = *cols = 0;
  for (auto it = Host.CreatedVars.rbegin(); it != Host.CreatedVars.rend(); ++it) {
    if (it->Name != name || !it->Link) continue;
    char* buffer;
    std::memcpy(&buffer, it->Link->Data, sizeof buffer);
    if (!buffer) return nullptr;
    std::memcpy(rows, buffer, 4);
    std::memcpy(cols, buffer + 4, 4);
    return reinterpret_cast<const double*>(buffer + 8);
  }
  return nullptr;
}
