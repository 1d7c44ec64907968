/*
 * Writes the common part of a block as an untagged run of fields, so LoadPlainBlockBin must read
 * the same fields in the same order. An optional part follows a bool that tells whether it is
 * there. A change to the order or to a condition here needs the same change in the reader.
 */
#include "scheme_files/block_binary_writer.h"

#include <string>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/long_uid.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_displacement.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/class_list_binary.h"
#include "scheme/notify_holder.h"
#include "scheme_files/block_text_writer.h"
#include "variables/struct_var.h"

// Bytes already written stay in the stream when a later write fails.
bool SavePlainBlockBin(TBlock& block, TBaseIO* s) {
  TBlockStorageHooks* hooks = BlockStorageHooks();
  if (!IOWriteUtf8(s, block.Remark.Utf8()) || !IOWriteUtf8(s, block.NameUtf8()) ||
      !IOWriteInt(s, block.X) || !IOWriteInt(s, block.Y) || !IOWriteInt(s, block.LayerId) ||
      !IOWriteDWord(s, block.Options) || !binary_values_detail::WriteRaw(s, block.NameDx) ||
      !binary_values_detail::WriteRaw(s, block.NameDy) || !IOWriteInt(s, int32_t(block.Id)))
    return false;
  if (!LongUidSave(block.TransId, s)) return false;
  if (!IOWriteBool(s, block.VarStruct != nullptr) ||
      (block.VarStruct && !block.VarStruct->SaveBin(s)))
    return false;
  if (!IOWriteBool(s, block.AutoConns != nullptr) ||
      (block.AutoConns && !block.AutoConns->SaveBin(s)))
    return false;
  // The flag says what will really be written: without hooks the picture cannot be saved, so false
  // goes out and the reader expects no bytes for it. The simple appearance is treated alike.
  const bool picture = block.Picture != nullptr && hooks != nullptr;
  if (!IOWriteBool(s, picture) || (picture && !hooks->SavePicture(block.Picture, s))) return false;
  const bool simple = block.SimpleDisp != nullptr && hooks != nullptr;
  if (!IOWriteBool(s, simple) || (simple && !hooks->SaveSimpleDisp(block.SimpleDisp, s, &block)))
    return false;
  if (!IOWriteBool(s, block.Displacement != nullptr)) return false;
  if (block.Displacement &&
      !(IOWriteUtf8(s, block.Displacement->XName) && IOWriteUtf8(s, block.Displacement->YName)))
    return false;
  if (!SaveClassListBin(block.Classes, s)) return false;
  // Written to a file, the block's compiler module hears of it and may give
  // other names to store, as with the text form; the binary images of undo
  // records and of copies in memory keep the block's own names.
  std::string modelName, altName;
  // An empty target file name means the save is not going to a file. An empty model name
  // afterwards means that no auto-compile part is written.
  AutoCompNamesToStore(block, !BlockSaveTargetFile().empty(), modelName, altName);
  const bool autoComp = !modelName.empty();
  if (!IOWriteBool(s, autoComp)) return false;
  if (autoComp) {
    // The module reference comes from the block itself, while the two names are those chosen
    // above.
    TDllFunction module = block.AutoCompModule.Get();
    if (!module.SaveBin(s) || !IOWriteUtf8(s, modelName) || !IOWriteUtf8(s, altName))
      return false;
  }
  TDllFunction model = block.Model;
  if (!model.SaveBin(s) || !IOWriteDWord(s, block.ModelFlags) ||
      !IOWriteUtf8(s, block.SetupText) || !IOWriteInt(s, block.BlockData.Width) ||
      !IOWriteInt(s, block.BlockData.Height))
    return false;
  // Values go out only for a bkModel block that has variables, and the reader tests the same two
  // things at this point, as no flag marks them.
  if (block.GetKind() == bkModel && block.VarStruct && !block.SaveVarValues(s, true)) return false;
  // The model's private data closes the form, because the reader must have attached the model
  // before it can take the data in.
  return block.SaveModelBinData(s);
}
