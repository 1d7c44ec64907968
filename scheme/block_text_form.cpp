// The text form of a block: the kind's head line and frame and the body
// lines all kinds share.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/block_names.h"
#include "foundation/hex_data.h"
#include "foundation/installed_slot.h"
#include "foundation/long_uid.h"
#include "foundation/lower_word.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/block.h"
#include "scheme/block_displacement.h"
#include "scheme/block_geometry_limits.h"
#include "scheme/block_text_head.h"
#include "scheme/default_block_name.h"
#include "scheme/dll_load_params.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/notify_holder.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_program_services.h"
#include "scheme/scheme_text_hooks.h"
#include "variables/message_prefix.h"
#include "variables/struct_var.h"
#include "variables/var.h"

// ------------------------------------------------------------ small helpers

TBlockLookTextHooks::~TBlockLookTextHooks() = default;
TBlockModelTextHooks::~TBlockModelTextHooks() = default;
TConnectionTextHooks::~TConnectionTextHooks() = default;
TPrintLayoutTextHooks::~TPrintLayoutTextHooks() = default;

namespace {
TInstalledSlot<TBlockLookTextHooks*> gLookTextHooks;
TInstalledSlot<TBlockModelTextHooks*> gModelTextHooks;
TInstalledSlot<TConnectionTextHooks*> gConnTextHooks;
TInstalledSlot<TPrintLayoutTextHooks*> gPrintTextHooks;
int32_t gLoadContextWithoutGate = 0;
}  // namespace

TBlockLookTextHooks* InstallBlockLookTextHooks(TBlockLookTextHooks* hooks) {
  return gLookTextHooks.Install(hooks);
}
TBlockLookTextHooks* BlockLookTextHooks() { return gLookTextHooks; }
TBlockModelTextHooks* InstallBlockModelTextHooks(TBlockModelTextHooks* hooks) {
  return gModelTextHooks.Install(hooks);
}
TBlockModelTextHooks* BlockModelTextHooks() { return gModelTextHooks; }
TConnectionTextHooks* InstallConnectionTextHooks(TConnectionTextHooks* hooks) {
  return gConnTextHooks.Install(hooks);
}
TConnectionTextHooks* ConnectionTextHooks() { return gConnTextHooks; }
TPrintLayoutTextHooks* InstallPrintLayoutTextHooks(TPrintLayoutTextHooks* hooks) {
  return gPrintTextHooks.Install(hooks);
}
TPrintLayoutTextHooks* PrintLayoutTextHooks() { return gPrintTextHooks; }

int32_t CurrentLoadContext() {
  if (TModelCallGate* gate = ModelCallGate()) return gate->LoadContext();
  return gLoadContextWithoutGate;
}

void SetCurrentLoadContext(int32_t context) {
  gLoadContextWithoutGate = context;
  if (TModelCallGate* gate = ModelCallGate()) gate->SetLoadContext(context);
}

void TDllLoadParams::ClearModel() { Model = TDllFunction(); }

void TDllLoadParams::ClearAutoComp() {
  CompilerModule = TDllFunction();
  ModelName.clear();
  AltText.clear();
}

