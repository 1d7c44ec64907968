#include "structgen/serv_struct_dev_mode.h"

#include "foundation/path_macros.h"
#include "structgen/serv_struct_gen_holder.h"
#include "structgen/serv_struct_offsets_check.h"

bool RunServStructDevMode(bool generateStruct, const QString& sourceDir,
                          const QString& programFolder) {
  if (!generateStruct || sourceDir.isEmpty()) return false;
  const QString folder =
      IncludeTrailingDelimiter(ExpandFileNameRelative(sourceDir, NormalizePath(programFolder)));
  TServStructGenHolder holder;
  bool result = holder.ProcessFile(folder + QStringLiteral("StructDef.txt"), false);
  if (result)
    RemoveOffsetsFile(folder);
  else
    result = CheckServStructOffsets(folder);
  holder.Clear();
  return result;
}
