// The record behind a library window's list entry.

#include "library/list_view_data.h"

#include "library/object_description.h"

void ReadItemDescription(TListViewData& item, const QString& linkTarget) {
  item.Description = ReadObjectDescription(item.FullPath, linkTarget, nullptr, nullptr);
}
