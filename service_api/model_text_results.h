#pragma once
// Texts passed between the program and model libraries: UTF-8 (the A
// functions) and UTF-16 (the W functions) read into a QString, and results
// allocated for the library (freed with zpxFree) with their length in
// characters of the member's encoding. Every text or buffer the program
// hands a library to free is made here.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

#include "service_api/zpx_model_api.h"

QString ModelTextA(const char* text);
QString ModelTextW(const ZPX_WCHAR* text);
// UTF-8 of a UTF-16 text (null gives the empty text).
std::string ModelUtf8OfW(const ZPX_WCHAR* text);

// An allocated copy; with `nullWhenEmpty` an empty text gives null. The
// length (may be null) is set in every case, 0 with a null result.
char* AllocModelTextA(const QString& text, bool nullWhenEmpty, int32_t* length);
ZPX_WCHAR* AllocModelTextW(const QString& text, bool nullWhenEmpty, int32_t* length);

// The same for texts the program already holds in the member's encoding or
// in UTF-8: copied without a round trip through QString where none is needed.
char* AllocModelUtf8(const std::string& utf8, bool nullWhenEmpty, int32_t* length = nullptr);
ZPX_WCHAR* AllocModelUtf16OfUtf8(const std::string& utf8, bool nullWhenEmpty,
                                 int32_t* length = nullptr);
ZPX_WCHAR* AllocModelUtf16(const std::u16string& units, bool nullWhenEmpty,
                           int32_t* length = nullptr);

// A model-owned text joined from two borrowed ones (null counts as empty);
// with `nullWhenEmpty` an empty result is null.
char* AllocModelJoinedA(const char* first, const char* second, bool nullWhenEmpty);
ZPX_WCHAR* AllocModelJoinedW(const ZPX_WCHAR* first, const ZPX_WCHAR* second, bool nullWhenEmpty);
// The UTF-16 copy of a UTF-8 text by the program's own decoder (which keeps
// what QString would replace), never null for a text given.
ZPX_WCHAR* AllocModelWideOfUtf8(const char* utf8);
// Code units before the terminating zero (0 for null).
size_t ModelTextUnits(const char* text);
size_t ModelTextUnits(const ZPX_WCHAR* text);

// Model-owned bytes: a buffer of `size` bytes (at least one), a copy of
// `size` bytes of `data`, and the release zpxFree does.
void* AllocModelBuffer(size_t size);
void* AllocModelBytes(const void* data, size_t size);
void FreeModelMemory(void* memory);
