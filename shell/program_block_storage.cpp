/*
 * Connects the block storage hooks to the readers and writers of pictures, simple appearances,
 * print layouts and selection groups. The class holds no data of its own; each call works on the
 * stream it is given, so loads must follow the order of the saves. One shared object serves the
 * whole program.
 */
#include "shell/program_block_storage.h"

#include <memory>
#include <string>

#include "foundation/binary_values.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "scheme/block.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/macro_block.h"
#include "scheme/selection_groups.h"
#include "scheme_files/picture_binary_reader.h"
#include "scheme_files/selection_groups_form.h"
#include "scheme_files/subsystem_print_layout.h"
#include "scheme_files/picture_binary_writer.h"

namespace {

class TProgramBlockStorage : public TBlockStorageHooks {
 public:
  bool SavePicture(TGraphContainer* picture, TBaseIO* stream) override {
    // Without a picture nothing is written and the result is false.
    return picture && TPictureBinaryWriter(stream).WritePicture(*picture);
  }
  TGraphContainer* LoadPicture(TBaseIO* stream, TBitmapIdSets* bitmapIds) override {
    return ReadPictureBin(stream, bitmapIds);
  }
  bool SaveSimpleDisp(TBlockSimpleDispParams* params, TBaseIO* stream,
                      TBlock* block) override {
    // The block serves only to give its name; without one an empty name is passed.
    return params && TPictureBinaryWriter(stream).WriteSimpleDisp(
                                *params, block ? block->NameUtf8() : std::string());
  }
  TBlockSimpleDispParams* LoadSimpleDisp(TBaseIO* stream, TBlock* block) override {
    auto params = std::make_unique<TBlockSimpleDispParams>();
    const std::string name = block ? block->NameUtf8() : std::string();
    // Ownership goes to the caller only after a successful read; on failure the half-filled
    // parameters are freed and null is returned.
    return TPictureBinaryReader(stream).ReadSimpleDisp(*params, name) ? params.release()
                                                                       : nullptr;
  }
  bool SavePrintLayout(TMacroBlock* subsystem, TBaseIO* stream) override {
    return SaveSubsystemPrintLayoutBin(subsystem, stream);
  }
  bool LoadPrintLayout(TMacroBlock* subsystem, TBaseIO* stream) override {
    return LoadSubsystemPrintLayoutBin(subsystem, stream);
  }
  // A subsystem that never had groups writes an empty list rather than
  // creating its holder.
  bool SaveSelectionGroups(TMacroBlock* subsystem, TBaseIO* stream) override {
    if (!subsystem || !subsystem->SelectionGroupStore) return IOWriteInt(stream, 0);
    return subsystem->SelectionGroupStore->SaveBin(stream);
  }
  bool LoadSelectionGroups(TMacroBlock* subsystem, TBaseIO* stream) override {
    // Nothing is read from the stream in this case, so its position does not move.
    if (!subsystem) return false;
    return ReadSelectionGroupsBin(*subsystem->SelectionGroups(), stream);
  }
};

}  // namespace

TBlockStorageHooks& ProgramBlockStorage() {
  // Created at the first call, so it can be used whatever the order in which other static objects
  // are set up.
  static TProgramBlockStorage storage;
  return storage;
}

void InstallProgramBlockStorage() { InstallBlockStorageHooks(&ProgramBlockStorage()); }
