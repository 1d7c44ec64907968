#pragma once
// The public header of the service API: what a model library includes. It
// stands alone (standard headers only) so that libraries build apart from
// the program.
//
// A model library is a shared object. Its model functions have the type
// ZPX_MODELFUNC and are exported as extern "C" under their plain names. The
// program exports the service functions (names beginning with "zpx") from
// its executable; a library binds the ones it uses by name while it is
// being loaded (dlopen(NULL) and dlsym), reports its version with
// zpxReportVersion and, when a function it needs is missing, calls
// zpxIncompatibleDll so that the program never calls its models.
//
// The records, call modes and character types are defined once, for the
// program and the libraries alike, in model_api/ (zpx_model_records.h):
// every field in an 8-byte slot, a pointer filling its slot, a 32-bit value
// in the low four bytes (little-endian). This header adds the functions.
//
// It compiles as C (C11) and as C++: records and constants only, no class
// of the program. Texts: functions ending in A take and give UTF-8, those
// ending in W UTF-16 (ZPX_WCHAR). A text the program allocates for a library
// is freed with zpxFree, never with the library's own allocator; a borrowed
// text is read at once and never freed.

#include "model_api/zpx_model_records.h"
#include "model_api/zpx_service_version.h"

#ifdef __cplusplus
extern "C" {
#endif
// Variables (handles of a block's variables). Type strings hold one letter
// per level ("MMD"); descriptions are the variable's line of the text scheme
// format (`flag` its indentation, negative for none; `option` the depth of
// structure fields written below it). The parameter texts are borrowed.
char* ZPX_CALL zpxGetBlockVarTypeStringA(void* block);
ZPX_WCHAR* ZPX_CALL zpxGetBlockVarTypeStringW(void* block);
char* ZPX_CALL zpxCreateVarTypeStringA(void* var);
ZPX_WCHAR* ZPX_CALL zpxCreateVarTypeStringW(void* var);
char* ZPX_CALL zpxCreateVarTypeTextA(void* var);
ZPX_WCHAR* ZPX_CALL zpxCreateVarTypeTextW(void* var);
char* ZPX_CALL zpxCreateVarDescriptionStringA(void* var, int32_t flag, int32_t option,
                                              int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxCreateVarDescriptionStringW(void* var, int32_t flag, int32_t option,
                                                   int32_t* length);
int32_t ZPX_CALL zpxGetVarParamsA(void* var, const char** name, char* letter,
                                  const char** structName, int32_t* flags, int32_t* depth,
                                  const char** remark);
int32_t ZPX_CALL zpxGetVarParamsW(void* var, const ZPX_WCHAR** name, char* letter,
                                  const ZPX_WCHAR** structName, int32_t* flags, int32_t* depth,
                                  const ZPX_WCHAR** remark);

#ifdef __cplusplus
}
#endif

// ------------------------------------------------------------------------
// Service records begin with servSize, the size the library allocated: the
// program touches a field only when servSize covers it.

// Block kinds as the handle functions see them.
#define ZPX_BLOCKKIND_NONE 0
#define ZPX_BLOCKKIND_SUBSYSTEM 1
#define ZPX_BLOCKKIND_MODEL 2
#define ZPX_BLOCKKIND_INPUT 3
#define ZPX_BLOCKKIND_OUTPUT 4
#define ZPX_BLOCKKIND_BUSPORT 5

// Message-box flags and answers: the classic values, passed through.
#ifndef MB_OK
#define MB_OK 0x0
#define MB_OKCANCEL 0x1
#define MB_ABORTRETRYIGNORE 0x2
#define MB_YESNOCANCEL 0x3
#define MB_YESNO 0x4
#define MB_RETRYCANCEL 0x5
#define MB_ICONERROR 0x10
#define MB_ICONQUESTION 0x20
#define MB_ICONWARNING 0x30
#define MB_ICONINFORMATION 0x40
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#endif

// Flag of a type text or of variable parameters: the outermost matrix level
// is an array.
#define ZPX_VARFLAG_ARRAY 0x20

#ifdef __cplusplus
extern "C" {
#endif

// Message boxes. While the calculation runs a box is shown later, with OK
// only, and the call answers 2 at once. A null caption is the main
// window's title. The block box begins with a line naming the block (null
// block: the calling block).
int32_t ZPX_CALL zpxMessageBoxA(const char* text, const char* caption, int32_t flags);
int32_t ZPX_CALL zpxMessageBoxW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption, int32_t flags);
void ZPX_CALL zpxInfoMessageA(const char* text, const char* caption);
void ZPX_CALL zpxInfoMessageW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption);
int32_t ZPX_CALL zpxBlockMessageBoxA(void* block, const char* text, const char* caption,
                                     int32_t flags);
int32_t ZPX_CALL zpxBlockMessageBoxW(void* block, const ZPX_WCHAR* text,
                                     const ZPX_WCHAR* caption, int32_t flags);

// Memory and strings. Everything these return is the program's and is
// freed with zpxFree. `nullWhenEmpty` nonzero: an empty result is null.
void* ZPX_CALL zpxAllocate(int32_t size);
void ZPX_CALL zpxFree(void* pointer);
int32_t ZPX_CALL zpxStrLenA(const char* text);
int32_t ZPX_CALL zpxStrLenW(const ZPX_WCHAR* text);
char* ZPX_CALL zpxDynStrCatA(const char* text1, const char* text2, int32_t nullWhenEmpty);
ZPX_WCHAR* ZPX_CALL zpxDynStrCatW(const ZPX_WCHAR* text1, const ZPX_WCHAR* text2,
                                  int32_t nullWhenEmpty);
void ZPX_CALL zpxAddToDynStrA(char** string, const char* text, int32_t nullWhenEmpty);
void ZPX_CALL zpxAddToDynStrW(ZPX_WCHAR** string, const ZPX_WCHAR* text, int32_t nullWhenEmpty);
char* ZPX_CALL zpxDynStrCopyA(const char* text);
ZPX_WCHAR* ZPX_CALL zpxDynStrCopyW(const ZPX_WCHAR* text);

