// The text form of a plain block read: the head line, the body lines every
// kind shares by keyword, its appearance and picture read by the picture
// library's own readers.

#include "scheme_files/block_text_reader.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/block_names.h"
#include "foundation/hex_data.h"
#include "foundation/long_uid.h"
#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "pictures/picture_list.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/block_displacement.h"
#include "scheme/block_geometry_limits.h"
#include "scheme/default_block_name.h"
#include "scheme/dll_load_params.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/notify_holder.h"
#include "scheme/picture_hooks.h"
#include "scheme/port_block.h"
#include "scheme/scheme_program_services.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme_files/auto_connections_form.h"
#include "scheme_files/var_text_reader.h"
#include "variables/message_prefix.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "scheme_files/picture_text_reader.h"

namespace {

// A decimal number of the text formats; ids above 0x7FFFFFFF are written
// as negative numbers and read back through the same 32 bits.
bool ReadTextNumber(TTextFileStack& reader, const char*& cursor, int32_t& value) {
  return reader.ReadInt(cursor, &value);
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
    auto* port = dynamic_cast<TPortBlock*>(child);
    if (!port || port->PortName.IsEmpty()) continue;
    const int32_t at = block.VarStruct->IndexOfField(port->PortName.GetUtf8());
    if (at >= 0) copies.push_back(block.VarStruct->GetField(at)->Clone());
  }
  return copies;
}

}  // namespace

bool LoadTextHead(TBlock& b, TTextFileStack& reader, const char*& cursor,
                       TLoadParameters& params) {
  int32_t x = 0;
  int32_t y = 0;
  b.SetId(0);
  b.ClearTransId();
  if (!cursor || *cursor == 0) {
    b.SetStoredPos(0, 0);
    // A bare head names nothing: a root keeps the name it was made with,
    // a child made without one takes its kind's, as a head without a name
    // does (the writer leaves an empty name out).
    if (b.Parent && b.NameUtf8().empty()) b.SetName(DefaultNameInParent(b));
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
        b.SetId(static_cast<uint32_t>(id));
        if (!params.KeepIds) {
          b.SetId(0);
          b.EnsureId();
        }
      }
    } else if (word == Kw_transid) {
      b.SetTransIdFromHex(std::string(reader.ReadValueView(cursor)));
      if (!params.KeepIds) b.ClearTransId();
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
    const std::string parentName = b.Parent ? b.Parent->GetFullNameOrRoot() : std::string();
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
    if (params.UniqueNames && b.Parent && b.NameUtf8() != wanted && !wanted.empty())
      b.Parent->ResolveNameClash(wanted, params.DupCounter, params.NumberedNames);
  } else if (params.UniqueNames && b.Parent && !wanted.empty() && b.NameUtf8() != wanted) {
    std::string free = wanted;
    if (!b.Parent->ResolveNameClash(free, params.DupCounter, params.NumberedNames)) {
      if (params.ReportRenames) {
        const std::string parentName = b.Parent->GetFullNameOrRoot();
        reader.ErrorF("BlockRenamed",
                      u"Блок с именем %OLDNAME уже есть в подсистеме %BLOCKNAME, имя изменено на "
                      u"%NAME",
                      "%OLDNAME", wanted.c_str(), "%BLOCKNAME", parentName.c_str(), "%NAME",
                      free.c_str());
      }
      wanted = free;
    }
  }
  if (wanted.empty() && !b.Parent) {
    // A root written without a name (its head may still hold an id or a
    // translation id) keeps the name it was made with, as a bare head does.
    wanted = b.NameUtf8();
  } else if (wanted.empty()) {
    wanted = DefaultNameInParent(b);
  }
  if (b.NameUtf8() != wanted) b.SetName(wanted);
  b.SetStoredPos(x, y);
  if (syntax) reader.SyntaxError(b.GetFullName().c_str());
  if (outOfRange) ReportBlockGeometryOutOfRange(reader, b.GetFullName());
  return body;
}

// ------------------------------------------------------ body lines, by keyword

namespace {

// One body line of a block's text form: the reader stands after its
// keyword. A reader sets Syntax for a line it cannot take (reported once,
// after it) and clears Result to stop the body.
struct TBlockTextLine {
  TBlock& Block;
  TTextFileStack& Reader;
  const char*& Cursor;
  TLoadParameters& Params;
  std::optional<TDllLoadParams>* ModelSlot;
  const TMessagePrefix& PrefixText;
  bool Syntax = false;
  bool Result = true;

