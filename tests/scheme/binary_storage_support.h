#pragma once
// Fakes for the binary storage tests: block creation by kind, a connection
// kind with block ends and a binary form, and picture storage, each
// installed for the lifetime of one object.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "foundation/string_pairs.h"
#include "foundation/string_pairs_lookup.h"
#include "scheme/block.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/connection.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme_test_support.h"
#include "tests/common/fake_block_picture_hooks.h"
#include "tests/common/test_block_creation.h"

// Kinds 1 and 3 are the real classes; every other kind is a plain block
// that answers the kind number (no model-block class exists here).
// Load parameters that keep (or renew) the stored ids.
inline TLoadParameters KeepingIds(bool keep = true) {
  TLoadParameters params;
  params.KeepIds = keep;
  return params;
}

class TBinTestCreation : public TLinkingBlockCreation {
 public:
  TInstallScope<TBlockCreationServices*> installed_{InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    int32_t k = kind;
    if (k < 0 || k > 5) k = bkPlain;
    return new TRecordingBlock(nullptr, name, nullptr, k);
  }
};

// A connection whose points are the names of the blocks it joins; its
// binary form is the layer and the names.
class TBinTestConnection : public TConnection {
 public:
  TBinTestConnection(TMacroBlock* parent, int32_t kind) : TConnection(parent), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }
  int32_t PointCount() const override { return int32_t(Ends.size()); }
  bool SaveBin(TBaseIO* s, int32_t) override {
    if (!IOWriteInt(s, LayerId) || !IOWriteInt(s, int32_t(Ends.size()))) return false;
    for (const std::string& end : Ends)
      if (!IOWriteUtf8(s, end)) return false;
    return true;
  }
  bool LoadBin(TBaseIO* s, int32_t, void*, TLoadParameters&) override {
    int32_t n = 0;
    if (!IOReadInt(s, LayerId) || !IOReadInt(s, n) || n < 0 || n > IOBytesLeft(s) / 4)
      return false;
    Ends.assign(size_t(n), std::string());
    for (std::string& end : Ends)
      if (!IOReadUtf8(s, end)) return false;
    return true;
  }
  bool AttachedToBlock(const std::string& name) const override {
    for (const std::string& end : Ends)
      if (end == name) return true;
    return false;
  }
  bool AttachedToBus(int32_t busId) const override {
    return AttachedToBlock("#" + std::to_string(busId));
  }
  void PastedObjectsRenamed(const TStringPairsLookup& blocks, const TStringPairsLookup&) override {
    for (std::string& end : Ends) blocks.ValueOfKey(end);
  }
  std::vector<std::string> Ends;

 private:
  int32_t kind_;
};

class TBinTestConnFactory : public TConnectionFactory {
 public:
  TInstallScope<TConnectionFactory*> installed_{InstallConnectionFactory, this};
  TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind) override {
    return new TBinTestConnection(subsystem, kind);
  }
};

// A picture or simple appearance is a tagged text here.
struct TBinTestLook {
  std::string Text;
};

// The binary forms of the looks: a look is a TBinTestLook, written as its
// text; with RefusesLooks none is written or read. Installed for its life.
class TBinTestPictures : public TBlockStorageHooks {
 public:
  TInstallScope<TBlockStorageHooks*> blockStorageHooksInstalled_{InstallBlockStorageHooks, this};
  bool RefusesLooks = false;
  static TGraphContainer* NewPicture(const std::string& text) {
    return reinterpret_cast<TGraphContainer*>(new TBinTestLook{text});
  }
  static TBlockSimpleDispParams* NewSimpleDisp(const std::string& text) {
    return reinterpret_cast<TBlockSimpleDispParams*>(new TBinTestLook{text});
  }
  static std::string TextOf(const void* look) {
    return look ? static_cast<const TBinTestLook*>(look)->Text : std::string("<none>");
  }
  // TBlockStorageHooks
  bool SavePicture(TGraphContainer* p, TBaseIO* s) override {
    return !RefusesLooks && IOWriteUtf8(s, TextOf(p));
  }
  TGraphContainer* LoadPicture(TBaseIO* s, TBitmapIdSets*) override {
    std::string text;
    return !RefusesLooks && IOReadUtf8(s, text) ? NewPicture(text) : nullptr;
  }
  bool SaveSimpleDisp(TBlockSimpleDispParams* p, TBaseIO* s, TBlock*) override {
    return !RefusesLooks && IOWriteUtf8(s, TextOf(p));
  }
  TBlockSimpleDispParams* LoadSimpleDisp(TBaseIO* s, TBlock*) override {
    std::string text;
    return !RefusesLooks && IOReadUtf8(s, text) ? NewSimpleDisp(text) : nullptr;
  }
  bool SavePrintLayout(TMacroBlock*, TBaseIO* s) override { return IOWriteInt(s, 7); }
  bool LoadPrintLayout(TMacroBlock*, TBaseIO* s) override {
    int32_t v = 0;
    return IOReadInt(s, v) && v == 7;
  }
  bool SaveSelectionGroups(TMacroBlock*, TBaseIO* s) override { return IOWriteInt(s, 0); }
  bool LoadSelectionGroups(TMacroBlock*, TBaseIO* s) override {
    int32_t n = 0;
    return IOReadInt(s, n) && n == 0;
  }
};

// Everything the binary storage tests need installed: the looks are
// TBinTestLook objects.
struct TBinTestEnvironment {
  TBinTestEnvironment() {
    Looks.PictureRect = TERect(0, 0, 10, 10);
    Looks.SimpleDispWidth = Looks.SimpleDispHeight = 10;
    Looks.OnDeletePicture = [](TGraphContainer* p) { delete reinterpret_cast<TBinTestLook*>(p); };
    Looks.OnDeleteSimpleDisp = [](TBlockSimpleDispParams* p) {
      delete reinterpret_cast<TBinTestLook*>(p);
    };
  }
  TBinTestCreation Creation;
  TBinTestConnFactory Connections;
  TBinTestPictures Pictures;
  TFakeBlockPictureHooks Looks;
};
