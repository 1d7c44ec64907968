// New names in a library folder.

#include "library/library_unique_names.h"

#include "foundation/block_names.h"
#include "foundation/int_interval_table.h"
#include "library/library_text_files.h"

QString MakeUniqueLibraryName(const QString& name, const QStringList& taken) {
  QString base;
  // The requested name loses its own number too: asking for "Sys3" while "Sys", "Sys1" and "Sys3"
  // are taken counts from "Sys" and gives "Sys2".
  SplitTrailingNumberW(name, base);
  TIntIntervalTable numbers;
  bool clash = false;
  for (const QString& other : taken) {
    if (other.compare(name, Qt::CaseInsensitive) == 0) clash = true;
    QString otherBase;
    const int32_t number = SplitTrailingNumberW(other, otherBase);
    if (otherBase.compare(base, Qt::CaseInsensitive) == 0) numbers.IncludeValid(number);
  }
  // Shared bases alone change nothing: a free "Sys7" is returned as it is.
  if (!clash) return name;
  return base + QString::number(numbers.FirstFree(false));
}

QStringList TakenLibraryNames(const QString& folder, const QStringList& listed) {
  QStringList taken = listed;
  // Sub-folders whose names begin with a point are not included.
  taken.append(LibraryFolderEntries(folder, true));
  return taken;
}