// Block names: ":S:B" for B inside S of the root; the root's is empty.
char* ZPX_CALL zpxCreateFullBlockNameStringA(void* block, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxCreateFullBlockNameStringW(void* block, int32_t* length);
void* ZPX_CALL zpxBlockByFullNameA(const char* name, struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxBlockByFullNameW(const ZPX_WCHAR* name,
                                   struct ZPX_BLOCKDESCRIPTION* description);

// Type texts: one line per matrix level (the array word first when the
// array flag is given), then the element type's name.
char* ZPX_CALL zpxVarTypeTextByParamsA(int32_t letter, const char* structName, int32_t flags,
                                       int32_t depth);
ZPX_WCHAR* ZPX_CALL zpxVarTypeTextByParamsW(int32_t letter, const ZPX_WCHAR* structName,
                                            int32_t flags, int32_t depth);
int32_t ZPX_CALL zpxVarParamsByTypeTextA(const char* text, char* letter, char** structName,
                                         int32_t* flags, int32_t* depth);
int32_t ZPX_CALL zpxVarParamsByTypeTextW(const ZPX_WCHAR* text, char* letter,
                                         ZPX_WCHAR** structName, int32_t* flags,
                                         int32_t* depth);

// Names shared by libraries that do not know each other: the first library
// naming something gets a new id (from 1), every later one the same id for
// the whole run of the program. A null name counts as the empty name.
int32_t ZPX_CALL zpxRegisterFunctionA(const char* name);
int32_t ZPX_CALL zpxRegisterFunctionW(const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxRegisterConnExtParamNameA(const char* name);
int32_t ZPX_CALL zpxRegisterConnExtParamNameW(const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxSGPRegisterNameA(const char* name);
int32_t ZPX_CALL zpxSGPRegisterNameW(const ZPX_WCHAR* name);
// The address of an integer shared by name by every model; it stays valid
// until the scheme is unloaded (then the models register it again).
int32_t* ZPX_CALL zpxRegisterGlobalIntVarA(const char* name);
int32_t* ZPX_CALL zpxRegisterGlobalIntVarW(const ZPX_WCHAR* name);

// Helper objects: objects a library makes with a create function and then
// addresses by handle. A handle the program does not know as a live object
// (of the function's kind, for the functions of one kind) gives the failure
// result: 0, 0.0, null or nothing. Properties are numbered (id, index);
// texts they give belong to the object (the UTF-16 ones stay valid until the
// next call for the same id and index). Tagged values are pointer-sized.
void ZPX_CALL zpxDeleteObject(void* object);
int32_t ZPX_CALL zpxCommandObject(void* object, int32_t command);
// The extra arguments are pointer-sized: a command that answers an out
// value takes the address of a 32-bit integer in b (or null).
int32_t ZPX_CALL zpxCommandObjectEx(void* object, int32_t command, intptr_t a, intptr_t b);
void* ZPX_CALL zpxGetObjectArray(void* object, int32_t id, int32_t index, int32_t* count);
int32_t ZPX_CALL zpxGetObjectInt(void* object, int32_t id, int32_t index);
void ZPX_CALL zpxSetObjectInt(void* object, int32_t id, int32_t index, int32_t value);
double ZPX_CALL zpxGetObjectDouble(void* object, int32_t id, int32_t index);
void ZPX_CALL zpxGetObjectDoubleP(void* object, int32_t id, int32_t index, double* value);
void ZPX_CALL zpxSetObjectDouble(void* object, int32_t id, int32_t index, double value);
const char* ZPX_CALL zpxGetObjectStrA(void* object, int32_t id, int32_t index);
const ZPX_WCHAR* ZPX_CALL zpxGetObjectStrW(void* object, int32_t id, int32_t index);
void ZPX_CALL zpxSetObjectStrA(void* object, int32_t id, int32_t index, const char* text);
void ZPX_CALL zpxSetObjectStrW(void* object, int32_t id, int32_t index, const ZPX_WCHAR* text);
void ZPX_CALL zpxSetObjectPtrA(void* object, int32_t key, const char* text, intptr_t value);
void ZPX_CALL zpxSetObjectPtrW(void* object, int32_t key, const ZPX_WCHAR* text, intptr_t value);
intptr_t ZPX_CALL zpxGetObjectPtrA(void* object, int32_t key, const char** text);
intptr_t ZPX_CALL zpxGetObjectPtrW(void* object, int32_t key, const ZPX_WCHAR** text);
intptr_t ZPX_CALL zpxGetObjectPtrCheckA(void* object, int32_t key, const char* text);
intptr_t ZPX_CALL zpxGetObjectPtrCheckW(void* object, int32_t key, const ZPX_WCHAR* text);

// Text parser: reads a text word by word and gives each word's id (a
// registered keyword's id, or the not-a-keyword -1, end-of-line -2 and
// end-of-text -3 ids unless changed through properties 1 to 3). Property
// 4 sets the text (the A form reads the caller's text in place).
void* ZPX_CALL zpxSTRCreateTextReader(int32_t caseInsensitive);
int32_t ZPX_CALL zpxSTRAddKeywordA(void* parser, const char* keyword, int32_t id);
int32_t ZPX_CALL zpxSTRAddKeywordW(void* parser, const ZPX_WCHAR* keyword, int32_t id);
int32_t ZPX_CALL zpxSTRAddKeywordsArrayA(void* parser, const char* const* keywords, int32_t count,
                                         int32_t firstId);
int32_t ZPX_CALL zpxSTRAddKeywordsArrayW(void* parser, const ZPX_WCHAR* const* keywords,
                                         int32_t count, int32_t firstId);
// -3 for a handle that is no text parser.
int32_t ZPX_CALL zpxSTRGetWordA(void* parser, const char** word, const char** rest, char* kind,
                                int32_t lookUp);
int32_t ZPX_CALL zpxSTRGetWordW(void* parser, const ZPX_WCHAR** word, const ZPX_WCHAR** rest,
                                ZPX_WCHAR* kind, int32_t lookUp);

// Ini holder: sections of key=value lines in memory; reads and writes go
// to the current section. Text in and out through properties 1 and 9, files
// through 2 (load) and 3 (save), sections through 5 (create), 6 (delete).
void* ZPX_CALL zpxINICreateTextHolder(int32_t upperCaseNames);
int32_t ZPX_CALL zpxINIOpenSectionA(void* holder, const char* section);
int32_t ZPX_CALL zpxINIOpenSectionW(void* holder, const ZPX_WCHAR* section);
void ZPX_CALL zpxINIWriteIntA(void* holder, const char* key, int32_t value);
void ZPX_CALL zpxINIWriteIntW(void* holder, const ZPX_WCHAR* key, int32_t value);
int32_t ZPX_CALL zpxINIReadIntA(void* holder, const char* key, int32_t defaultValue);
int32_t ZPX_CALL zpxINIReadIntW(void* holder, const ZPX_WCHAR* key, int32_t defaultValue);
void ZPX_CALL zpxINIWriteDoubleA(void* holder, const char* key, double value);
void ZPX_CALL zpxINIWriteDoubleW(void* holder, const ZPX_WCHAR* key, double value);
double ZPX_CALL zpxINIReadDoubleA(void* holder, const char* key, double defaultValue);
double ZPX_CALL zpxINIReadDoubleW(void* holder, const ZPX_WCHAR* key, double defaultValue);
void ZPX_CALL zpxINIReadDoublePA(void* holder, const char* key, double defaultValue,
                                 double* value);
void ZPX_CALL zpxINIReadDoublePW(void* holder, const ZPX_WCHAR* key, double defaultValue,
                                 double* value);
void ZPX_CALL zpxINIWriteStringA(void* holder, const char* key, const char* value);
void ZPX_CALL zpxINIWriteStringW(void* holder, const ZPX_WCHAR* key, const ZPX_WCHAR* value);
// The value's text inside the holder, or the default pointer itself.
const char* ZPX_CALL zpxINIReadStringA(void* holder, const char* key, const char* defaultValue,
                                       int32_t* length);
const ZPX_WCHAR* ZPX_CALL zpxINIReadStringW(void* holder, const ZPX_WCHAR* key,
                                            const ZPX_WCHAR* defaultValue, int32_t* length);

// Dialog descriptions: a library describes its dialog (tabs, inputs by id
// with the field types and flags of zpx_form_records.h), sets and reads the
// values through the object accessors (id = input id, index = property id)
// and shows it modally; the Show functions give 1 when the user closed the
// dialog with OK. Captions given as null keep the current text in the A
// functions and empty it in the W functions.
void* ZPX_CALL zpxFORMCreateA(int32_t tabs, int32_t width, int32_t height, const char* caption);
void* ZPX_CALL zpxFORMCreateW(int32_t tabs, int32_t width, int32_t height,
                              const ZPX_WCHAR* caption);
void ZPX_CALL zpxFORMAddTabA(void* form, int32_t tabId, const char* caption);
void ZPX_CALL zpxFORMAddTabW(void* form, int32_t tabId, const ZPX_WCHAR* caption);
void ZPX_CALL zpxFORMEnableSidePanel(void* form, int32_t tabId, int32_t width);
void ZPX_CALL zpxFORMAddEditA(void* form, int32_t tabId, int32_t id, int32_t flags,
                              const char* caption, int32_t width);
void ZPX_CALL zpxFORMAddEditW(void* form, int32_t tabId, int32_t id, int32_t flags,
                              const ZPX_WCHAR* caption, int32_t width);
void ZPX_CALL zpxFORMSetMainButtonsA(void* form, int32_t which, const char* caption,
                                     int32_t enabled);
void ZPX_CALL zpxFORMSetMainButtonsW(void* form, int32_t which, const ZPX_WCHAR* caption,
                                     int32_t enabled);
void ZPX_CALL zpxFORMHelpButtonA(void* form, int32_t flags, const char* file, const char* topic);
void ZPX_CALL zpxFORMHelpButtonW(void* form, int32_t flags, const ZPX_WCHAR* file,
                                 const ZPX_WCHAR* topic);
void ZPX_CALL zpxFORMMakeSearchA(void* form, int32_t search, int32_t panelHeight,
                                 const char* label);
void ZPX_CALL zpxFORMMakeSearchW(void* form, int32_t search, int32_t panelHeight,
                                 const ZPX_WCHAR* label);
void ZPX_CALL zpxFORMAddSearchResultA(void* form, const char* shown, const char* associated);
void ZPX_CALL zpxFORMAddSearchResultW(void* form, const ZPX_WCHAR* shown,
                                      const ZPX_WCHAR* associated);
int32_t ZPX_CALL zpxFORMGetSearchResultA(void* form, int32_t index, const char** shown,
                                         const char** associated);
int32_t ZPX_CALL zpxFORMGetSearchResultW(void* form, int32_t index, const ZPX_WCHAR** shown,
                                         const ZPX_WCHAR** associated);
int32_t ZPX_CALL zpxFORMShowModalEx(void* form, ZPX_FORMCHECKFUNC check);
int32_t ZPX_CALL zpxFORMShowModalServ(void* form, ZPX_FORMSERVFUNC service);

// Dialog tables: the table of a table input (ZPX_FORMCTRL_TABLE) of a dialog
// description, addressed by the input's id. Columns are named by the ids
// given to zpxFORMTBLSetHeaderA (flags: bits 0-1 cell alignment 0 left,
// 1 centre, 2 right; bits 2-3 the caption's alignment the same way in 4s;
// 16 the model draws the cells, 32 the caption; width > 0 pixels, 0 fitted
// to the texts, < 0 a share of the rest); a negative column number is a
// hidden cell (-1 the first). Line -1 is a line kept with the table and
// never shown. Texts returned point into the cell until it changes.
void ZPX_CALL zpxFORMTBLSetHeaderA(void* form, int32_t inputId, int32_t columnId,
                                   const char* caption, int32_t flags, int32_t width);
void ZPX_CALL zpxFORMTBLSetHeaderW(void* form, int32_t inputId, int32_t columnId,
                                   const ZPX_WCHAR* caption, int32_t flags, int32_t width);
void ZPX_CALL zpxFORMTBLAddHeader(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
void ZPX_CALL zpxFORMTBLSetColTextListA(void* form, int32_t inputId, int32_t columnId,
                                        const char* text);
void ZPX_CALL zpxFORMTBLSetColTextListW(void* form, int32_t inputId, int32_t columnId,
                                        const ZPX_WCHAR* text);
void ZPX_CALL zpxFORMTBLSetColDefValueA(void* form, int32_t inputId, int32_t columnId,
                                        const char* text);
void ZPX_CALL zpxFORMTBLSetColDefValueW(void* form, int32_t inputId, int32_t columnId,
                                        const ZPX_WCHAR* text);
void ZPX_CALL zpxFORMTBLSetStrA(void* form, int32_t inputId, int32_t line, int32_t columnId,
                                const char* text);
void ZPX_CALL zpxFORMTBLSetStrW(void* form, int32_t inputId, int32_t line, int32_t columnId,
                                const ZPX_WCHAR* text);
const char* ZPX_CALL zpxFORMTBLGetStrA(void* form, int32_t inputId, int32_t line,
                                       int32_t columnId, int32_t* exists);
const ZPX_WCHAR* ZPX_CALL zpxFORMTBLGetStrW(void* form, int32_t inputId, int32_t line,
                                            int32_t columnId, int32_t* exists);
void ZPX_CALL zpxFORMTBLSetInt(void* form, int32_t inputId, int32_t line, int32_t columnId,
                               int32_t value);
int32_t ZPX_CALL zpxFORMTBLGetInt(void* form, int32_t inputId, int32_t line, int32_t columnId,
                                  int32_t* exists);
void ZPX_CALL zpxFORMTBLSetDouble(void* form, int32_t inputId, int32_t line, int32_t columnId,
                                  double value);
double ZPX_CALL zpxFORMTBLGetDouble(void* form, int32_t inputId, int32_t line, int32_t columnId,
                                    int32_t* exists);
int32_t ZPX_CALL zpxFORMTBLGetDoubleP(void* form, int32_t inputId, int32_t line,
                                      int32_t columnId, double* value);
// Gives the current line's index after the sort.
int32_t ZPX_CALL zpxFORMTBLSortTable(void* form, int32_t inputId, int32_t ascending,
                                     const int32_t* columnIds, int32_t count,
                                     int32_t currentLine);
int32_t ZPX_CALL zpxFORMTBLMoveLine(void* form, int32_t inputId, int32_t from, int32_t to);
int32_t ZPX_CALL zpxFORMTBLExchangeLines(void* form, int32_t inputId, int32_t a, int32_t b);
void ZPX_CALL zpxFORMTBLSetServFunc(void* form, int32_t inputId, ZPX_FORMSERVFUNC service);

// Conversions. Number texts: "0x1A", "0b101", "017", "-12"; *base gets the
// base found (0: no number). The no-value double is +infinity, written "?".
int32_t ZPX_CALL zpxIsValidVarNameA(const char* text, int32_t maxLength);
int32_t ZPX_CALL zpxIsValidVarNameW(const ZPX_WCHAR* text, int32_t maxLength);
int32_t ZPX_CALL zpxIsValidVarNameRemA(const char* text, int32_t maxLength, int32_t withRemark);
int32_t ZPX_CALL zpxIsValidVarNameRemW(const ZPX_WCHAR* text, int32_t maxLength,
                                       int32_t withRemark);
int32_t ZPX_CALL zpxGetHugeDouble(double* value);
// 1 for a null pointer or the no-value double.
int32_t ZPX_CALL zpxIsHugeDoubleSafe(const double* value);
char* ZPX_CALL zpxListVarTypesA(int32_t flags, const char* structName);
ZPX_WCHAR* ZPX_CALL zpxListVarTypesW(int32_t flags, const ZPX_WCHAR* structName);
int32_t ZPX_CALL zpxAtoIA(const char* text, int32_t* base);
int32_t ZPX_CALL zpxAtoIW(const ZPX_WCHAR* text, int32_t* base);
char* ZPX_CALL zpxItoAA(int32_t value, int32_t base, int32_t width);
ZPX_WCHAR* ZPX_CALL zpxItoAW(int32_t value, int32_t base, int32_t width);
uint32_t ZPX_CALL zpxAtoDwA(const char* text, int32_t* base);
uint32_t ZPX_CALL zpxAtoDwW(const ZPX_WCHAR* text, int32_t* base);
char* ZPX_CALL zpxDwtoAA(uint32_t value, int32_t base, int32_t width);
ZPX_WCHAR* ZPX_CALL zpxDwtoAW(uint32_t value, int32_t base, int32_t width);
void ZPX_CALL zpxAtoDA(const char* text, double* value);
void ZPX_CALL zpxAtoDW(const ZPX_WCHAR* text, double* value);
// precision < 0: the short form.
char* ZPX_CALL zpxDtoAA(double value, int32_t precision, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxDtoAW(double value, int32_t precision, int32_t* length);
int32_t ZPX_CALL zpxMatchesMaskA(const char* name, const char* mask, int32_t upperCase);
int32_t ZPX_CALL zpxMatchesMaskW(const ZPX_WCHAR* name, const ZPX_WCHAR* mask,
                                 int32_t upperCase);
char* ZPX_CALL zpxUTF16toUTF8(const ZPX_WCHAR* text, int32_t nullWhenEmpty);
ZPX_WCHAR* ZPX_CALL zpxUTF8toUTF16(const char* text, int32_t nullWhenEmpty);
ZPX_WCHAR* ZPX_CALL zpxGetEnvironmentVariableW(const ZPX_WCHAR* name);
char* ZPX_CALL zpxGetEnvironmentVariableA(const char* name);
// The old value when asked; a null value deletes the variable (W form).
ZPX_WCHAR* ZPX_CALL zpxSetEnvironmentVariableW(const ZPX_WCHAR* name, const ZPX_WCHAR* value,
                                               int32_t wantOldValue);
char* ZPX_CALL zpxSetEnvironmentVariableA(const char* name, const char* value,
                                          int32_t wantOldValue);
int32_t ZPX_CALL zpxIsUTF8Text(const void* bytes, int32_t length);
int32_t ZPX_CALL zpxGetFlag(uint32_t value, uint32_t bits);
uint32_t ZPX_CALL zpxSetFlag(uint32_t value, uint32_t bits, int32_t flag);
void ZPX_CALL zpxSetFlagP(uint32_t* value, uint32_t bits, int32_t flag);

// Shared memory areas: blocks join a named area of an owner (1 the calling
// block's subsystem, 2 the root subsystem, otherwise the calling block) and
// each gets its own record, which is its handle of the area. A plain area
// is found by name and size, a typed one by name and type text. The area is
// freed when its last user leaves.

// Called per user of an area; a zero result stops the walk.
typedef int32_t(ZPX_CALL* ZPX_SHAREDMEMUSERSPROC)(void* block,
                                                  struct ZPX_SHAREDMEMPARAMS* params,
                                                  void* userData);

struct ZPX_SHAREDMEMPARAMS* ZPX_CALL zpxCreateSharedMemPlainA(int32_t owner, const char* name,
                                                             int32_t size);
struct ZPX_SHAREDMEMPARAMS* ZPX_CALL zpxCreateSharedMemPlainW(int32_t owner,
                                                             const ZPX_WCHAR* name,
                                                             int32_t size);
struct ZPX_SHAREDMEMPARAMS* ZPX_CALL zpxCreateSharedMemVarA(int32_t owner, const char* name,
                                                           const char* typeText);
struct ZPX_SHAREDMEMPARAMS* ZPX_CALL zpxCreateSharedMemVarW(int32_t owner,
                                                           const ZPX_WCHAR* name,
                                                           const ZPX_WCHAR* typeText);
// The calling block leaves the area of its own record (another block's
// record changes nothing).
void ZPX_CALL zpxDeleteSharedMem(struct ZPX_SHAREDMEMPARAMS* params);
// Every user, the caller included, is called with the area-changed mode.
void ZPX_CALL zpxNotifySharedMemUsers(struct ZPX_SHAREDMEMPARAMS* params);
// The user whose callback answered 0, or null.
void* ZPX_CALL zpxEnumSharedMemUsers(struct ZPX_SHAREDMEMPARAMS* params,
                                     ZPX_SHAREDMEMUSERSPROC callback, void* userData);
// The calling block starts (nonzero) or stops carrying out a named set of
// remote operations.
void ZPX_CALL zpxExecutesRemoteOpsSetA(const char* name, int32_t on);
void ZPX_CALL zpxExecutesRemoteOpsSetW(const ZPX_WCHAR* name, int32_t on);

// Dynamic variables: named, typed values a block holds for others to find
// by name and type. Owner choice: 0 the calling block, 1 its subsystem, 2 the
// root subsystem (outside a model call the root stands for the caller).
// Names beginning with "$" are reserved and refused.

// The value of the new variable, or null.
void* ZPX_CALL zpxCreateDynamicVarA(int32_t owner, const char* name, const char* typeText,
                                    int32_t protectedVar, const char* initialValue);
void* ZPX_CALL zpxCreateDynamicVarW(int32_t owner, const ZPX_WCHAR* name,
                                    const ZPX_WCHAR* typeText, int32_t protectedVar,
                                    const ZPX_WCHAR* initialValue);
// 1 when deleted (a protected variable only by its creator).
int32_t ZPX_CALL zpxDeleteDynamicVarA(int32_t owner, const char* name);
int32_t ZPX_CALL zpxDeleteDynamicVarW(int32_t owner, const ZPX_WCHAR* name);
// The calling block's link (as an integer), or 0. Type "*": the variable
// must exist now and its own type is taken.
intptr_t ZPX_CALL zpxSubscribeToDynamicVarA(int32_t owner, const char* name,
                                            const char* typeText, int32_t search);
intptr_t ZPX_CALL zpxSubscribeToDynamicVarW(int32_t owner, const ZPX_WCHAR* name,
                                            const ZPX_WCHAR* typeText, int32_t search);
void ZPX_CALL zpxUnsubscribeFromDynamicVar(struct ZPX_DYNVARLINK* link);
// Calls every subscriber of the link's variable with the change mode.
void ZPX_CALL zpxNotifyDynVarSubscribers(struct ZPX_DYNVARLINK* link);
// Creates the variable as zpxCreateDynamicVar does and subscribes the calling
// block to it in that owner (no search): the link as an integer, or 0.
intptr_t ZPX_CALL zpxCreateAndSubscribeDVA(int32_t owner, const char* name, const char* typeText,
                                           int32_t protectedVar, const char* initialValue);
intptr_t ZPX_CALL zpxCreateAndSubscribeDVW(int32_t owner, const ZPX_WCHAR* name,
                                           const ZPX_WCHAR* typeText, int32_t protectedVar,
                                           const ZPX_WCHAR* initialValue);
// Deletes the variable the link shows (as zpxDeleteDynamicVar in the link's
// provider) and drops the calling block's subscription of that link: 1 or 0.
int32_t ZPX_CALL zpxDeleteDVByLink(struct ZPX_DYNVARLINK* link);

// Enumerations of dynamic variables. Variables whose type text begins with
// "$" are never offered; non-zero answers are counted and the walk always
// runs to its end. Owner: the block or subsystem holding the variable;
// creator: the block that created it; var: the value's variable object.
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSPROCA)(const char* name, void* owner, void* creator,
                                                const char* typeText, void* userData);
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSPROCW)(const ZPX_WCHAR* name, void* owner,
                                                void* creator, const ZPX_WCHAR* typeText,
                                                void* userData);
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSEXPROCA)(void* var, const char* name, void* owner,
                                                  void* creator, const char* typeText,
                                                  void* userData);
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSEXPROCW)(void* var, const ZPX_WCHAR* name, void* owner,
                                                  void* creator, const ZPX_WCHAR* typeText,
                                                  void* userData);
// Per subscriber of a variable; a zero answer ends the walk at its block.
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSUBSCRIBERSPROC)(void* block, struct ZPX_DYNVARLINK* link,
                                                         void* userData);
// The block at which the callback answered 0, else null (also when the
// link's variable does not exist).
void* ZPX_CALL zpxEnumDynVarSubscribers(struct ZPX_DYNVARLINK* link,
                                        ZPX_ENUMDYNVARSUBSCRIBERSPROC callback, void* userData);
// The variables a block or subsystem owns (null: the root); flag 1 adds
// those of every enclosing subsystem, nearest first.
int32_t ZPX_CALL zpxEnumDynVarsA(void* block, int32_t flags, ZPX_ENUMDYNVARSPROCA callback,
                                 void* userData);
int32_t ZPX_CALL zpxEnumDynVarsW(void* block, int32_t flags, ZPX_ENUMDYNVARSPROCW callback,
                                 void* userData);
int32_t ZPX_CALL zpxEnumDynVarsExA(void* block, int32_t flags, ZPX_ENUMDYNVARSEXPROCA callback,
                                   void* userData);
int32_t ZPX_CALL zpxEnumDynVarsExW(void* block, int32_t flags, ZPX_ENUMDYNVARSEXPROCW callback,
                                   void* userData);
// The variables of every subsystem enclosing a subsystem (null: the root),
// nearest first; 0 when the handle is not a subsystem. The int is unused.
int32_t ZPX_CALL zpxEnumExternalDynVarsA(void* subsystem, int32_t unused,
                                         ZPX_ENUMDYNVARSPROCA callback, void* userData);
int32_t ZPX_CALL zpxEnumExternalDynVarsW(void* subsystem, int32_t unused,
                                         ZPX_ENUMDYNVARSPROCW callback, void* userData);
int32_t ZPX_CALL zpxEnumExternalDynVarsExA(void* subsystem, int32_t unused,
                                           ZPX_ENUMDYNVARSEXPROCA callback, void* userData);
int32_t ZPX_CALL zpxEnumExternalDynVarsExW(void* subsystem, int32_t unused,
                                           ZPX_ENUMDYNVARSEXPROCW callback, void* userData);

#ifdef __cplusplus
}
#endif

// ------------------------------------------------------------------------
// Calls between blocks. A function is an id (from 1) that models agree on
// by registering one name with zpxRegisterFunctionA. The callee receives
// ZPX_BFM_FUNCTIONCALL with a ZPX_FUNCTIONCALLDATA record and may be asked
// first with ZPX_BFM_CHECKFUNCSUPPORT, whose mode data points to the id (a
// non-zero answer means supported).

// Broadcast flags: descend into nested subsystems; call only blocks that
// answer the support question; end when a callee sets Stop; (queued forms)
// go to the front of the queue.
#define ZPX_BROADCAST_NESTED 0x1
#define ZPX_BROADCAST_ASKSUPPORT 0x2
#define ZPX_BROADCAST_STOPPABLE 0x4
#define ZPX_QUEUE_FRONT 0x8

#ifdef __cplusplus
extern "C" {
#endif

// 1 when the block's model supports the function; 0 for a null or unknown
// block, a block without a working model, or a failure.
int32_t ZPX_CALL zpxCheckBlockFunctionSupport(void* block, int32_t function);
// The callee's answer; 0 when it was not called.
int32_t ZPX_CALL zpxCallBlockFunction(void* block, int32_t function, void* data);
// Calls the function of every block the connected-blocks walk reaches from
// the block (every variable when `varIndex` is negative); always 0.
int32_t ZPX_CALL zpxCallConnectedBlocksFunction(void* block, int32_t varIndex, int32_t flags,
                                                int32_t function, void* data);
// The block feeding the variable, or null; `description` (may be null)
// receives the far point, no more bytes than its servSize covers.
void* ZPX_CALL zpxFindDataSourceBlock(void* block, int32_t varIndex,
                                      struct ZPX_POINTDESCRIPTION* description);
// Queued calls: run after the caller's model call ends, with a copy of
// `size` bytes of `data` (none when either is 0).
void ZPX_CALL zpxCallBlockFunctionDelayed(void* block, int32_t function, void* data,
                                          int32_t size);
void ZPX_CALL zpxQueueCallBlockFunction(void* block, int32_t function, void* data, int32_t size,
                                        int32_t flags);
// Broadcasts to the blocks of a subsystem in their list order.
void ZPX_CALL zpxBroadcastFunctionCalls(void* subsystem, int32_t function, void* data,
                                        int32_t nested);
// The number of blocks called; 0 when the handle is not a subsystem.
int32_t ZPX_CALL zpxBroadcastFunctionCallsEx(void* subsystem, int32_t function, void* data,
                                             int32_t flags);
void ZPX_CALL zpxBroadcastFuncCallsDelayed(void* subsystem, int32_t function, void* data,
                                           int32_t size, int32_t flags);
// The calling block provides the function to the blocks of its subsystem
// (of itself, a subsystem, when `ownSubsystem`): 1, or 0 when another
// block provides it already (this one then takes over when that one stops).
int32_t ZPX_CALL zpxRegisterFuncProvider(int32_t function, int32_t ownSubsystem);
// 1 when the calling block's provision was removed.
int32_t ZPX_CALL zpxUnregisterFuncProvider(int32_t function);
// The calling block's link to the provider of the function in its
// subsystem (and the enclosing ones, first form); Block is null while there
// is none. Subscribing again counts up.
struct ZPX_FUNCPROVIDERLINK* ZPX_CALL zpxSubscribeToFuncProvider(int32_t function);
struct ZPX_FUNCPROVIDERLINK* ZPX_CALL zpxSubscribeToFuncProviderSameSystem(int32_t function);
void ZPX_CALL zpxUnsubscribeFromFuncProvider(int32_t function);

#ifdef __cplusplus
}
#endif

// ------------------------------------------------------------------------
// Navigation: the root, parents, children, port blocks, connections and the
// blocks joined to a block through connections.

// Kind masks of the block functions (0: every child) and of the connection
// functions (0: every connection).
#define ZPX_BLOCKMASK_SUBSYSTEM 0x1
#define ZPX_BLOCKMASK_MODEL 0x2
#define ZPX_BLOCKMASK_INPUT 0x4
#define ZPX_BLOCKMASK_OUTPUT 0x8
#define ZPX_BLOCKMASK_BUSPORT 0x40
#define ZPX_CONNMASK_CONNECTION 0x10
#define ZPX_CONNMASK_BUS 0x20
// Flags of the connected-block enumerations: links at inputs, at outputs
// (both or neither: all); through subsystems and port blocks; connections
// switched off too; far ends at inputs, at outputs (neither: both).
#define ZPX_ECB_INPUTS 0x1
#define ZPX_ECB_OUTPUTS 0x2
#define ZPX_ECB_THROUGH 0x4
#define ZPX_ECB_INACTIVE 0x8
#define ZPX_ECB_FARINPUTS 0x10
#define ZPX_ECB_FAROUTPUTS 0x20

// Callbacks answer non-zero to go on and 0 to stop; the enumeration then
// returns the element it stopped at, else null.
typedef int32_t(ZPX_CALL* ZPX_ENUMBLOCKSCALLBACK)(void* block, void* data);
typedef int32_t(ZPX_CALL* ZPX_ENUMCONNBLOCKSCALLBACK)(struct ZPX_POINTDESCRIPTION* own,
                                                      struct ZPX_POINTDESCRIPTION* far,
                                                      void* data);
typedef int32_t(ZPX_CALL* ZPX_ENUMBUSESCALLBACK)(void* bus, void* data);
typedef int32_t(ZPX_CALL* ZPX_ENUMBUSLINKSCALLBACK)(void* connection,
                                                    struct ZPX_POINTDESCRIPTION* point, void* data);
