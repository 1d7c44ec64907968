#pragma once
// What the binary readers and writers of blocks and subsystems
// (scheme_files/) need of the libraries above them: the binary forms of
// pictures and simple appearances (picture library), of a subsystem's print
// layout and selection groups (editor), and new connections of a kind
// (connection library). Each installs its part at start-up. Without hooks a block holds
// no picture, a subsystem writes no print layout and no groups, and a
// stored picture, group or connection cannot be read (the read fails).

#include <cstdint>

class TBaseIO;
class TBitmapIdSets;
class TBlock;
class TBlockSimpleDispParams;
class TConnection;
class TGraphContainer;
class TMacroBlock;

class TBlockStorageHooks {
 public:
  virtual ~TBlockStorageHooks();
  virtual bool SavePicture(TGraphContainer* picture, TBaseIO* stream) = 0;
  // A new picture, or null when the read failed. `bitmapIds` (may be
  // null): the id sets of the file being read that its images' records
  // name (TLoadParameters::BitmapIds).
  virtual TGraphContainer* LoadPicture(TBaseIO* stream, TBitmapIdSets* bitmapIds) = 0;
  // `block` owns the appearance: a text equal to its name is stored as the
  // name, which the reader replaces by the reading block's name.
  virtual bool SaveSimpleDisp(TBlockSimpleDispParams* params, TBaseIO* stream,
                              TBlock* block) = 0;
  // A new appearance showing the block's name, or null.
  virtual TBlockSimpleDispParams* LoadSimpleDisp(TBaseIO* stream, TBlock* block) = 0;
  // A subsystem's print layout.
  virtual bool SavePrintLayout(TMacroBlock* subsystem, TBaseIO* stream) = 0;
  virtual bool LoadPrintLayout(TMacroBlock* subsystem, TBaseIO* stream) = 0;
  // A subsystem's selection groups: int32 count, then each group.
  virtual bool SaveSelectionGroups(TMacroBlock* subsystem, TBaseIO* stream) = 0;
  virtual bool LoadSelectionGroups(TMacroBlock* subsystem, TBaseIO* stream) = 0;
};

TBlockStorageHooks* InstallBlockStorageHooks(TBlockStorageHooks* hooks);
TBlockStorageHooks* BlockStorageHooks();  // null when none is installed

// Makes connections of a kind (1 plain, 2 bus) in a subsystem; installed by
// the connection library.
class TConnectionFactory {
 public:
  virtual ~TConnectionFactory();
  // A new connection linked at the end of the subsystem's list, or null for
  // an unknown kind.
  virtual TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind) = 0;
};

TConnectionFactory* InstallConnectionFactory(TConnectionFactory* factory);
TConnectionFactory* ConnectionFactory();  // null when none is installed
// Null without a factory or for an unknown kind.
TConnection* NewConnectionOfKind(TMacroBlock* subsystem, int32_t kind);