  const std::string& Prefix() const { return PrefixText.Text(); }
  // The model's load data, made by the first line that fills it; null
  // where the block takes none.
  TDllLoadParams* ModelData() {
    if (!ModelSlot) return nullptr;
    return ModelSlot->has_value() ? &**ModelSlot : &ModelSlot->emplace();
  }
  // The next word of the line, lower-cased; false (and empty) at its end.
  bool NextWord(TLowerWord& word) {
    word.Assign(Reader.ReadValueView(Cursor));
    return !word.empty();
  }
  std::string NextText() { return UnescapeTextValue(Reader.ReadValue(Cursor)); }
  bool NextNumber(int32_t& value) { return ReadTextNumber(Reader, Cursor, value); }
};

void ReadPosLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  int32_t x = b.X;
  int32_t y = b.Y;
  if (!line.NextNumber(x) || !line.NextNumber(y)) {
    line.Syntax = true;
  } else if (!BlockCoordinateFits(x) || !BlockCoordinateFits(y)) {
    ReportBlockGeometryOutOfRange(line.Reader, line.Prefix());
  } else {
    b.SetStoredPos(x, y);
  }
}

void ReadLayerLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  if (!b.Parent) return;
  TLowerWord what;
  line.NextWord(what);
  if (what == Kw_id) {
    int32_t id = 0;
    if (line.NextNumber(id))
      b.SetLayerId(id);
    else
      line.Syntax = true;
  } else if (what == Kw_name) {
    TLayer* layer = b.Parent->FindLayerByName(line.NextText());
    b.SetLayerId(layer ? layer->Id : b.Parent->DefaultLayerId());
  } else {
    line.Syntax = true;
  }
}

void ReadClassesLine(TBlockTextLine& line) {
  line.Block.Classes.FromText(line.Reader, line.Cursor, line.Params.Classes);
}

void ReadCommentLine(TBlockTextLine& line) { line.Block.SetRemark(line.NextText()); }

// "xvar" and "yvar": the variable that moves the block along one axis.
void ReadDisplacementLine(TBlockTextLine& line, bool isX) {
  TBlock& b = line.Block;
  const std::string name = line.NextText();
  if (b.Picture) {
    b.SetPictureBindings(isX ? name : std::string(), isX ? std::string() : name, std::string(),
                         std::string(), std::string(), isX, !isX, false, false, false);
  } else {
    TBlockDisplacement& displacement = b.MakeDisplacement();
    (isX ? displacement.XName : displacement.YName) = name;
  }
}
void ReadXVarLine(TBlockTextLine& line) { ReadDisplacementLine(line, true); }
void ReadYVarLine(TBlockTextLine& line) { ReadDisplacementLine(line, false); }

void ReadNameLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  for (TLowerWord w; line.NextWord(w);) {
    if (w == Kw_hidden) {
      b.AddOptions(boNameHidden);
    } else if (w == Kw_translate) {
      b.AddOptions(boNameTranslated);
    } else if (w == Kw_pos) {
      b.AddOptions(boNameAtOffset);
      int32_t dx = 0;
      int32_t dy = 0;
      if (line.NextNumber(dx) && line.NextNumber(dy)) {
        b.SetNameOffset(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
      } else {
        line.Syntax = true;
      }
    } else if (w == Kw_up) {
      b.AddOptions(boNameUp);
      b.PlaceNameLabel();
    } else {
      line.Syntax = true;
    }
  }
}

void ReadOptionsLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  for (TLowerWord w; line.NextWord(w);) {
    if (w == Kw_sizeable)
      b.AddOptions(boSizeable);
    else if (w == Kw_fixpos)
      b.AddOptions(boPositionFixed);
    else if (w == Kw_showcross)
      b.AddOptions(boShowCross);
    else if (w == Kw_hidden)
      b.AddOptions(boHidden);
    else if (w != Kw_fixed)
      line.Syntax = true;
  }
}

void ReadVarsLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  // Auto-connections read before were checked against the variables that
  // are replaced now: they would name variables the block no longer has.
  b.DeleteAutoConns();
  // A subsystem's port variables come from its port blocks: when the
  // list follows the content they were added already and stay.
  std::vector<TVar*> portVars = SubsystemPortVarCopies(b);
  b.ReplaceVarStruct(nullptr);
  auto* fields = new TStructVar();
  line.Result = TVarTextReader(line.Reader).ReadList(*fields, line.PrefixText, line.Params.Structs,
                                                    nullptr, true);
  for (TVar* port : portVars) {
    const int32_t at = fields->IndexOfField(port->NameUtf8());
    if (at >= 0)
      fields->ReplaceField(at, port);
    else
      fields->AppendField(port);
  }
  const int32_t kind = b.GetKind();
  if (kind == bkInput || kind == bkOutput) {
    if (fields->FieldCount() >= 2)
      line.Reader.ErrorF("MultipleVarsInIOBlock",
                         u"%PREFIX: у внешних входов и выходов может быть только одна переменная",
                         "%PREFIX", line.Prefix().c_str());
  } else if (kind != bkBusPort) {
    fields = b.WithDefaultVars(fields);
  }
  b.ReplaceVarStruct(fields);
  // The port table indexes the list just replaced: ports read before it
  // move to their new places.
  if (!portVars.empty()) static_cast<TMacroBlock&>(b).RebuildPortTable();
}

// The block's look read by the picture library: the old picture or simple
// look gives way to the new one.
void ReadLayoutLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  auto look = std::make_unique<TBlockSimpleDispParams>();
  TPictureTextReader(line.Reader).ReadSimpleDisp(*look, b.NameUtf8());
  // Only the picture library gives a look back when its block goes: without
  // it (a reader on its own) the line is read and its look dropped.
  if (!BlockPictureHooks()) return;
  if (b.Picture) BlockPictureHooks()->DeletePicture(b.Picture);
  b.TakePicture(nullptr);
  if (b.SimpleDisp) BlockPictureHooks()->DeleteSimpleDisp(b.SimpleDisp);
  b.TakeSimpleDisp(look.release());
  b.UpdateNameLabel();
}

void ReadPictureLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  auto picture = std::make_unique<TGraphContainer>();
  line.Result = TPictureTextReader(line.Reader, static_cast<TPictureList*>(line.Params.Pictures),
                                   line.Params.BitmapIds)
                    .ReadPicture(*picture, line.Cursor, line.Prefix());
  // A block frees its picture through the installed picture hooks: without
  // them the picture is read past and dropped, as nobody could free it.
  if (!picture->First || !BlockPictureHooks()) return;
  // The "xvar" and "yvar" lines stand before the picture: the names they
  // left in the displacement go into the picture's bindings.
  b.SetPicture(picture.release());
  b.UpdateNameLabel();
}

void ReadAutoLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  if (b.GetKind() == bkModel) {
    TNotifyHolder& autoConns = b.MakeAutoConns();
    line.Result = ReadAutoConnectionsText(autoConns, line.Reader, line.Prefix(), &b) != 0;
    if (autoConns.Count() == 0) b.DeleteAutoConns();
    return;
  }
  line.Reader.ErrorF("WrongPlaceForAutoSection",
                     u"%PREFIX: раздел auto может находиться только внутри dllblock", "%PREFIX",
                     line.Prefix().c_str());
  // The section is read and dropped: read as body lines its "end" would
  // end the block early and shift the rest of the tree.
  TNotifyHolder dropped;
  line.Result = ReadAutoConnectionsText(dropped, line.Reader, line.Prefix(), nullptr) != 0;
}

// The file, function, model and alternative text words of an "autocomp"
// line; false at a word it does not know.
bool ReadAutoCompWord(TBlockTextLine& line, const TLowerWord& w, TDllLoadParams& data) {
  TDllFunction& module = data.CompilerModule;
  if (w == Kw_file) module.Pair32.File.SetUtf8(line.NextText());
  else if (w == Kw_func) module.Pair32.Func.SetUtf8(line.NextText());
  else if (w == Kw_file64) module.Pair64.File.SetUtf8(line.NextText());
  else if (w == Kw_func64) module.Pair64.Func.SetUtf8(line.NextText());
  else if (w == Kw_model) data.ModelName = line.NextText();
  else if (w == Kw_alt) data.AltText = line.NextText();
  else return false;
  return true;
}

void ReadAutoCompLine(TBlockTextLine& line) {
  TDllLoadParams* data = line.ModelData();
  if (!data) {
    line.Syntax = true;
    return;
  }
  data->ClearAutoComp();
  data->HasAutoComp = 1;
  for (TLowerWord w; line.NextWord(w);) {
    if (!ReadAutoCompWord(line, w, *data)) {
      line.Result = false;
      return;
    }
  }
}

