// Service functions through which a model writes and reads its block's
// private data while the program saves or loads the block: raw bytes, BLOBs
// and the words of the scheme text format (numbers, strings, colours, line
// styles, fonts, hexadecimal blocks). Outside the matching save or load
// call they do nothing and answer 0.

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "execution/model_data_channels.h"
#include "foundation/base_io.h"
#include "foundation/double_text.h"
#include "foundation/dual_string.h"
#include "foundation/font_heights.h"
#include "foundation/hex_data.h"
#include "foundation/local_mem_io.h"
#include "foundation/number_texts.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/block_state.h"
#include "service_api/service_handles.h"
#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"

namespace {

// The two overloads let the A and W service functions share one path: both kinds of text become
// UTF-8 here. A null gives an empty string, so a caller that treats null and empty differently has
// to test the pointer itself.
std::string StreamWordText(const char* text) { return text ? std::string(text) : std::string(); }
std::string StreamWordText(const ZPX_WCHAR* text) { return text ? WideToUtf8(text) : std::string(); }

// The BLOB being written: its place in the channel's list and its keys (a
// channel cleared meanwhile makes the place stale, which the keys reveal).
struct TStreamBlobCursor {
  // -1 means that no BLOB is open. An index is kept instead of a pointer, because adding a BLOB to
  // the list may move its elements.
  int32_t Index = -1;
  int32_t Key1 = 0;
  int32_t Key2 = 0;
};
// One cursor serves the whole program, so one BLOB is written at a time: zpxBLOBStartWrite sets it
// and zpxBLOBEndWrite clears it.
TStreamBlobCursor gStreamBlobWrite;

// The BLOB being read (its keys find it again, so that a load that ended
// meanwhile is noticed without touching its freed list) and how far.
const TBlockDataBlob* gStreamBlobRead = nullptr;
int32_t gStreamBlobReadKey1 = 0;
int32_t gStreamBlobReadKey2 = 0;
// Moves forward only after a successful read, so a refused read can be repeated from the same
// place.
size_t gStreamBlobReadPos = 0;

// Finds the open BLOB anew on each call. With the cursor {2, 7, 1}, a list that now holds one item
// fails the range check, and a list of three with other keys at place 2 fails the key check; both
// give null and the write functions then do nothing.
TBlockDataBlob* StreamCurrentWriteBlob() {
  TModelDataChannels& channels = ModelDataChannels();
  if (!channels.TextWriteAllowed || gStreamBlobWrite.Index < 0 ||
      gStreamBlobWrite.Index >= static_cast<int32_t>(channels.Blobs.size()))
    return nullptr;
  TBlockDataBlob& blob = channels.Blobs[static_cast<size_t>(gStreamBlobWrite.Index)];
  if (blob.Key1 != gStreamBlobWrite.Key1 || blob.Key2 != gStreamBlobWrite.Key2) return nullptr;
  return &blob;
}

// Nothing is put between two calls here: each caller brings its own leading space or line break.
void StreamAddWords(const std::string& words) { ModelDataAddText(words); }

// " word" when the word is given.
std::string StreamWordPrefix(const std::string* word) {
  // Null leaves the word out, while an empty word still gives its space. With the value 5 after
  // it, a null word ends up as " 5" and the word "w" as " w 5".
  return word ? " " + *word : std::string();
}

// The numbers are the Windows character set codes. StreamCharsetFromWord is the reverse, so a word
// added here must be added there too; any other code is written as a number and read back as one.
std::string StreamCharsetWord(int32_t charset) {
  switch (charset) {
    case 0: return "ansi";
    case 204: return "rus";
    case 255: return "oem";
    case 2: return "symbol";
    default: return std::to_string(charset);
  }
}

// The lowest byte is red. The colour 0x102030 with the word "color" gives " color rgb 48 32 16",
// or " color 1056816" as a plain number.
std::string StreamColorWords(const std::string& word, uint32_t color, bool asRgb) {
  std::string out;
  if (!word.empty()) out += " " + word;
  if (asRgb) {
    // The top byte is not written in this form; only the plain number keeps all 32 bits.
    out += " rgb " + std::to_string(color & 0xFF) + " " + std::to_string((color >> 8) & 0xFF) +
           " " + std::to_string((color >> 16) & 0xFF);
  } else {
    out += " " + std::to_string(color);
  }
  return out;
}

// The place in the array is the style number, for writing as well as reading. Both sides use the
// fixed range 0 to 6, so a change of order or length has to be made there as well and alters the
// meaning of saved texts.
const char* const kStreamLineStyles[] = {"solid", "dash", "dot", "dashdot",
                                          "dashdotdot", "empty", "inside"};

// Each bit of the mask lets one part through. With mask 0x440, size -12 and bold 1 the result is "
// height 12 bold". StreamReadFont accepts the words in any order.
std::string StreamFontWords(int32_t mask, const std::string* name, int32_t size, uint32_t color,
                            int32_t charset, int32_t escapement, int32_t bold, int32_t italic,
                            int32_t underline, int32_t strikeout) {
  // A zero mask stands for every part except "size": bit 0x20 is cleared and 0x40 stays, so the
  // number is written once, as a height.
  const uint32_t parts = mask == 0 ? 0xFFFFFFFFu & ~0x20u : static_cast<uint32_t>(mask);
  std::string out;
  if ((parts & 0x10) && name) out += " font " + EscapeTextValue(*name, true);
  if (parts & 0x20) out += " size " + std::to_string(size);
  // Heights are stored with the opposite sign, and StreamReadFont turns it back. The widening to
  // 64 bits lets even INT32_MIN be negated without overflow.
  if (parts & 0x40) out += " height " + std::to_string(-static_cast<int64_t>(size));
  // A style word needs both its mask bit and a nonzero value. There is no word for "off": the
  // reader takes a missing word as off.
  if ((parts & 0x400) && bold) out += " bold";
  if ((parts & 0x800) && italic) out += " italic";
  if ((parts & 0x1000) && underline) out += " underline";
  if ((parts & 0x2000) && strikeout) out += " strikeout";
  if (parts & 0x100) out += " esc " + std::to_string(escapement);
  if (parts & 0x80) out += " charset " + StreamCharsetWord(charset);
  if (parts & 4) out += " color " + std::to_string(color);
  return out;
}

// The caller has to fill servSize before the call. A smaller record is refused, since its last
// fields would lie outside the caller's memory; a larger one is accepted and only the known part
// is used.
bool StreamFontRecordUsable(const ZPX_SERVFONTPARAMS* font) {
  return font && font->servSize >= static_cast<int32_t>(sizeof(ZPX_SERVFONTPARAMS));
}

std::string StreamFontRecordWords(const ZPX_SERVFONTPARAMS* font, bool wide) {
  ZPX_SERVFONTPARAMS copy;
  // Working on a copy allows the names to be terminated by force below, although the caller's
  // record is const and may hold a name without an end.
  std::memcpy(&copy, font, sizeof copy);
  copy.NameA[255] = 0;
  copy.NameW[255] = 0;
  const std::string name = wide ? WideToUtf8(copy.NameW) : std::string(copy.NameA);
  const bool bySize = copy.SizePriority != 0;
  // The two masks differ only in 0x20 against 0x40, so either "size" or "height" is written, never
  // both. Neither contains 0x100, which is why the escapement passed as 0 does not appear in the
  // text.
  return StreamFontWords(bySize ? 0x3CB4 : 0x3CD4, &name, bySize ? copy.Size : copy.Height,
                         copy.Color, copy.CharSet, 0, copy.Bold, copy.Italic, copy.Underline,
                         copy.StrikeOut);
}

// The text at the position; null for a null text or position, or a
// position outside the text.
const char* StreamCursor(const char* text, const int32_t* position) {
  // A position equal to the length is allowed and points at the terminating zero. For "abc" the
  // positions 0 to 3 are valid and 4 gives null.
  if (!text || !position || *position < 0) return nullptr;
  const size_t length = std::strlen(text);
  if (static_cast<size_t>(*position) > length) return nullptr;
  return text + *position;
}

// Needs a cursor inside the same text and a position that is not null; the callers have both once
// StreamCursor has succeeded.
void StreamSetPosition(const char* text, int32_t* position, const char* cursor) {
  *position = static_cast<int32_t>(cursor - text);
}

// One word at the cursor: its kind (0 end, '\n' line end, '"' quoted).
char StreamReadWord(const char*& cursor, std::string& word, bool lowerCase) {
  TDualString result;
  const char* next = cursor;
  const char kind = ReadTextWord(cursor, &next, lowerCase, result);
  word = result.GetUtf8();
  // The cursor also moves past a line end. A caller that wants to leave the line end unread saves
  // the cursor first and puts it back.
  cursor = next;
  return kind;
}

// The kind decides, not an empty word: a quoted empty string has the kind '"' and still counts as
// a value.
bool StreamAtLineEnd(char kind) { return kind == 0 || kind == '\n'; }

// Looks only at the first character after an optional sign: "-5" and "12abc" pass, "-" and an
// empty word do not.
bool StreamIsNumber(const std::string& word) {
  size_t i = word.size() > 1 && (word[0] == '-' || word[0] == '+') ? 1 : 0;
  return i < word.size() && word[i] >= '0' && word[i] <= '9';
}

// Takes either one number or "rgb" with up to three components. "rgb 255 128 0" becomes 255 + 128
// * 256 = 33023. At a line end the cursor stays put and the result is 0, the same as for black.
uint32_t StreamReadColor(const char*& cursor) {
  const char* start = cursor;
  std::string word;
  const char kind = StreamReadWord(cursor, word, true);
  if (StreamAtLineEnd(kind)) {
    cursor = start;
    return 0;
  }
  // Colours are written as unsigned numbers: read them so, that values
  // above 0x7FFFFFFF come back; a negative number keeps its 32 bits.
  if (word != "rgb") {
    bool negative = false;
    DetectNumberBase(word.c_str(), nullptr, &negative);
    return negative ? static_cast<uint32_t>(TextToSigned(word)) : TextToUnsigned(word);
  }
  // Components that are not given stay 0: "rgb 10 bold" yields 10 and leaves the cursor before
  // "bold".
  uint32_t color = 0;
  for (int i = 0; i < 3; ++i) {
    const char* before = cursor;
    const char k = StreamReadWord(cursor, word, true);
    // A word that is no number ends the colour and is left for the caller.
    if (StreamAtLineEnd(k) || !StreamIsNumber(word)) {
      cursor = before;
      break;
    }
    // Only the low byte of a component counts, so 300 becomes 44 and cannot spill into the next
    // component.
    color |= (static_cast<uint32_t>(TextToSigned(word)) & 0xFF) << (8 * i);
  }
  return color;
}

// Expects the word in lower case, as StreamReadFont reads it.
int32_t StreamCharsetFromWord(const std::string& word) {
  if (word == "ansi") return 0;
  if (word == "rus") return 204;
  if (word == "oem") return 255;
  if (word == "symbol") return 2;
  return TextToSigned(word);
}

// The Has flags separate a value of 0 in the text from a value that was not given, so that callers
// can leave their own defaults alone. The four styles need no such flag, as a missing word means
// off.
struct TStreamFontRead {
  std::string Name;
  bool HasName = false;
  int32_t Height = 0;
  int32_t Size = 0;
  bool SizePriority = false;
  bool HasSize = false;
  int32_t Charset = 0;
  bool HasCharset = false;
  int32_t Escapement = 0;
  bool HasEscapement = false;
  uint32_t Color = 0;
  bool HasColor = false;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// Reads font words until a line end or a word that is no font keyword (the
// cursor then stays at that word).
TStreamFontRead StreamReadFont(const char*& cursor) {
  // Each round reads one keyword together with its value. Later words override earlier ones.
  TStreamFontRead font;
  for (;;) {
    const char* start = cursor;
    std::string word;
    const char kind = StreamReadWord(cursor, word, true);
    if (StreamAtLineEnd(kind)) {
      cursor = start;
      break;
    }
    std::string value;
    if (word == "font") {
      const char* before = cursor;
      // The name is read without lowering its case, unlike the keywords. If the line ends here,
      // the keyword is used up without effect and the line end is left for the caller.
      if (StreamAtLineEnd(StreamReadWord(cursor, value, false))) {
        cursor = before;
        break;
      }
      font.Name = value;
      font.HasName = true;
    } else if (word == "size" || word == "height") {
      const char* before = cursor;
      if (StreamAtLineEnd(StreamReadWord(cursor, value, true))) {
        cursor = before;
        break;
      }
      const int32_t n = TextToSigned(value);
      font.HasSize = true;
      // Either word fills both Height and Size, so the two describe the same font, and
      // SizePriority records which one the text gave. "height 12" sets Height to -12 and derives
      // Size from 12.
      if (word == "size") {
        font.Size = n;
        font.Height = -FontHeightFromPoints(n);
        font.SizePriority = true;
      } else {
        // A clamped hostile height is negated without overflow.
        font.Height = n == INT32_MIN ? INT32_MAX : -n;
        font.Size = FontPointsFromHeight(n);
        font.SizePriority = false;
      }
    } else if (word == "charset" || word == "esc") {
      const char* before = cursor;
      if (StreamAtLineEnd(StreamReadWord(cursor, value, true))) {
        cursor = before;
        break;
      }
      if (word == "charset") {
        font.Charset = StreamCharsetFromWord(value);
        font.HasCharset = true;
      } else {
        font.Escapement = TextToSigned(value);
        font.HasEscapement = true;
      }
    } else if (word == "bold") {
      font.Bold = true;
    } else if (word == "italic") {
      font.Italic = true;
    } else if (word == "underline") {
      font.Underline = true;
    } else if (word == "strikeout") {
      font.StrikeOut = true;
    } else if (word == "color") {
      // StreamReadColor stops before the first word that is not part of the colour, so in "color
      // rgb 1 2 3 bold" the loop goes on with "bold".
      font.Color = StreamReadColor(cursor);
      font.HasColor = true;
    } else {
      cursor = start;
      break;
    }
  }
  return font;
}

// Common body of zpxReadFontTextA and zpxReadFontTextW. Height, colour, charset and escapement are
// written only when the text names them, so the caller should fill in defaults first. Any output
// pointer may be null, and the result is 1 in every case.
template <class TChar>
int32_t StreamReadFontInto(const char* text, int32_t* position, TChar* name, int32_t nameLength,
                           int32_t* height, uint32_t* color, int32_t* charset,
                           int32_t* escapement, int32_t* bold, int32_t* italic,
                           int32_t* underline, int32_t* strikeout) {
  // Done before the position is checked, so the styles and the name are reset even when there is
  // nothing to read.
  for (int32_t* flag : {bold, italic, underline, strikeout})
    if (flag) *flag = 0;
  if (name && nameLength > 0) name[0] = 0;
  const char* cursor = StreamCursor(text, position);
  if (!cursor) return 1;
  const TStreamFontRead font = StreamReadFont(cursor);
  StreamSetPosition(text, position, cursor);
  if (font.HasName && name && nameLength > 0) {
    if constexpr (sizeof(TChar) == 1) {
      // nameLength includes the terminator: a buffer of 32 takes at most 31 bytes of the name.
      const size_t n = std::min(font.Name.size(), static_cast<size_t>(nameLength - 1));
      std::memcpy(name, font.Name.data(), n);
      name[n] = 0;
    } else {
      const QString wide = QString::fromStdString(font.Name);
      const qsizetype n = std::min<qsizetype>(wide.size(), nameLength - 1);
      std::memcpy(name, wide.utf16(), static_cast<size_t>(n) * sizeof(TChar));
      name[n] = 0;
    }
  }
  if (font.HasSize && height) *height = font.Height;
  if (font.HasColor && color) *color = font.Color;
  if (font.HasCharset && charset) *charset = font.Charset;
  if (font.HasEscapement && escapement) *escapement = font.Escapement;
  if (bold) *bold = font.Bold;
  if (italic) *italic = font.Italic;
  if (underline) *underline = font.Underline;
  if (strikeout) *strikeout = font.StrikeOut;
  return 1;
}

// The message is dropped unless a load is collecting errors and the calling block is known. The
// block's full name goes in front, so the user can tell which block complained.
void StreamReportLoadError(const std::string& message) {
  TTextFileStack* errors = ModelDataChannels().LoadErrors;
  if (!errors) return;
  TBlock* caller = ServiceBlockOrCaller(nullptr);
  if (!caller) return;
  errors->AddError(caller->GetFullName() + " : " + message);
}

// A word ended by any byte of `separators` (leading separators skipped);
// kind 0 at the end of the text.
char StreamReadSeparated(const char*& cursor, const char* separators, std::string& word) {
  while (*cursor && std::strchr(separators, *cursor)) ++cursor;
  // Both loops test for the end of the text before calling strchr, because strchr also finds the
  // terminating zero of the separators and the scan would run past the text.
  const char* start = cursor;
  while (*cursor && !std::strchr(separators, *cursor)) ++cursor;
  word.assign(start, cursor);
  // The kind is simply the first character of the word. Quotes have no special meaning in this
  // mode and remain part of the word.
  return word.empty() ? 0 : word[0];
}

// The result is allocated through the model allocator, so it does not depend on the shared word
// buffer. An empty word gives null; the kind then tells a line end ('\n'), the end of the text (0)
// and a quoted empty string ('"') apart.
template <class TOut>
TOut* StreamDynWord(const char* text, int32_t* position, char* kind, const char* separators) {
  if (kind) *kind = 0;
  const char* cursor = StreamCursor(text, position);
  if (!cursor) return nullptr;
  std::string word;
  char k;
  if (separators && *separators) {
    k = StreamReadSeparated(cursor, separators, word);
  } else {
    k = StreamReadWord(cursor, word, false);
    if (k == '\n') word.clear();
  }
  // The position moves past a line end too, so repeated calls walk through all lines; the colour,
  // font and line style readers stop before it.
  StreamSetPosition(text, position, cursor);
  if (kind) *kind = k;
  if (word.empty()) return nullptr;
  if constexpr (sizeof(TOut) == 1)
    return AllocModelUtf8(word, false);
  else
    return AllocModelUtf16OfUtf8(word, false);
}

}  // namespace

extern "C" {

// The block's binary data channel comes first, and the state save stream is used only when that
// channel is closed. With neither open the answer is 0; a count of 0 needs no buffer.
int32_t zpxWriteBlockData(const void* buffer, int32_t count) {
  if (count < 0 || (count > 0 && !buffer)) return 0;
  if (ModelDataChannels().BinaryOut) return ModelDataWrite(buffer, count) ? 1 : 0;
  TLocalMemIO* state = StateSaveStream();
  if (!state) return 0;
  return count == 0 || state->Write(buffer, count) ? 1 : 0;
}

// Chooses its source in the same order as zpxWriteBlockData: the binary data channel, then the
// saved state.
int32_t zpxReadBlockData(void* buffer, int32_t count) {
  if (ModelDataChannels().BinaryIn) return ModelDataRead(buffer, count) ? 1 : 0;
  TBaseIO* state = StateLoadSource();
  if (!state || count < 0 || (count > 0 && !buffer)) return 0;
  return count == 0 || state->Read(buffer, count) ? 1 : 0;
}

void zpxBLOBStartWrite(int32_t key1, int32_t key2, int32_t inFile) {
  TModelDataChannels& channels = ModelDataChannels();
  if (!channels.TextWriteAllowed) return;
  // A BLOB left open by a missing zpxBLOBEndWrite is finished here. This has to come before the
  // cursor is reset, since the cursor is what finds it.
  if (TBlockDataBlob* current = StreamCurrentWriteBlob()) ModelDataBlobFinish(*current);
  gStreamBlobWrite = TStreamBlobCursor{};
  int32_t index = -1;
  // Keys that are already in the list reuse their entry, so one pair of keys does not get a second
  // BLOB.
  for (size_t i = 0; i < channels.Blobs.size(); ++i)
    if (channels.Blobs[i].Key1 == key1 && channels.Blobs[i].Key2 == key2)
      index = static_cast<int32_t>(i);
  if (index < 0) {
    TBlockDataBlob blob;
    blob.Key1 = key1;
    blob.Key2 = key2;
    channels.Blobs.push_back(std::move(blob));
    index = static_cast<int32_t>(channels.Blobs.size()) - 1;
  }
  // Rewritten from the start; an object kept in a file gets a new one.
  ModelDataBlobStart(channels.Blobs[static_cast<size_t>(index)], inFile == 0);
  // Set last, when the entry exists and has been started; from here on zpxBLOBWrite can find it.
  gStreamBlobWrite = TStreamBlobCursor{index, key1, key2};
}

int32_t zpxBLOBWrite(const void* buffer, int32_t count) {
  TBlockDataBlob* blob = StreamCurrentWriteBlob();
  if (!blob) return 0;
  return ModelDataBlobAppend(*blob, buffer, count) ? 1 : 0;
}

void zpxBLOBEndWrite(void) {
  if (!ModelDataChannels().TextWriteAllowed) return;
  if (TBlockDataBlob* blob = StreamCurrentWriteBlob()) ModelDataBlobFinish(*blob);
  gStreamBlobWrite = TStreamBlobCursor{};
}

// Starting again with the same keys rewinds to the first byte. If the keys are not found, the
// pointer becomes null and later reads answer 0.
int32_t zpxBLOBStartRead(int32_t key1, int32_t key2) {
  gStreamBlobRead = ModelDataFindBlob(key1, key2);
  gStreamBlobReadKey1 = key1;
  gStreamBlobReadKey2 = key2;
  gStreamBlobReadPos = 0;
  return gStreamBlobRead ? 1 : 0;
}

int32_t zpxBLOBRead(void* buffer, int32_t count) {
  const TBlockDataBlob* blob = gStreamBlobRead;
  // The BLOB must still be one the current load hands out.
  if (!blob || ModelDataFindBlob(gStreamBlobReadKey1, gStreamBlobReadKey2) != blob) return 0;
  if (!ModelDataBlobRead(*blob, static_cast<int64_t>(gStreamBlobReadPos), buffer, count)) return 0;
  gStreamBlobReadPos += static_cast<size_t>(count);
  return 1;
}

void zpxBLOBEndRead(void) {
  gStreamBlobRead = nullptr;
  gStreamBlobReadPos = 0;
}

// The text is written as it is, without escaping, so it may hold several words. A null text with
// newLine set still writes the line break.
void zpxWriteBlockDataTextA(const char* text, int32_t newLine) {
  if (!text && !newLine) return;
  StreamAddWords((newLine ? "\n" : " ") + StreamWordText(text));
}

void zpxWriteBlockDataTextW(const ZPX_WCHAR* text, int32_t newLine) {
  if (!text && !newLine) return;
  StreamAddWords((newLine ? "\n" : " ") + StreamWordText(text));
}

void zpxWriteWordValueTextA(const char* word, int32_t value) {
  const std::string w = StreamWordText(word);
  StreamAddWords(StreamWordPrefix(word ? &w : nullptr) + " " + std::to_string(value));
}

void zpxWriteWordValueTextW(const ZPX_WCHAR* word, int32_t value) {
  const std::string w = StreamWordText(word);
  StreamAddWords(StreamWordPrefix(word ? &w : nullptr) + " " + std::to_string(value));
}

void zpxWriteWordStringTextA(const char* word, const char* string) {
  const std::string w = StreamWordText(word);
  // Unlike zpxWriteBlockDataTextA this escapes the string. A null string is handled as an empty
  // one; only the word can be left out.
  StreamAddWords(StreamWordPrefix(word ? &w : nullptr) + " " +
                 EscapeTextValue(StreamWordText(string), true));
}

void zpxWriteWordStringTextW(const ZPX_WCHAR* word, const ZPX_WCHAR* string) {
  const std::string w = StreamWordText(word);
  StreamAddWords(StreamWordPrefix(word ? &w : nullptr) + " " +
                 EscapeTextValue(StreamWordText(string), true));
}

void zpxWriteWordDoubleTextA(const char* word, double value) {
  const std::string w = StreamWordText(word);
  // The quotes make the number a quoted word for the reader.
  StreamAddWords(StreamWordPrefix(word ? &w : nullptr) + " \"" + DoubleToShortText(value) + "\"");
}

void zpxWriteWordDoubleTextW(const ZPX_WCHAR* word, double value) {
  const std::string w = StreamWordText(word);
  StreamAddWords(StreamWordPrefix(word ? &w : nullptr) + " \"" + DoubleToShortText(value) + "\"");
}

void zpxWriteColorTextA(const char* word, uint32_t color, int32_t asRgb) {
  // A null word becomes "color", while an empty one writes the value alone: 255 gives " color 255"
  // or " 255".
  StreamAddWords(StreamColorWords(word ? StreamWordText(word) : "color", color, asRgb != 0));
}

void zpxWriteColorTextW(const ZPX_WCHAR* word, uint32_t color, int32_t asRgb) {
  StreamAddWords(StreamColorWords(word ? StreamWordText(word) : "color", color, asRgb != 0));
}

void zpxWriteLineStyleText(int32_t style, int32_t always) {
  // Style 5 can be left out because zpxReadLineStyleText answers 5 when the line ends where the
  // style would be. Set `always` when more words follow on the line.
  if (style == 5 && !always) return;
  const char* word = style >= 0 && style <= 6 ? kStreamLineStyles[style] : "solid";
  StreamAddWords(std::string(" ") + word);
}

void zpxWriteFontTextA(int32_t mask, const char* name, int32_t size, uint32_t color,
                       int32_t charset, int32_t escapement, int32_t bold, int32_t italic,
                       int32_t underline, int32_t strikeout) {
  const std::string face = StreamWordText(name);
  // A null name drops the "font" word even if the mask asks for it; an empty name is still
  // written.
  StreamAddWords(StreamFontWords(mask, name ? &face : nullptr, size, color, charset, escapement,
                                 bold, italic, underline, strikeout));
}

void zpxWriteFontTextW(int32_t mask, const ZPX_WCHAR* name, int32_t size, uint32_t color,
                       int32_t charset, int32_t escapement, int32_t bold, int32_t italic,
                       int32_t underline, int32_t strikeout) {
  const std::string face = StreamWordText(name);
  StreamAddWords(StreamFontWords(mask, name ? &face : nullptr, size, color, charset, escapement,
                                 bold, italic, underline, strikeout));
}

void zpxWriteHexText(const void* buffer, int32_t count, int32_t lineLength) {
  if (!buffer || count <= 0) return;
  StreamAddWords(" " + DataToHexText(buffer, count, lineLength, 0));
}

char* zpxStructToFontTextA(const ZPX_SERVFONTPARAMS* font, int32_t* length) {
  if (length) *length = 0;
  if (!StreamFontRecordUsable(font)) return nullptr;
  const std::string text = StreamFontRecordWords(font, false);
  if (text.empty()) return nullptr;
  char* out = AllocModelUtf8(text, false);
  // The length counts UTF-8 bytes without the terminator, and zpxStructToFontTextW counts UTF-16
  // units: a Cyrillic letter adds 2 here and 1 there.
  if (out && length) *length = static_cast<int32_t>(text.size());
  return out;
}

ZPX_WCHAR* zpxStructToFontTextW(const ZPX_SERVFONTPARAMS* font, int32_t* length) {
  if (length) *length = 0;
  if (!StreamFontRecordUsable(font)) return nullptr;
  const std::string text = StreamFontRecordWords(font, true);
  if (text.empty()) return nullptr;
  ZPX_WCHAR* out = AllocModelUtf16OfUtf8(text, false);
  if (out && length) *length = QString::fromStdString(text).size();
  return out;
}

const char* zpxGetTextWordA(const char* text, int32_t* position, char* kind, int32_t lowerCase) {
  if (kind) *kind = 0;
  const char* cursor = StreamCursor(text, position);
  if (!cursor) return nullptr;
  const char* next = cursor;
  const char k = ReadTextWordDefault(cursor, &next, lowerCase != 0);
  StreamSetPosition(text, position, next);
  if (kind) *kind = k;
  // The result lies in the shared word buffer and lasts only until another word is read into it;
  // zpxGetTextWordDynA gives a separate copy.
  return TextWordBuffer().Utf8Chars();
}

const ZPX_WCHAR* zpxGetTextWordW(const char* text, int32_t* position, char* kind,
                                 int32_t lowerCase) {
  // The word is read once, and the same buffer then supplies its wide form. The text itself is
  // UTF-8 in both variants, so positions mean the same.
  if (!zpxGetTextWordA(text, position, kind, lowerCase)) return nullptr;
  return TextWordBuffer().WideChars();
}

char* zpxGetTextWordDynA(const char* text, int32_t* position, char* kind,
                         const char* separators) {
  return StreamDynWord<char>(text, position, kind, separators);
}

ZPX_WCHAR* zpxGetTextWordDynW(const char* text, int32_t* position, char* kind,
                              const char* separators) {
  return StreamDynWord<ZPX_WCHAR>(text, position, kind, separators);
}

int32_t zpxReadHexText(const char* text, int32_t* position, void* buffer, int32_t count) {
  const char* cursor = StreamCursor(text, position);
  if (!cursor || !buffer || count <= 0) return 0;
  const char* start = cursor;
  std::string word;
  const char kind = StreamReadWord(cursor, word, false);
  if (StreamAtLineEnd(kind)) {
    StreamSetPosition(text, position, start);
    return 0;
  }
  // The position passes the whole word before it is decoded, whatever the buffer can take, so the
  // next read starts behind the hexadecimal data.
  StreamSetPosition(text, position, cursor);
  return HexTextToBytes(word.c_str(), buffer, count);
}

uint32_t zpxReadColorText(const char* text, int32_t* position) {
  const char* cursor = StreamCursor(text, position);
  if (!cursor) return 0;
  const uint32_t color = StreamReadColor(cursor);
  StreamSetPosition(text, position, cursor);
  return color;
}

int32_t zpxReadLineStyleText(const char* text, int32_t* position) {
  const char* cursor = StreamCursor(text, position);
  if (!cursor) return 5;
  const char* start = cursor;
  std::string word;
  const char kind = StreamReadWord(cursor, word, true);
  if (StreamAtLineEnd(kind)) {
    StreamSetPosition(text, position, start);
    return 5;
  }
  StreamSetPosition(text, position, cursor);
  for (int32_t style = 0; style <= 6; ++style)
    if (word == kStreamLineStyles[style]) return style;
  // An unknown word counts as "solid" and is used up, whereas a missing one gives 5 above.
  return 0;
}

int32_t zpxReadFontTextA(const char* text, int32_t* position, char* name, int32_t nameLength,
                         int32_t* height, uint32_t* color, int32_t* charset, int32_t* escapement,
                         int32_t* bold, int32_t* italic, int32_t* underline,
                         int32_t* strikeout) {
  return StreamReadFontInto(text, position, name, nameLength, height, color, charset, escapement,
                            bold, italic, underline, strikeout);
}

int32_t zpxReadFontTextW(const char* text, int32_t* position, ZPX_WCHAR* name,
                         int32_t nameLength, int32_t* height, uint32_t* color, int32_t* charset,
                         int32_t* escapement, int32_t* bold, int32_t* italic,
                         int32_t* underline, int32_t* strikeout) {
  return StreamReadFontInto(text, position, name, nameLength, height, color, charset, escapement,
                            bold, italic, underline, strikeout);
}

// Fills both names from one reading. Height, Size, CharSet and Color keep the caller's values when
// the text does not name them. A bad position still answers 1, with empty names and the styles
// off; 0 means that the record is too small.
int32_t zpxFontTextToStruct(const char* text, int32_t* position, ZPX_SERVFONTPARAMS* font) {
  if (!StreamFontRecordUsable(font)) return 0;
  font->Bold = font->Italic = font->Underline = font->StrikeOut = 0;
  font->SizePriority = 0;
  font->NameA[0] = 0;
  font->NameW[0] = 0;
  const char* cursor = StreamCursor(text, position);
  if (cursor) {
    const TStreamFontRead read = StreamReadFont(cursor);
    StreamSetPosition(text, position, cursor);
    if (read.HasName) {
      const size_t n = std::min<size_t>(read.Name.size(), 255);
      std::memcpy(font->NameA, read.Name.data(), n);
      font->NameA[n] = 0;
      const QString wide = QString::fromStdString(read.Name);
      const qsizetype w = std::min<qsizetype>(wide.size(), 255);
      std::memcpy(font->NameW, wide.utf16(), static_cast<size_t>(w) * 2);
      font->NameW[w] = 0;
    }
    if (read.HasSize) {
      font->Height = read.Height;
      font->Size = read.Size;
      font->SizePriority = read.SizePriority ? 1 : 0;
    }
    // The escapement is not copied to the record: an "esc" word is read over and its value
    // dropped.
    if (read.HasCharset) font->CharSet = read.Charset;
    if (read.HasColor) font->Color = read.Color;
    font->Bold = read.Bold;
    font->Italic = read.Italic;
    font->Underline = read.Underline;
    font->StrikeOut = read.StrikeOut;
  }
  font->NameA[255] = 0;
  font->NameW[255] = 0;
  return 1;
}

void zpxReportTextLoadErrorA(const char* message) {
  StreamReportLoadError(StreamWordText(message));
}

void zpxReportTextLoadErrorW(const ZPX_WCHAR* message) {
  StreamReportLoadError(StreamWordText(message));
}

}  // extern "C"
