// The text form of a subsystem read: its block part, its own sections
// (layers, class filters, editor, print layout) and its content, whose
// blocks, connections and buses are read by their own readers.

#include "scheme_files/subsystem_text_reader.h"

#include <optional>
#include <string>

#include "foundation/block_creation.h"
#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "scheme/connection.h"
#include "scheme/dll_load_params.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/subsystem_nesting.h"
#include "scheme_files/block_text.h"
#include "scheme_files/block_text_reader.h"
#include "scheme_files/connection_text_format.h"
#include "scheme_files/subsystem_editor_form.h"
#include "scheme_files/subsystem_layers_form.h"
#include "variables/struct_var.h"

namespace {

bool ReadContentText(TMacroBlock& s, TTextFileStack& reader, TLoadParameters& params) {
  const TLoadContextScope content(lcContent);
  const bool oldTopLevel = params.TopLevel;
  params.TopLevel = false;
  params.DupCounter = -1;
  while (s.FirstConn) delete s.FirstConn;
  while (s.FirstChild) delete s.FirstChild;
  // The children's models are attached as they are read: each library is
  // looked up once for all of them.
  TModelAttachScope attachPass;
  bool result = false;
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word.empty() || word == Kw_begin) continue;
    if (word == Kw_end) {
      result = true;
      break;
    }
    int32_t kind = -1;
    if (word == Kw_system) kind = bkSubsystem;
    else if (word == Kw_dllblock) kind = bkModel;
    else if (word == Kw_input) kind = bkInput;
    else if (word == Kw_output) kind = bkOutput;
    else if (word == Kw_port2) kind = bkBusPort;
    if (kind >= 0) {
      // A subsystem deeper than the readers go is dropped with its content,
      // which is skipped without recursing.
      const bool tooDeep =
          kind == bkSubsystem && TSubsystemReadDepth::Current() >= kMaxSubsystemNesting;
      TBlock* child = tooDeep ? nullptr : CreateBlockOfKind(kind, &s, nullptr, true, true);
      if (!child && kind == bkSubsystem && !tooDeep)
        child = new TMacroBlock(&s, std::string(), true);
      if (!child) {
        // No class for this kind is present: its section is dropped.
        if (tooDeep) {
          params.NestingRefused = true;
          reader.AddError(SubsystemNestingText(s.GetFullNameOrRoot()));
        } else {
          reader.SyntaxError(s.GetFullNameOrRoot().c_str());
        }
        const char* rest = c;
        bool headEnds = false;
        for (;;) {
          const TLowerWord w(reader.ReadValueView(rest));
          if (w.empty()) break;
          headEnds = w == Kw_end;
        }
        if (!headEnds) SkipTextBlock(reader, true);
        continue;
      }
      if (kind == bkSubsystem) {
        auto* sub = static_cast<TMacroBlock*>(child);
        if (sub->Layers.empty()) sub->EnsureDefaultLayer();
      }
      const bool ok = ReadBlockText(*child, reader, c, params);
      child->BindPictureVariables();
      if (!ok) break;
    } else if (word == Kw_conn || word == Kw_bus) {
      if (!ReadConnectionText(s, reader, word == Kw_bus, params)) break;
    } else {
      reader.SyntaxError(s.GetFullNameOrRoot().c_str());
    }
  }
  params.TopLevel = oldTopLevel;
  return result;
}

}  // namespace

bool ReadSubsystemText(TMacroBlock& s, TTextFileStack& reader, const char*& cursor,
                       TLoadParameters& params) {
  const TSubsystemReadDepth depth;
  const uint32_t keptNotices = s.EditorFlags & efNotices;
  if (!s.VarStruct) s.ReplaceVarStruct(new TStructVar());
  s.SetOptions(0);
  s.FillBlockData();
  s.IdRangeKnown = false;
  s.OpenAfterLoad = false;
  std::optional<TDllLoadParams> modelData;
  // The subsystem's own sections; the lines of every block go on to the
  // common reader.
  auto ownLine = [&](const TLowerWord& word, const char*& c) {
    bool goOn = true;
    if (word == Kw_content) {
      goOn = ReadContentText(s, reader, params);
    } else if (word == Kw_editor) {
      goOn = ReadSubsystemEditorText(s, reader, params.BitmapIds);
    } else if (word == Kw_layers) {
      goOn = ReadSubsystemLayersText(s, reader);
    } else if (word == Kw_print) {
      if (TPrintLayoutTextHooks* print = PrintLayoutTextHooks()) print->LoadPrintLayout(&s, reader);
    } else if (word == Kw_classfilters) {
      goOn = ReadSubsystemClassFiltersText(s, reader, c, params.KeepIds);
    } else {
      return TBlockBodyLine::Other;
    }
    return goOn ? TBlockBodyLine::Read : TBlockBodyLine::Broken;
  };
  const bool complete =
      !LoadTextHead(s, reader, cursor, params) ||
      ReadBlockTextBody(s, reader, params, &modelData, ownLine);

  for (TConnection* c = s.FirstConn; c;) {
    TConnection* next = c->Next;
    if (c->PointCount() == 0) {
      if (c->GetKind() == cnkBus) {
        const std::string prefix = s.GetFullNameOrRoot();
        const std::string name = c->BusName();
        reader.ErrorF("BusNotDefined", u"%PREFIX: шина \"%NAME\" не описана", "%PREFIX",
                      prefix.c_str(), "%NAME", name.c_str());
        // The ends on it become free points here, as the notices of its
        // deletion make them when they are on. Read with the notices off (a
        // scheme file, a transfer stream) they would otherwise keep naming a
        // bus that is gone: written without a bus, they read back as free
        // points, and the runtime id they hold could later be given to
        // another bus.
        for (TConnection* other = s.FirstConn; other; other = other->Next)
          if (other != c) other->DetachBus(c, false);
      }
      delete c;
    }
    c = next;
  }
  if (!modelData) modelData.emplace();  // no model lines: an empty record
  if (!modelData->Model.Pair32.IsDefined() && !modelData->Model.Pair64.IsDefined())
    s.SetModelFlags(0);
  s.FixUnknownLayers(s.DefaultLayerId());
  s.EditorFlags = (s.EditorFlags & ~efNotices) | keptNotices;
  if (TBlockModelTextHooks* hooks = BlockModelTextHooks()) {
    hooks->SetModelFromLoadData(&s, params.KeepIds, *modelData, reader);
  } else if (modelData->HasDll) {
    s.SetModelReference(modelData->Model);
  }
  s.UpdateNameLabel();
  if (s.OpenAfterLoad && !s.Window && params.OpenWindows) s.ShowWindow();
  return complete;
}