// The model's flag words of a "dll" line.
constexpr struct {
  std::string_view Word;
  int32_t Flag;
} kModelFlagWords[] = {
    {Kw_cycle, bmCycle}, {Kw_draw, bmDraw},   {Kw_hint, bmHint}, {Kw_key, bmKey},
    {Kw_lockw, bmLockW}, {Kw_lockh, bmLockH}, {Kw_mouse, bmMouse}, {Kw_pass, bmPass},
    {Kw_auto, bmAuto},
};

// The file and function words, the flags and "setup" of a "dll" line;
// false at a word it does not know.
bool ReadModelWord(TBlockTextLine& line, const TLowerWord& w, TDllFunction& model) {
  TBlock& b = line.Block;
  if (w == Kw_file) {
    model.Pair32.File.SetUtf8(line.NextText());
  } else if (w == Kw_file64) {
    model.Pair64.File.SetUtf8(line.NextText());
  } else if (w == Kw_func) {
    model.Pair32.Func.SetUtf8(line.NextText());
  } else if (w == Kw_func64) {
    model.Pair64.Func.SetUtf8(line.NextText());
  } else if (w == Kw_setup) {
    b.AddModelFlags(bmSetup);
    b.SetSetupText(line.NextText());
  } else {
    for (const auto& flag : kModelFlagWords) {
      if (w == flag.Word) {
        b.AddModelFlags(flag.Flag);
        return true;
      }
    }
    return false;
  }
  return true;
}

void ReadDllLine(TBlockTextLine& line) {
  TDllLoadParams* data = line.ModelData();
  if (!data) {
    line.Syntax = true;
    return;
  }
  data->ClearModel();
  data->HasDll = 1;
  for (TLowerWord w; line.NextWord(w);) {
    if (!ReadModelWord(line, w, data->Model)) {
      line.Result = false;
      return;
    }
  }
}

void ReadRectLine(TBlockTextLine& line) {
  TBlock& b = line.Block;
  const std::string w = std::string(line.Reader.ReadValueView(line.Cursor));
  const std::string h = std::string(line.Reader.ReadValueView(line.Cursor));
  const long width = std::strtol(w.c_str(), nullptr, 10);
  const long height = std::strtol(h.c_str(), nullptr, 10);
  if (BlockDrawSizeFits(width) && BlockDrawSizeFits(height)) {
    b.SetStoredSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
  } else {
    ReportBlockGeometryOutOfRange(line.Reader, line.Prefix());
  }
}

// A model's stored object: hex lines up to "endblob".
void ReadBlobLine(TBlockTextLine& line) {
  TDllLoadParams* data = line.ModelData();
  if (!data) {
    line.Result = false;
    return;
  }
  int32_t k1 = 0;
  int32_t k2 = 0;
  int32_t inMemory = 0;
  if (!line.NextNumber(k1) || !line.NextNumber(k2) || !line.NextNumber(inMemory)) line.Syntax = true;
  TBlockDataTextSaveBLOB* blob = data->Blobs.FindBlob(k1, k2, true);
  blob->StartWrite(inMemory != 0);
  bool ended = false;
  while (line.Reader.NextLine(true)) {
    const char* text = line.Reader.LineChars();
    if (std::string_view(text).rfind(Kw_endblob, 0) == 0) {
      ended = true;
      break;
    }
    if (!blob->WriteHex(text)) {
      line.Result = false;
      break;
    }
  }
  blob->EndWrite();
  if (!ended) line.Result = false;
}

// "dlldata text": the model's text lines up to "enddlldata".
void ReadModelTextLines(TBlockTextLine& line, TDllLoadParams& data) {
  data.HasText = 1;
  data.LoadContext = CurrentLoadContext();
  data.Text.clear();
  bool ended = false;
  bool first = true;
  while (line.Reader.NextLine(true)) {
    const char* text = line.Reader.LineChars();
    const char* c = text;
    if (AsciiLower(line.Reader.ReadWord(c)) == Kw_enddlldata) {
      ended = true;
      break;
    }
    if (!first) data.Text += "\r\n";
    data.Text += text;
    first = false;
  }
  if (!ended) line.Result = false;
}

// "dlldata data": the model's bytes as a hex block.
void ReadModelDataBlock(TBlockTextLine& line, TDllLoadParams& data) {
  int32_t count = 0;
  // The block comes from malloc; the load record owns an array.
  char* bytes = ReadHexDataBlock(&line.Reader, line.Cursor, line.Prefix().c_str(), &count);
  data.Data.reset();
  data.DataSize = 0;
  if (bytes) {
    data.Data = std::make_unique<char[]>(size_t(count > 0 ? count : 1));
    std::memcpy(data.Data.get(), bytes, size_t(count));
    data.DataSize = count;
  }
  std::free(bytes);
}

