// Service functions over the extended parameters of connections. A handle
// is taken only when it is a plain connection (not a bus) of the open
// scheme; every other handle gives the function's failure result. Names
// come from the program-wide registry of connection parameter names.

#include <QString>

#include <memory>
#include <string>

#include "connections/conn_external_params.h"
#include "connections/plain_connection.h"
#include "foundation/utf_codec.h"
#include "scheme/registered_name_tables.h"
#include "connections/conn_setup_menu_caption.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Static empty texts, so the pointer a getter hands out for a parameter without a text stays valid
// after the call.
const char kNoParamText[1] = {0};
const char16_t kNoParamTextW[1] = {0};

// The kind test is what makes the static_cast valid; a bus ends as null just like an unknown
// handle.
TPlainConnection* ExtParamConnection(void* handle) {
  TConnection* c = ServiceConnection(handle);
  return c && c->GetKind() == cnkPlain ? static_cast<TPlainConnection*>(c) : nullptr;
}

// Numbers run from 0 to size - 1: with three items 0, 1 and 2 are taken, while -1 and 3 give null.
// The negative test comes before the cast, which would turn -1 into a huge number. The result
// points into Items, so use it before the list is changed.
TConnectionExternalParam* ExtParamAt(TPlainConnection* c, int32_t number) {
  if (!c || !c->ExtParams || number < 0 ||
      static_cast<size_t>(number) >= c->ExtParams->Items.size())
    return nullptr;
  return &c->ExtParams->Items[static_cast<size_t>(number)];
}

// A connection has no list until a parameter is first set, so a missing list counts as "not
// found".
TConnectionExternalParam* ExtParamWithId(TPlainConnection* c, int32_t id) {
  return c && c->ExtParams ? c->ExtParams->FindById(id) : nullptr;
}

// The numbers every getter gives; the texts the callers fill themselves.
char ReadExtParamNumbers(const TConnectionExternalParam& p, int32_t* id, int32_t* intValue,
                         double* doubleValue, int32_t* flags) {
  uint32_t storedFlags = 0;
  // This letter becomes the getters' int32_t answer. Since they answer 0 for every failure, a
  // model can tell a found parameter only by an answer other than 0.
  const char type = p.GetForService(nullptr, id, &storedFlags, intValue, doubleValue, nullptr);
  if (flags) *flags = static_cast<int32_t>(storedFlags);
  return type;
}

// Runs before the lookup, so a failed call leaves zeros and not whatever the model's variables
// held. Each pointer may be null when the model does not want that value.
void PresetExtParamNumbers(int32_t* id, int32_t* intValue, double* doubleValue, int32_t* flags) {
  if (id) *id = 0;
  if (intValue) *intValue = 0;
  if (doubleValue) *doubleValue = 0.0;
  if (flags) *flags = 0;
}

// The UTF-16 copy is kept in the parameter itself, since a local string would be gone when the
// model reads the pointer. Each wide read assigns the copy anew, so a pointer from an earlier read
// of the same parameter should not be relied on afterwards. That is also why the parameter is
// taken by a reference that is not const.
const char16_t* ExtParamTextW(TConnectionExternalParam& p) {
  if (p.Type != 'A') return kNoParamTextW;
  const QString wide = Utf8StrToUnicode(p.Text);
  p.TextUtf16.assign(UStrChars(wide), static_cast<size_t>(wide.size()));
  return p.TextUtf16.c_str();
}

int32_t GetExtParamByNumA(void* connection, int32_t number, const char** name, int32_t* id,
                          int32_t* intValue, double* doubleValue, const char** text,
                          int32_t* flags) {
  // By number, a failed call leaves name and text null; the getters by id leave an empty text
  // instead.
  if (name) *name = nullptr;
  if (text) *text = nullptr;
  PresetExtParamNumbers(id, intValue, doubleValue, flags);
  try {
    TConnectionExternalParam* p = ExtParamAt(ExtParamConnection(connection), number);
    if (!p) return 0;
    if (name) *name = ConnExtParamRegTable().NameById(p->Id);
    // The text is lent from the parameter, not copied, so it lasts only as long as that parameter
    // keeps its text. A found parameter of another type gives the empty text, not null.
    if (text) *text = p->Type == 'A' ? p->Text.c_str() : kNoParamText;
    return ReadExtParamNumbers(*p, id, intValue, doubleValue, flags);
  } catch (...) {
    return 0;
  }
}

