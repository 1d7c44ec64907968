// The service functions of the text parser. A handle is taken only when the
// live-object registry knows it as a text parser; anything else gives the
// function's failure result.

#include <string>

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/simple_parser_helper.h"
#include "service_api/zpx_model_api.h"

namespace {

TSimpleParserHelper* LiveTextParser(void* handle) {
  return HelperObjectAs<TSimpleParserHelper>(handle, hocTextParser);
}

}  // namespace

extern "C" {

void* zpxSTRCreateTextReader(int32_t caseInsensitive) {
  try {
    return LinkNewHelperObject(new TSimpleParserHelper(caseInsensitive != 0));
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxSTRAddKeywordA(void* parser, const char* keyword, int32_t id) {
  if (!keyword || !*keyword) return -1;
  try {
    TSimpleParserHelper* p = LiveTextParser(parser);
    return p ? p->AddKeyword(keyword, id) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxSTRAddKeywordW(void* parser, const ZPX_WCHAR* keyword, int32_t id) {
  try {
    const std::string utf8 = WStrToUtf8(keyword);
    return zpxSTRAddKeywordA(parser, utf8.c_str(), id);
  } catch (...) {
    return -1;
  }
}

int32_t zpxSTRAddKeywordsArrayA(void* parser, const char* const* keywords, int32_t count,
                                int32_t firstId) {
  if (!keywords) return 0;
  try {
    TSimpleParserHelper* p = LiveTextParser(parser);
    return p && p->AddKeywords(keywords, count, firstId) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxSTRAddKeywordsArrayW(void* parser, const ZPX_WCHAR* const* keywords, int32_t count,
                                int32_t firstId) {
  if (!keywords) return 0;
  try {
    TSimpleParserHelper* p = LiveTextParser(parser);
    return p && p->AddKeywordsW(keywords, count, firstId) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxSTRGetWordA(void* parser, const char** word, const char** rest, char* kind,
                       int32_t lookUp) {
  TSimpleParserHelper* p = nullptr;
  try {
    p = LiveTextParser(parser);
  } catch (...) {
  }
  if (!p) return -3;
  try {
    return p->GetWord(word, rest, lookUp != 0, kind);
  } catch (...) {
    return -1;
  }
}

int32_t zpxSTRGetWordW(void* parser, const ZPX_WCHAR** word, const ZPX_WCHAR** rest,
                       ZPX_WCHAR* kind, int32_t lookUp) {
  TSimpleParserHelper* p = nullptr;
  try {
    p = LiveTextParser(parser);
  } catch (...) {
  }
  if (!p) return -3;
  try {
    return p->GetWordW(word, rest, lookUp != 0, kind);
  } catch (...) {
    return -1;
  }
}

}  // extern "C"