// Flags of zpxEnumBusLinks: connections switched off too; links at inputs
// (side 1); the other links; the same-named channel of every linked bus.
#define ZPX_EBL_INACTIVE 0x1
#define ZPX_EBL_SIDE1 0x2
#define ZPX_EBL_SIDE2 0x4
#define ZPX_EBL_LINKED 0x8

#ifdef __cplusplus
extern "C" {
#endif

// Description pointers may be null; a found block or connection fills them.
void* ZPX_CALL zpxGetRootSystem(struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetCallerBlock(struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxIsRoot(void* block);
void* ZPX_CALL zpxGetParentBlock(void* block, struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxParentIsRoot(void* block);
// Recursive counts and walks go into every child subsystem, selected or not.
int32_t ZPX_CALL zpxCountBlocks(void* subsystem, int32_t mask, int32_t recursive);
void* ZPX_CALL zpxGetFirstBlock(void* subsystem, int32_t mask,
                                struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetNextBlock(void* block, int32_t mask,
                               struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxEnumBlocks(void* subsystem, int32_t mask, int32_t recursive,
                             ZPX_ENUMBLOCKSCALLBACK callback, void* data);
void* ZPX_CALL zpxGetChildBlockByNameA(void* subsystem, const char* name,
                                       struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetChildBlockByNameW(void* subsystem, const ZPX_WCHAR* name,
                                       struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetIOBlockByVarNameA(void* subsystem, const char* name,
                                       struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetIOBlockByVarNameW(void* subsystem, const ZPX_WCHAR* name,
                                       struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetIOBlockByVarNum(void* subsystem, int32_t number,
                                     struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxGetConnDescription(void* connection, struct ZPX_CONNDESCRIPTION* description);
void* ZPX_CALL zpxGetFirstConn(void* subsystem, int32_t mask,
                               struct ZPX_CONNDESCRIPTION* description);
void* ZPX_CALL zpxGetNextConn(void* connection, int32_t mask,
                              struct ZPX_CONNDESCRIPTION* description);
// A null block is the calling block. The far block the callback stopped at.
void* ZPX_CALL zpxEnumConnectedBlocks(void* block, int32_t flags,
                                      ZPX_ENUMCONNBLOCKSCALLBACK callback, void* data);
void* ZPX_CALL zpxEnumConnectedBlocksByVar(void* block, int32_t varNum, int32_t flags,
                                           ZPX_ENUMCONNBLOCKSCALLBACK callback, void* data);
// The distinct blocks reached upstream (sources) or downstream through
// subsystems, ports and buses, the start block not counted; a negative
// variable number, a null list or a count below 1: every variable.
int32_t ZPX_CALL zpxCountSimpleSourceBlocks(void* block, int32_t varNum);
int32_t ZPX_CALL zpxCountSimpleSourceBlocksN(void* block, const int32_t* varNums, int32_t count);
int32_t ZPX_CALL zpxCountSimpleDestBlocks(void* block, int32_t varNum);
int32_t ZPX_CALL zpxCountSimpleDestBlocksN(void* block, const int32_t* varNums, int32_t count);
// The buses linked with the bus through bus ports (itself when none).
void* ZPX_CALL zpxEnumConnectedBuses(void* bus, int32_t reserved, ZPX_ENUMBUSESCALLBACK callback,
                                     void* data);
// The links of a bus channel; the connection the callback stopped at.
void* ZPX_CALL zpxEnumBusLinks(void* bus, int32_t channel, int32_t flags,
                               ZPX_ENUMBUSLINKSCALLBACK callback, void* data);
// The channel's name (borrowed until the next call), null out of range.
const char* ZPX_CALL zpxBusChannelNameByNumA(void* bus, int32_t channel);
const ZPX_WCHAR* ZPX_CALL zpxBusChannelNameByNumW(void* bus, int32_t channel);

#ifdef __cplusplus
}
#endif

// --- Block timers, calculation control, tool modules, subsystem windows ---

// Timer, tool-module and toolbar records: model_api/zpx_tool_records.h.

typedef int32_t(ZPX_CALL* ZPX_SYNCCALLFUNC)(void* data);
typedef void(ZPX_CALL* ZPX_AUXTHREADFUNC)(void* thread, intptr_t userData, int32_t* stop);
typedef void(ZPX_CALL* ZPX_AUXTHREADSYNCFUNC)(void* thread, intptr_t userData,
                                              intptr_t syncData, int32_t* stop);
// ------------------------------------------------------------------------
// Geometry: where blocks and connections stand and in which order they are
// drawn, block comments and setup names, editor window parameters, the
// texts, points and segments of connections, the application's windows and
// the parameters of bus channels.

// Flags of zpxGetBlockDimensionsEx: the window's zoom; in calculation mode
// the position moved by the block's variables.
#define ZPX_BDIM_WINDOWZOOM 0x1
#define ZPX_BDIM_DISPLACED 0x2

// Modes of the order functions: first; last; just after the other; just
// before the other.
#define ZPX_ORDER_FIRST 0
#define ZPX_ORDER_LAST 1
#define ZPX_ORDER_AFTER 2
#define ZPX_ORDER_BEFORE 3

// Parts of a connection text (0: all): the text, its alignment, showing
// it, its position, its translation mark.
#define ZPX_CONNTEXT_TEXT 0x1
#define ZPX_CONNTEXT_ALIGNMENT 0x2
#define ZPX_CONNTEXT_SHOW 0x4
#define ZPX_CONNTEXT_POSITION 0x8
#define ZPX_CONNTEXT_TRANSLATE 0x10
// Flags of zpxSetPointPosition: a block point's position is its offset
// from the block; redraw the window.
#define ZPX_SPP_RELATIVE 0x1
#define ZPX_SPP_REDRAW 0x2
// ------------------------------------------------------------------------
// Block data and text words, state snapshots, text transformations, the
// block text rectangle, the debug log and block creation, block variables
// and program values, selection copy/delete/paste.



// A snapshot filter: non-zero takes the block; *continueFlag = 0 ends the
// walk after it.
typedef int32_t(ZPX_CALL* ZPX_SNAPSHOTFILTER)(void* block, int32_t* continueFlag);

// Value buffers: a marker byte, 85 followed by the type text, 170 without.
#define ZPX_VALUEBUF_WITHTYPE 85
#define ZPX_VALUEBUF_NOTYPE 170
// ---------------------------------------------------------------------------
// Compiler modules: the zpxcomp functions modules call back (their modes and
// records are in model_api/zpx_compiler_records.h).

#ifdef __cplusplus
extern "C" {
#endif

// Timers belong to the calling block.
void* ZPX_CALL zpxSetBlockTimer(void* timer, uint32_t delay, int32_t mode, int32_t on);
int32_t ZPX_CALL zpxGetBlockTimerDescr(void* timer, struct ZPX_TIMERDESCRIPTION* description);
void ZPX_CALL zpxDeleteBlockTimer(void* timer);
void ZPX_CALL zpxStopBlockTimer(void* timer);
int32_t ZPX_CALL zpxRestartBlockTimer(void* timer, uint32_t delay);
int32_t ZPX_CALL zpxCallerThreadType(void);
int32_t ZPX_CALL zpxSystemInEditMode(void);
int32_t ZPX_CALL zpxCalcProcessIsRunning(void);
int32_t ZPX_CALL zpxCalcProcessNeverStarted(void);
void ZPX_CALL zpxStartCalc(void);
void ZPX_CALL zpxStopCalc(void);
void ZPX_CALL zpxResetSystemState(void* block);
int32_t ZPX_CALL zpxDoInitialCalc(void* block, int32_t flags);
void ZPX_CALL zpxActivateOutputConnections(void* block, int32_t onlyIfReady);
void ZPX_CALL zpxExecuteBlockSetup(void* block);
void ZPX_CALL zpxLockBlockData(void);
void ZPX_CALL zpxUnlockBlockData(void);
int32_t ZPX_CALL zpxBlockDataSyncCall(ZPX_SYNCCALLFUNC function, void* data);
void ZPX_CALL zpxDeleteBlock(void* block);
void ZPX_CALL zpxDeleteConnection(void* connection);
void ZPX_CALL zpxSetSystemUpdate(int32_t on);
void ZPX_CALL zpxSetModifiedFlag(int32_t modified);
void ZPX_CALL zpxSetSysModifiedFlag(void* subsystem, int32_t modified);
int32_t ZPX_CALL zpxCanEditSystem(void* subsystem);
int32_t ZPX_CALL zpxSetExclusiveCalc(void* subsystem, int32_t on);
void* ZPX_CALL zpxAuxThreadStart(ZPX_AUXTHREADFUNC run, ZPX_AUXTHREADFUNC end, intptr_t userData);
void ZPX_CALL zpxAuxThreadSync(void* thread, ZPX_AUXTHREADSYNCFUNC callback, intptr_t data);
void ZPX_CALL zpxAuxThreadAskStop(void* thread);

// Tool modules. `name` and `library`: the function and its library, or
// (ZPX_TOOL_BYSERVICENAME) the service name and nothing.
// Answers 1 when a module was named, 0 when not, 2 when queued (off the
// main thread).
int32_t ZPX_CALL zpxExecToolA(int32_t flags, const char* name, const char* library,
                              int32_t value, const char* text);
int32_t ZPX_CALL zpxExecToolW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                              int32_t value, const ZPX_WCHAR* text);
int32_t ZPX_CALL zpxExecToolExtA(int32_t flags, const char* name, const char* library,
                                 struct ZPX_TOOLEXTCALLDATA* record);
int32_t ZPX_CALL zpxExecToolExtW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                                 struct ZPX_TOOLEXTCALLDATA* record);
void ZPX_CALL zpxExecToolDelayedA(int32_t flags, const char* name, const char* library,
                                  const char* text);
void ZPX_CALL zpxExecToolDelayedW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                                  const ZPX_WCHAR* text);
// Frees the output arrays of an extended call and nulls them.
void ZPX_CALL zpxClearExecToolExtResults(struct ZPX_TOOLEXTCALLDATA* record);
// Inside a tool-module call only.
void ZPX_CALL zpxReportToolInfoA(const char* text);
void ZPX_CALL zpxReportToolInfoW(const ZPX_WCHAR* text);
void ZPX_CALL zpxSetToolTimer(uint32_t interval);

// Subsystem windows. A block handle stands for its subsystem where noted.
void ZPX_CALL zpxRefreshBlockWindows(void* block, int32_t nested);
void ZPX_CALL zpxInvalidateSystemWindows(void* subsystem, int32_t nested);
void ZPX_CALL zpxEnableWindowRefresh(void* block, int32_t enable, int32_t reserved);
void ZPX_CALL zpxOpenSystemWindow(void* subsystem);
void ZPX_CALL zpxOpenSystemWindowEx(void* subsystem, int32_t maximized, int32_t left, int32_t top,
                                    int32_t width, int32_t height);
void ZPX_CALL zpxSetSystemWindowBounds(void* subsystem, int32_t maximized, int32_t left,
                                       int32_t top, int32_t width, int32_t height);
void ZPX_CALL zpxCloseSystemWindow(void* subsystem);
int32_t ZPX_CALL zpxCheckSystemWindow(void* subsystem);
void ZPX_CALL zpxSetSystemWindowRect(void* subsystem, int32_t left, int32_t top, int32_t width,
                                     int32_t height, int32_t open);
void ZPX_CALL zpxScrollWindowToBlock(void* block);
void ZPX_CALL zpxScrollWindowToRectEx(void* subsystem, int32_t x, int32_t y, int32_t width,
                                      int32_t height, int32_t flags);
void ZPX_CALL zpxScrollWindowToRect(void* subsystem, int32_t x, int32_t y, int32_t width,
                                    int32_t height, int32_t zoomToFit);
int32_t ZPX_CALL zpxCheckRectVisibility(void* subsystem, int32_t x, int32_t y, int32_t width,
                                        int32_t height);
void ZPX_CALL zpxSetZoomPercent(void* subsystem, int32_t percent, int32_t x, int32_t y);
void ZPX_CALL zpxSetZoomPercentDbl(void* subsystem, double percent, int32_t x, int32_t y);
int32_t ZPX_CALL zpxGetEditorWindowFlags(void* subsystem);
void ZPX_CALL zpxSetEditorWindowFlags(void* subsystem, int32_t values, int32_t mask);
void ZPX_CALL zpxGetEditorToolBars(void* subsystem, struct ZPX_EDITORTOOLBARS* bars);
void ZPX_CALL zpxSetEditorToolBars(void* subsystem, const struct ZPX_EDITORTOOLBARS* bars);
void ZPX_CALL zpxHideAllEditorToolBars(void* subsystem);
int32_t ZPX_CALL zpxGetScreenCoords(void* subsystem, int32_t x, int32_t y, int32_t* screenX,
                                    int32_t* screenY);
void ZPX_CALL zpxSelectBlock(void* block, int32_t select, int32_t redraw);
void ZPX_CALL zpxSelectConn(void* connection, int32_t select, int32_t redraw);
void ZPX_CALL zpxSelectAll(void* subsystem, int32_t select, int32_t redraw);
void ZPX_CALL zpxSetHintTextA(const char* text);
void ZPX_CALL zpxSetHintTextW(const ZPX_WCHAR* text);
void ZPX_CALL zpxSetDebugTextA(const char* text, int32_t replace);
void ZPX_CALL zpxSetDebugTextW(const ZPX_WCHAR* text, int32_t replace);
// Window handles are the program's window objects (opaque; null without a
// main window).
void* ZPX_CALL zpxGetAppWindowHandle(void);
void* ZPX_CALL zpxGetMainWindow(void);
// Every pointer may be null. The flag word: 9 input, 10 output (1 and 2
// for the lower-case forms) plus the bits 4, 0x10, 0x20, 0x40, 0x80; for a
// matrix the depth counts its levels and letter and structure name are
// those of its elements. Texts are borrowed.
int32_t ZPX_CALL zpxGetBusChannelParamsA(void* bus, int32_t channel, const char** name,
                                         char* letter, const char** structName, int32_t* flags,
                                         int32_t* depth, const char** remark);
int32_t ZPX_CALL zpxGetBusChannelParamsW(void* bus, int32_t channel, const ZPX_WCHAR** name,
                                         char* letter, const ZPX_WCHAR** structName,
                                         int32_t* flags, int32_t* depth,
                                         const ZPX_WCHAR** remark);

// The block of the active registered window (a subsystem window: its
// subsystem), null when none is active.
void* ZPX_CALL zpxGetTopWindowBlock(void);
void ZPX_CALL zpxSetBlockCommentA(void* block, const char* text);
void ZPX_CALL zpxSetBlockCommentW(void* block, const ZPX_WCHAR* text);
// A null name drops the block's own setup name; "" keeps the stored name,
// "$" stores an empty one.
void ZPX_CALL zpxSetBlockSetupFuncNameA(void* block, const char* name);
void ZPX_CALL zpxSetBlockSetupFuncNameW(void* block, const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxGetBlockDescription(void* block, struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxGetBlockDimensions(void* block, struct ZPX_BLOCKDIMENSIONS* dimensions,
                                       int32_t windowZoom);
int32_t ZPX_CALL zpxGetBlockDimensionsEx(void* block, struct ZPX_BLOCKDIMENSIONS* dimensions,
                                         int32_t flags);
int32_t ZPX_CALL zpxGetConnDimensions(void* connection, struct ZPX_BLOCKDIMENSIONS* dimensions,
                                      int32_t windowZoom);
void ZPX_CALL zpxMoveBlock(void* block, int32_t x, int32_t y);
// Block order changes run later, on the main thread; connection order
// changes at once. The other element must share the parent.
void ZPX_CALL zpxSetBlockOrder(void* block, int32_t mode, void* other);
void ZPX_CALL zpxSetConnOrder(void* connection, int32_t mode, void* other);
void ZPX_CALL zpxSetBlockRect(void* block, int32_t left, int32_t top, int32_t width,
                              int32_t height);
// 1 also when the record is too short to be filled.
int32_t ZPX_CALL zpxGetEditorParameters(void* subsystem, struct ZPX_EDITORPARAMETERS* parameters);
int32_t ZPX_CALL zpxGetEditorWinAndScroll(void* subsystem, int32_t* left, int32_t* top,
                                          int32_t* width, int32_t* height, int32_t* scrollX,
                                          int32_t* scrollY);
int32_t ZPX_CALL zpxSetEditorWorkspace(void* subsystem, int32_t width, int32_t height);
// Font 0 the block names', 1 the variable names'; the buffer (may be null)
// must hold a whole record.
int32_t ZPX_CALL zpxGetEditorFontA(void* subsystem, int32_t font, struct ZPX_LOGFONTA* buffer,
                                   int32_t size, int32_t* height);
int32_t ZPX_CALL zpxGetEditorFontW(void* subsystem, int32_t font, struct ZPX_LOGFONTW* buffer,
                                   int32_t size, int32_t* height);

// Connection texts: only the parts the mask selects change; a null text
// removes the text (and hides it). The plain forms clear the translation
// mark, the Ex forms set it to `noTranslate`. Nothing is redrawn.
int32_t ZPX_CALL zpxSetConnTextA(void* connection, int32_t parts, const char* text,
                                 int32_t alignment, int32_t show, int32_t x, int32_t y);
int32_t ZPX_CALL zpxSetConnTextW(void* connection, int32_t parts, const ZPX_WCHAR* text,
                                 int32_t alignment, int32_t show, int32_t x, int32_t y);
int32_t ZPX_CALL zpxSetConnTextExA(void* connection, int32_t parts, const char* text,
                                   int32_t alignment, int32_t show, int32_t x, int32_t y,
                                   int32_t noTranslate);
int32_t ZPX_CALL zpxSetConnTextExW(void* connection, int32_t parts, const ZPX_WCHAR* text,
                                   int32_t alignment, int32_t show, int32_t x, int32_t y,
                                   int32_t noTranslate);
// A null record asks only whether the point exists.
int32_t ZPX_CALL zpxGetPointDescription(void* connection, int32_t point,
                                        struct ZPX_POINTDESCRIPTION* description);
int32_t ZPX_CALL zpxSetPointPosition(void* connection, int32_t point, int32_t x, int32_t y,
                                     int32_t flags);
int32_t ZPX_CALL zpxGetLineDescription(void* connection, int32_t line,
                                       struct ZPX_LINEDESCRIPTION* description,
                                       struct ZPX_POINTDESCRIPTION* point1,
                                       struct ZPX_POINTDESCRIPTION* point2);
// The first segment from `firstLine` on that ends at the point, -1 when
// none; call again with the result plus 1 for the next.
int32_t ZPX_CALL zpxFindNextConnectedLine(void* connection, int32_t point, int32_t firstLine,
                                          struct ZPX_LINEDESCRIPTION* description,
                                          int32_t* otherPoint);
// 1 when created or changed (a change is announced in mode 39); 0 for a
// null or short record, an empty name with Id 0 or another kind letter.
int32_t ZPX_CALL zpxSGPSetDataA(struct ZPX_SGPDATA* data);
int32_t ZPX_CALL zpxSGPSetDataW(struct ZPX_SGPDATA* data);
// By Id, or with Id 0 by a name registered before; the record's pointers
// stay valid until the parameter changes.
int32_t ZPX_CALL zpxSGPGetDataA(struct ZPX_SGPDATA* data);
int32_t ZPX_CALL zpxSGPGetDataW(struct ZPX_SGPDATA* data);
int32_t ZPX_CALL zpxSGPDelete(int32_t id);
int32_t ZPX_CALL zpxSGPGetDataByNum(int32_t number, struct ZPX_SGPDATA* data);
// Private data of the calling block while the program saves or loads it.
// Positions of the word readers are byte offsets into the UTF-8 text and
// move past what was read.
int32_t ZPX_CALL zpxWriteBlockData(const void* buffer, int32_t count);
int32_t ZPX_CALL zpxReadBlockData(void* buffer, int32_t count);
void ZPX_CALL zpxBLOBStartWrite(int32_t key1, int32_t key2, int32_t inFile);
int32_t ZPX_CALL zpxBLOBWrite(const void* buffer, int32_t count);
void ZPX_CALL zpxBLOBEndWrite(void);
int32_t ZPX_CALL zpxBLOBStartRead(int32_t key1, int32_t key2);
int32_t ZPX_CALL zpxBLOBRead(void* buffer, int32_t count);
void ZPX_CALL zpxBLOBEndRead(void);
void ZPX_CALL zpxWriteBlockDataTextA(const char* text, int32_t newLine);
void ZPX_CALL zpxWriteBlockDataTextW(const ZPX_WCHAR* text, int32_t newLine);
void ZPX_CALL zpxWriteWordValueTextA(const char* word, int32_t value);
void ZPX_CALL zpxWriteWordValueTextW(const ZPX_WCHAR* word, int32_t value);
void ZPX_CALL zpxWriteWordStringTextA(const char* word, const char* string);
void ZPX_CALL zpxWriteWordStringTextW(const ZPX_WCHAR* word, const ZPX_WCHAR* string);
void ZPX_CALL zpxWriteWordDoubleTextA(const char* word, double value);
void ZPX_CALL zpxWriteWordDoubleTextW(const ZPX_WCHAR* word, double value);
void ZPX_CALL zpxWriteColorTextA(const char* word, uint32_t color, int32_t asRgb);
void ZPX_CALL zpxWriteColorTextW(const ZPX_WCHAR* word, uint32_t color, int32_t asRgb);
void ZPX_CALL zpxWriteLineStyleText(int32_t style, int32_t always);
void ZPX_CALL zpxWriteFontTextA(int32_t mask, const char* name, int32_t size, uint32_t color,
                                int32_t charset, int32_t escapement, int32_t bold,
                                int32_t italic, int32_t underline, int32_t strikeout);
void ZPX_CALL zpxWriteFontTextW(int32_t mask, const ZPX_WCHAR* name, int32_t size,
                                uint32_t color, int32_t charset, int32_t escapement,
                                int32_t bold, int32_t italic, int32_t underline,
                                int32_t strikeout);
void ZPX_CALL zpxWriteHexText(const void* buffer, int32_t count, int32_t lineLength);
char* ZPX_CALL zpxStructToFontTextA(const struct ZPX_SERVFONTPARAMS* font, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxStructToFontTextW(const struct ZPX_SERVFONTPARAMS* font,
                                         int32_t* length);
const char* ZPX_CALL zpxGetTextWordA(const char* text, int32_t* position, char* kind,
                                     int32_t lowerCase);
const ZPX_WCHAR* ZPX_CALL zpxGetTextWordW(const char* text, int32_t* position, char* kind,
                                          int32_t lowerCase);
char* ZPX_CALL zpxGetTextWordDynA(const char* text, int32_t* position, char* kind,
                                  const char* separators);
ZPX_WCHAR* ZPX_CALL zpxGetTextWordDynW(const char* text, int32_t* position, char* kind,
                                       const char* separators);
int32_t ZPX_CALL zpxReadHexText(const char* text, int32_t* position, void* buffer,
                                int32_t count);
uint32_t ZPX_CALL zpxReadColorText(const char* text, int32_t* position);
int32_t ZPX_CALL zpxReadLineStyleText(const char* text, int32_t* position);
int32_t ZPX_CALL zpxReadFontTextA(const char* text, int32_t* position, char* name,
                                  int32_t nameLength, int32_t* height, uint32_t* color,
                                  int32_t* charset, int32_t* escapement, int32_t* bold,
                                  int32_t* italic, int32_t* underline, int32_t* strikeout);
int32_t ZPX_CALL zpxReadFontTextW(const char* text, int32_t* position, ZPX_WCHAR* name,
                                  int32_t nameLength, int32_t* height, uint32_t* color,
                                  int32_t* charset, int32_t* escapement, int32_t* bold,
                                  int32_t* italic, int32_t* underline, int32_t* strikeout);
int32_t ZPX_CALL zpxFontTextToStruct(const char* text, int32_t* position,
                                     struct ZPX_SERVFONTPARAMS* font);
void ZPX_CALL zpxReportTextLoadErrorA(const char* message);
void ZPX_CALL zpxReportTextLoadErrorW(const ZPX_WCHAR* message);

// State snapshots in numbered slots (restored newest first) and the state
// buffer of one block (freed with zpxFree).
int32_t ZPX_CALL zpxSaveSystemState(void* block, int32_t slot, int32_t nested,
                                    ZPX_SNAPSHOTFILTER filter);
int32_t ZPX_CALL zpxLoadSystemState(int32_t slot, ZPX_SNAPSHOTFILTER filter);
void ZPX_CALL zpxDeleteSystemState(int32_t slot);
void* ZPX_CALL zpxBlockStateToBuffer(void* block, int32_t* size);
int32_t ZPX_CALL zpxBlockStateFromBuffer(void* block, const void* buffer, int32_t size);

// Text conversions by kind number (0 to 19); null and length 0 for an
// empty result or an unknown kind.
char* ZPX_CALL zpxProcessTextA(const char* text, int32_t kind, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxProcessTextW(const ZPX_WCHAR* text, int32_t kind, int32_t* length);

// The text rectangle of a block (null: the calling block).
int32_t ZPX_CALL zpxGetBlockTextRectParams(void* block, struct ZPX_BLOCKTEXTRECTDATA* data,
                                           struct ZPX_SERVFONTPARAMS* font);
int32_t ZPX_CALL zpxSetBlockTextRectParamsA(void* block, const struct ZPX_BLOCKTEXTRECTDATA* data,
                                            const struct ZPX_SERVFONTPARAMS* font,
                                            int32_t refresh);
int32_t ZPX_CALL zpxSetBlockTextRectParamsW(void* block, const struct ZPX_BLOCKTEXTRECTDATA* data,
                                            const struct ZPX_SERVFONTPARAMS* font,
                                            int32_t refresh);

// Log lines, block descriptions, block files and block creation. Type codes
// of zpxCreateBlock: 1 subsystem, 2 model block, 4 input, 8 output, 64 bus
// port. Options of zpxCreateSystem: 1 layers, 2 editor settings, 4 window
// title and rectangle (taken from `source`, a subsystem).
int32_t ZPX_CALL zpxdebugLogStringA(const char* fileName, const char* text, int32_t newFile);
int32_t ZPX_CALL zpxdebugLogStringW(const ZPX_WCHAR* fileName, const ZPX_WCHAR* text,
                                    int32_t newFile);
void ZPX_CALL zpxdebugBlockInfoA(void* block, const char* fileName, const char* title);
void ZPX_CALL zpxdebugBlockInfoW(void* block, const ZPX_WCHAR* fileName, const ZPX_WCHAR* title);
int32_t ZPX_CALL zpxSaveBlockToFileA(void* block, const char* fileName, int32_t options,
                                     const char* unused);
int32_t ZPX_CALL zpxSaveBlockToFileW(void* block, const ZPX_WCHAR* fileName, int32_t options,
                                     const ZPX_WCHAR* unused);
void* ZPX_CALL zpxCreateBlockA(void* subsystem, int32_t typeCode, const char* name, int32_t x,
                               int32_t y);
void* ZPX_CALL zpxCreateBlockW(void* subsystem, int32_t typeCode, const ZPX_WCHAR* name,
                               int32_t x, int32_t y);
void* ZPX_CALL zpxCreateSystemA(void* subsystem, const char* name, int32_t x, int32_t y,
                                void* source, int32_t options);
void* ZPX_CALL zpxCreateSystemW(void* subsystem, const ZPX_WCHAR* name, int32_t x, int32_t y,
                                void* source, int32_t options);
void* ZPX_CALL zpxCreateBlockFromFileA(const char* fileName, void* subsystem, int32_t x,
                                       int32_t y, struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxCreateBlockFromFileW(const ZPX_WCHAR* fileName, void* subsystem, int32_t x,
                                       int32_t y, struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxDuplicateBlock(void* block, void* subsystem, int32_t x, int32_t y,
                                 struct ZPX_BLOCKDESCRIPTION* description);

// The selection of a subsystem. Copy options: 1 snapshots, 2 temporary
// global data, 4 layers, 8 object classes, 16 connection points as they
// are. Paste options: 1 refresh, 2 pass values once, 4 apply snapshots,
// 8 keep layers, 16 the paste flag's value.
int32_t ZPX_CALL zpxCountSelectedObjects(void* subsystem, int32_t* blocks, int32_t* connections);
void* ZPX_CALL zpxCopySelectedToMem(void* subsystem, int32_t* size, int32_t options);
void ZPX_CALL zpxDeleteSelected(void* subsystem, int32_t unused);
int32_t ZPX_CALL zpxPasteFromMem(void* subsystem, const void* buffer, int32_t length,
                                 int32_t options);

// Block variables (index -1: the whole structure; a null block where noted
// is the calling block), structure types and program-wide integers.
void* ZPX_CALL zpxGetBlockVar(void* block, int32_t index, struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxSetBlockVarFlags(void* block, int32_t index, int32_t mask, int32_t flags);
int32_t ZPX_CALL zpxSetBlockVarDefValueStrA(void* block, int32_t index, const char* text);
int32_t ZPX_CALL zpxSetBlockVarDefValueStrW(void* block, int32_t index, const ZPX_WCHAR* text);
int32_t ZPX_CALL zpxSetBlockVarDefValueByCur(void* block, int32_t index);
char* ZPX_CALL zpxGetBlockVarDefValueStrA(void* block, int32_t index, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxGetBlockVarDefValueStrW(void* block, int32_t index, int32_t* length);
void* ZPX_CALL zpxGetBlockVarBase(void* block, int32_t index, int32_t* size);
int32_t ZPX_CALL zpxGetBlockVarOffset(void* block, int32_t index, int32_t* size);
void* ZPX_CALL zpxBlockVarToMem(void* block, int32_t index, int32_t withType, int32_t* size);
void* ZPX_CALL zpxVarToMem(void* var, void* value, int32_t withType, int32_t* size);
int32_t ZPX_CALL zpxBlockVarFromMem(void* block, int32_t index, const void* buffer,
                                    int32_t length);
int32_t ZPX_CALL zpxVarFromMem(void* var, void* value, const void* buffer, int32_t length);
void ZPX_CALL zpxResetAllBlockSignals(void* block, int32_t index);
// 1 when the value in the buffer (of zpxBlockVarToMem) equals the
// variable's. option1 and option2 are the low and high 32 bits of a double
// tolerance for 'D' and 'F' values (0, 0: exact); other values compare
// their bytes.
int32_t ZPX_CALL zpxBlockVarCompareMem(void* block, int32_t index, const void* buffer,
                                       int32_t length, int32_t option1, int32_t option2);
void* ZPX_CALL zpxFindStructVarA(const char* name, struct ZPX_VARDESCRIPTION* description);
void* ZPX_CALL zpxFindStructVarW(const ZPX_WCHAR* name, struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxGetSystemInt(int32_t kind);
void ZPX_CALL zpxSetSystemInt(int32_t kind, int32_t value);
void* ZPX_CALL zpxGetStructVar(int32_t number, struct ZPX_VARDESCRIPTION* description);
void* ZPX_CALL zpxGetVarField(void* var, int32_t index, struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxVarUsesStructTypeA(void* var, const char* name);
int32_t ZPX_CALL zpxVarUsesStructTypeW(void* var, const ZPX_WCHAR* name);
void* ZPX_CALL zpxFindBlockVarA(void* block, const char* name, int32_t path,
                                struct ZPX_VARDESCRIPTION* description);
void* ZPX_CALL zpxFindBlockVarW(void* block, const ZPX_WCHAR* name, int32_t path,
                                struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxFindBlockVarIndexA(void* block, const char* name,
                                       struct ZPX_VARDESCRIPTION* description, int32_t* offset);
int32_t ZPX_CALL zpxFindBlockVarIndexW(void* block, const ZPX_WCHAR* name,
                                       struct ZPX_VARDESCRIPTION* description, int32_t* offset);

void ZPX_CALL zpxcompSetModelFunctionA(void* model, const char* file, const char* function);
void ZPX_CALL zpxcompSetModelFunctionW(void* model, const ZPX_WCHAR* file,
                                       const ZPX_WCHAR* function);
// Platform 0: the 32-bit slot, 1: the 64-bit slot (the one this build calls).
void ZPX_CALL zpxcompSetModelFunctionExA(void* model, int32_t platform, const char* file,
                                         const char* function);
void ZPX_CALL zpxcompSetModelFunctionExW(void* model, int32_t platform, const ZPX_WCHAR* file,
                                         const ZPX_WCHAR* function);
struct ZPX_COMPMODELDATA* ZPX_CALL zpxcompGetModelData(void* module, int32_t index);
void* ZPX_CALL zpxcompGetModelBlock(void* model, int32_t index,
                                    struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxcompRenameModelA(void* module, const char* oldName, const char* newName,
                                     int32_t force);
int32_t ZPX_CALL zpxcompRenameModelW(void* module, const ZPX_WCHAR* oldName,
                                     const ZPX_WCHAR* newName, int32_t force);
struct ZPX_COMPMODELDATA* ZPX_CALL zpxcompGetModelDataByNameA(void* module, const char* name);
struct ZPX_COMPMODELDATA* ZPX_CALL zpxcompGetModelDataByNameW(void* module,
                                                              const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxcompCompileAll(int32_t rebuild);
int32_t ZPX_CALL zpxcompCompileModel(void* model, int32_t rebuild);
void ZPX_CALL zpxcompReturnModelNameA(const char* name);
void ZPX_CALL zpxcompReturnModelNameW(const ZPX_WCHAR* name);
void ZPX_CALL zpxcompReturnModelNameLabelA(const char* label);
void ZPX_CALL zpxcompReturnModelNameLabelW(const ZPX_WCHAR* label);
void ZPX_CALL zpxcompSetAltModelNameA(void* model, const char* name);
void ZPX_CALL zpxcompSetAltModelNameW(void* model, const ZPX_WCHAR* name);
void ZPX_CALL zpxcompAttachDifferentModelA(const char* name, const char* altName);
void ZPX_CALL zpxcompAttachDifferentModelW(const ZPX_WCHAR* name, const ZPX_WCHAR* altName);
// 0 failure, 1 done, 2 queued.
int32_t ZPX_CALL zpxcompSetBlockModelA(void* block, const char* file, const char* function,
                                       const char* modelName, const char* altName);
int32_t ZPX_CALL zpxcompSetBlockModelW(void* block, const ZPX_WCHAR* file,
                                       const ZPX_WCHAR* function, const ZPX_WCHAR* modelName,
                                       const ZPX_WCHAR* altName);
struct ZPX_COMPMODELDATA* ZPX_CALL zpxcompGetBlockModelData(void* block);
void* ZPX_CALL zpxcompGetModelModuleData(void* pointer);
int32_t ZPX_CALL zpxcompIsEditorOpen(void* model);
// 0 failure, 1 opened, 2 queued.
int32_t ZPX_CALL zpxcompOpenBlockModelEditor(void* block);
int32_t ZPX_CALL zpxcompLibraryOperation(struct ZPX_COMPLIBRARYOPDATA* data);
void ZPX_CALL zpxcompForceModelNextCompile(void* model, int32_t flag);
void ZPX_CALL zpxcompCompileBlockModelDelayed(void* block, int32_t rebuild);
int32_t ZPX_CALL zpxcompLinkAvailableModuleA(const char* format);
int32_t ZPX_CALL zpxcompLinkAvailableModuleW(const ZPX_WCHAR* format);
int32_t ZPX_CALL zpxcompLinkModuleAllowed(void);
// The out texts (each may be null) are freed with zpxFree.
int32_t ZPX_CALL zpxcompTestCompileA(const char* format, const char* modelName,
                                     const char* altName, char** out0, char** out1, char** out2);
int32_t ZPX_CALL zpxcompTestCompileW(const ZPX_WCHAR* format, const ZPX_WCHAR* modelName,
                                     const ZPX_WCHAR* altName, ZPX_WCHAR** out0,
                                     ZPX_WCHAR** out1, ZPX_WCHAR** out2);
void ZPX_CALL zpxcompTestCompReturnStringA(int32_t number, const char* text);
void ZPX_CALL zpxcompTestCompReturnStringW(int32_t number, const ZPX_WCHAR* text);
#ifdef __cplusplus
}
#endif

// ------------------------------------------------------------------------
// Name registries, external ids and connection links of blocks; block and
// connection flags, connection appearance; matrices and run-time values.

// Object type codes (zpxGetBlockType, ZPX_FINDBYEXTIDDATA.Type).
#define ZPX_OBJ_SUBSYSTEM 1
#define ZPX_OBJ_MODEL 2
#define ZPX_OBJ_INPUT 4
#define ZPX_OBJ_OUTPUT 8
#define ZPX_OBJ_CONNECTION 16
#define ZPX_OBJ_BUS 32
#define ZPX_OBJ_BUSPORT 64


// Block flag bits (zpxGetBlockFlags / zpxSetBlockFlags); HASPICTURE and
// LINKDATA are read only, MOVABLE is stored inverted.
#define ZPX_BF_CYCLE 0x00001
#define ZPX_BF_NAMEHIDDEN 0x00002
#define ZPX_BF_SHOWANCHOR 0x00004
#define ZPX_BF_MODELDRAWS 0x00008
#define ZPX_BF_MOUSE 0x00010
#define ZPX_BF_PASS 0x00020
#define ZPX_BF_SCALABLE 0x00040
#define ZPX_BF_WIDTHFIXED 0x00080
#define ZPX_BF_HEIGHTFIXED 0x00100
#define ZPX_BF_SETUP 0x00200
#define ZPX_BF_DBLCLKSETUP 0x00400
#define ZPX_BF_HINT 0x00800
#define ZPX_BF_KEY 0x01000
#define ZPX_BF_HASPICTURE 0x02000
#define ZPX_BF_LINKDATA 0x04000
#define ZPX_BF_MOVABLE 0x08000
#define ZPX_BF_HIDDENBYMODEL 0x10000
#define ZPX_BF_HIDDEN 0x20000

// Connection flag bits; ENABLED and MOVABLE are stored inverted.
#define ZPX_CF_ENABLED 0x01
#define ZPX_CF_MOVABLE 0x02
#define ZPX_CF_HIDDENINCALC 0x04
#define ZPX_CF_LABELSHOWN 0x08
#define ZPX_CF_HIDDEN 0x10
#define ZPX_CF_ASKAPPEARANCE 0x20

// Operations of zpxAltConnAppearanceOp.
#define ZPX_ACA_STORE 0
#define ZPX_ACA_COUNT 1
#define ZPX_ACA_KEEP 2
#define ZPX_ACA_READ 3
#define ZPX_ACA_SELECT 4
#define ZPX_ACA_DELETE 5
#define ZPX_ACA_RESTORE 6
#define ZPX_ACA_MARK 7
#define ZPX_ACA_UNMARK 8
#define ZPX_ACA_READMARK 9
#define ZPX_ACA_CLEAR 10

// zpxPictureObjectDimensions fills ZPX_BLOCKDIMENSIONS; the record must
// hold Height.


// Flags of zpxVarArrayIndexCheckA/W: a one-index array (the first index is
// the element number), show a message, show no more messages after this
// one, stop the calculation.
#define ZPX_AIC_ARRAY 0x1
#define ZPX_AIC_MESSAGE 0x2
#define ZPX_AIC_ONCE 0x4
#define ZPX_AIC_STOP 0x8

#ifdef __cplusplus
extern "C" {
#endif

// User name sets (ids from 1) and their names (ids from 1); set 0 is the
// common set. 0 for a set id never handed out.
int32_t ZPX_CALL zpxRegisterUserNameSetA(const char* setName);
int32_t ZPX_CALL zpxRegisterUserNameSetW(const ZPX_WCHAR* setName);
int32_t ZPX_CALL zpxRegisterUserNameA(int32_t setId, const char* name);
int32_t ZPX_CALL zpxRegisterUserNameW(int32_t setId, const ZPX_WCHAR* name);
// Borrowed; null for an unknown set or id.
const char* ZPX_CALL zpxGetRegisteredUserNameA(int32_t setId, int32_t id);
const ZPX_WCHAR* ZPX_CALL zpxGetRegisteredUserNameW(int32_t setId, int32_t id);

// The scheme-wide id of the block, else of the connection, given on first
// request (the root's is 0); 0 for a bad handle or when no id is left.
int32_t ZPX_CALL zpxGetExtId(void* block, void* connection);
// Searches the subsystem's tree (null: the root; id 0 finds the root).
int32_t ZPX_CALL zpxBlockOrConnByExtId(void* subsystem, int32_t id,
                                       struct ZPX_FINDBYEXTIDDATA* data);
void ZPX_CALL zpxUpdateExtIdsRange(void);
// The block's links with the next higher connection number after
// `connection` (the lowest without one); the inputs, the outputs or both.
// `description` (may be null) receives the link's point, its Owner the
// connection.
void* ZPX_CALL zpxGetBlockLink(void* block, void* connection, int32_t inputs, int32_t outputs,
                               struct ZPX_POINTDESCRIPTION* description);
// The link at a position of the block's list (the same filter).
void* ZPX_CALL zpxGetBlockConnPoint(void* block, int32_t index, int32_t inputs, int32_t outputs,
                                    struct ZPX_POINTDESCRIPTION* description);
// The next outside link of an input or output port block.
void* ZPX_CALL zpxGetIOBlockLink(void* portBlock, void* connection,
                                 struct ZPX_POINTDESCRIPTION* description);

int32_t ZPX_CALL zpxGetBlockType(void* block);
int32_t ZPX_CALL zpxGetBlockFlags(void* block);
// Changes the writable bits set in `mask`; neither redraws nor marks the
// scheme modified.
void ZPX_CALL zpxSetBlockFlags(void* block, int32_t values, int32_t mask);
int32_t ZPX_CALL zpxGetConnectionFlags(void* connection);
void ZPX_CALL zpxSetConnectionFlags(void* connection, int32_t values, int32_t mask);
// Records must hold DotSize; a smaller one is left alone.
void ZPX_CALL zpxGetConnAppearance(void* connection, struct ZPX_CONNAPPEARANCE* appearance);
void ZPX_CALL zpxSetConnAppearance(void* connection, struct ZPX_CONNAPPEARANCE* appearance);
// 1 when the scheme has the named line style (the record filled), else 0.
int32_t ZPX_CALL zpxGetConnStyleAppearanceA(const char* name,
                                            struct ZPX_CONNAPPEARANCE* appearance);
int32_t ZPX_CALL zpxGetConnStyleAppearanceW(const ZPX_WCHAR* name,
                                            struct ZPX_CONNAPPEARANCE* appearance);
// The alternative appearances (ZPX_ACA_...); a negative index is none.
int32_t ZPX_CALL zpxAltConnAppearanceOp(void* connection, int32_t operation, int32_t index,
                                        struct ZPX_CONNAPPEARANCE* appearance);

// Parts of the calling block's picture: flags of the rectangle, 1 the zoom
// of the block's subsystem (else 1.0), 2 passed to the measuring; a point
// gives the id of the innermost item hit or of its nearest enclosing group
// with an id (0: none).
int32_t ZPX_CALL zpxPictureObjectDimensions(int32_t id, int32_t flags,
                                            struct ZPX_BLOCKDIMENSIONS* dimensions);
int32_t ZPX_CALL zpxGetPictureObjectId(int32_t x, int32_t y, int32_t flag);
int32_t ZPX_CALL zpxGetMouseObjectId(struct ZPX_MOUSEDATA* mouse);

// Matrix handles are the addresses of matrix cells in block data; source
// handles of copy, compare and exchange may also be run-time values.
int32_t ZPX_CALL zpxVarArrayIndexCheckA(void* matrix, int32_t i, int32_t j, int32_t flags,
                                        const char* varName, const char* blockName);
int32_t ZPX_CALL zpxVarArrayIndexCheckW(void* matrix, int32_t i, int32_t j, int32_t flags,
                                        const ZPX_WCHAR* varName, const ZPX_WCHAR* blockName);
void* ZPX_CALL zpxGetVarArrayParams(void* matrix, int32_t* rows, int32_t* cols);
int32_t ZPX_CALL zpxGetVarArrayElementType(void* matrix);
int32_t ZPX_CALL zpxGetVarArrayAccessData(void* matrix, struct ZPX_ARRAYACCESSDATA* data);
void* ZPX_CALL zpxGetVarArrayItemAddr(void* matrix, int32_t index, int32_t check,
                                      int32_t* itemSize);
void* ZPX_CALL zpxGetVarMatrItemAddr(void* matrix, int32_t row, int32_t column, int32_t check,
                                     int32_t* itemSize);
int32_t ZPX_CALL zpxResizeVarArray(void* matrix, int32_t rows, int32_t cols, int32_t keep,
                                   struct ZPX_ARRAYACCESSDATA* data);
// Flags: bit 0 sorts the rows by a column (else the columns by a row),
// bit 1 the opposite order.
void ZPX_CALL zpxSortVarArray(void* matrix, int32_t index, int32_t flags);
int32_t ZPX_CALL zpxCopyVarArray(void* destination, void* source);
int32_t ZPX_CALL zpxCompareVarArray(void* matrix, void* other, double tolerance);
int32_t ZPX_CALL zpxExchangeVarArrays(void* matrix, void* other);
// Operation codes: 0 transpose; 1, 2 insert rows; 3, 4 insert columns;
// 5, 6 delete rows; 7, 8 delete columns; 9, 10 extract; 1000 to 1002 in
// place only.
int32_t ZPX_CALL zpxVarArrayOp(void* destination, void* source, int32_t operation, int32_t a,
                               int32_t b, int32_t c, int32_t d);
// Variable objects as the variable services give them.
int32_t ZPX_CALL zpxCopyVarGeneral(void* var, void* data, void* sourceVar, void* sourceData);
int32_t ZPX_CALL zpxCompareVarGeneral(void* var1, void* data1, void* var2, void* data2,
                                      double tolerance);
int32_t ZPX_CALL zpxCopyRuntimeType(void* destination, void* source);
void ZPX_CALL zpxClearRuntimeType(void* value);
// The value's data; `typeText` (may be null) receives a new text (free with
// zpxFree) or null.
void* ZPX_CALL zpxGetRuntimeTypeDataA(void* value, char** typeText);
void* ZPX_CALL zpxGetRuntimeTypeDataW(void* value, ZPX_WCHAR** typeText);
// A null or empty text clears the value (null result).
void* ZPX_CALL zpxSetRuntimeTypeA(void* value, const char* typeText);
void* ZPX_CALL zpxSetRuntimeTypeW(void* value, const ZPX_WCHAR* typeText);

#ifdef __cplusplus
}
#endif

// --- Layers and layer configurations, menu items and the command line,
// application, registered-window, text and file-name services ---

// Option bits of the menu-item functions.
#define ZPX_MENU_SHORTCUT 0x01        // the item has the shortcut given
#define ZPX_MENU_UNIQUECAPTION 0x02   // refused when a main-menu item has the caption
#define ZPX_MENU_CHECKED 0x04
#define ZPX_MENU_DISABLED 0x08
#define ZPX_MENU_INVISIBLE 0x10
#define ZPX_MENU_SEPARATOR 0x20       // context-menu items
#define ZPX_MENU_SEARCHSHORTCUT 0x40  // takes over the search shortcut (Ctrl+F)
#define ZPX_MENU_SYSTEMMENU 0x80      // placed in the system menu
#define ZPX_MENU_OPENNOTICE 0x100     // the owner hears ZPX_BFM_MENUOPENING
// Shift word of a shortcut (mouse-button bits are ignored).
#define ZPX_MENUSHIFT_SHIFT 0x08
#define ZPX_MENUSHIFT_ALT 0x10
#define ZPX_MENUSHIFT_CTRL 0x20
// How zpxSetLayerPosition moves a layer.
#define ZPX_LAYERPOS_FRONT 0
#define ZPX_LAYERPOS_BACK 1
#define ZPX_LAYERPOS_BEFORE 2
#define ZPX_LAYERPOS_BEHIND 3

#ifdef __cplusplus
extern "C" {
#endif

// Layers: a negative configuration index names the current configuration
// (not for zpxGetLayerConfigId). Names are borrowed.
const char* ZPX_CALL zpxGetLayerConfigNameA(void* subsystem, int32_t config);
const ZPX_WCHAR* ZPX_CALL zpxGetLayerConfigNameW(void* subsystem, int32_t config);
int32_t ZPX_CALL zpxGetLayerConfigId(void* subsystem, int32_t config);
int32_t ZPX_CALL zpxGetLayerConfigNumById(void* subsystem, int32_t id);
int32_t ZPX_CALL zpxSetCurLayerConfig(void* subsystem, int32_t config);
int32_t ZPX_CALL zpxSetCurLayerConfigByNameA(void* subsystem, const char* name);
int32_t ZPX_CALL zpxSetCurLayerConfigByNameW(void* subsystem, const ZPX_WCHAR* name);
const char* ZPX_CALL zpxGetLayerNameA(void* subsystem, int32_t layer);
const ZPX_WCHAR* ZPX_CALL zpxGetLayerNameW(void* subsystem, int32_t layer);
int32_t ZPX_CALL zpxGetLayerIdA(void* subsystem, const char* name);
int32_t ZPX_CALL zpxGetLayerIdW(void* subsystem, const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxAddLayerA(void* subsystem, const char* name);
int32_t ZPX_CALL zpxAddLayerW(void* subsystem, const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxSetLayerPosition(void* subsystem, int32_t config, int32_t layer, int32_t how,
                                     int32_t otherLayer);
// Each output may be null.
int32_t ZPX_CALL zpxGetLayerParams(void* subsystem, int32_t config, int32_t layer,
                                   int32_t* visible, int32_t* editable, int32_t* current);
int32_t ZPX_CALL zpxSetLayerParams(void* subsystem, int32_t config, int32_t layer,
                                   int32_t visible, int32_t editable, int32_t makeCurrent);
// A negative position gives the configuration's current layer.
int32_t ZPX_CALL zpxGetLayerIdInConfig(void* subsystem, int32_t config, int32_t position);
int32_t ZPX_CALL zpxSetBlockLayer(void* block, int32_t layer);
int32_t ZPX_CALL zpxSetConnLayer(void* connection, int32_t layer);

// Menu items of the calling block (item handles are the registered items);
// a chosen item reaches the model in ZPX_BFM_MENUFUNCTION.
void* ZPX_CALL zpxRegisterMenuItemA(const char* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2);
void* ZPX_CALL zpxRegisterMenuItemW(const ZPX_WCHAR* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2);
void* ZPX_CALL zpxRegisterContextMenuItemExA(const char* caption, int32_t options, int32_t data1,
                                             int32_t data2);
void* ZPX_CALL zpxRegisterContextMenuItemExW(const ZPX_WCHAR* caption, int32_t options,
                                             int32_t data1, int32_t data2);
void* ZPX_CALL zpxRegisterContextMenuItemA(const char* caption, int32_t data1, int32_t data2);
void* ZPX_CALL zpxRegisterContextMenuItemW(const ZPX_WCHAR* caption, int32_t data1,
                                           int32_t data2);
// Only while the context menu is being built (ZPX_BFM_CONTEXTPOPUP).
void ZPX_CALL zpxAdditionalContextMenuItemExA(const char* caption, int32_t options, int32_t data1,
                                              int32_t data2);
void ZPX_CALL zpxAdditionalContextMenuItemExW(const ZPX_WCHAR* caption, int32_t options,
                                              int32_t data1, int32_t data2);
void ZPX_CALL zpxAdditionalContextMenuItemA(const char* caption, int32_t enabled, int32_t data1,
                                            int32_t data2);
void ZPX_CALL zpxAdditionalContextMenuItemW(const ZPX_WCHAR* caption, int32_t enabled,
                                            int32_t data1, int32_t data2);
// A null caption keeps the item's caption.
int32_t ZPX_CALL zpxChangeMenuItemA(void* item, const char* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2);
int32_t ZPX_CALL zpxChangeMenuItemW(void* item, const ZPX_WCHAR* caption, int32_t options,
                                    int32_t key, int32_t shift, int32_t data1, int32_t data2);
void ZPX_CALL zpxEnableMenuItem(void* item, int32_t enabled, int32_t visible);
void ZPX_CALL zpxSetMenuItemOptions(void* item, int32_t options);
// From inside the item's own command the item goes when the command returns.
void ZPX_CALL zpxUnregisterMenuItem(void* item);
// Queues the block's menu command (any thread).
void ZPX_CALL zpxExecMenuItem(void* block, int32_t data1, int32_t data2);
// Function-call items call a registered function of the block serving it;
// their ids count from 1; id 0 names the item being refreshed now.
int32_t ZPX_CALL zpxRegisterFuncCallMenuItemA(const char* caption, int32_t options, int32_t key,
                                              int32_t shift, int32_t function,
                                              int32_t refreshFunction);
int32_t ZPX_CALL zpxRegisterFuncCallMenuItemW(const ZPX_WCHAR* caption, int32_t options,
                                              int32_t key, int32_t shift, int32_t function,
                                              int32_t refreshFunction);
int32_t ZPX_CALL zpxChangeFuncCallMenuItemA(int32_t id, const char* caption, int32_t options,
                                            int32_t key, int32_t shift);
int32_t ZPX_CALL zpxChangeFuncCallMenuItemW(int32_t id, const ZPX_WCHAR* caption, int32_t options,
                                            int32_t key, int32_t shift);
void* ZPX_CALL zpxSetFuncCallMenuItemFlags(int32_t id, int32_t options);
// 1 while other registrations remain, 0 when the item went.
int32_t ZPX_CALL zpxUnregisterFuncCallMenuItem(int32_t id);
// Command-line parameters (borrowed texts); -1 when none matches.
int32_t ZPX_CALL zpxGetCmdParamCount(void);
const char* ZPX_CALL zpxGetCmdParamA(int32_t index, int32_t upper);
const ZPX_WCHAR* ZPX_CALL zpxGetCmdParamW(int32_t index, int32_t upper);
int32_t ZPX_CALL zpxFindCmdParamA(const char* text, int32_t exact);
int32_t ZPX_CALL zpxFindCmdParamW(const ZPX_WCHAR* text, int32_t exact);

// Application and registered windows. On this platform a window handle is
// the window object's address (a QWidget*), a bitmap handle a QImage*, and
// the resource name a path of an image file or a Qt resource (the module
// instance is not used).
int32_t ZPX_CALL zpxApplicationIsActive(void);
void* ZPX_CALL zpxGetAppInstance(void);
int32_t ZPX_CALL zpxRegisterWindowA(void* window, const char* caption, void* bitmap,
                                    void* instance, const char* resource);
int32_t ZPX_CALL zpxRegisterWindowW(void* window, const ZPX_WCHAR* caption, void* bitmap,
                                    void* instance, const ZPX_WCHAR* resource);
void ZPX_CALL zpxUnregisterWindow(void* window);
void ZPX_CALL zpxChangeRegWinTitleA(void* window, const char* caption);
void ZPX_CALL zpxChangeRegWinTitleW(void* window, const ZPX_WCHAR* caption);
void ZPX_CALL zpxRegWinActivateNotify(void* window);
// Texts and file names; results are allocated (zpxFree), lengths in
// characters of the member's encoding. Replacement flags: 1 path macros
// become their folders, 2 letter case is ignored. A negative count runs to
// the first null old text.
char* ZPX_CALL zpxStringReplaceA(const char* text, const char* const* olds,
                                 const char* const* news, int32_t count, int32_t flags);
ZPX_WCHAR* ZPX_CALL zpxStringReplaceW(const ZPX_WCHAR* text, const ZPX_WCHAR* const* olds,
                                      const ZPX_WCHAR* const* news, int32_t count,
                                      int32_t flags);
int32_t ZPX_CALL zpxShiftBakFileChainA(const char* file, int32_t copies,
                                       const char* baseExtension);
int32_t ZPX_CALL zpxShiftBakFileChainW(const ZPX_WCHAR* file, int32_t copies,
                                       const ZPX_WCHAR* baseExtension);
// Kinds: 0 folder with and 1 without a trailing delimiter, 2 extension with
// its dot, 3 name with extension, 4 extension replaced by `second`,
// 5 trailing delimiter added, 6 removed.
char* ZPX_CALL zpxTransformFileNameA(const char* path, int32_t kind, const char* second,
                                     int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxTransformFileNameW(const ZPX_WCHAR* path, int32_t kind,
                                          const ZPX_WCHAR* second, int32_t* length);
char* ZPX_CALL zpxGetFullFilePathA(const char* path, const char* base, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxGetFullFilePathW(const ZPX_WCHAR* path, const ZPX_WCHAR* base,
                                        int32_t* length);
// An empty base (not null) only puts path macros in.
char* ZPX_CALL zpxGetRelFilePathA(const char* path, const char* base, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxGetRelFilePathW(const ZPX_WCHAR* path, const ZPX_WCHAR* base,
                                       int32_t* length);
// Flag 1: the path names a file, whose folder is made.
int32_t ZPX_CALL zpxForceDirectoriesA(const char* path, int32_t flags);
int32_t ZPX_CALL zpxForceDirectoriesW(const ZPX_WCHAR* path, int32_t flags);
int32_t ZPX_CALL zpxFileExistsA(const char* path, const char* base, char** fullPath,
                                int32_t* length);
int32_t ZPX_CALL zpxFileExistsW(const ZPX_WCHAR* path, const ZPX_WCHAR* base,
                                ZPX_WCHAR** fullPath, int32_t* length);
// ------------------------------------------------------------------------
// XG drawing on the current canvas, standard dialogs, program folders,
// interface variants and the remote controller.


// Pen parts (0: all): 1 style (0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 6 inside frame, others no line), 2 width, 4 colour,
// 8 mix mode (binary raster operation 1 to 16, others copy).
void ZPX_CALL zpxXGSetPenStyle(uint32_t parts, int32_t style, int32_t width, uint32_t color,
                               int32_t mode);
// Brush parts (0: all): 1 style (1 solid, 2 backward diagonal, 3 cross,
// 4 diagonal cross, 5 forward diagonal, 6 horizontal, 7 vertical, others no
// fill), 4 colour (not set when the style part chose no fill).
void ZPX_CALL zpxXGSetBrushStyle(uint32_t parts, int32_t style, uint32_t color);
// Font parts (0: all but 0x20 and 0x4000): 0x4 colour, 0x10 face, 0x20 size
// in points, 0x40 height, 0x80 character set, 0x100 angle in degrees,
// 0x400 bold, 0x800 italic, 0x1000 underline, 0x2000 strikeout,
// 0x4000 angle in tenths of a degree.
void ZPX_CALL zpxXGSetFontA(uint32_t parts, const char* face, int32_t sizeOrHeight,
                            uint32_t color, int32_t charset, int32_t angle, int32_t bold,
                            int32_t italic, int32_t underline, int32_t strikeOut);
void ZPX_CALL zpxXGSetFontW(uint32_t parts, const ZPX_WCHAR* face, int32_t sizeOrHeight,
                            uint32_t color, int32_t charset, int32_t angle, int32_t bold,
                            int32_t italic, int32_t underline, int32_t strikeOut);
void ZPX_CALL zpxXGSetLogFontA(const struct ZPX_LOGFONTA* font, uint32_t color);
void ZPX_CALL zpxXGSetLogFontW(const struct ZPX_LOGFONTW* font, uint32_t color);
// The record's Height is the character height in pixels; a record below
// 864 bytes is ignored.
void ZPX_CALL zpxXGSetFontByParStrA(const struct ZPX_SERVFONTPARAMS* font, double zoom);
void ZPX_CALL zpxXGSetFontByParStrW(const struct ZPX_SERVFONTPARAMS* font, double zoom);
int32_t ZPX_CALL zpxXGFontSizeToHeight(int32_t size);
void ZPX_CALL zpxXGGetTextSizeA(const char* text, int32_t* width, int32_t* height);
void ZPX_CALL zpxXGGetTextSizeW(const ZPX_WCHAR* text, int32_t* width, int32_t* height);
void ZPX_CALL zpxXGRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ZPX_CALL zpxXGFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ZPX_CALL zpxXGRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                             int32_t cornerHeight);
void ZPX_CALL zpxXGInvertRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ZPX_CALL zpxXGEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ZPX_CALL zpxXGArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       int32_t x4, int32_t y4);
void ZPX_CALL zpxXGPie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       int32_t x4, int32_t y4);
void ZPX_CALL zpxXGChord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                         int32_t x4, int32_t y4);
// 1 drawn; 0 without a canvas, points or with fewer than two points.
int32_t ZPX_CALL zpxXGPolygon(const struct ZPX_XGPOINT* points, int32_t count);
int32_t ZPX_CALL zpxXGPolyline(const struct ZPX_XGPOINT* points, int32_t count);
void ZPX_CALL zpxXGTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                            int32_t y3);
void ZPX_CALL zpxXGMoveTo(int32_t x, int32_t y);
void ZPX_CALL zpxXGLineTo(int32_t x, int32_t y);
void ZPX_CALL zpxXGSetPixel(int32_t x, int32_t y);
void ZPX_CALL zpxXGTextOutA(int32_t x, int32_t y, const char* text);
void ZPX_CALL zpxXGTextOutW(int32_t x, int32_t y, const ZPX_WCHAR* text);
void ZPX_CALL zpxXGTextRectA(int32_t x, int32_t y, const char* text,
                             const struct ZPX_XGRECT* rect);
void ZPX_CALL zpxXGTextRectW(int32_t x, int32_t y, const ZPX_WCHAR* text,
                             const struct ZPX_XGRECT* rect);
struct ZPX_XGRECT* ZPX_CALL zpxXGGetVisibleRect(struct ZPX_XGRECT* rect);
// Null removes the clip a model set.
void ZPX_CALL zpxXGSetClipRect(const struct ZPX_XGRECT* rect);
// Icon codes: upper 16 bits the list (0 variable tree, 1 drawing, 2 main,
// 3 disabled, 4 large library, 5 small library), lower 12 bits the image.
void ZPX_CALL zpxXGDrawStdIcon(int32_t x, int32_t y, int32_t code);
// Alignments: negative left or top, 0 centred, positive right or bottom.
void ZPX_CALL zpxXGDrawStdIconOnBlock(void* block, int32_t horizontal, int32_t vertical,
                                      int32_t code, int32_t dx, int32_t dy);
// On this platform `dc` is the program's painter (a QPainter*).
void ZPX_CALL zpxXGDrawStdIconDC(void* dc, int32_t x, int32_t y, int32_t code);
int32_t ZPX_CALL zpxXGGetStdIconSize(int32_t code, int32_t* width, int32_t* height);
void ZPX_CALL zpxXGDrawBlockPicture(int32_t x, int32_t y, double angle, double scale,
                                    double zoom, int32_t variables);
int32_t ZPX_CALL zpxXGCalcBlockPointCoords(int32_t x, int32_t y, int32_t* outX, int32_t* outY);

// The 16 custom colours of the colour dialogs (RGB values).
uint32_t* ZPX_CALL zpxGetCustomColors(void);
// Options: 1 hide the colour choice, 2 show the sample on `background`.
int32_t ZPX_CALL zpxCallFontDialogEx(struct ZPX_SERVFONTPARAMS* font, int32_t options,
                                     uint32_t background);
int32_t ZPX_CALL zpxCallFontDialog(struct ZPX_SERVFONTPARAMS* font);
int32_t ZPX_CALL zpxCallColorDialog(uint32_t* color);
// Options: 1 save dialog, 2 (save) prompt before creating, 4 (save) prompt
// before overwriting, 8 (open) the file must exist, 0x10 full path (else
// shortened with the path macros). Filter: lines of name|mask pairs.
char* ZPX_CALL zpxCallFileDialogA(const char* initialPath, int32_t options, const char* filter,
                                  const char* defaultExt, const char* title);
ZPX_WCHAR* ZPX_CALL zpxCallFileDialogW(const ZPX_WCHAR* initialPath, int32_t options,
                                       const ZPX_WCHAR* filter, const ZPX_WCHAR* defaultExt,
                                       const ZPX_WCHAR* title);
char* ZPX_CALL zpxCallDirDialogA(const char* initialFolder, const char* title, int32_t keepFull);
ZPX_WCHAR* ZPX_CALL zpxCallDirDialogW(const ZPX_WCHAR* initialFolder, const ZPX_WCHAR* title,
                                      int32_t keepFull);

// Kinds 0 to 21 (scheme file, program folders, settings, language); others
// give the empty text. Borrowed.
const char* ZPX_CALL zpxGetSystemPathA(uint32_t kind);
const ZPX_WCHAR* ZPX_CALL zpxGetSystemPathW(uint32_t kind);
// For the type "LANGUAGE" (any case) the current language and its change
// time (a file time, may be null); else the empty text and time 0.
const char* ZPX_CALL zpxGetUICurrentModA(const char* type, uint64_t* changeTime);
const ZPX_WCHAR* ZPX_CALL zpxGetUICurrentModW(const ZPX_WCHAR* type, uint64_t* changeTime);
// The installed variants, one per line (LF); null when none (zpxFree).
char* ZPX_CALL zpxGetUIModsListA(const char* type);
ZPX_WCHAR* ZPX_CALL zpxGetUIModsListW(const ZPX_WCHAR* type);
// 1 when the call was handed to the controlling application.
int32_t ZPX_CALL zpxRemoteControllerCallA(int32_t value, const char* text);
int32_t ZPX_CALL zpxRemoteControllerCallW(int32_t value, const ZPX_WCHAR* text);
void ZPX_CALL zpxRemoteReplyA(const char* text);
void ZPX_CALL zpxRemoteReplyW(const ZPX_WCHAR* text);
int32_t ZPX_CALL zpxHasRemoteController(void);
// Null when there is no controller. Borrowed.
const char* ZPX_CALL zpxGetRemoteControllerNameA(void);
const ZPX_WCHAR* ZPX_CALL zpxGetRemoteControllerNameW(void);
// The empty text for an unknown id. Borrowed.
const char* ZPX_CALL zpxGetRemoteControllerStringA(int32_t id);
const ZPX_WCHAR* ZPX_CALL zpxGetRemoteControllerStringW(int32_t id);

// --- Connection editors, block lists and variable sets ---
// Connection editor: a connection or bus described as numbered points and
// lines (and a bus's channels), built point by point, then made in a
// subsystem (type 16 connection, 32 bus) or applied to an existing one.
// The Set functions write the element of the number, or append one when
// the number is out of range; they and the Add functions answer the index
// written or -1. Error codes: 0 done, 1 no editor (or its deletion is
// pending), 2 no subsystem or connection, 3 a line names a missing point,
// 4 the connection could not be made; another type leaves the code as it
// was. Description texts belong to the editor.
void* ZPX_CALL zpxCECreateEditor(void);
void* ZPX_CALL zpxCECreateConnBus(void* editor, void* subsystem, int32_t connType, int32_t* error);
int32_t ZPX_CALL zpxCEReadConnBus(void* editor, void* connection);
int32_t ZPX_CALL zpxCEGetPointDescription(void* editor, int32_t point,
                                          struct ZPX_POINTDESCRIPTION* description);
int32_t ZPX_CALL zpxCEGetLineDescription(void* editor, int32_t line,
                                         struct ZPX_LINEDESCRIPTION* description);
int32_t ZPX_CALL zpxCEEditConnBus(void* editor, void* connection, int32_t* error);
int32_t ZPX_CALL zpxCEAddChannelA(void* editor, const char* name, char typeLetter,
                                  const char* structName, int32_t arrayDepth);
int32_t ZPX_CALL zpxCEAddChannelW(void* editor, const ZPX_WCHAR* name, char typeLetter,
                                  const ZPX_WCHAR* structName, int32_t arrayDepth);
int32_t ZPX_CALL zpxCEAddInternalPoint(void* editor, int32_t x, int32_t y);
int32_t ZPX_CALL zpxCESetInternalPoint(void* editor, int32_t point, int32_t x, int32_t y);
int32_t ZPX_CALL zpxCEAddBlockPointA(void* editor, void* block, const char* varName, int32_t x,
                                     int32_t y, int32_t flag);
int32_t ZPX_CALL zpxCEAddBlockPointW(void* editor, void* block, const ZPX_WCHAR* varName,
                                     int32_t x, int32_t y, int32_t flag);
int32_t ZPX_CALL zpxCESetBlockPointA(void* editor, int32_t point, void* block, const char* varName,
                                     int32_t x, int32_t y, int32_t flags, int32_t nameDX,
                                     int32_t nameDY);
int32_t ZPX_CALL zpxCESetBlockPointW(void* editor, int32_t point, void* block,
                                     const ZPX_WCHAR* varName, int32_t x, int32_t y,
                                     int32_t flags, int32_t nameDX, int32_t nameDY);
int32_t ZPX_CALL zpxCEAddBusPointA(void* editor, void* bus, const char* channel, int32_t source,
                                   int32_t x, int32_t y, int32_t flag);
int32_t ZPX_CALL zpxCEAddBusPointW(void* editor, void* bus, const ZPX_WCHAR* channel,
                                   int32_t source, int32_t x, int32_t y, int32_t flag);
int32_t ZPX_CALL zpxCESetBusPointA(void* editor, int32_t point, void* bus, const char* channel,
                                   int32_t source, int32_t x, int32_t y, int32_t flags,
                                   int32_t nameDX, int32_t nameDY);
int32_t ZPX_CALL zpxCESetBusPointW(void* editor, int32_t point, void* bus,
                                   const ZPX_WCHAR* channel, int32_t source, int32_t x, int32_t y,
                                   int32_t flags, int32_t nameDX, int32_t nameDY);
int32_t ZPX_CALL zpxCEAddLine(void* editor, int32_t point1, int32_t point2);
int32_t ZPX_CALL zpxCESetLine(void* editor, int32_t line, int32_t point1, int32_t point2);
int32_t ZPX_CALL zpxCEAddBezier(void* editor, int32_t point1, int32_t dx1, int32_t dy1,
                                int32_t point2, int32_t dx2, int32_t dy2);
int32_t ZPX_CALL zpxCESetBezier(void* editor, int32_t line, int32_t point1, int32_t dx1,
                                int32_t dy1, int32_t point2, int32_t dx2, int32_t dy2);

// Block lists: a list of blocks and a list of connections and buses.
// Selection bits of zpxBCLCreateList: 1 subsystems, 2 model blocks, 4 input
// ports, 8 output ports, 64 bus ports, 16 connections, 32 buses (every bit
// of a group: the whole group; 0: everything); `nested` descends into
// subsystems. A removed entry reads null; indexes of the others stay.
void* ZPX_CALL zpxBCLCreateList(void* subsystem, int32_t selection, int32_t nested);
int32_t ZPX_CALL zpxBCLAddBlock(void* list, void* block, int32_t unique);
int32_t ZPX_CALL zpxBCLRemoveBlock(void* list, void* block);
int32_t ZPX_CALL zpxBCLGetBlockIndex(void* list, void* block);
// Adds the blocks connected to the variable (negative: to any variable),
// each once; the number added.
int32_t ZPX_CALL zpxBCLListConnectedBlocksByVar(void* list, void* block, int32_t varNum,
                                                int32_t flags);
int32_t ZPX_CALL zpxBCLAddConn(void* list, void* connection, int32_t unique);
int32_t ZPX_CALL zpxBCLRemoveConn(void* list, void* connection);
int32_t ZPX_CALL zpxBCLGetConnIndex(void* list, void* connection);
void ZPX_CALL zpxBCLExecuteGroupSetDialogW(void* list, int32_t mode, const ZPX_WCHAR* caption,
                                           int32_t flag);
void ZPX_CALL zpxBCLExecuteGroupSetDialogA(void* list, int32_t mode, const char* caption,
                                           int32_t flag);

// Variable sets: a variable structure outside any block with its
// auto-connections and lists of renamed types and variables. Variable
// flags: 1 input, 2 output, 8 upper-case direction letter, 4, 16 and 128
// the first, second and third option, 32 the outermost matrix's option,
// 65536 (when adding) a free name instead of failing on a taken one.
// Index -1 is the whole structure where a function says so. Texts given
// back are borrowed, except the default value texts (zpxFree).
// Error codes of zpxVSInstallStruct and zpxVSApplyToBlock: 0 done, 1 done
// under another type name, 2 no type name, 3 the model refused the
// structure, 4 no structure or no object, 5 no block of a fitting kind,
// 6 the first two variables are not signals, 7 a port needs exactly one
// variable, 8 the port could not take the variable.
typedef int32_t(ZPX_CALL* ZPX_VSNAMECHECKA)(const char* name);
typedef int32_t(ZPX_CALL* ZPX_VSNAMECHECKW)(const ZPX_WCHAR* name);
void* ZPX_CALL zpxVSCreateEditor(void);
int32_t ZPX_CALL zpxVSCompare(void* set1, void* set2, int32_t flags);
int32_t ZPX_CALL zpxVSInstallStruct(void* set, int32_t* error);
int32_t ZPX_CALL zpxVSAddVarA(void* set, int32_t index, const char* name, char typeLetter,
                              const char* structName, int32_t flags, int32_t arrayDepth,
                              const char* defaultValue);
int32_t ZPX_CALL zpxVSAddVarW(void* set, int32_t index, const ZPX_WCHAR* name, char typeLetter,
                              const ZPX_WCHAR* structName, int32_t flags, int32_t arrayDepth,
                              const ZPX_WCHAR* defaultValue);
int32_t ZPX_CALL zpxVSAddVarByTypeTextA(void* set, int32_t index, const char* name,
                                        const char* typeText, int32_t flags,
                                        const char* defaultValue);
int32_t ZPX_CALL zpxVSAddVarByTypeTextW(void* set, int32_t index, const ZPX_WCHAR* name,
                                        const ZPX_WCHAR* typeText, int32_t flags,
                                        const ZPX_WCHAR* defaultValue);
// A null block is the calling block.
void ZPX_CALL zpxVSCreateFromBlock(void* set, void* block, int32_t withAutoConns);
void ZPX_CALL zpxVSCreateFromConnA(void* set, void* connection, const char* varName);
void ZPX_CALL zpxVSCreateFromConnW(void* set, void* connection, const ZPX_WCHAR* varName);
int32_t ZPX_CALL zpxVSApplyToBlock(void* set, void* block, int32_t* error);
int32_t ZPX_CALL zpxVSApplyVarRenames(void* set, void* block);
int32_t ZPX_CALL zpxVSAddAutoConnA(void* set, const char* varName, const char* target);
int32_t ZPX_CALL zpxVSAddAutoConnW(void* set, const ZPX_WCHAR* varName, const ZPX_WCHAR* target);
const char* ZPX_CALL zpxVSFindAutoConnA(void* set, const char* varName);
const ZPX_WCHAR* ZPX_CALL zpxVSFindAutoConnW(void* set, const ZPX_WCHAR* varName);
int32_t ZPX_CALL zpxVSAddTypeRenameA(void* set, const char* oldName, const char* newName);
int32_t ZPX_CALL zpxVSAddTypeRenameW(void* set, const ZPX_WCHAR* oldName,
                                     const ZPX_WCHAR* newName);
int32_t ZPX_CALL zpxVSAddVarRenameA(void* set, const char* oldName, const char* newName);
int32_t ZPX_CALL zpxVSAddVarRenameW(void* set, const ZPX_WCHAR* oldName, const ZPX_WCHAR* newName);
int32_t ZPX_CALL zpxVSGetVarDescription(void* set, int32_t index,
                                        struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxVSGetVarParamsA(void* set, int32_t index, const char** name,
                                    char* typeLetter, const char** structName, int32_t* flags,
                                    int32_t* arrayDepth, const char** remark);
int32_t ZPX_CALL zpxVSGetVarParamsW(void* set, int32_t index, const ZPX_WCHAR** name,
                                    char* typeLetter, const ZPX_WCHAR** structName,
                                    int32_t* flags, int32_t* arrayDepth, const ZPX_WCHAR** remark);
int32_t ZPX_CALL zpxVSSetVarFlags(void* set, int32_t index, int32_t mask, int32_t flags);
char* ZPX_CALL zpxVSGetVarDefValueStrA(void* set, int32_t index, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxVSGetVarDefValueStrW(void* set, int32_t index, int32_t* length);
int32_t ZPX_CALL zpxVSUsesStructTypeA(void* set, const char* typeName);
int32_t ZPX_CALL zpxVSUsesStructTypeW(void* set, const ZPX_WCHAR* typeName);
// 1 when the editor window was closed with OK. `varList` non-zero: the
// block variable editor, else the structure type editor; a negative mode
// is 5. The Ex forms add the library's name checks (null: none).
int32_t ZPX_CALL zpxVSExecuteEditorA(void* set, int32_t varList, int32_t option, int32_t mode,
                                     const char* caption);
int32_t ZPX_CALL zpxVSExecuteEditorW(void* set, int32_t varList, int32_t option, int32_t mode,
                                     const ZPX_WCHAR* caption);
int32_t ZPX_CALL zpxVSExecuteEditorExA(void* set, int32_t varList, int32_t option, int32_t mode,
                                       const char* caption, ZPX_VSNAMECHECKA varNameCheck,
                                       ZPX_VSNAMECHECKA typeNameCheck);
int32_t ZPX_CALL zpxVSExecuteEditorExW(void* set, int32_t varList, int32_t option, int32_t mode,
                                       const ZPX_WCHAR* caption, ZPX_VSNAMECHECKW varNameCheck,
                                       ZPX_VSNAMECHECKW typeNameCheck);
int32_t ZPX_CALL zpxVSAddVarByDescrA(void* set, int32_t index, const char* description);
int32_t ZPX_CALL zpxVSAddVarByDescrW(void* set, int32_t index, const ZPX_WCHAR* description);
int32_t ZPX_CALL zpxVSCreateByDescrA(void* set, const char* description);
int32_t ZPX_CALL zpxVSCreateByDescrW(void* set, const ZPX_WCHAR* description);
int32_t ZPX_CALL zpxVSCreateAutoConnsByDescrA(void* set, const char* description);
int32_t ZPX_CALL zpxVSCreateAutoConnsByDescrW(void* set, const ZPX_WCHAR* description);

// --- Blocks, models and object classes; window, help and command services;
// calculation flow and block hooks ---

// A free name for a child of the subsystem (null wanted: "Block1"): the
// wanted name when no child bears it, else its stem with the smallest free
// number. Owned (zpxFree); null for an invalid subsystem.
char* ZPX_CALL zpxMakeUniqueBlockNameA(void* subsystem, const char* wanted);
ZPX_WCHAR* ZPX_CALL zpxMakeUniqueBlockNameW(void* subsystem, const ZPX_WCHAR* wanted);
// 1 renamed (or the name is the same), 0 refused: an empty name, ':', '$'
// or '@' in it, or a sibling's name. The record (may be null) is refilled.
int32_t ZPX_CALL zpxRenameBlockA(void* block, const char* name,
                                 struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxRenameBlockW(void* block, const ZPX_WCHAR* name,
                                 struct ZPX_BLOCKDESCRIPTION* description);
// Null or empty text removes the alternative name; during the calculation
// the change waits for the main thread.
void ZPX_CALL zpxSetBlockAltNameTextA(void* block, const char* text, int32_t alignment);
void ZPX_CALL zpxSetBlockAltNameTextW(void* block, const ZPX_WCHAR* text, int32_t alignment);
// Switches the block's model. The file or function "0" detaches it (1).
// On the calling block or during the calculation the switch is queued (1,
// or 0 when the library cannot give the function).
int32_t ZPX_CALL zpxSetBlockModelA(void* block, const char* file, const char* function);
int32_t ZPX_CALL zpxSetBlockModelW(void* block, const ZPX_WCHAR* file, const ZPX_WCHAR* function);
int32_t ZPX_CALL zpxSetBlockModelKeepDataA(void* block, const char* file, const char* function);
int32_t ZPX_CALL zpxSetBlockModelKeepDataW(void* block, const ZPX_WCHAR* file,
                                           const ZPX_WCHAR* function);
// Null block: the calling block.
void ZPX_CALL zpxForceBlockRedraw(void* block);
// Index -1: the number of classes; else the class id at that place, -1 when
// there is none.
int32_t ZPX_CALL zpxGetBlockClass(void* block, int32_t index);
int32_t ZPX_CALL zpxGetConnectionClass(void* connection, int32_t index);
// Operations: 0 add, 1 remove, 2 the only class, 3 none (the id must exist).
void ZPX_CALL zpxSetBlockClass(void* block, int32_t classId, int32_t operation);
void ZPX_CALL zpxSetConnectionClass(void* connection, int32_t classId, int32_t operation);
// Borrowed; null for an unknown id.
const char* ZPX_CALL zpxGetObjectClassNameA(int32_t classId);
const ZPX_WCHAR* ZPX_CALL zpxGetObjectClassNameW(int32_t classId);
int32_t ZPX_CALL zpxGetObjectClassId(int32_t classIndex);
// 1 or 0; -1 for a stale block handle.
int32_t ZPX_CALL zpxBlockBelongsToClass(void* block, int32_t classIndex);
int32_t ZPX_CALL zpxConnBelongsToClass(void* connection, int32_t classIndex);
// Whether a layer configuration (negative: the current one) of the
// subsystem shows the class (-1: objects without a class).
int32_t ZPX_CALL zpxIsClassVisible(void* subsystem, int32_t configIndex, int32_t classId);
// The error check of one connection, or of every plain connection of the
// subsystem (null: the root; `deep`: and below). 1 when a block reported one.
int32_t ZPX_CALL zpxSearchConnErrors(void* connection, void* subsystem, int32_t deep);

// The main window's command queue: a negative code is ignored. Codes: 0
// start, 2 save, 4 message box, 5 editing mode, 6 calculation mode, 7
// reset, 8 refresh windows, 9 compile, 10 tool call, 11 close, 12 ask modal
// windows to close, 13 call the named block in ZPX_BFM_DELAYEDCALLCOMMAND.
void ZPX_CALL zpxExecuteCommandA(int32_t code, int32_t value, const char* text1,
                                 const char* text2);
void ZPX_CALL zpxExecuteCommandW(int32_t code, int32_t value, const ZPX_WCHAR* text1,
                                 const ZPX_WCHAR* text2);
// 0 holds the queue once more, nonzero takes one hold back.
int32_t ZPX_CALL zpxEnableCommandQueue(int32_t enable);
// A model's own modal window (null block: the calling block); every open
// needs its close. Queued commands wait while one is open.
void ZPX_CALL zpxBlockModalWinOpen(void* block);
int32_t ZPX_CALL zpxBlockModalWinClose(void* block);
int32_t ZPX_CALL zpxModalWindowMustClose(void);
int32_t ZPX_CALL zpxModalWindowExists(void);
// A stored caption (null: the default one), or with `temporary` one only
// shown on the open window (null: the stored one again).
void ZPX_CALL zpxSetSystemWindowCaptionA(void* subsystem, const char* caption, int32_t temporary);
void ZPX_CALL zpxSetSystemWindowCaptionW(void* subsystem, const ZPX_WCHAR* caption,
                                         int32_t temporary);
void ZPX_CALL zpxShowMainWindow(int32_t show);
int32_t ZPX_CALL zpxMainWindowVisible(void);
void ZPX_CALL zpxBringAppToFront(void);
void ZPX_CALL zpxBringAppToFrontEx(int32_t way);
// Flags: 0 asks whether the block holds its subsystem window's drawing
// lock, 1 takes it (0 when another block holds it), 2 releases it.
int32_t ZPX_CALL zpxLockDrawUpdates(void* block, int32_t flags);
// 0 open, 1 close, 2 show command `value`, 3 title; the console's window.
void* ZPX_CALL zpxConsoleWindowOpA(int32_t operation, int32_t value, const char* text);
void* ZPX_CALL zpxConsoleWindowOpW(int32_t operation, int32_t value, const ZPX_WCHAR* text);
// 0 done, else: 1 topic file missing, 2 unreadable, 3 topic not found, 4 no
// document, 5 no viewer, 6 could not start. With checkOnly nothing opens.
int32_t ZPX_CALL zpxShowHelpA(const char* topicFile, const char* topic, int32_t checkOnly);
int32_t ZPX_CALL zpxShowHelpW(const ZPX_WCHAR* topicFile, const ZPX_WCHAR* topic,
                              int32_t checkOnly);
int32_t ZPX_CALL zpxShowHelpFileA(const char* file, const char* anchor, int32_t checkOnly);
int32_t ZPX_CALL zpxShowHelpFileW(const ZPX_WCHAR* file, const ZPX_WCHAR* anchor,
                                  int32_t checkOnly);
// 0 in calculation mode; else whether the save-as dialog saved the scheme.
int32_t ZPX_CALL zpxCallSaveAsDialog(void);
// The print preview for a subsystem (null: the active window's).
void ZPX_CALL zpxExecutePrintDialog(void* subsystem);
// Block panel tabs: 0 hide, 1 show, 2 only this one, 3 reload, 4 current.
void ZPX_CALL zpxShowBlockPanelTabA(int32_t operation, const char* tab);
void ZPX_CALL zpxShowBlockPanelTabW(int32_t operation, const ZPX_WCHAR* tab);
// 1 when the user picked a related example and it opened.
int32_t ZPX_CALL zpxShowSeeAlsoExamplesA(const char* listFile, const char* topic, int32_t run);
int32_t ZPX_CALL zpxShowSeeAlsoExamplesW(const ZPX_WCHAR* listFile, const ZPX_WCHAR* topic,
                                         int32_t run);
void ZPX_CALL zpxCancelPaste(void);
// In mode 601 only: one saved window of the calling block (the record must
// reach Visible).
void ZPX_CALL zpxSaveWindowConfigA(struct ZPX_BFM_WINCONFIGDATA* record);
void ZPX_CALL zpxSaveWindowConfigW(struct ZPX_BFM_WINCONFIGDATA* record);
// A one-line text asked of the user in a small dialog (caption, label and
// initial text may be null; `width` of the edit, 0 for the default). After
// OK the text entered (freed with zpxFree; empty when nothing was typed),
// after Cancel null.
char* ZPX_CALL zpxInputStringA(const char* caption, const char* label, const char* initial,
                               int32_t width);
ZPX_WCHAR* ZPX_CALL zpxInputStringW(const ZPX_WCHAR* caption, const ZPX_WCHAR* label,
                                    const ZPX_WCHAR* initial, int32_t width);
// Copies the whole bitmap (a QImage*) with its top-left corner at (x, y)
// onto the canvas the XG functions draw on. 0 without a bitmap or without
// a canvas; nonzero otherwise, also for an empty bitmap, which draws nothing.
int32_t ZPX_CALL zpxXGDrawBitmap(int32_t x, int32_t y, void* bitmap);

typedef int32_t(ZPX_CALL* ZPX_UNLOCKCALLFUNC)(intptr_t userData);
typedef void(ZPX_CALL* ZPX_BLOCKHOOKFUNC)(void* userData, int32_t mode,
                                          struct ZPX_BLOCKDATA* data, void* modeData);
// Outside the calculation: the counter is cleared (1). During it: nonzero
// raises it (0); zero lowers it and answers 1 when it reached 0.
int32_t ZPX_CALL zpxRunWithoutEvents(int32_t on);
// Main thread only: the scheme lock is let go while the callback runs.
int32_t ZPX_CALL zpxUnlockAndCall(ZPX_UNLOCKCALLFUNC callback, intptr_t userData,
                                  int32_t* result);
int32_t ZPX_CALL zpxSuspendCalc(void* subsystem, int32_t on);
void ZPX_CALL zpxSubscribeToContentChange(int32_t deep);
void ZPX_CALL zpxUnsubscribeFromContentChange(void);
// Hooks on the calling block's model calls (mode -1: every mode; flags
// bit 0: once). The handle, or null.
void* ZPX_CALL zpxBlockHookAdd(int32_t mode, ZPX_BLOCKHOOKFUNC callback, void* userData,
                               int32_t flags);
int32_t ZPX_CALL zpxBlockHookChange(void* hook, ZPX_BLOCKHOOKFUNC callback, void* userData,
                                    int32_t flags);
void ZPX_CALL zpxBlockHookDelete(void* hook);

// ------------------------------------------------------------------------
// Undo records, global block lists, CSV tables, connection parameters and
// translation.
//
// Undo records: a library that changes the scheme itself makes the change
// undoable. BEU (block), CEU (connection) and SCEU (subsystem content) take
// the state before when made; zpxCommandObject finishes them (BEU/CEU
// command 0, SCEU 1 or 2; SCEU 0 discards). An MUO gathers several
// operations (codes 0 commit, 1 discard, 2/3 begin/end a block edit, 4/5
// the same for a connection, 6/7 block added/about to be deleted, 8/9 the
// same for a connection, 10 drop pending edits, 11/12 joins-next on/off,
// 13/14 refresh-all on/off, 15/16 joins-previous on/off); deleting an MUO
// commits what it gathered. Null for an invalid block or connection.
void* ZPX_CALL zpxBEUCreate(void* block);
void* ZPX_CALL zpxCEUCreate(void* connection);
// Null unless the block is a subsystem.
void* ZPX_CALL zpxSCEUCreate(void* subsystem);
void* ZPX_CALL zpxMUOCreate(void);
// Flag bit 0: the block's body only; bit 1: the first image (else the second).
void ZPX_CALL zpxSCEUSaveBlock(void* sceu, void* block, int32_t flags);
void ZPX_CALL zpxSCEUSaveConn(void* sceu, void* connection, int32_t flags);
void ZPX_CALL zpxMUOBlockOp(void* muo, int32_t code, void* block, intptr_t reserved);
void ZPX_CALL zpxMUOConnOp(void* muo, int32_t code, void* connection, intptr_t reserved);
// Global block lists: every object opened under one name shares one list
// (null for a null or empty name). Operation bit 0 clear adds the block
// (once), set removes it (its entries become null, trailing nulls go).
void* ZPX_CALL zpxGBLCreateA(const char* name);
void* ZPX_CALL zpxGBLCreateW(const ZPX_WCHAR* name);
void ZPX_CALL zpxGBLBlockOp(void* list, void* block, int32_t operation);
// The block at the index (null for a removed one) with *error 0; outside
// the list null with *error 1 (error may be null).
void* ZPX_CALL zpxGBLGetBlock(void* list, int32_t index, int32_t* error);
// Calls every listed block in mode 15 (flag 2: only blocks that support the
// function, flag 4: stop when a model sets Stop); the number called.
int32_t ZPX_CALL zpxGBLBroadcastFunctionCalls(void* list, int32_t function, void* data,
                                             int32_t flags);
// CSV tables: cells in lines, read and set by (line, column) from 0; the
// rest goes through the object functions (commands 0-4, properties 4-16).
// The UTF-8 texts of properties 10 (a line) and 11 (the table) are copies
// the library frees with zpxFree.
void* ZPX_CALL zpxCSVCreate(void);
void ZPX_CALL zpxCSVSetItemA(void* table, int32_t line, int32_t column, const char* text);
void ZPX_CALL zpxCSVSetItemW(void* table, int32_t line, int32_t column, const ZPX_WCHAR* text);
// The cell's text, kept by the table; the empty text (never null) for a
// missing cell.
const char* ZPX_CALL zpxCSVGetItemA(void* table, int32_t line, int32_t column);
const ZPX_WCHAR* ZPX_CALL zpxCSVGetItemW(void* table, int32_t line, int32_t column);
// Extended parameters of connections (not buses), addressed by the ids of
// zpxRegisterConnExtParamNameA/W. Types: 'A' text, 'D' double, 'I'
// integer; flags: 1 shown in the hint, 2 not translated, 4 temporary (not
// saved; implies 2). The getters give the type letter, or 0 (outs preset:
// null name and text by number, the empty text by id, numbers 0); every
// out may be null; texts are borrowed until the parameter changes.
int32_t ZPX_CALL zpxGetConnExtParamsCount(void* connection);
int32_t ZPX_CALL zpxGetConnExtParamByNumA(void* connection, int32_t number, const char** name,
                                          int32_t* id, int32_t* intValue, double* doubleValue,
                                          const char** text);
int32_t ZPX_CALL zpxGetConnExtParamByNumW(void* connection, int32_t number,
                                          const ZPX_WCHAR** name, int32_t* id, int32_t* intValue,
                                          double* doubleValue, const ZPX_WCHAR** text);
int32_t ZPX_CALL zpxGetConnExtParamByNumExA(void* connection, int32_t number, const char** name,
                                            int32_t* id, int32_t* intValue, double* doubleValue,
                                            const char** text, int32_t* flags);
int32_t ZPX_CALL zpxGetConnExtParamByNumExW(void* connection, int32_t number,
                                            const ZPX_WCHAR** name, int32_t* id,
                                            int32_t* intValue, double* doubleValue,
                                            const ZPX_WCHAR** text, int32_t* flags);
int32_t ZPX_CALL zpxGetConnExtParamByIdA(void* connection, int32_t id, int32_t* intValue,
                                         double* doubleValue, const char** text);
int32_t ZPX_CALL zpxGetConnExtParamByIdW(void* connection, int32_t id, int32_t* intValue,
                                         double* doubleValue, const ZPX_WCHAR** text);
int32_t ZPX_CALL zpxGetConnExtParamByIdExA(void* connection, int32_t id, int32_t* intValue,
                                           double* doubleValue, const char** text,
                                           int32_t* flags);
int32_t ZPX_CALL zpxGetConnExtParamByIdExW(void* connection, int32_t id, int32_t* intValue,
                                           double* doubleValue, const ZPX_WCHAR** text,
                                           int32_t* flags);
// 1 when set; 0 for a refused connection or another type letter.
int32_t ZPX_CALL zpxSetConnExtParamByIdA(void* connection, int32_t id, int32_t type,
                                         int32_t intValue, double doubleValue, const char* text);
int32_t ZPX_CALL zpxSetConnExtParamByIdW(void* connection, int32_t id, int32_t type,
                                         int32_t intValue, double doubleValue,
                                         const ZPX_WCHAR* text);
int32_t ZPX_CALL zpxSetConnExtParamByIdExA(void* connection, int32_t id, int32_t type,
                                           int32_t intValue, double doubleValue, const char* text,
                                           int32_t flags);
int32_t ZPX_CALL zpxSetConnExtParamByIdExW(void* connection, int32_t id, int32_t type,
                                           int32_t intValue, double doubleValue,
                                           const ZPX_WCHAR* text, int32_t flags);
int32_t ZPX_CALL zpxDeleteConnExtParamById(void* connection, int32_t id);
// During mode 400: the caption of the connection-setup menu item.
void ZPX_CALL zpxConnSetupMenuNameA(const char* caption);
void ZPX_CALL zpxConnSetupMenuNameW(const ZPX_WCHAR* caption);
// Translation of a model's texts during mode 37 (ZPX_TRANSLATEDATA): the
// translation, or null (nothing to change, the save pass, outside mode 37).
// Type 1 one line, 2 several lines (CR LF), else the text as it is. The
// variant index of a parameter is 0 or more, or -199999 to -100000. The
// result stays valid until the next of these calls; *length (may be null)
// gets its length in code units.
const char* ZPX_CALL zpxTranslateTextA(const char* text, int32_t type, int32_t* length);
const ZPX_WCHAR* ZPX_CALL zpxTranslateTextW(const ZPX_WCHAR* text, int32_t type,
                                            int32_t* length);
const char* ZPX_CALL zpxTranslateParameterA(const char* text, int32_t type, int32_t variant,
                                            const char* parameter, int32_t* length);
const ZPX_WCHAR* ZPX_CALL zpxTranslateParameterW(const ZPX_WCHAR* text, int32_t type,
                                                 int32_t variant, const ZPX_WCHAR* parameter,
                                                 int32_t* length);

// --- Progress bars, interval tables, temporary stores, subsystem pictures,
// watchers, interface modifications, name validators and info boxes ---
// Progress bar over 0..max (no window until command 1); caption may be null.
void* ZPX_CALL zpxPBARCreateA(int32_t max, const char* caption);
void* ZPX_CALL zpxPBARCreateW(int32_t max, const ZPX_WCHAR* caption);
// Interval table; fromZero non-zero counts free numbers from 0, else from 1.
void* ZPX_CALL zpxINTCreate(int32_t fromZero);
// Temporary files in numbered sets. Returned names belong to the store and
// stay valid while their entry lives; null when nothing was made.
int32_t ZPX_CALL zpxTMPCreateFileSet(void);
void ZPX_CALL zpxTMPDeleteFileSet(int32_t set);
const char* ZPX_CALL zpxTMPCreateEmptyFileA(int32_t set, const char* path);
const ZPX_WCHAR* ZPX_CALL zpxTMPCreateEmptyFileW(int32_t set, const ZPX_WCHAR* path);
const char* ZPX_CALL zpxTMPCreateEmptyFileAnyExtA(int32_t set, const char* path);
const ZPX_WCHAR* ZPX_CALL zpxTMPCreateEmptyFileAnyExtW(int32_t set, const ZPX_WCHAR* path);
const char* ZPX_CALL zpxTMPRememberFileNameA(int32_t set, const char* path);
const ZPX_WCHAR* ZPX_CALL zpxTMPRememberFileNameW(int32_t set, const ZPX_WCHAR* path);
int32_t ZPX_CALL zpxTMPForgetFileNameA(int32_t set, const char* path);
int32_t ZPX_CALL zpxTMPForgetFileNameW(int32_t set, const ZPX_WCHAR* path);
void ZPX_CALL zpxTMPDeleteFileA(const char* path);
void ZPX_CALL zpxTMPDeleteFileW(const ZPX_WCHAR* path);
// Files of the scheme file: op 1 needed, 2 not needed, 3 forget.
void ZPX_CALL zpxExclusiveFileOpA(const char* path, int32_t op);
void ZPX_CALL zpxExclusiveFileOpW(const ZPX_WCHAR* path, int32_t op);
// Temporary globals by (name, type), without regard to letter case. Read
// texts and data are borrowed until the entry is stored again.
void ZPX_CALL zpxStoreTempGlobalA(const char* name, const char* type, int32_t value,
                                  const char* text, const void* data, int32_t length);
void ZPX_CALL zpxStoreTempGlobalW(const ZPX_WCHAR* name, const ZPX_WCHAR* type, int32_t value,
                                  const ZPX_WCHAR* text, const void* data, int32_t length);
int32_t ZPX_CALL zpxReadTempGlobalA(const char* name, const char* type, int32_t* value,
                                    const char** text, const void** data, int32_t* length);
int32_t ZPX_CALL zpxReadTempGlobalW(const ZPX_WCHAR* name, const ZPX_WCHAR* type, int32_t* value,
                                    const ZPX_WCHAR** text, const void** data, int32_t* length);
void* ZPX_CALL zpxGetSystemPtr(int32_t a, int32_t b, int32_t c);
// Clears every field of an extended tool call's record but servSize.
void ZPX_CALL zpxInitExecToolExtData(struct ZPX_TOOLEXTCALLDATA* record);
// 1 when every picture file of the subsystem was written.
int32_t ZPX_CALL zpxSaveSystemBitmapA(struct ZPX_SAVESYSBMPDATA* record);
int32_t ZPX_CALL zpxSaveSystemBitmapW(struct ZPX_SAVESYSBMPDATA* record);
// Connection watchers of model blocks (block null: the calling block); a
// non-null name names the variable, else the number does.
void* ZPX_CALL zpxCWCreateA(void* block, const char* name, int32_t varIndex, int32_t id,
                            const struct ZPX_CWCREATEDATA* params, uint32_t flags);
void* ZPX_CALL zpxCWCreateW(void* block, const ZPX_WCHAR* name, int32_t varIndex, int32_t id,
                            const struct ZPX_CWCREATEDATA* params, uint32_t flags);
void* ZPX_CALL zpxCWCreateCopyA(void* block, const char* name, int32_t varIndex, int32_t id,
                                uint32_t flags, void* source);
void* ZPX_CALL zpxCWCreateCopyW(void* block, const ZPX_WCHAR* name, int32_t varIndex,
                                int32_t id, uint32_t flags, void* source);
int32_t ZPX_CALL zpxCWGetParameters(void* watcher, struct ZPX_CWCREATEDATA* record);
int32_t ZPX_CALL zpxCWTranslateChanges(void* source, void* target);
// Interface modification objects; returned texts point into the object or
// are the caller's default.
void* ZPX_CALL zpxUIMODCreate(void);
int32_t ZPX_CALL zpxUIMODLoadGroupA(void* object, const char* file, const char* group);
int32_t ZPX_CALL zpxUIMODLoadGroupW(void* object, const ZPX_WCHAR* file, const ZPX_WCHAR* group);
int32_t ZPX_CALL zpxUIMODLoadSingleObjectA(void* object, const char* file, const char* group,
                                           const char* name);
int32_t ZPX_CALL zpxUIMODLoadSingleObjectW(void* object, const ZPX_WCHAR* file,
                                           const ZPX_WCHAR* group, const ZPX_WCHAR* name);
const char* ZPX_CALL zpxUIMODGetParamStringA(void* object, const char* name, int32_t kind,
                                             const char* defaultText);
const ZPX_WCHAR* ZPX_CALL zpxUIMODGetParamStringW(void* object, const ZPX_WCHAR* name,
                                                  int32_t kind, const ZPX_WCHAR* defaultText);
const char* ZPX_CALL zpxUIMODGetParamListStringA(void* object, const char* name, int32_t kind,
                                                 const char* defaultList);
const ZPX_WCHAR* ZPX_CALL zpxUIMODGetParamListStringW(void* object, const ZPX_WCHAR* name,
                                                      int32_t kind, const ZPX_WCHAR* defaultList);
const char* ZPX_CALL zpxUIMODGetParamStrByNumA(void* object, const char* name, int32_t position,
                                               int32_t* kind, const char* defaultText);
const ZPX_WCHAR* ZPX_CALL zpxUIMODGetParamStrByNumW(void* object, const ZPX_WCHAR* name,
                                                    int32_t position, int32_t* kind,
                                                    const ZPX_WCHAR* defaultText);
const char* ZPX_CALL zpxUIMODGetParamStrByNameA(void* object, const char* name,
                                                const char* parameter, const char* defaultText);
const ZPX_WCHAR* ZPX_CALL zpxUIMODGetParamStrByNameW(void* object, const ZPX_WCHAR* name,
                                                     const ZPX_WCHAR* parameter,
                                                     const ZPX_WCHAR* defaultText);
void ZPX_CALL zpxUIMODSetParamStrByNameA(void* object, const char* name, const char* parameter,
                                         const char* text);
void ZPX_CALL zpxUIMODSetParamStrByNameW(void* object, const ZPX_WCHAR* name,
                                         const ZPX_WCHAR* parameter, const ZPX_WCHAR* text);
// Name validators; the validated names are copies freed with zpxFree. An
// invalid handle gives the result flag 1.
void* ZPX_CALL zpxVNCreateNameValidatorA(uint32_t flags, const char* defaultName);
void* ZPX_CALL zpxVNCreateNameValidatorW(uint32_t flags, const ZPX_WCHAR* defaultName);
int32_t ZPX_CALL zpxVNCheckA(void* validator, const char* name);
int32_t ZPX_CALL zpxVNCheckW(void* validator, const ZPX_WCHAR* name);
char* ZPX_CALL zpxVNValidateA(void* validator, const char* name, int32_t* flags);
ZPX_WCHAR* ZPX_CALL zpxVNValidateW(void* validator, const ZPX_WCHAR* name, int32_t* flags);
// Block panels of the calling block (null outside a model call).
void* ZPX_CALL zpxPANCreateA(int32_t order, int32_t left, int32_t top, int32_t width,
                             int32_t height, uint32_t flags, const char* caption);
void* ZPX_CALL zpxPANCreateW(int32_t order, int32_t left, int32_t top, int32_t width,
                             int32_t height, uint32_t flags, const ZPX_WCHAR* caption);
int32_t ZPX_CALL zpxPANGetDescr(void* panel, struct ZPX_PANDESCRIPTION* description);
// Bitmap objects; drawing goes to the canvas of the running model call.
void* ZPX_CALL zpxBMPCreateA(const char* fileName);
void* ZPX_CALL zpxBMPCreateW(const ZPX_WCHAR* fileName);
void* ZPX_CALL zpxBMPCreateExA(const char* fileName, int32_t transparency, int32_t x, int32_t y);
void* ZPX_CALL zpxBMPCreateExW(const ZPX_WCHAR* fileName, int32_t transparency, int32_t x,
                               int32_t y);
void* ZPX_CALL zpxBMPCreateManual(int32_t width, int32_t height);
void ZPX_CALL zpxBMPDraw(void* bitmap, int32_t x, int32_t y);
void ZPX_CALL zpxBMPStretchDraw(void* bitmap, int32_t left, int32_t top, int32_t right,
                                int32_t bottom);
struct ZPX_BMPMANUALDRAWDATA;
void ZPX_CALL zpxBMPManualDraw(void* bitmap,
                               void(ZPX_CALL* callback)(struct ZPX_BMPMANUALDRAWDATA* data,
                                                        intptr_t user),
                               intptr_t user);
void* ZPX_CALL zpxBMPMakeDynamicBuffer(void* bitmap, int32_t* size);
int32_t ZPX_CALL zpxBMPLoadFromBuffer(void* bitmap, const void* buffer, int32_t length);
// Access to a block's picture (block null: the calling block).
void* ZPX_CALL zpxPICCreate(void* block);
// Info boxes; alignments -1 left/top, 1 right/bottom, others centre.
void* ZPX_CALL zpxINFOCreate(void);
void ZPX_CALL zpxINFOSetSize(void* box, int32_t width, int32_t height);
void ZPX_CALL zpxINFOSetPos(void* box, int32_t absolute, int32_t x, int32_t y, int32_t horizontal,
                            int32_t vertical);
void ZPX_CALL zpxINFOSetRelPosBySys(void* box, void* block, int32_t horizontal, int32_t vertical);
void ZPX_CALL zpxINFOSetRelPosPrimary(void* box, int32_t horizontal, int32_t vertical);

// --- Network connections of the calling block ---
// Registering as a server on a port and channel, or as a client of a host,
// port and channel: the connection index, -1 when network exchange is off (or
// a client names no host). Port -1: the default port; host null: the default
// server. A channel is stored with "_" before it; a null channel is none in
// the A forms and the channel "_" in the W forms.
int32_t ZPX_CALL zpxNetServerA(int32_t port, const char* channel, int32_t receive);
int32_t ZPX_CALL zpxNetServerW(int32_t port, const ZPX_WCHAR* channel, int32_t receive);
int32_t ZPX_CALL zpxNetConnectA(const char* host, int32_t port, const char* channel,
                                int32_t receive);
int32_t ZPX_CALL zpxNetConnectW(const ZPX_WCHAR* host, int32_t port, const ZPX_WCHAR* channel,
                                int32_t receive);
// The block channels of the servers on a port, or of the client connections
// of a host and port, one per line (LF); null when none (zpxFree).
char* ZPX_CALL zpxNetListServerChannelsA(int32_t port);
ZPX_WCHAR* ZPX_CALL zpxNetListServerChannelsW(int32_t port);
char* ZPX_CALL zpxNetListChannelsA(const char* host, int32_t port);
ZPX_WCHAR* ZPX_CALL zpxNetListChannelsW(const ZPX_WCHAR* host, int32_t port);
struct ZPX_NGSCDATA;
// Modes: 0 listening servers, 1 client connections of the port's server, 2 its
// client addresses, 3 the port, 4 connection `index`, 5 address `index`.
int32_t ZPX_CALL zpxNetGetServerConnectionData(int32_t mode, int32_t port, int32_t index,
                                               struct ZPX_NGSCDATA* data);
int32_t ZPX_CALL zpxNetGetServerStationConnIndex(int32_t mode, int32_t stationLow,
                                                 int32_t stationHigh, struct ZPX_NGSCDATA* data);
// The calling block leaves the connection (the result means nothing).
int32_t ZPX_CALL zpxNetCloseConnection(int32_t index);
// Sending data on a connection: flags 1 replaceable, 2 no reply, 4
// acknowledge (the sender is called in mode 304), 8 prefer UDP. 1 when
// queued, 0 otherwise. The target station and block are 8-byte references
// given as low and high halves.
int32_t ZPX_CALL zpxNetBroadcastDataA(int32_t index, int32_t flags, int32_t id, const char* text,
                                      const void* data, int32_t size);
int32_t ZPX_CALL zpxNetBroadcastDataW(int32_t index, int32_t flags, int32_t id,
                                      const ZPX_WCHAR* text, const void* data, int32_t size);
int32_t ZPX_CALL zpxNetSendDataA(int32_t index, int32_t flags, int32_t id, const char* text,
                                 const void* data, int32_t size, int32_t stationLow,
                                 int32_t stationHigh, int32_t blockLow, int32_t blockHigh);
int32_t ZPX_CALL zpxNetSendDataW(int32_t index, int32_t flags, int32_t id, const ZPX_WCHAR* text,
                                 const void* data, int32_t size, int32_t stationLow,
                                 int32_t stationHigh, int32_t blockLow, int32_t blockHigh);

#ifdef __cplusplus
}
#endif

#ifndef ZPX_VALUE_AREA_TYPES_DEFINED
#define ZPX_VALUE_AREA_TYPES_DEFINED
// A block's value area (ZPX_BLOCKDATA.VarTreeData) holds its variables in
// order without padding, and a structure's data holds its fields the same
// way. These are the sizes each variable takes there, by type letter; the
// declarations the variable editors copy for C sources add them up to
// reach a variable.
#define ZPX_VSZ_D 8
#define ZPX_VSZ_F 4
#define ZPX_VSZ_I 4
#define ZPX_VSZ_H 2
#define ZPX_VSZ_C 1
#define ZPX_VSZ_L 1
#define ZPX_VSZ_S 1
#define ZPX_VSZ_A 8       // the text's address
#define ZPX_VSZ_V 16      // data address, then the type variable's address
#define ZPX_VSZ_M 16      // matrix address, then the owner's address
#define ZPX_VSZ_STRUCT 8  // the structure data's address

// The value of an int variable.
typedef int32_t ZPXINT32;

// Without padding a value may lie at any byte, so the declarations reach
// values through these types, which tell the compiler to assume nothing
// about alignment: a plain double* or void** there is undefined behaviour.
#if defined(__GNUC__) || defined(__clang__)
#define ZPX_UNALIGNED __attribute__((aligned(1)))
#else
#define ZPX_UNALIGNED
#endif
typedef double ZPX_VAL_D ZPX_UNALIGNED;
typedef float ZPX_VAL_F ZPX_UNALIGNED;
typedef ZPXINT32 ZPX_VAL_I ZPX_UNALIGNED;
typedef int16_t ZPX_VAL_H ZPX_UNALIGNED;
typedef char* ZPX_VAL_A ZPX_UNALIGNED;     // a string's text
typedef void* ZPX_VAL_PTR ZPX_UNALIGNED;   // the first address of a matrix,
                                           // run-time value or structure slot
#endif

// --- Bitmap objects: the manual drawing callback ---
// What a model's drawing callback receives while it paints a bitmap object
// of its own: the bitmap's canvas (the drawing handle the drawing functions
// take while the callback runs) and the bitmap's size in pixels.
#ifndef ZPX_BMPMANUALDRAW_DEFINED
#define ZPX_BMPMANUALDRAW_DEFINED
struct ZPX_BMPMANUALDRAWDATA {
  ZPX_SLOT_PTR(void*, dc);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BMPMANUALDRAWDATA) == 24, "record size");
typedef void(ZPX_CALL* ZPX_BMPMANUALDRAWFUNC)(struct ZPX_BMPMANUALDRAWDATA* data, intptr_t user);
#endif
