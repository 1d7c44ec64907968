// Service functions for log lines, block descriptions and block files, and
// for creating blocks and subsystems in a scheme. The creating functions
// end with one epilogue that keeps windows, calculation arrays and links in
// step. Every refusal is silent.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "execution/engine_host.h"
#include "foundation/base_io.h"
#include "foundation/block_creation.h"
#include "foundation/block_names.h"
#include "foundation/debug_log.h"
#include "foundation/file_listing.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "foundation/path_macros.h"
#include "foundation/utf_codec.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/general_words.h"
#include "platform/file_system.h"
#include "scheme/block.h"
#include "scheme/class_filter_states_binary.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/block_file_insertion.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "scheme_files/subsystem_layers_form.h"
#include "scheme_files/subsystem_settings_copy.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "service_api/compiler_module_steps.h"
#include "service_api/program_value_host.h"
#include "service_api/service_handles.h"
#include "service_api/subsystem_change_epilogue.h"
#include "service_api/zpx_model_api.h"

namespace {

// Load and save codes of a block copied through its binary form.
constexpr int32_t kCreationCopyWrite = 16;
constexpr int32_t kCreationCopyRead = 15;

std::string CreationText(const char* text) { return text ? std::string(text) : std::string(); }
std::string CreationText(const ZPX_WCHAR* text) { return text ? WideToUtf8(text) : std::string(); }
QString CreationPath(const char* text) { return text ? QString::fromUtf8(text) : QString(); }
QString CreationPath(const ZPX_WCHAR* text) { return text ? UStrFromChars(text) : QString(); }

int32_t CreationKindOfCode(int32_t code) {
  switch (code) {
    case 1: return bkSubsystem;
    case 2: return bkModel;
    case 4: return bkInput;
    case 8: return bkOutput;
    case 64: return bkBusPort;
    default: return -1;
  }
}

const char* CreationDefaultName(int32_t kind) {
  switch (kind) {
    case bkSubsystem: return "Sys1";
    case bkModel: return "Block1";
    case bkInput: return "Input1";
    case bkOutput: return "Output1";
    default: return "Port1";
  }
}

// After every creation: the epilogue for the target and, when asked, for
// its parent.
void CreationEpilogue(TMacroBlock* target, bool withParent) {
  SubsystemChangeEpilogue(target);
  if (withParent && target->Parent) SubsystemChangeEpilogue(target->Parent);
}

bool WriteLogLine(const QString& fileName, const std::string& text, bool truncate) {
  const std::string line = text + "\r\n";
  const QByteArray bytes(line.data(), qsizetype(line.size()));
  // Neither a new log nor a line added goes through a link at the name.
  return truncate ? ReplaceWholeFile(ExpandPath(fileName), bytes) : AppendToFileNoFollow(ExpandPath(fileName), bytes);
}

int32_t LogString(const QString& fileName, const std::string& text, int32_t newFile) {
  if (!fileName.isEmpty()) return WriteLogLine(fileName, text, newFile != 0) ? 1 : 0;
  if (LogLevel.load() == 0) return 0;
  DebugLogWriteStr(QString::fromStdString(text), true);
  return 1;
}

std::string BlockInfoText(void* handle) {
  TBlock* block = ServiceBlock(handle);
  // The kind prefixes are program-wide general words.
  if (!block) return UnicodeStrToUtf8(GeneralWord(gwMsgBlockTypeError));
  std::string prefix;
  switch (block->GetKind()) {
    case bkSubsystem: prefix = UnicodeStrToUtf8(GeneralWord(gwMsgBlockTypeSystem)); break;
    case bkModel: prefix = UnicodeStrToUtf8(GeneralWord(gwMsgBlockTypeBlock)); break;
    case bkInput: prefix = UnicodeStrToUtf8(GeneralWord(gwMsgBlockTypeInput)); break;
    case bkOutput: prefix = UnicodeStrToUtf8(GeneralWord(gwMsgBlockTypeOutput)); break;
    default: break;
  }
  return prefix + ": \"" + block->GetFullName() + "\" (" + std::to_string(block->X) + "," +
         std::to_string(block->Y) + ")";
}

void BlockInfo(void* handle, const QString& fileName, const std::string* title) {
  const std::string text = BlockInfoText(handle);
  if (!fileName.isEmpty()) {
    WriteLogLine(fileName, title ? *title + " " + text : text, false);
    return;
  }
  const QString caption = title ? QString::fromStdString(*title) : QStringLiteral("zpxdebugBlockInfo");
  ShowMessageBoxUtf8Str(text, UStrChars(caption), MB_ICONINFORMATION);
}

int32_t SaveBlockToFile(void* handle, const QString& fileName, int32_t options) {
  if (!OnEngineMainThread() || fileName.isEmpty()) return 0;
  TBlock* block = ServiceBlock(handle);
  if (!block || block->GetKind() == bkBusPort) return 0;
  const QString path = ExpandPath(fileName);
  GlobalDataDirectory.Clear();
  if (options & 1) EnsureDirectory(QFileInfo(path).absolutePath());
  const bool ok = SaveBlockFile(false, block, path, false, false);
  GlobalDataDirectory.Clear();
  return ok ? 1 : 0;
}

TBlock* CreateBlock(void* subsystem, int32_t code, const std::string* name, int32_t x, int32_t y) {
  try {
    auto* target = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
    const int32_t kind = CreationKindOfCode(code);
    if (!target || kind < 0) return nullptr;
    // A name no scheme file could give back (":", "$" or "@" in it) is made
    // valid as a pasted block's is, silently: the model asks for the block
    // it gets, not for the name.
    const std::string wanted =
        SanitizeBlockName(name && !name->empty() ? *name : CreationDefaultName(kind), false);
    TBlock* block = CreateBlockOfKind(kind, target, wanted.c_str(), true, false);
    if (!block) return nullptr;
    block->X = x;
    block->Y = y;
    CreationEpilogue(target, false);
    return block;
  } catch (...) {
    return nullptr;
  }
}

TMacroBlock* CreateSystem(void* subsystem, const std::string* name, int32_t x, int32_t y,
                          void* sourceHandle, int32_t options) {
  auto* target = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
  if (!target) return nullptr;
  auto* source = static_cast<TMacroBlock*>(ServiceBlock(sourceHandle, TServiceBlockKind::Subsystem));
  // Made valid as the name of a created block (see above).
  const std::string wanted = SanitizeBlockName(name && !name->empty() ? *name : "Sys1", false);
  // Always the standard contents of a new subsystem (variables, a layer and
  // a configuration): the scheme code relies on them.
  auto* created = static_cast<TMacroBlock*>(CreateBlockOfKind(bkSubsystem, target, wanted.c_str(), true, false));
  if (!created) return nullptr;
  if (source && (options & 1)) {
    TLocalMemIO layers;
    layers.Create(0, 1024);
    if (SaveLayersBin(*source, &layers)) {
      layers.Seek(0);
      LoadLayersBin(*created, &layers);
    }
  }
  created->X = x;
  created->Y = y;
  if (source && (options & 2)) CopyEditorSettings(*created, source, false);
  if (source && (options & 4)) {
    created->DefaultTitle = source->DefaultTitle;
    created->Title = source->Title;
    created->WinLeft = source->WinLeft;
    created->WinTop = source->WinTop;
    created->WinWidth = source->WinWidth;
    created->WinHeight = source->WinHeight;
  }
  CreationEpilogue(target, false);
  return created;
}

TBlock* CreateFromFile(const QString& fileName, void* subsystem, int32_t x, int32_t y,
                       ZPX_BLOCKDESCRIPTION* description) {
  try {
    const std::string folder = ProgramValueHost()->SchemeFolder();
    const QString path = folder.empty() ? ExpandPath(fileName)
                                        : ExpandFileNameRelative(fileName, QString::fromStdString(folder));
    auto* target = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
    if (!target || path.isEmpty() || !QFileInfo::exists(path)) return nullptr;
    TBlock* block = InsertFromFile(target, path, x, y, false, false);
    if (!block) return nullptr;
    if (description) block->FillDescription(description);
    CompileNewBlockModel(block);
    CreationEpilogue(target, false);
    return block;
  } catch (...) {
    return nullptr;
  }
}

// The source's binary form read into a new block of its kind; null (and no
// new block left behind) when that fails.
TBlock* DuplicateBlock(void* blockHandle, void* subsystem, int32_t x, int32_t y,
                       ZPX_BLOCKDESCRIPTION* description) {
  TBlock* source = ServiceBlock(blockHandle);
  auto* target = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
  if (!source || !target) return nullptr;
  TBlock* copy = nullptr;
  try {
    copy = CreateBlockOfKind(source->GetKind(), target, nullptr, true, true);
    if (!copy) return nullptr;
    bool ok = false;
    {
      TLoadContextScope context(kCreationCopyWrite);
      TEmptyIO measure;
      if (SaveBinBody(*source, &measure, 0) && measure.GetPosition() > 0) {
        TLocalMemIO bytes;
        bytes.Create(measure.GetPosition(), TLocalMemIO::AdaptiveStep);
        if (SaveBinBody(*source, &bytes, 0)) {
          bytes.Seek(0);
          SetCurrentLoadContext(kCreationCopyRead);
          TLoadParameters params;
          params.MakeNameUnique = true;
          ok = LoadBinBody(*copy, &bytes, params);
          // A subsystem's filter states are not part of its body.
          if (ok) CopyTreeFilterStates(source, copy);
        }
      }
    }
    if (!ok) {
      delete copy;
      CreationEpilogue(target, false);
      return nullptr;
    }
    if (copy->Id == 0) copy->EnsureId();
    copy->SetPos(x, y);
    if (description) copy->FillDescription(description);
    CompileNewBlockModel(copy);
    const int32_t kind = copy->GetKind();
    CreationEpilogue(target, kind == bkInput || kind == bkOutput);
    return copy;
  } catch (...) {
    if (copy) {
      delete copy;
      CreationEpilogue(target, false);
    }
    return nullptr;
  }
}

}  // namespace

