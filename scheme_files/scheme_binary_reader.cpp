#include "scheme_files/scheme_binary_reader.h"

#include <string>

#include "connections/plain_connection.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "scheme/binary_read_records.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_files/additional_section.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/file_load_reasons.h"
#include "scheme_files/line_styles_form.h"
#include "scheme_files/loaded_scheme_finish.h"
#include "scheme_files/scheme_class_tail.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/struct_types_form.h"
#include "scheme_files/workspace_state.h"

namespace {

TInstalledSlot<TAdditionalLoadQuestion> gAdditionalQuestion;

}  // namespace

TAdditionalLoadQuestion InstallAdditionalLoadQuestion(TAdditionalLoadQuestion question) {
  return gAdditionalQuestion.Install(question);
}

TSchemeBinaryReader::TSchemeBinaryReader(TFileLoadParameters& params)
    : params_(params), connectionsBefore_(params.Connections) {
  params_.Connections = &ConnectionKinds();
}

TSchemeBinaryReader::~TSchemeBinaryReader() { params_.Connections = connectionsBefore_; }

TStructHolder& TSchemeBinaryReader::Types() {
  return params_.Structs ? *params_.Structs : scratchTypes_;
}

// The record of the file where the reader stopped, outside the block tree
// (the tree's readers note their own).
void TSchemeBinaryReader::NoteFailure(const std::string& record) {
  params_.FailedRecord.FileRecord = record;
}

bool TSchemeBinaryReader::ReadScheme(TBaseIO* stream, TMacroBlock* root) {
  TRootNoticesBack noticesBack{root};
  params_.FailedRecord.Clear();
  int32_t version = 0;
  if (!IOReadInt(stream, version)) {
    NoteFailure(BinaryVersionRecord());
    return false;
  }
  if (!LoadBinBody(*root, stream, params_)) return false;
  bool additional = false;
  if (!ReadStructTypesBin(Types(), stream) || !IOReadBool(stream, additional)) {
    NoteFailure(BinaryTypesRecord());
    return false;
  }
  if (additional) {
    if (!ReadLineStylesBin(params_.LineStyles ? *params_.LineStyles : scratchStyles_, stream)) {
      NoteFailure(BinaryStylesRecord());
      return false;
    }
    const bool apply =
        params_.LoadAdditional && (gAdditionalQuestion == nullptr || gAdditionalQuestion());
    // A declined tail is still read past, so that the global data behind
    // it is found.
    if (!LoadAdditionalBin(WorkspaceHost(), stream, apply)) {
      if (apply) NoteFailure(BinaryAdditionalRecord());
      return !apply;
    }
  }
  // The global data directory follows; files without it end here.
  if (IOBytesLeft(stream) != 0 && !GlobalDataDirectory.Load(stream)) {
    NoteFailure(BinaryGlobalDataRecord());
    return false;
  }
  // Then the scheme global parameters, when the scheme has any.
  if (IOBytesLeft(stream) != 0 &&
      !SchemeFileParts().LoadSchemeGlobalsBin(stream, params_.WholeScheme)) {
    NoteFailure(BinarySchemeGlobalsRecord());
    return false;
  }
  // Then the classes, class filters and filter states; older files end
  // before them.
  if (IOBytesLeft(stream) != 0 &&
      !LoadSchemeClassTail(stream, root, params_.WholeScheme, params_.Classes)) {
    NoteFailure(BinaryClassTailRecord());
    return false;
  }
  FinishLoadedScheme(root, params_);
  return true;
}

TBlock* TSchemeBinaryReader::ReadBlock(TMacroBlock* parent, TBaseIO* stream) {
  params_.FailedRecord.Clear();
  int32_t version = 0;
  int32_t kind = 0;
  if (!IOReadInt(stream, version) || !IOReadInt(stream, kind)) {
    NoteFailure(BinaryVersionRecord());
    return nullptr;
  }
  // A block file holds a single block of a kind the block-file command
  // writes; other kinds (a subsystem among them) are refused.
  TBlock* block = kind < bkSubsystem + 1 || kind > 4
                      ? nullptr
                      : CreateBlockOfKind(kind, parent, nullptr, false, true);
  if (block == nullptr) {
    NoteFailure(BinaryBlockFileKindRecord(kind));
    return nullptr;
  }
  const std::string nameBefore = block->NameUtf8();
  if (!LoadBinBody(*block, stream, params_)) {
    NoteFailedBinaryChild(params_, 0, block, nameBefore);
    delete block;
    return nullptr;
  }
  if (!ReadStructTypesBin(Types(), stream)) {
    NoteFailure(BinaryTypesRecord());
    delete block;
    return nullptr;
  }
  return block;
}
