#pragma once
// The record behind one entry of a library window's list: the object's
// main path and what the window shows of it.

#include <QString>

#include <cstdint>
#include <string>

struct TListViewData {
  QString FullPath;         // the object's main path
  QString FileName;         // file or folder name, extension included
  bool IsFolder = false;
  std::string Description;  // UTF-8, from the object's ".txt"
  bool Visible = false;     // shown in the current panel configuration
  bool Standard = false;    // a ".std" marker exists
  int32_t OrderIndex = -1;  // place of a panel page in the panel's order list
};

// ReadObjectDescription of the item's path, into its Description.
void ReadItemDescription(TListViewData& item, const QString& linkTarget);
