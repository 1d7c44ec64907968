#include "connections/conn_param_names.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct TConnParamNameTable {
  std::mutex Guard;
  std::unordered_map<std::string, int32_t> Ids;
  std::vector<std::string> Names;  // index = id - 1
};

TConnParamNameTable& ConnParamNameTable() {
  static TConnParamNameTable table;
  return table;
}

}  // namespace

int32_t RegisterConnParamName(const std::string& name) {
  if (name.empty()) return -1;
  TConnParamNameTable& table = ConnParamNameTable();
  std::lock_guard<std::mutex> lock(table.Guard);
  const auto found = table.Ids.find(name);
  if (found != table.Ids.end()) return found->second;
  table.Names.push_back(name);
  const int32_t id = static_cast<int32_t>(table.Names.size());
  table.Ids.emplace(name, id);
  return id;
}

std::string ConnParamNameById(int32_t id) {
  TConnParamNameTable& table = ConnParamNameTable();
  std::lock_guard<std::mutex> lock(table.Guard);
  if (id < 1 || static_cast<size_t>(id) > table.Names.size()) return std::string();
  return table.Names[static_cast<size_t>(id) - 1];
}
