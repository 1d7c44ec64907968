/*
 * Reads the common part of a block from a binary stream in exactly the order the writer puts it
 * out, as no field carries a tag. Values are applied to the block in stages, and later stages lean
 * on earlier ones: variables come before their values, and the model is attached before its
 * private data is read. Pieces not yet handed over are freed when a read fails. What was already
 * applied stays, so after a false result the block is only partly loaded.
 */
#include "scheme_files/block_binary_reader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_names.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "foundation/long_uid.h"
#include "foundation/message_services.h"
#include "scheme/block_geometry_limits.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_displacement.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/default_block_name.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/model_data_services.h"
#include "scheme/notify_holder.h"
#include "scheme/picture_hooks.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "scheme_files/auto_connections_form.h"
#include "scheme_files/class_records_form.h"
#include "scheme_files/model_data_form.h"
#include "scheme_files/var_binary_reader.h"
#include "variables/struct_var.h"
#include "variables/var_service_view.h"

namespace {

// Bit in the block's flags that lets an attached model stay in place over a load, provided the
// stream names the same model.
constexpr uint32_t kBinKeepModelOnLoad = 0x800000;

// Both the file and the function must match; the same function name in another file is a different
// model.
bool BinSameDllPair(TDllFunctionPair& a, TDllFunctionPair& b) {
  return a.File.Equals(b.File) && a.Func.Equals(b.Func);
}

}  // namespace