void ReadDllDataLine(TBlockTextLine& line) {
  TLowerWord what;
  line.NextWord(what);
  const bool text = what == Kw_text;
  if (!text && what != Kw_data) {
    line.Syntax = true;
    return;
  }
  TDllLoadParams* data = line.ModelData();
  if (!data) {
    line.Syntax = true;
  } else if (text) {
    ReadModelTextLines(line, *data);
  } else {
    ReadModelDataBlock(line, *data);
  }
}

constexpr struct {
  std::string_view Word;
  void (*Read)(TBlockTextLine&);
} kBlockLineReaders[] = {
    {Kw_pos, ReadPosLine},         {Kw_layer, ReadLayerLine},     {Kw_classes, ReadClassesLine},
    {Kw_comment, ReadCommentLine}, {Kw_xvar, ReadXVarLine},       {Kw_yvar, ReadYVarLine},
    {Kw_name, ReadNameLine},       {Kw_options, ReadOptionsLine}, {Kw_vars, ReadVarsLine},
    {Kw_layout, ReadLayoutLine},   {Kw_picture, ReadPictureLine}, {Kw_auto, ReadAutoLine},
    {Kw_autocomp, ReadAutoCompLine}, {Kw_dll, ReadDllLine},       {Kw_rect, ReadRectLine},
    {Kw_blob, ReadBlobLine},       {Kw_dlldata, ReadDllDataLine},
};

}  // namespace

bool LoadTextCommon(TBlock& b, TTextFileStack& reader, std::string_view word,
                       const char*& cursor, TLoadParameters& params,
                       std::optional<TDllLoadParams>* modelSlot) {
  // The full name is made only for messages and sections that need it.
  const TMessagePrefix prefixText(
      [](void* block) { return static_cast<TBlock*>(block)->GetFullName(); }, &b);
  TBlockTextLine line{b, reader, cursor, params, modelSlot, prefixText};
  line.Syntax = true;
  for (const auto& entry : kBlockLineReaders) {
    if (word == entry.Word) {
      line.Syntax = false;
      entry.Read(line);
      break;
    }
  }
  if (line.Syntax) reader.SyntaxError(line.Prefix().c_str());
  return line.Result;
}

bool ReadBlockTextBody(TBlock& b, TTextFileStack& reader, TLoadParameters& params,
                       std::optional<TDllLoadParams>* modelData, const TOwnBodyLine& ownLine) {
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word.empty() || word == Kw_begin) continue;
    if (word == Kw_end) return true;
    const TBlockBodyLine own = ownLine ? ownLine(word, c) : TBlockBodyLine::Other;
    if (own == TBlockBodyLine::Broken) return false;
    if (own == TBlockBodyLine::Read) continue;
    if (!LoadTextCommon(b, reader, word.View(), c, params, modelData)) {
      SkipTextBlock(reader, false);
      const char* at = reader.LineChars();
      return AsciiLower(reader.ReadValueView(at)) == Kw_end;
    }
  }
  return false;
}

bool ReadPlainBlockText(TBlock& b, TTextFileStack& reader, const char*& cursor,
                        TLoadParameters& params) {
  std::optional<TDllLoadParams> modelData;  // only blocks with model lines make it
  const bool model = b.GetKind() == bkModel;
  if (model) {
    b.SetModelFlags(0);
    b.FillBlockData();
  }
  const bool complete =
      !LoadTextHead(b, reader, cursor, params) ||
      ReadBlockTextBody(b, reader, params, &modelData, nullptr);
  // b.Model flags without a library and a function are never written: the
  // block reads as one without a model line.
  const bool modelLine = modelData && modelData->HasDll &&
                         (modelData->Model.Pair32.IsDefined() || modelData->Model.Pair64.IsDefined());
  if (!modelLine) b.SetModelFlags(model ? static_cast<uint32_t>(bmCycle) : 0u);
  b.TextBodyRead(params);
  if (TBlockModelTextHooks* models = BlockModelTextHooks()) {
    // The model layer is told about every block, with or without model lines.
    if (!modelData) modelData.emplace();
    models->SetModelFromLoadData(&b, params.KeepIds, *modelData, reader);
  } else if (modelData && modelData->HasDll) {
    b.SetModelReference(modelData->Model);
  }
  if (model) b.UpdateNameLabel();
  return complete;
}
