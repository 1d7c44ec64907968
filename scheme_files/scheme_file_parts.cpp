/*
 * Connects the scheme file readers and writers with the program-wide languages, global parameters
 * and class filters, and with picture lists. Callers reach these methods through
 * SchemeFileParts(), which gives the installed object or, without one, the default. The binary
 * readers and writers use the same object, so an installed one serves both file forms.
 */
#include "scheme_files/scheme_file_parts.h"

#include <memory>

#include "foundation/installed_slot.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_words.h"
#include "foundation/text_line_writers.h"
#include "pictures/picture_list.h"
#include "scheme/class_filters_list.h"
#include "scheme_files/class_filters_form.h"
#include "scheme_files/scheme_globals_form.h"
#include "scheme_files/scheme_languages.h"
#include "scheme/global_scheme_params.h"
#include "scheme/scheme_lock_hook.h"
#include "scheme/scheme_program_services.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme_files/picture_text_reader.h"

namespace {
TSchemeFileParts gDefaultSchemeFileParts;
TInstalledSlot<TSchemeFileParts*> gSchemeFileParts;
}  // namespace

TSchemeFileParts::~TSchemeFileParts() = default;

bool TSchemeFileParts::LoadLanguages(TTextFileStack& reader) {
  return ReadSchemeLanguagesText(reader, &SchemeLanguages());
}

bool TSchemeFileParts::SaveLanguages(TBaseIO* stream, int32_t level) {
  return WriteSchemeLanguagesText(stream, &SchemeLanguages(), level);
}

bool TSchemeFileParts::LoadSchemeGlobals(TTextFileStack& reader, bool replace) {
  TSchemeLockWhileRunning lock(kSiteSchemeGlobalParams);
  // The last argument is the inverse of `replace`: the text form's reader is told when not to
  // replace.
  return ReadSchemeGlobalsText(SchemeGlobalParams(), reader, !replace);
}

bool TSchemeFileParts::SaveSchemeGlobals(TBaseIO* stream, int32_t level) {
  TGlobalSchemeParamsHolder& params = SchemeGlobalParams();
  // No parameters means no section and no line break, and still counts as success.
  if (params.Count() == 0) return true;
  return params.SaveText(stream, level) && IOWriteLineBreak(stream);
}

bool TSchemeFileParts::LoadSchemeGlobalsBin(TBaseIO* stream, bool replace) {
  // Read into a local first: a failed read leaves the scheme's parameters alone, and without
  // `replace` the record is still consumed, so that the stream stands at what follows it.
  TGlobalSchemeParamsHolder read;
  if (!ReadSchemeGlobalsBin(read, stream)) return false;
  if (replace) {
    TSchemeLockWhileRunning lock(kSiteSchemeGlobalParams);
    SchemeGlobalParams().Assign(read);
  }
  return true;
}

bool TSchemeFileParts::SaveSchemeGlobalsBin(TBaseIO* stream) {
  TGlobalSchemeParamsHolder& params = SchemeGlobalParams();
  return params.Count() == 0 || params.SaveBin(stream);
}

bool TSchemeFileParts::LoadClassFilters(TTextFileStack& reader, bool keep) {
  // Without `keep` the section is parsed all the same, to move the reader past it.
  if (keep) return ReadClassFiltersText(SchemeClassFilters(), reader);
  TClassFiltersList dropped;
  return ReadClassFiltersText(dropped, reader);
}

bool TSchemeFileParts::SaveClassFilters(TBaseIO* stream, int32_t level) {
  if (!SchemeProgramServices().ObjectClassesOn()) return true;
  return SchemeClassFilters().WriteText(stream, level);
}

bool TSchemeFileParts::LoadPictures(TTextFileStack& reader, void*& pictureList,
                                    TBitmapIdSets* bitmapIds) {
  auto list = std::make_unique<TPictureList>();
  const bool ok = TPictureTextReader(reader, nullptr, bitmapIds).ReadPictureList(*list, "pictures");
  // The list is handed over even when reading failed, so the caller owns it in both cases and
  // gives it back to FreePictureList, which restores the type before deleting.
  pictureList = list.release();
  return ok;
}

void TSchemeFileParts::FreePictureList(void* pictureList) {
  delete static_cast<TPictureList*>(pictureList);
}

TSchemeFileParts* InstallSchemeFileParts(TSchemeFileParts* parts) {
  return gSchemeFileParts.Install(parts);
}

TSchemeFileParts& SchemeFileParts() {
  // Looked up on each call, so a newly installed object takes effect at once.
  return gSchemeFileParts ? *gSchemeFileParts : gDefaultSchemeFileParts;
}
