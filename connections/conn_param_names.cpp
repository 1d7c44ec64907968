#include "connections/conn_param_names.h"

#include "scheme/registered_name_tables.h"

// The names of stored parameters share the one registry that models
// register their names in, so a parameter read from a file and a model's
// name meet under one id.

int32_t RegisterConnParamName(const std::string& name) {
  if (name.empty()) return -1;
  return ConnExtParamRegTable().RegisterName(name.c_str());
}

std::string ConnParamNameById(int32_t id) {
  const char* name = ConnExtParamRegTable().NameById(id);
  return name ? std::string(name) : std::string();
}
