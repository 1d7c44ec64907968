/*
 * Supplies the reading of separate parts of a scheme file, with defaults that skip a part and
 * report success, so that reading can go on behind it. SchemeFileParts picks the installed object,
 * or the default one when null is installed.
 */
#include "scheme/files/scheme_file_parts.h"

#include "foundation/text_file_stack.h"
#include "foundation/text_words.h"

namespace {
TSchemeFileParts gDefaultSchemeFileParts;
TSchemeFileParts* gSchemeFileParts = nullptr;
}  // namespace

TSchemeFileParts::~TSchemeFileParts() = default;

bool TSchemeFileParts::LoadLanguages(TTextFileStack& reader) {
  SkipTextBlock(reader, true);
  return true;
}

bool TSchemeFileParts::LoadSchemeGlobals(TTextFileStack& reader, bool) {
  SkipTextBlock(reader, true);
  return true;
}

bool TSchemeFileParts::LoadClassFilters(TTextFileStack& reader, bool) {
  SkipTextBlock(reader, true);
  return true;
}

bool TSchemeFileParts::LoadPictures(TTextFileStack& reader, void*& pictureList) {
  // Cleared first, so the caller gets no list rather than a stale pointer.
  pictureList = nullptr;
  SkipTextBlock(reader, true);
  return true;
}

void InstallSchemeFileParts(TSchemeFileParts* parts) { gSchemeFileParts = parts; }

TSchemeFileParts& SchemeFileParts() {
  return gSchemeFileParts ? *gSchemeFileParts : gDefaultSchemeFileParts;
}
