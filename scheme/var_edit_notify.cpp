#include "scheme/var_edit_notify.h"

#include <memory>

#include "scheme/notify_holder.h"
#include "variables/var_edit.h"

std::vector<TVarEditAutoConn> AutoConnsOfHolder(const TNotifyHolder* holder) {
  std::vector<TVarEditAutoConn> list;
  if (!holder) return list;
  for (int32_t i = 0; i < holder->Count(); ++i)
    list.push_back({holder->At(i).Var, holder->At(i).Ctrl});
  return list;
}

TNotifyHolder* BuildNotifyHolder(const TVarEdit& edit) {
  return BuildNotifyHolder(edit.AutoConnList());
}

TNotifyHolder* BuildNotifyHolder(const std::vector<TVarEditAutoConn>& list) {
  if (list.empty()) return nullptr;
  auto holder = std::make_unique<TNotifyHolder>();
  for (const TVarEditAutoConn& conn : list) holder->AddElement(conn.Var, conn.Target);
  return holder.release();
}
