#pragma once
// Sections of scheme files whose owners live above the file readers: the
// scheme's counter of long ids and its translation languages (main
// window), the scheme global parameters, object classes and class filters
// (scheme-wide services) and the list of shared block pictures (picture
// library). Each owner installs its part; without one the defaults below
// serve (most skip the section whole or leave it out).

#include <cstdint>

class TBaseIO;
class TBitmapIdSets;
class TTextFileStack;

class TSchemeFileParts {
 public:
  virtual ~TSchemeFileParts();
  // Every reader stands on the section's keyword line and reads through
  // its own "end" (a one-line section reads nothing more); false when the
  // text ended first. Writers return false when a write failed and write
  // nothing when they have nothing.
  virtual bool LoadTransId(const char* hexText) { return true; }
  virtual bool SaveTransId(TBaseIO* stream) { return true; }
  virtual bool LoadLanguages(TTextFileStack& reader);
  // The defaults read and write SchemeLanguages().
  virtual bool SaveLanguages(TBaseIO* stream, int32_t level);
  // `replace`: the whole scheme is loaded. The defaults read and write the
  // live scheme global parameters; a section read without `replace` (a
  // block file, a scheme inserted) is passed over and changes nothing.
  virtual bool LoadSchemeGlobals(TTextFileStack& reader, bool replace);
  virtual bool SaveSchemeGlobals(TBaseIO* stream, int32_t level);
  // The same parameters in a tail of binary schemes (after the global data
  // directory; files without it end before). The writer writes nothing
  // when there are none.
  virtual bool LoadSchemeGlobalsBin(TBaseIO* stream, bool replace);
  virtual bool SaveSchemeGlobalsBin(TBaseIO* stream);
  // `keep`: the whole scheme is loaded. The defaults read into and write
  // the scheme's class filters (written only while object classes are on);
  // a section read without `keep` (a block file, an insertion) is read and
  // dropped, so the scheme keeps its filters.
  virtual bool LoadClassFilters(TTextFileStack& reader, bool keep);
  virtual bool SaveClassFilters(TBaseIO* stream, int32_t level);
  // The "pictures" section: the list lives for one load (the readers of
  // the blocks get it through TLoadParameters::Pictures) and is freed
  // with FreePictureList. The default reads it into a TPictureList.
  virtual bool LoadPictures(TTextFileStack& reader, void*& pictureList,
                            TBitmapIdSets* bitmapIds);
  virtual void FreePictureList(void* pictureList);
};

// The installed parts (not owned); never null (the skipping defaults when
// none are installed).
TSchemeFileParts* InstallSchemeFileParts(TSchemeFileParts* parts);
TSchemeFileParts& SchemeFileParts();