namespace {

std::string Words(std::initializer_list<std::string_view> words) {
  std::string out;
  for (std::string_view w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// A decimal number of the text formats; ids above 0x7FFFFFFF are written
// as negative numbers and read back through the same 32 bits.
bool ReadTextNumber(TTextFileStack& reader, const char*& cursor, int32_t& value) {
  return reader.ReadInt(cursor, &value);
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

// A position or size outside what a scheme can hold: reported, and the
// value is not taken.
void ReportBlockGeometryOutOfRange(TTextFileStack& reader, const std::string& prefix) {
  reader.ErrorF("BlockGeometryOutOfRange",
                u"%PREFIX: положение или размер блока вне допустимых пределов", "%PREFIX",
                prefix.c_str());
}

// Copies of the variables a subsystem's input and output blocks added to
// it; none for other blocks.
std::vector<TVar*> SubsystemPortVarCopies(TBlock& block) {
  std::vector<TVar*> copies;
  if (block.GetKind() != bkSubsystem || !block.VarStruct) return copies;
  for (TBlock* child = static_cast<TMacroBlock&>(block).FirstChild; child; child = child->Next) {
    TDualString* portName = nullptr;
    if (auto* in = dynamic_cast<TInputBlock*>(child)) portName = &in->PortName;
    else if (auto* out = dynamic_cast<TOutputBlock*>(child)) portName = &out->PortName;
    if (!portName || portName->IsEmpty()) continue;
    const int32_t at = block.VarStruct->IndexOfField(portName->GetUtf8());
    if (at >= 0) copies.push_back(block.VarStruct->GetField(at)->Clone());
  }
  return copies;
}

}  // namespace

// ------------------------------------------------------------------ writing

bool TBlock::SaveText(TBaseIO* stream, int32_t level, int32_t saveOption, bool omitIds,
                      bool withContent, const std::string& sourceText, bool withTranslationIds) {
  (void)saveOption;
  (void)withContent;
  const char* keyword = KindKeyword(GetKind());
  if (!keyword) return true;  // a plain block has no text form
  const std::string head = BlockTextHeadLine(*this, keyword, omitIds, withTranslationIds);
  const int32_t inner = IndentDeeper(level);
  if (!IOWriteIndentedLine(stream, head, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, inner)) return false;
  // A part that throws is reported and marked in the text; the block is
  // still closed so that the rest of the file reads.
  try {
    if (!SaveTextCommon(stream, IndentDeeper(inner), omitIds, sourceText, withTranslationIds))
      return false;
  } catch (const std::exception&) {
    MarkBlockSaveException(stream, Id, 0);
  }
  return IOWriteIndentedLine(stream, Kw_end, inner);
}

bool TBlock::SaveTextCommon(TBaseIO* stream, int32_t level, bool omitIds,
                            const std::string& sourceText, bool withTranslationIds) {
  (void)sourceText;
  (void)withTranslationIds;
  if (Parent && !omitIds) {
    if (!IOWriteIndentedLine(stream, TextKeywordIntPair(Kw_pos, X, Y), level)) return false;
    if (!IOWriteIndentedLine(stream, Words({Kw_layer, TextKeywordInt(Kw_id, LayerId)}), level))
      return false;
  }
  std::string line;
  if (Options & boNameHidden) AddTextWord(line, Kw_hidden);
  // A label moved off its place keeps the side it goes back to when it is
  // placed anew (an insertion, a resize), as the binary form keeps it. The
  // side comes first: reading it places the label, and the offset read
  // after it then stands.
  if (Options & boNameUp) AddTextWord(line, Kw_up);
  if (Options & boNameAtOffset) AddTextWord(line, TextKeywordIntPair(Kw_pos, NameDx, NameDy));
  if (Options & boNameTranslated) AddTextWord(line, Kw_translate);
  if (!line.empty() && !IOWriteIndentedLine(stream, Words({Kw_name, line}), level)) return false;

  line.clear();
  if (Options & boSizeable) AddTextWord(line, Kw_sizeable);
  if (Options & boPositionFixed) AddTextWord(line, Kw_fixpos);
  if (Options & boShowCross) AddTextWord(line, Kw_showcross);
  if (Options & boHidden) AddTextWord(line, Kw_hidden);
  if (!line.empty() && !IOWriteIndentedLine(stream, Words({Kw_options, line}), level))
    return false;

  if (!Remark.IsEmpty()) {
    try {
      if (!WriteLongTextLine(stream, Remark.Utf8(), std::string(Kw_comment) + " ", level,
                             level < 0 ? 0 : 1))
        return false;
    } catch (const std::exception&) {
      BlockSaveExceptionMsg(static_cast<int32_t>(Id), 1);
      IOWriteErrorMark(stream);
    }
  }

  if (VarStruct && !VarStruct->SaveFieldsText(stream, level, Kw_vars, static_cast<int32_t>(Id)))
    return false;
  if (AutoConns && !AutoConns->SaveText(stream, level)) return false;

  std::string xName;
  std::string yName;
  GetPictureBindings(&xName, &yName, nullptr, nullptr, nullptr);
  if (!xName.empty() && !IOWriteIndentedLine(stream, TextKeywordString(Kw_xvar, xName), level))
    return false;
  if (!yName.empty() && !IOWriteIndentedLine(stream, TextKeywordString(Kw_yvar, yName), level))
    return false;

  if (SimpleDisp && gLookTextHooks &&
      !gLookTextHooks->SaveSimpleDispText(SimpleDisp, stream, level, NameUtf8()))
    return false;
  if (Picture) {
    if (PictureIndex >= 0) {
      if (!IOWriteIndentedLine(stream, Words({Kw_picture, TextKeywordInt(Kw_id, PictureIndex), Kw_end}),
                               level))
        return false;
    } else if (gLookTextHooks && !gLookTextHooks->SavePictureText(Picture, stream, level)) {
      return false;
    }
  }

  if (SchemeProgramServices().ObjectClassesOn() && !Classes.IsEmpty() &&
      !IOWriteIndentedLine(stream, Classes.ToText(true), level))
    return false;

  // The flags travel on the model line only: without a library and a
  // function a read drops them (see LoadText).
  const bool modelLine = Model->Pair32.IsDefined() || Model->Pair64.IsDefined();
  if (modelLine) {
    line = Kw_dll;
    if (Model->Pair32.IsDefined()) WriteModelPair(line, Model->Pair32, Kw_file, Kw_func);
    if (Model->Pair64.IsDefined()) WriteModelPair(line, Model->Pair64, Kw_file64, Kw_func64);
    if (ModelFlags & bmCycle) AddTextWord(line, Kw_cycle);
    if (ModelFlags & bmDraw) AddTextWord(line, Kw_draw);
    if (ModelFlags & bmLockW) AddTextWord(line, Kw_lockw);
    if (ModelFlags & bmLockH) AddTextWord(line, Kw_lockh);
    if (ModelFlags & bmMouse) AddTextWord(line, Kw_mouse);
    if (ModelFlags & bmPass) AddTextWord(line, Kw_pass);
    if (ModelFlags & bmHint) AddTextWord(line, Kw_hint);
    if (ModelFlags & bmKey) AddTextWord(line, Kw_key);
    if (ModelFlags & bmSetup) AddTextWord(line, TextKeywordString(Kw_setup, SetupText));
    if (ModelFlags & bmAuto) AddTextWord(line, Kw_auto);
    if (!IOWriteIndentedLine(stream, line, level)) return false;
    if (gModelTextHooks) {
      try {
        if (!gModelTextHooks->SaveModelTextData(this, stream, level)) return false;
      } catch (const std::exception&) {
        BlockSaveExceptionMsg(static_cast<int32_t>(Id), 3);
        IOWriteErrorMark(stream);
      }
    }
  }

  if (UsesAutoCompModel()) {
    const std::string modelName = AutoCompHooks()->ModelName(AutoComp->Model);
    if (!modelName.empty()) {
      line = Kw_autocomp;
      // The compiler module too: without it the model cannot be found again.
      TDllFunction module = AutoCompModule.Get();
      if (module.Pair32.IsDefined()) WriteModelPair(line, module.Pair32, Kw_file, Kw_func);
      if (module.Pair64.IsDefined()) WriteModelPair(line, module.Pair64, Kw_file64, Kw_func64);
      AddTextWord(line, TextKeywordString(Kw_model, modelName));
      if (!AutoCompAltText.empty()) AddTextWord(line, TextKeywordString(Kw_alt, AutoCompAltText));
      if (!IOWriteIndentedLine(stream, line, level)) return false;
    }
  }

  // The size the model draws in goes with the "draw" word: without the
  // model line the next read has no "draw", and a size written here would
  // be gone from the save after it.
  if (modelLine && (ModelFlags & bmDraw) &&
      !IOWriteIndentedLine(stream, TextKeywordIntPair(Kw_rect, BlockData.Width, BlockData.Height),
                           level))
    return false;
  return true;
}

// ------------------------------------------------------------------ reading

bool TBlock::LoadTextHead(TTextFileStack& reader, const char*& cursor, TLoadParameters& params) {
  int32_t x = 0;
  int32_t y = 0;
  Id = 0;
  LongUidFree(TransId);
  if (!cursor || *cursor == 0) {
    X = 0;
    Y = 0;
    // A bare head names nothing: a root keeps the name it was made with,
    // a child made without one takes its kind's, as a head without a name
    // does (the writer leaves an empty name out).
    if (Parent && NameUtf8().empty()) SetName(DefaultNameInParent(*this));
    return true;
  }
  bool body = true;
  bool syntax = false;
  bool outOfRange = false;
  std::string wanted;
  for (;;) {
    const TLowerWord word(reader.ReadValueView(cursor));
    if (word.empty()) break;
    if (word == Kw_name) {
      wanted = UnescapeTextValue(reader.ReadValue(cursor));
    } else if (word == Kw_pos) {
      if (!ReadTextNumber(reader, cursor, x) || !ReadTextNumber(reader, cursor, y)) syntax = true;
      // A pair read only in part keeps the half that was read: it must fit
      // as well.
      if (!BlockCoordinateFits(x) || !BlockCoordinateFits(y)) {
        outOfRange = true;
        x = 0;
        y = 0;
      }
    } else if (word == Kw_id) {
      int32_t id = 0;
      if (!ReadTextNumber(reader, cursor, id)) {
        syntax = true;
      } else {
        Id = static_cast<uint32_t>(id);
        if (!params.KeepIds) {
          Id = 0;
          EnsureId();
        }
      }
    } else if (word == Kw_transid) {
      LongUidFromHex(TransId, std::string(reader.ReadValueView(cursor)));
      if (!params.KeepIds) LongUidFree(TransId);
    } else if (word == Kw_end) {
      body = false;
    } else {
      syntax = true;
    }
  }
  // A stored name may break the rules of block names (":" joins the names
  // of a path, so "A:B" would name B inside A): it is cleaned as a typed
  // name is, and the reader is told.
  bool cleaned = false;
  const std::string stored = wanted;
  wanted = SanitizeBlockName(stored, false, &cleaned);
  if (cleaned && !params.UseGivenName) {
    const std::string parentName = Parent ? Parent->GetFullNameOrRoot() : std::string();
    reader.ErrorF("BlockNameContainsInvalidChars",
                  u"%PREFIX: Имя блока содержит недопустимые символы \":$@\" (%OLDNAME), имя "
                  u"изменено на %NAME",
                  "%PREFIX", parentName.c_str(), "%OLDNAME", stored.c_str(), "%NAME",
                  wanted.c_str());
  }
  if (params.UseGivenName) {
    wanted = params.GivenName;
    params.UseGivenName = false;
    params.GivenName.clear();
    if (params.UniqueNames && Parent && NameUtf8() != wanted && !wanted.empty())
      Parent->ResolveNameClash(wanted, params.DupCounter, params.NumberedNames);
  } else if (params.UniqueNames && Parent && !wanted.empty() && NameUtf8() != wanted) {
    std::string free = wanted;
    if (!Parent->ResolveNameClash(free, params.DupCounter, params.NumberedNames)) {
      if (params.ReportRenames) {
        const std::string parentName = Parent->GetFullNameOrRoot();
        reader.ErrorF("BlockRenamed",
                      u"Блок с именем %OLDNAME уже есть в подсистеме %BLOCKNAME, имя изменено на "
                      u"%NAME",
                      "%OLDNAME", wanted.c_str(), "%BLOCKNAME", parentName.c_str(), "%NAME",
                      free.c_str());
      }
      wanted = free;
    }
  }
  if (wanted.empty() && !Parent) {
    // A root written without a name (its head may still hold an id or a
    // translation id) keeps the name it was made with, as a bare head does.
    wanted = NameUtf8();
  } else if (wanted.empty()) {
    wanted = DefaultNameInParent(*this);
  }
  if (NameUtf8() != wanted) SetName(wanted);
  X = x;
  Y = y;
  if (syntax) reader.SyntaxError(GetFullName().c_str());
  if (outOfRange) ReportBlockGeometryOutOfRange(reader, GetFullName());
  return body;
}

bool TBlock::LoadTextCommon(TTextFileStack& reader, std::string_view word,
                            const char*& cursor, TLoadParameters& params,
                            std::optional<TDllLoadParams>* modelSlot) {
  bool syntax = false;
  bool result = true;
  // The full name is made only for messages and sections that need it.
  const TMessagePrefix prefixText(
      [](void* block) { return static_cast<TBlock*>(block)->GetFullName(); }, this);
  auto prefix = [&]() -> const std::string& { return prefixText.Text(); };
  // The model's load data, made by the first line that fills it.
  TDllLoadParams* modelData = nullptr;
  auto needModelData = [&]() -> bool {
    if (!modelSlot) return false;
    modelData = modelSlot->has_value() ? &**modelSlot : &modelSlot->emplace();
    return true;
  };
  if (word == Kw_pos) {
    int32_t x = X;
    int32_t y = Y;
    if (!ReadTextNumber(reader, cursor, x) || !ReadTextNumber(reader, cursor, y)) {
      syntax = true;
    } else if (!BlockCoordinateFits(x) || !BlockCoordinateFits(y)) {
      ReportBlockGeometryOutOfRange(reader, prefix());
    } else {
      X = x;
      Y = y;
    }
  } else if (word == Kw_layer) {
    if (Parent) {
      const TLowerWord what(reader.ReadValueView(cursor));
      if (what == Kw_id) {
        int32_t id = 0;
        if (ReadTextNumber(reader, cursor, id))
          LayerId = id;
        else
          syntax = true;
      } else if (what == Kw_name) {
        const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
        TLayer* layer = Parent->FindLayerByName(name);
        LayerId = layer ? layer->Id : Parent->DefaultLayerId();
      } else {
        syntax = true;
      }
    }
  } else if (word == Kw_classes) {
    Classes.FromText(reader, cursor, params.Classes);
  } else if (word == Kw_comment) {
    Remark.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
  } else if (word == Kw_xvar || word == Kw_yvar) {
    const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
    const bool isX = word == Kw_xvar;
    if (Picture) {
      SetPictureBindings(isX ? name : std::string(), isX ? std::string() : name, std::string(),
                         std::string(), std::string(), isX, !isX, false, false, false);
    } else {
      if (!Displacement) Displacement = new TBlockDisplacement;
      (isX ? Displacement->XName : Displacement->YName) = name;
    }
  } else if (word == Kw_name) {
    for (;;) {
      const TLowerWord w(reader.ReadValueView(cursor));
      if (w.empty()) break;
      if (w == Kw_hidden) {
        Options |= boNameHidden;
      } else if (w == Kw_translate) {
        Options |= boNameTranslated;
      } else if (w == Kw_pos) {
        Options |= boNameAtOffset;
        int32_t dx = 0;
        int32_t dy = 0;
        if (ReadTextNumber(reader, cursor, dx) && ReadTextNumber(reader, cursor, dy)) {
          NameDx = static_cast<int16_t>(dx);
          NameDy = static_cast<int16_t>(dy);
        } else {
          syntax = true;
        }
      } else if (w == Kw_up) {
        Options |= boNameUp;
        PlaceNameLabel();
      } else {
        syntax = true;
      }
    }
  } else if (word == Kw_options) {
    for (;;) {
      const TLowerWord w(reader.ReadValueView(cursor));
      if (w.empty()) break;
      if (w == Kw_sizeable)
        Options |= boSizeable;
      else if (w == Kw_fixpos)
        Options |= boPositionFixed;
      else if (w == Kw_showcross)
        Options |= boShowCross;
      else if (w == Kw_hidden)
        Options |= boHidden;
      else if (w != Kw_fixed)
        syntax = true;
    }
  } else if (word == Kw_vars) {
    // Auto-connections read before were checked against the variables that
    // are replaced now: they would name variables the block no longer has.
    if (AutoConns) {
      delete AutoConns;
      AutoConns = nullptr;
    }
    // A subsystem's port variables come from its port blocks: when the
    // list follows the content they were added already and stay.
    std::vector<TVar*> portVars = SubsystemPortVarCopies(*this);
    ReplaceVarStruct(nullptr);
    auto* fields = new TStructVar();
    result = fields->ReadVarList(reader, prefixText, params.Structs, nullptr, true);
    for (TVar* port : portVars) {
      const int32_t at = fields->IndexOfField(port->NameUtf8());
      if (at >= 0)
        fields->ReplaceField(at, port);
      else
        fields->AppendField(port);
    }
    const int32_t kind = GetKind();
    if (kind == bkInput || kind == bkOutput) {
      if (fields->FieldCount() >= 2)
        reader.ErrorF("MultipleVarsInIOBlock",
                      u"%PREFIX: у внешних входов и выходов может быть только одна переменная",
                      "%PREFIX", prefix().c_str());
    } else if (kind != bkBusPort) {
      VarStruct = fields;
      BuildDefaultVars();
      fields = VarStruct;
      VarStruct = nullptr;
    }
    ReplaceVarStruct(fields);
    // The port table indexes the list just replaced: ports read before it
    // move to their new places.
    if (!portVars.empty()) static_cast<TMacroBlock*>(this)->RebuildPortTable();
  } else if (word == Kw_layout) {
    if (gLookTextHooks) {
      bool ok = true;
      TBlockSimpleDispParams* params2 = gLookTextHooks->LoadSimpleDispText(reader, NameUtf8(), ok);
      result = ok;
      if (params2) {
        if (Picture && BlockPictureHooks()) BlockPictureHooks()->DeletePicture(Picture);
        Picture = nullptr;
        if (SimpleDisp && BlockPictureHooks()) BlockPictureHooks()->DeleteSimpleDisp(SimpleDisp);
        SimpleDisp = params2;
        if (!(Options & boNameAtOffset)) PlaceNameLabel();
      }
    } else {
      // Nobody reads the section here: it is passed over whole, so that
      // its "end" does not end the block.
      syntax = true;
      SkipTextBlock(reader, true);
    }
  } else if (word == Kw_picture) {
    if (gLookTextHooks) {
      bool ok = true;
      TGraphContainer* picture =
          gLookTextHooks->LoadPictureText(reader, cursor, prefix(), params.Pictures, ok);
      result = ok;
      if (picture) {
        if (Picture && BlockPictureHooks()) BlockPictureHooks()->DeletePicture(Picture);
        if (SimpleDisp && BlockPictureHooks()) BlockPictureHooks()->DeleteSimpleDisp(SimpleDisp);
        SimpleDisp = nullptr;
        Picture = picture;
        if (!(Options & boNameAtOffset)) PlaceNameLabel();
      }
    } else {
      // A picture written in place is a section of its own ("picture id N
      // end" is one line): passed over whole, as above.
      syntax = true;
      bool oneLine = false;
      for (;;) {
        const TLowerWord w(reader.ReadValueView(cursor));
        if (w.empty()) break;
        oneLine = w == Kw_end;
      }
      if (!oneLine) SkipTextBlock(reader, true);
    }
  } else if (word == Kw_auto) {
    if (GetKind() == bkModel) {
      if (!AutoConns) AutoConns = new TNotifyHolder;
      result = AutoConns->ReadText(reader, prefix(), this) != 0;
      if (AutoConns->Count() == 0) {
        delete AutoConns;
        AutoConns = nullptr;
      }
    } else {
      reader.ErrorF("WrongPlaceForAutoSection",
                    u"%PREFIX: раздел auto может находиться только внутри dllblock", "%PREFIX",
                    prefix().c_str());
      // The section is read and dropped: read as body lines its "end"
      // would end the block early and shift the rest of the tree.
      TNotifyHolder dropped;
      result = dropped.ReadText(reader, prefix(), nullptr) != 0;
    }
  } else if (word == Kw_autocomp) {
    if (!needModelData()) {
      syntax = true;
    } else {
      modelData->ClearAutoComp();
      modelData->HasAutoComp = 1;
      for (;;) {
        const TLowerWord w(reader.ReadValueView(cursor));
        if (w.empty()) break;
        if (w == Kw_file)
          modelData->CompilerModule.Pair32.File.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
        else if (w == Kw_func)
          modelData->CompilerModule.Pair32.Func.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
        else if (w == Kw_file64)
          modelData->CompilerModule.Pair64.File.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
        else if (w == Kw_func64)
          modelData->CompilerModule.Pair64.Func.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
        else if (w == Kw_model)
          modelData->ModelName = UnescapeTextValue(reader.ReadValue(cursor));
        else if (w == Kw_alt)
          modelData->AltText = UnescapeTextValue(reader.ReadValue(cursor));
        else {
          result = false;
          break;
        }
      }
    }
  } else if (word == Kw_dll) {
    if (!needModelData()) {
      syntax = true;
    } else {
      modelData->ClearModel();
      modelData->HasDll = 1;
      for (;;) {
        const TLowerWord w(reader.ReadValueView(cursor));
        if (w.empty()) break;
        TDllFunction& m = modelData->Model;
        if (w == Kw_file) m.Pair32.File.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
        else if (w == Kw_file64) m.Pair64.File.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
        else if (w == Kw_func) m.Pair32.Func.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
        else if (w == Kw_func64) m.Pair64.Func.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
        else if (w == Kw_cycle) ModelFlags |= bmCycle;
        else if (w == Kw_draw) ModelFlags |= bmDraw;
        else if (w == Kw_hint) ModelFlags |= bmHint;
        else if (w == Kw_key) ModelFlags |= bmKey;
        else if (w == Kw_lockw) ModelFlags |= bmLockW;
        else if (w == Kw_lockh) ModelFlags |= bmLockH;
        else if (w == Kw_mouse) ModelFlags |= bmMouse;
        else if (w == Kw_pass) ModelFlags |= bmPass;
        else if (w == Kw_setup) {
          ModelFlags |= bmSetup;
          SetupText = UnescapeTextValue(reader.ReadValue(cursor));
        } else if (w == Kw_auto) ModelFlags |= bmAuto;
        else {
          result = false;
          break;
        }
      }
    }
  } else if (word == Kw_rect) {
    const std::string w = std::string(reader.ReadValueView(cursor));
    const std::string h = std::string(reader.ReadValueView(cursor));
    const long width = std::strtol(w.c_str(), nullptr, 10);
    const long height = std::strtol(h.c_str(), nullptr, 10);
    if (BlockDrawSizeFits(width) && BlockDrawSizeFits(height)) {
      BlockData.Width = static_cast<int32_t>(width);
      BlockData.Height = static_cast<int32_t>(height);
    } else {
      ReportBlockGeometryOutOfRange(reader, prefix());
    }
  } else if (word == Kw_blob) {
    if (!needModelData()) return false;
    int32_t k1 = 0;
    int32_t k2 = 0;
    int32_t inMemory = 0;
    if (!ReadTextNumber(reader, cursor, k1) || !ReadTextNumber(reader, cursor, k2) ||
        !ReadTextNumber(reader, cursor, inMemory))
      syntax = true;
    TBlockDataTextSaveBLOB* blob = modelData->Blobs.FindBlob(k1, k2, true);
    blob->StartWrite(inMemory != 0);
    bool ended = false;
    while (reader.NextLine(true)) {
      const char* line = reader.LineChars();
      if (std::string_view(line).rfind(Kw_endblob, 0) == 0) {
        ended = true;
        break;
      }
      if (!blob->WriteHex(line)) {
        result = false;
        break;
      }
    }
    blob->EndWrite();
    if (!ended) result = false;
  } else if (word == Kw_dlldata) {
    const TLowerWord what(reader.ReadValueView(cursor));
    if ((what == Kw_text || what == Kw_data) && !needModelData()) {
      syntax = true;
    } else if (what == Kw_text) {
      modelData->HasText = 1;
      modelData->LoadContext = CurrentLoadContext();
      modelData->Text.clear();
      bool ended = false;
      bool first = true;
      while (reader.NextLine(true)) {
        const char* line = reader.LineChars();
        const char* c = line;
        if (AsciiLower(reader.ReadWord(c)) == Kw_enddlldata) {
          ended = true;
          break;
        }
        if (!first) modelData->Text += "\r\n";
        modelData->Text += line;
        first = false;
      }
      if (!ended) result = false;
    } else if (what == Kw_data) {
      int32_t count = 0;
      // The block comes from malloc; the load record owns an array.
      char* bytes = ReadHexDataBlock(&reader, cursor, prefix().c_str(), &count);
      modelData->Data.reset();
      modelData->DataSize = 0;
      if (bytes) {
        modelData->Data = std::make_unique<char[]>(size_t(count > 0 ? count : 1));
        std::memcpy(modelData->Data.get(), bytes, size_t(count));
        modelData->DataSize = count;
      }
      std::free(bytes);
    } else {
      syntax = true;
    }
  } else {
    syntax = true;
  }
  if (syntax) reader.SyntaxError(prefix().c_str());
  return result;
}

bool TBlock::LoadText(TTextFileStack& reader, const char*& cursor, TLoadParameters& params) {
  std::optional<TDllLoadParams> modelData;  // only blocks with model lines make it
  const bool model = GetKind() == bkModel;
  if (model) {
    ModelFlags = 0;
    FillBlockData();
  }
  bool complete = true;
  if (LoadTextHead(reader, cursor, params)) {
    complete = false;
    while (reader.NextLine(true)) {
      const char* c = reader.LineChars();
      const TLowerWord word(reader.ReadValueView(c));
      if (word.empty()) continue;
      // Every "begin" of the body is a frame word only: skipping a second
      // one as a nested section would swallow the block's own lines and
      // its "end", and every later "end" would close the wrong level.
      if (word == Kw_begin) continue;
      if (word == Kw_end) {
        complete = true;
        break;
      }
      if (!LoadTextCommon(reader, word.View(), c, params, &modelData)) {
        SkipTextBlock(reader, false);
        const char* at = reader.LineChars();
        complete = AsciiLower(reader.ReadValueView(at)) == Kw_end;
        break;
      }
    }
  }
  // Model flags without a library and a function are never written: the
  // block reads as one without a model line.
  const bool modelLine = modelData && modelData->HasDll &&
                         (modelData->Model.Pair32.IsDefined() || modelData->Model.Pair64.IsDefined());
  if (!modelLine) ModelFlags = model ? static_cast<uint32_t>(bmCycle) : 0u;
  TextBodyRead(params);
  if (gModelTextHooks) {
    // The model layer is told about every block, with or without model lines.
    if (!modelData) modelData.emplace();
    gModelTextHooks->SetModelFromLoadData(this, params.KeepIds, *modelData, reader);
  } else if (modelData && modelData->HasDll) {
    Model = modelData->Model;
  }
  if (model && !(Options & boNameAtOffset)) PlaceNameLabel();
  return complete;
}