int32_t GetExtParamByNumW(void* connection, int32_t number, const char16_t** name, int32_t* id,
                          int32_t* intValue, double* doubleValue, const char16_t** text,
                          int32_t* flags) {
  if (name) *name = nullptr;
  if (text) *text = nullptr;
  PresetExtParamNumbers(id, intValue, doubleValue, flags);
  try {
    TConnectionExternalParam* p = ExtParamAt(ExtParamConnection(connection), number);
    if (!p) return 0;
    if (name) *name = ConnExtParamRegTable().NameByIdW(p->Id);
    if (text) *text = ExtParamTextW(*p);
    return ReadExtParamNumbers(*p, id, intValue, doubleValue, flags);
  } catch (...) {
    return 0;
  }
}

int32_t GetExtParamByIdA(void* connection, int32_t id, int32_t* intValue, double* doubleValue,
                         const char** text, int32_t* flags) {
  // Set before the lookup, so that a missing parameter, a wrong handle and a parameter that holds
  // no text all read as an empty text. Only the answer, 0 or not, tells them apart.
  if (text) *text = kNoParamText;
  PresetExtParamNumbers(nullptr, intValue, doubleValue, flags);
  try {
    TConnectionExternalParam* p = ExtParamWithId(ExtParamConnection(connection), id);
    if (!p) return 0;
    if (text && p->Type == 'A') *text = p->Text.c_str();
    // The id goes in as null because here it is the model's input and there is nothing to write
    // back.
    return ReadExtParamNumbers(*p, nullptr, intValue, doubleValue, flags);
  } catch (...) {
    return 0;
  }
}

int32_t GetExtParamByIdW(void* connection, int32_t id, int32_t* intValue, double* doubleValue,
                         const char16_t** text, int32_t* flags) {
  if (text) *text = kNoParamTextW;
  PresetExtParamNumbers(nullptr, intValue, doubleValue, flags);
  try {
    TConnectionExternalParam* p = ExtParamWithId(ExtParamConnection(connection), id);
    if (!p) return 0;
    if (text) *text = ExtParamTextW(*p);
    return ReadExtParamNumbers(*p, nullptr, intValue, doubleValue, flags);
  } catch (...) {
    return 0;
  }
}

// Without `setFlags` the flags stay (0 for a new parameter).
int32_t SetExtParamById(void* connection, int32_t id, int32_t type, int32_t intValue,
                        double doubleValue, const char* text, bool setFlags, uint32_t flags) {
  try {
    TPlainConnection* c = ExtParamConnection(connection);
    if (!c) return 0;
    // The list is made on the first set and stays even if the type letter is then refused.
    if (!c->ExtParams) c->ExtParams = std::make_unique<TConnectionExternalParams>();
    // The parameter is found or appended before the type letter is looked at:
    // an unknown letter answers 0 but a parameter it appended stays, a new
    // integer 0.
    TConnectionExternalParam& p = c->ExtParams->FindOrAdd(id);
    // The type is compared as a character code, so 65 ('A') takes the text, 68 ('D') the double
    // and 73 ('I') the integer; the other value arguments are ignored. Lower-case letters count as
    // unknown.
    if (type == 'A')
      p.SetString(text ? text : "");
    else if (type == 'D')
      p.SetDouble(doubleValue);
    else if (type == 'I')
      p.SetInt(intValue);
    else
      return 0;
    // The new flags replace the old ones as a whole, and a temporary parameter is also marked as
    // not to be translated. Passing cepTemporary alone stores cepTemporary | cepNoTranslate;
    // passing 0 clears every flag.
    if (setFlags) p.Flags = (flags & cepTemporary) ? (flags | cepNoTranslate) : flags;
    return 1;
  } catch (...) {
    return 0;
  }
}

// A null text becomes an empty one, the same as SetExtParamById does for a null UTF-8 text.
std::string ExtParamUtf8OfW(const ZPX_WCHAR* text) {
  return text ? WideToUtf8(text) : std::string();
}

}  // namespace

