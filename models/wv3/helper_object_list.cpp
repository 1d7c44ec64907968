#include "helper_object_list.h"

#include "service_table.h"

namespace wv3 {

void AppendToList(TVList* list, void* item) {
  if (!list) return;
  if (list->Capacity == 0) list->SetCapacity(1);
  list->Add(item);
}

void DeleteHelperObjects(TVList* list) {
  if (!list) return;
  for (int32_t i = 0; i < list->Count; ++i)
    if (list->Items[i]) Svc.zpxDeleteObject(list->Items[i]);
  list->Clear();
}

}  // namespace wv3