bool LoadPlainBlockBin(TBlock& block, TBaseIO* s, TLoadParameters& params) {
  TModelCallGate* gate = ModelCallGate();
  // Decided from the block as it stands before the load, not from anything in the stream.
  const bool mayKeepModel =
      (block.BlockData.Flags & kBinKeepModelOnLoad) && block.ModelFunc != nullptr;
  bool ok = true;
  std::string remark, name;
  int32_t x = 0, y = 0, layer = 0, id = 0;
  uint32_t options = 0;
  int16_t dx = 0, dy = 0;
  TLongUID transId;
  bool hasVars = false;
  if (!IOReadUtf8(s, remark)) {
    block.ClearRemark();
    ok = false;
  } else {
    block.SetRemark(remark);
    // The chain stops at the first failed read, and the fields are set together below only if all
    // of them came through, so a cut here leaves no half-set position or options.
    ok = IOReadUtf8(s, name) && IOReadInt(s, x) && IOReadInt(s, y) && IOReadInt(s, layer) &&
         IOReadDWord(s, options) && binary_values_detail::ReadRaw(s, dx) &&
         binary_values_detail::ReadRaw(s, dy) && IOReadInt(s, id) && LongUidLoad(transId, s) &&
         IOReadBool(s, hasVars);
    // A position no scheme can hold marks a damaged or hostile file.
    if (ok && (!BlockCoordinateFits(x) || !BlockCoordinateFits(y))) ok = false;
    if (ok) {
      block.SetStoredPos(x, y);
      block.SetLayerId(layer);
      block.SetOptions(options);
      block.SetNameOffset(dx, dy);
      block.SetId(uint32_t(id));
      block.SetTransId(transId);
    }
  }
  // This option is not taken over from the file, so it is cleared after the stored options are
  // set. It also happens when the read failed.
  block.ClearOptions(boHiddenByModel);
  // A block loaded as a new one must not bring its stored id along: it is zeroed first so that
  // EnsureId has to provide one. An undo or redo step keeps the stored id, since it restores the
  // same block.
  if (!params.KeepIds && CurrentLoadContext() != lcUndoRedo) {
    block.SetId(0);
    block.EnsureId();
    block.ClearTranslIds();
  }
  if (!ok) {
    // A child cut short before its name was read is named by its kind, as
    // the text reader names a child without one, so that it writes a name.
    if (block.Parent && block.NameUtf8().empty()) block.SetName(DefaultNameInParent(block));
    return false;
  }

  // A stored name that breaks the rules of block names is cleaned as the
  // text reader cleans it; a child stored without one takes its kind's.
  std::string wanted = SanitizeBlockName(name, false);
  // The given name serves one block only. Clearing the flag here keeps children read later with
  // the same parameters from taking it as well.
  if (params.UseGivenName) {
    wanted = params.GivenName;
    params.UseGivenName = false;
  }
  if (block.Parent && wanted.empty()) {
    block.SetName(DefaultNameInParent(block));
  } else if (block.Parent && params.MakeNameUnique) {
    // The block gives up its present name first, so that it does not stand in its own way when the
    // parent looks for a free one.
    block.SetName(std::string());
    block.SetName(block.Parent->MakeUniqueBlockName(wanted));
  } else {
    // Two children of a subsystem never share a name: a later namesake in a
    // damaged file is renamed as the text reader renames it. An undo step
    // puts back names as they were.
    if (block.Parent && params.UniqueNames && block.NameUtf8() != wanted &&
        CurrentLoadContext() != lcUndoRedo)
      block.Parent->ResolveNameClash(wanted, params.DupCounter, params.NumberedNames);
    block.SetName(wanted);
  }

  TBlockStorageHooks* hooks = BlockStorageHooks();
  std::unique_ptr<TStructVar> vars;
  if (hasVars) {
    vars = std::make_unique<TStructVar>();
    // The variables are held apart until the looks are read too; a failure up to there frees them
    // and leaves the block's old ones in place.
    if (!TVarBinaryReader(s).Read(*vars)) return false;
  }
  bool flag = false;
  std::unique_ptr<TNotifyHolder> holder;
  if (!IOReadBool(s, flag)) return false;
  if (flag) {
    holder = std::make_unique<TNotifyHolder>();
    if (!ReadAutoConnectionsBin(*holder, s)) return false;
    // An empty list is none, as a text reads it.
    if (holder->Count() == 0) holder.reset();
  }
  TGraphContainer* picture = nullptr;
  TBlockSimpleDispParams* simple = nullptr;
  TBlockPictureHooks* looks = BlockPictureHooks();
  // Picture and appearance are plain pointers that this function owns until the block takes them,
  // so an exit in between has to free them.
  auto dropLooks = [&] {
    if (picture && looks) looks->DeletePicture(picture);
    if (simple && looks) looks->DeleteSimpleDisp(simple);
  };
  if (!IOReadBool(s, flag)) return false;
  if (flag) {
    // Without hooks a stored picture cannot be read, nor can its bytes be passed over, so the load
    // fails here. The simple appearance below is treated the same way.
    picture = hooks ? hooks->LoadPicture(s, params.BitmapIds) : nullptr;
    if (!picture) return false;
  }
  if (!IOReadBool(s, flag)) {
    dropLooks();
    return false;
  }
  if (flag) {
    // A stored simple appearance wins over a stored picture.
    if (picture && looks) looks->DeletePicture(picture);
    picture = nullptr;
    simple = hooks ? hooks->LoadSimpleDisp(s, &block) : nullptr;
    if (!simple) return false;
  }
  // Ownership of both passes to the block here; either may be null when the stream had none.
  block.SetVarStruct(vars.release(), holder.release(), nullptr, false);
  // The block's former picture is deleted before the new one is taken. A stream without a picture
  // thus removes the one the block had, while two nulls compare equal and nothing happens. The
  // simple appearance follows the same rule.
  if (picture != block.Picture) {
    if (block.Picture && looks) looks->DeletePicture(block.Picture);
    block.TakePicture(picture);
  }
  if (simple != block.SimpleDisp) {
    if (block.SimpleDisp && looks) looks->DeleteSimpleDisp(block.SimpleDisp);
    block.TakeSimpleDisp(simple);
  }

  if (!IOReadBool(s, flag)) return false;
  if (flag) {
    TBlockDisplacement& displacement = block.MakeDisplacement();
    if (!IOReadUtf8(s, displacement.XName) || !IOReadUtf8(s, displacement.YName)) return false;
  } else {
    block.DeleteDisplacement();
  }

  bool autoComp = false;
  TDllFunction module;
  std::string modelName, altText;
  TDllFunction model;
  if (!ReadClassListBin(block.Classes, s) || !IOReadBool(s, autoComp)) return false;
  // The module and the two names are in the stream only when the flag is true, so reading them
  // otherwise would shift everything after them.
  if (autoComp && !(module.LoadBin(s) && IOReadUtf8(s, modelName) && IOReadUtf8(s, altText)))
    return false;
  if (!model.LoadBin(s)) return false;

  bool attach = true;
  TDllFunctionPair held = block.Model->Pair32;
  // The model stays attached only if the block allows it, no auto-compile module is stored, and
  // file and function are both unchanged. In any other case the old model is detached now, before
  // the reference it was attached by is replaced.
  if (mayKeepModel && !autoComp && BinSameDllPair(model.Pair32, held)) {
    attach = false;
  } else if (block.ModelFunc && gate) {
    gate->DetachModel(&block);
  }
  block.SetModelReference(model);

  uint32_t modelFlags = 0;
  std::string setup;
  int32_t width = 0, height = 0;
  // Width and height are checked before any value of this group is set, so an unfit size does not
  // reach the block.
  if (!IOReadDWord(s, modelFlags) || !IOReadUtf8(s, setup) || !IOReadInt(s, width) ||
      !IOReadInt(s, height) || !BlockDrawSizeFits(width) || !BlockDrawSizeFits(height))
    return false;
  block.SetModelFlags(modelFlags);
  block.SetSetupText(setup);
  block.SetStoredSize(width, height);
  // The condition must equal the writer's, or the values would be read as model data or the
  // reverse. VarStruct is the one set above from this same stream.
  if (block.GetKind() == bkModel && block.VarStruct && !block.LoadVarValues(s)) return false;

  block.SetAutoCompNames(module, altText);
  // Success means the block already has its model, so the ordinary attach below is skipped.
  // Failure shows a message but does not end the load: `attach` keeps its value and the model
  // named in the stream is tried instead.
  if (autoComp && !modelName.empty()) {
    bool changed = false;
    if (block.AttachAutoCompModel(false, module, modelName, altText, changed,
                                  AutoCompAttachReason(CurrentLoadContext()), nullptr)) {
      attach = false;
    } else {
      const std::string func = module.Pair32.Func.GetUtf8();
      const std::string file = module.Pair32.File.GetUtf8();
      const char* const list[] = {"%FUNCTION", func.c_str(), "%MODULE", file.c_str(), nullptr};
      MessageByKey(
          16, "CantAttachAutocompModule",
          u"Невозможно подключить модуль автокомпиляции:\nФункция: %FUNCTION\nФайл: %MODULE", list);
    }
  } else if (block.AutoComp) {
    block.ReleaseAutoCompModule();
  }
  if (attach && gate && block.Model->IsDefined()) gate->AttachModel(&block, block.Model, true);
  // The last argument is true when the model was kept or came from the auto-compile module, and
  // false when the ordinary attach step applied.
  if (!ReadModelDataBin(block, s, !attach)) return false;
  // Comes last because it needs both the picture and the variables in place.
  block.BindPictureVariables();
  return true;
}