extern "C" {

// The numbers the getters by number accept run from 0 to one less than this count. A bus or an
// unknown handle gives 0, just as a connection without parameters does.
int32_t zpxGetConnExtParamsCount(void* connection) {
  try {
    TPlainConnection* c = ExtParamConnection(connection);
    return c && c->ExtParams ? static_cast<int32_t>(c->ExtParams->Items.size()) : 0;
  } catch (...) {
    return 0;
  }
}

// The forms without Ex pass null for the flags and are otherwise the same as the Ex forms, so a
// change belongs in the shared helper.
int32_t zpxGetConnExtParamByNumA(void* connection, int32_t number, const char** name, int32_t* id,
                                 int32_t* intValue, double* doubleValue, const char** text) {
  return GetExtParamByNumA(connection, number, name, id, intValue, doubleValue, text, nullptr);
}

int32_t zpxGetConnExtParamByNumW(void* connection, int32_t number, const ZPX_WCHAR** name,
                                 int32_t* id, int32_t* intValue, double* doubleValue,
                                 const ZPX_WCHAR** text) {
  return GetExtParamByNumW(connection, number, name, id, intValue, doubleValue, text, nullptr);
}

int32_t zpxGetConnExtParamByNumExA(void* connection, int32_t number, const char** name,
                                   int32_t* id, int32_t* intValue, double* doubleValue,
                                   const char** text, int32_t* flags) {
  return GetExtParamByNumA(connection, number, name, id, intValue, doubleValue, text, flags);
}

int32_t zpxGetConnExtParamByNumExW(void* connection, int32_t number, const ZPX_WCHAR** name,
                                   int32_t* id, int32_t* intValue, double* doubleValue,
                                   const ZPX_WCHAR** text, int32_t* flags) {
  return GetExtParamByNumW(connection, number, name, id, intValue, doubleValue, text, flags);
}

int32_t zpxGetConnExtParamByIdA(void* connection, int32_t id, int32_t* intValue,
                                double* doubleValue, const char** text) {
  return GetExtParamByIdA(connection, id, intValue, doubleValue, text, nullptr);
}

int32_t zpxGetConnExtParamByIdW(void* connection, int32_t id, int32_t* intValue,
                                double* doubleValue, const ZPX_WCHAR** text) {
  return GetExtParamByIdW(connection, id, intValue, doubleValue, text, nullptr);
}

int32_t zpxGetConnExtParamByIdExA(void* connection, int32_t id, int32_t* intValue,
                                  double* doubleValue, const char** text, int32_t* flags) {
  return GetExtParamByIdA(connection, id, intValue, doubleValue, text, flags);
}

int32_t zpxGetConnExtParamByIdExW(void* connection, int32_t id, int32_t* intValue,
                                  double* doubleValue, const ZPX_WCHAR** text, int32_t* flags) {
  return GetExtParamByIdW(connection, id, intValue, doubleValue, text, flags);
}

// With setFlags false the last argument is not looked at, so setting a value this way keeps the
// flags an earlier Ex call stored.
int32_t zpxSetConnExtParamByIdA(void* connection, int32_t id, int32_t type, int32_t intValue,
                                double doubleValue, const char* text) {
  return SetExtParamById(connection, id, type, intValue, doubleValue, text, false, 0);
}

int32_t zpxSetConnExtParamByIdW(void* connection, int32_t id, int32_t type, int32_t intValue,
                                double doubleValue, const ZPX_WCHAR* text) {
  // The conversion can throw before SetExtParamById enters its own try block, so the wide setters
  // need one here to keep exceptions from leaving a C function.
  try {
    const std::string utf8 = ExtParamUtf8OfW(text);
    return SetExtParamById(connection, id, type, intValue, doubleValue, utf8.c_str(), false, 0);
  } catch (...) {
    return 0;
  }
}

int32_t zpxSetConnExtParamByIdExA(void* connection, int32_t id, int32_t type, int32_t intValue,
                                  double doubleValue, const char* text, int32_t flags) {
  return SetExtParamById(connection, id, type, intValue, doubleValue, text, true,
                         static_cast<uint32_t>(flags));
}

int32_t zpxSetConnExtParamByIdExW(void* connection, int32_t id, int32_t type, int32_t intValue,
                                  double doubleValue, const ZPX_WCHAR* text, int32_t flags) {
  try {
    const std::string utf8 = ExtParamUtf8OfW(text);
    return SetExtParamById(connection, id, type, intValue, doubleValue, utf8.c_str(), true,
                           static_cast<uint32_t>(flags));
  } catch (...) {
    return 0;
  }
}

int32_t zpxDeleteConnExtParamById(void* connection, int32_t id) {
  try {
    TPlainConnection* c = ExtParamConnection(connection);
    if (!c || !c->ExtParams) return 0;
    // FindById also reports the position, which DeleteAt needs. Numbers a model took before the
    // deletion may no longer fit the list, so a loop by number has to allow for that. An id that
    // is not there answers 0 and changes nothing.
    int32_t index = -1;
    if (!c->ExtParams->FindById(id, &index)) return 0;
    c->ExtParams->DeleteAt(index);
    return 1;
  } catch (...) {
    return 0;
  }
}

// A null caption is passed on as an empty one. There is no answer, so a failure stays unseen by
// the model.
void zpxConnSetupMenuNameA(const char* caption) {
  try {
    SetConnSetupMenuCaption(caption ? caption : "");
  } catch (...) {
  }
}

void zpxConnSetupMenuNameW(const ZPX_WCHAR* caption) {
  try {
    SetConnSetupMenuCaption(ExtParamUtf8OfW(caption));
  } catch (...) {
  }
}

}  // extern "C"