extern "C" {

int32_t zpxdebugLogStringA(const char* fileName, const char* text, int32_t newFile) {
  return LogString(CreationPath(fileName), CreationText(text), newFile);
}

int32_t zpxdebugLogStringW(const ZPX_WCHAR* fileName, const ZPX_WCHAR* text, int32_t newFile) {
  return LogString(CreationPath(fileName), CreationText(text), newFile);
}

void zpxdebugBlockInfoA(void* block, const char* fileName, const char* title) {
  const std::string t = CreationText(title);
  BlockInfo(block, CreationPath(fileName), title ? &t : nullptr);
}

void zpxdebugBlockInfoW(void* block, const ZPX_WCHAR* fileName, const ZPX_WCHAR* title) {
  const std::string t = CreationText(title);
  BlockInfo(block, CreationPath(fileName), title ? &t : nullptr);
}

int32_t zpxSaveBlockToFileA(void* block, const char* fileName, int32_t options, const char*) {
  return SaveBlockToFile(block, CreationPath(fileName), options);
}

int32_t zpxSaveBlockToFileW(void* block, const ZPX_WCHAR* fileName, int32_t options,
                            const ZPX_WCHAR*) {
  return SaveBlockToFile(block, CreationPath(fileName), options);
}

void* zpxCreateBlockA(void* subsystem, int32_t typeCode, const char* name, int32_t x, int32_t y) {
  const std::string n = CreationText(name);
  return CreateBlock(subsystem, typeCode, name ? &n : nullptr, x, y);
}

void* zpxCreateBlockW(void* subsystem, int32_t typeCode, const ZPX_WCHAR* name, int32_t x,
                      int32_t y) {
  const std::string n = CreationText(name);
  return CreateBlock(subsystem, typeCode, name ? &n : nullptr, x, y);
}

void* zpxCreateSystemA(void* subsystem, const char* name, int32_t x, int32_t y, void* source,
                       int32_t options) {
  const std::string n = CreationText(name);
  return CreateSystem(subsystem, name ? &n : nullptr, x, y, source, options);
}

void* zpxCreateSystemW(void* subsystem, const ZPX_WCHAR* name, int32_t x, int32_t y, void* source,
                       int32_t options) {
  const std::string n = CreationText(name);
  return CreateSystem(subsystem, name ? &n : nullptr, x, y, source, options);
}

void* zpxCreateBlockFromFileA(const char* fileName, void* subsystem, int32_t x, int32_t y,
                              ZPX_BLOCKDESCRIPTION* description) {
  return CreateFromFile(CreationPath(fileName), subsystem, x, y, description);
}

void* zpxCreateBlockFromFileW(const ZPX_WCHAR* fileName, void* subsystem, int32_t x, int32_t y,
                              ZPX_BLOCKDESCRIPTION* description) {
  return CreateFromFile(CreationPath(fileName), subsystem, x, y, description);
}

void* zpxDuplicateBlock(void* block, void* subsystem, int32_t x, int32_t y,
                        ZPX_BLOCKDESCRIPTION* description) {
  return DuplicateBlock(block, subsystem, x, y, description);
}

}  // extern "C"
