// The text form of a plain block written: the kind's head line and frame
// and the body lines every kind shares, its appearance and picture
// written by the picture library's own writers.

#include "scheme_files/block_text_writer.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/base_io.h"
#include "foundation/message_services.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_text_head.h"
#include "scheme/dll_load_params.h"
#include "scheme/load_parameters.h"
#include "scheme/notify_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/scheme_text_hooks.h"
#include "variables/struct_var.h"
#include "scheme_files/picture_text_writer.h"
#include "scheme_files/scheme_file_reader.h"

namespace {

std::string Words(std::initializer_list<std::string_view> words) {
  std::string out;
  for (std::string_view w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

const char* KindKeyword(int32_t kind) {
  switch (kind) {
    case bkSubsystem: return Kw_system;
    case bkModel: return Kw_dllblock;
    case bkInput: return Kw_input;
    case bkOutput: return Kw_output;
    case bkBusPort: return Kw_port2;
    default: return nullptr;
  }
}

void WriteModelPair(std::string& line, const TDllFunctionPair& pair, const char* fileWord,
                    const char* funcWord) {
  AddTextWord(line, TextKeywordString(fileWord, pair.File.GetUtf8()));
  AddTextWord(line, TextKeywordString(funcWord, pair.Func.GetUtf8()));
}

std::string gBlockSaveTargetFile;

// A block file holds the one block (or subsystem) being saved.
bool SavingSingleBlock() { return CurrentLoadContext() == kLoadContextBlockFileSave; }

}  // namespace

const std::string& BlockSaveTargetFile() { return gBlockSaveTargetFile; }

void AutoCompNamesToStore(TBlock& b, bool askModule, std::string& modelName,
                          std::string& altName) {
  modelName.clear();
  altName.clear();
  TAutoCompHooks* hooks = AutoCompHooks();
  if (!hooks || !b.UsesAutoCompModel()) return;
  if (askModule) {
    hooks->SaveBlockNames(b.AutoComp->Model, &b, SavingSingleBlock(), BlockSaveTargetFile(),
                          modelName, altName);
  } else {
    modelName = hooks->ModelName(b.AutoComp->Model);
    altName = b.AutoCompAltText.Get();
  }
}
TBlockSaveTarget::TBlockSaveTarget(std::string file) : saved_(std::move(gBlockSaveTargetFile)) {
  gBlockSaveTargetFile = std::move(file);
}
TBlockSaveTarget::~TBlockSaveTarget() { gBlockSaveTargetFile = std::move(saved_); }

bool WritePlainBlockText(TBlock& b, TBaseIO* stream, int32_t level, bool omitIds,
                         const std::string& sourceText, bool withTranslationIds) {
  const char* keyword = KindKeyword(b.GetKind());
  if (!keyword) return true;  // a plain block has no text form
  const std::string head = BlockTextHeadLine(b, keyword, omitIds, withTranslationIds);
  const int32_t inner = IndentDeeper(level);
  if (!IOWriteIndentedLine(stream, head, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, inner)) return false;
  // A part that throws is reported and marked in the text; the block is
  // still closed so that the rest of the file reads.
  try {
    if (!SaveTextCommon(b, stream, IndentDeeper(inner), omitIds, sourceText, withTranslationIds))
      return false;
  } catch (const std::exception&) {
    MarkBlockSaveException(stream, b.Id, 0);
  }
  return IOWriteIndentedLine(stream, Kw_end, inner);
}

bool SaveTextCommon(TBlock& b, TBaseIO* stream, int32_t level, bool omitIds,
                          const std::string& sourceText, bool withTranslationIds) {
  (void)sourceText;
  (void)withTranslationIds;
  if (b.Parent && !omitIds) {
    if (!IOWriteIndentedLine(stream, TextKeywordIntPair(Kw_pos, b.X, b.Y), level)) return false;
    if (!IOWriteIndentedLine(stream, Words({Kw_layer, TextKeywordInt(Kw_id, b.LayerId)}), level))
      return false;
  }
  std::string line;
  if (b.Options & boNameHidden) AddTextWord(line, Kw_hidden);
  // A label moved off its place keeps the side it goes back to when it is
  // placed anew (an insertion, a resize), as the binary form keeps it. The
  // side comes first: reading it places the label, and the offset read
  // after it then stands.
  if (b.Options & boNameUp) AddTextWord(line, Kw_up);
  if (b.Options & boNameAtOffset) AddTextWord(line, TextKeywordIntPair(Kw_pos, b.NameDx, b.NameDy));
  if (b.Options & boNameTranslated) AddTextWord(line, Kw_translate);
  if (!line.empty() && !IOWriteIndentedLine(stream, Words({Kw_name, line}), level)) return false;

  line.clear();
  if (b.Options & boSizeable) AddTextWord(line, Kw_sizeable);
  if (b.Options & boPositionFixed) AddTextWord(line, Kw_fixpos);
  if (b.Options & boShowCross) AddTextWord(line, Kw_showcross);
  if (b.Options & boHidden) AddTextWord(line, Kw_hidden);
  if (!line.empty() && !IOWriteIndentedLine(stream, Words({Kw_options, line}), level))
    return false;

  if (!b.Remark.IsEmpty()) {
    try {
      if (!WriteLongTextLine(stream, b.Remark.Utf8(), std::string(Kw_comment) + " ", level,
                             level < 0 ? 0 : 1))
        return false;
    } catch (const std::exception&) {
      BlockSaveExceptionMsg(static_cast<int32_t>(b.Id), 1);
      IOWriteErrorMark(stream);
    }
  }

  if (b.VarStruct && !b.VarStruct->SaveFieldsText(stream, level, Kw_vars, static_cast<int32_t>(b.Id)))
    return false;
  if (b.AutoConns && !b.AutoConns->SaveText(stream, level)) return false;

  std::string xName;
  std::string yName;
  b.GetPictureBindings(&xName, &yName, nullptr, nullptr, nullptr);
  if (!xName.empty() && !IOWriteIndentedLine(stream, TextKeywordString(Kw_xvar, xName), level))
    return false;
  if (!yName.empty() && !IOWriteIndentedLine(stream, TextKeywordString(Kw_yvar, yName), level))
    return false;

  if (b.SimpleDisp && !TPictureTextWriter(stream).WriteSimpleDisp(*b.SimpleDisp, level, b.NameUtf8())) return false;
  if (b.Picture) {
    if (b.PictureIndex >= 0) {
      if (!IOWriteIndentedLine(stream, Words({Kw_picture, TextKeywordInt(Kw_id, b.PictureIndex), Kw_end}),
                               level))
        return false;
    } else if (!TPictureTextWriter(stream).WritePicture(*b.Picture, level)) {
      return false;
    }
  }

  if (SchemeProgramServices().ObjectClassesOn() && !b.Classes.IsEmpty() &&
      !IOWriteIndentedLine(stream, b.Classes.ToText(true), level))
    return false;

  // The flags travel on the model line only: without a library and a
  // function a read drops them (see ReadPlainBlockText).
  const bool modelLine = b.Model->Pair32.IsDefined() || b.Model->Pair64.IsDefined();
  if (modelLine) {
    line = Kw_dll;
    if (b.Model->Pair32.IsDefined()) WriteModelPair(line, b.Model->Pair32, Kw_file, Kw_func);
    if (b.Model->Pair64.IsDefined()) WriteModelPair(line, b.Model->Pair64, Kw_file64, Kw_func64);
    if (b.ModelFlags & bmCycle) AddTextWord(line, Kw_cycle);
    if (b.ModelFlags & bmDraw) AddTextWord(line, Kw_draw);
    if (b.ModelFlags & bmLockW) AddTextWord(line, Kw_lockw);
    if (b.ModelFlags & bmLockH) AddTextWord(line, Kw_lockh);
    if (b.ModelFlags & bmMouse) AddTextWord(line, Kw_mouse);
    if (b.ModelFlags & bmPass) AddTextWord(line, Kw_pass);
    if (b.ModelFlags & bmHint) AddTextWord(line, Kw_hint);
    if (b.ModelFlags & bmKey) AddTextWord(line, Kw_key);
    if (b.ModelFlags & bmSetup) AddTextWord(line, TextKeywordString(Kw_setup, b.SetupText));
    if (b.ModelFlags & bmAuto) AddTextWord(line, Kw_auto);
    if (!IOWriteIndentedLine(stream, line, level)) return false;
    if (TBlockModelTextHooks* models = BlockModelTextHooks()) {
      try {
        if (!models->SaveModelTextData(&b, stream, level)) return false;
      } catch (const std::exception&) {
        BlockSaveExceptionMsg(static_cast<int32_t>(b.Id), 3);
        IOWriteErrorMark(stream);
      }
    }
  }

  if (b.UsesAutoCompModel()) {
    // The module hears of the save and may give other names to store.
    std::string modelName, altName;
    AutoCompNamesToStore(b, true, modelName, altName);
    if (!modelName.empty()) {
      line = Kw_autocomp;
      // The compiler module too: without it the model cannot be found again.
      TDllFunction module = b.AutoCompModule.Get();
      if (module.Pair32.IsDefined()) WriteModelPair(line, module.Pair32, Kw_file, Kw_func);
      if (module.Pair64.IsDefined()) WriteModelPair(line, module.Pair64, Kw_file64, Kw_func64);
      AddTextWord(line, TextKeywordString(Kw_model, modelName));
      if (!altName.empty()) AddTextWord(line, TextKeywordString(Kw_alt, altName));
      if (!IOWriteIndentedLine(stream, line, level)) return false;
    }
  }

  // The size the model draws in goes with the "draw" word: without the
  // model line the next read has no "draw", and a size written here would
  // be gone from the save after it.
  if (modelLine && (b.ModelFlags & bmDraw) &&
      !IOWriteIndentedLine(stream, TextKeywordIntPair(Kw_rect, b.BlockData.Width, b.BlockData.Height),
                           level))
    return false;
  return true;
}
