// The service functions of the connection editor object. A handle is taken
// only when the live-object registry knows it as a connection editor;
// blocks, buses and subsystems are looked up among the live objects of the
// scheme before they are touched. Refusals answer -1, 0 or null.

#include <string>

#include "connections/plain_connection.h"
#include "helper_objects/conn_edit_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/subsystem_change_epilogue.h"
#include "service_api/zpx_model_api.h"

namespace {

TConnEditHelper* LiveConnEditor(void* handle) {
  return HelperObjectAs<TConnEditHelper>(handle, hocConnEdit);
}

// A bus of the open scheme, or null.
TConnection* ConnEditBus(void* handle) {
  TConnection* bus = ServiceConnection(handle);
  return bus && bus->GetKind() == cnkBus ? bus : nullptr;
}

// Constructing a std::string from a null pointer is undefined, so null text becomes empty text
// here.
std::string ConnEditText(const char* text) { return text ? std::string(text) : std::string(); }

// Flags of a point made by an Add function: the label is placed
// automatically, shown when the model asks.
int32_t ConnEditAddedPointFlags(int32_t flag) { return (flag ? 1 : 0) | 4; }

// The error pointer is optional for the model.
void SetConnEditError(int32_t* error, int32_t code) {
  if (error) *error = code;
}

}  // namespace

extern "C" {

void* zpxCECreateEditor(void) {
  // Exceptions must not pass through the C interface into the model library, so each function that
  // does work itself catches them; a failed allocation ends as null here.
  try {
    return LinkNewHelperObject(new TConnEditHelper());
  } catch (...) {
    return nullptr;
  }
}

void* zpxCECreateConnBus(void* editor, void* subsystem, int32_t connType, int32_t* error) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    if (!ce) {
      SetConnEditError(error, cebNoEditor);
      return nullptr;
    }
    // The lookup is asked for a subsystem, which is what the static_cast to TMacroBlock relies on.
    auto* target = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
    if (!target) {
      SetConnEditError(error, cebNoTarget);
      return nullptr;
    }
    if (connType != 16 && connType != 32) return nullptr;
    int32_t code = cebDone;
    // Type 32 becomes kind 2, a bus, and 16 becomes kind 1, a connection. The call sets code
    // whenever it returns, to cebDone on success.
    TConnection* made = ce->CreateIn(target, connType == 32 ? 2 : 1, code);
    SetConnEditError(error, code);
    if (!made) return nullptr;
    SubsystemChangeEpilogue(target);
    return made;
  } catch (...) {
    SetConnEditError(error, cebNotMade);
    return nullptr;
  }
}

int32_t zpxCEReadConnBus(void* editor, void* connection) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    TConnection* c = ServiceConnection(connection);
    // With a stale handle the old description stays, as ReadFrom is not reached. Once it runs it
    // empties the description first, so an answer of 0 can also leave it empty.
    return ce && c && ce->ReadFrom(c) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// The model must fill in servSize beforehand, as DescribePoint tests it before writing. The texts
// in the record belong to the editor and must be copied if they are needed beyond its next change.
int32_t zpxCEGetPointDescription(void* editor, int32_t point, ZPX_POINTDESCRIPTION* description) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    return ce && ce->DescribePoint(point, description) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Depends on servSize in the same way; the point numbers it returns can be passed on to
// zpxCEGetPointDescription.
int32_t zpxCEGetLineDescription(void* editor, int32_t line, ZPX_LINEDESCRIPTION* description) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    return ce && ce->DescribeLine(line, description) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxCEEditConnBus(void* editor, void* connection, int32_t* error) {
  try {
    TConnection* c = connection ? ServiceConnection(connection) : nullptr;
    // The target is tested before the editor, the reverse of zpxCECreateConnBus: with both handles
    // bad the code is cebNoTarget here and cebNoEditor there.
    if (!c) {
      SetConnEditError(error, cebNoTarget);
      return 0;
    }
    TConnEditHelper* ce = LiveConnEditor(editor);
    if (!ce) {
      SetConnEditError(error, cebNoEditor);
      return 0;
    }
    int32_t code = cebDone;
    const bool applied = ce->ApplyTo(c, code);
    SetConnEditError(error, code);
    if (!applied) return 0;
    SubsystemChangeEpilogue(c->Parent);
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxCEAddChannelA(void* editor, const char* name, char typeLetter, const char* structName,
                         int32_t arrayDepth) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    // A null structName is accepted and passed on as empty text, while a null name is refused.
    if (!ce || !name) return 0;
    return ce->AddChannelOfType(name, typeLetter, ConnEditText(structName), arrayDepth) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxCEAddChannelW(void* editor, const ZPX_WCHAR* name, char typeLetter,
                         const ZPX_WCHAR* structName, int32_t arrayDepth) {
  try {
    const std::string utf8 = WStrToUtf8(name);
    const std::string type = WStrToUtf8(structName);
    // The converted strings live until the nested call returns, so their c_str() pointers hold
    // throughout.
    return zpxCEAddChannelA(editor, utf8.c_str(), typeLetter, type.c_str(), arrayDepth);
  } catch (...) {
    return 0;
  }
}

int32_t zpxCEAddInternalPoint(void* editor, int32_t x, int32_t y) {
  // -1 lies outside every list and therefore appends; the answer is the index of the new point.
  // The setter catches exceptions itself, so no try is needed here.
  return zpxCESetInternalPoint(editor, -1, x, y);
}

int32_t zpxCESetInternalPoint(void* editor, int32_t point, int32_t x, int32_t y) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    return ce ? ce->SetInternalPoint(point, x, y) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxCESetBlockPointA(void* editor, int32_t point, void* block, const char* varName,
                            int32_t x, int32_t y, int32_t flags, int32_t nameDX, int32_t nameDY) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    TBlock* b = ServiceBlock(block);
    if (!ce || !b) return -1;
    // Only the four bits that SetConnEditLabel reads are kept, so 21 acts as 5. x and y are
    // relative to the block.
    return ce->SetBlockPoint(point, b, TPoint{x, y}, nameDX, nameDY, flags & 15,
                             ConnEditText(varName));
  } catch (...) {
    return -1;
  }
}

int32_t zpxCESetBlockPointW(void* editor, int32_t point, void* block, const ZPX_WCHAR* varName,
                            int32_t x, int32_t y, int32_t flags, int32_t nameDX, int32_t nameDY) {
  try {
    const std::string utf8 = WStrToUtf8(varName);
    return zpxCESetBlockPointA(editor, point, block, utf8.c_str(), x, y, flags, nameDX, nameDY);
  } catch (...) {
    return -1;
  }
}

int32_t zpxCEAddBlockPointA(void* editor, void* block, const char* varName, int32_t x, int32_t y,
                            int32_t flag) {
  // Tested here because the setter would turn a null name into an empty one. A nonzero flag gives
  // point flags 5, zero gives 4.
  if (!varName) return -1;
  return zpxCESetBlockPointA(editor, -1, block, varName, x, y, ConnEditAddedPointFlags(flag), 0, 0);
}

int32_t zpxCEAddBlockPointW(void* editor, void* block, const ZPX_WCHAR* varName, int32_t x,
                            int32_t y, int32_t flag) {
  // Has to come before the conversion, after which c_str() is never null and a missing name would
  // go unnoticed.
  if (!varName) return -1;
  return zpxCESetBlockPointW(editor, -1, block, varName, x, y, ConnEditAddedPointFlags(flag), 0, 0);
}

int32_t zpxCESetBusPointA(void* editor, int32_t point, void* bus, const char* channel,
                          int32_t source, int32_t x, int32_t y, int32_t flags, int32_t nameDX,
                          int32_t nameDY) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    TConnection* b = ConnEditBus(bus);
    if (!ce || !b) return -1;
    // Any nonzero source makes the point a source; x and y are absolute, unlike those of a block
    // point.
    return ce->SetBusPoint(point, b, TPoint{x, y}, nameDX, nameDY, flags & 15, source != 0,
                           ConnEditText(channel));
  } catch (...) {
    return -1;
  }
}

int32_t zpxCESetBusPointW(void* editor, int32_t point, void* bus, const ZPX_WCHAR* channel,
                          int32_t source, int32_t x, int32_t y, int32_t flags, int32_t nameDX,
                          int32_t nameDY) {
  try {
    const std::string utf8 = WStrToUtf8(channel);
    return zpxCESetBusPointA(editor, point, bus, utf8.c_str(), source, x, y, flags, nameDX, nameDY);
  } catch (...) {
    return -1;
  }
}

int32_t zpxCEAddBusPointA(void* editor, void* bus, const char* channel, int32_t source, int32_t x,
                          int32_t y, int32_t flag) {
  // The Add form refuses a null channel, which zpxCESetBusPointA would read as empty text.
  if (!channel) return -1;
  return zpxCESetBusPointA(editor, -1, bus, channel, source, x, y, ConnEditAddedPointFlags(flag), 0,
                           0);
}

int32_t zpxCEAddBusPointW(void* editor, void* bus, const ZPX_WCHAR* channel, int32_t source,
                          int32_t x, int32_t y, int32_t flag) {
  if (!channel) return -1;
  return zpxCESetBusPointW(editor, -1, bus, channel, source, x, y, ConnEditAddedPointFlags(flag), 0,
                           0);
}

int32_t zpxCEAddLine(void* editor, int32_t point1, int32_t point2) {
  return zpxCESetLine(editor, -1, point1, point2);
}

int32_t zpxCESetLine(void* editor, int32_t line, int32_t point1, int32_t point2) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    // The point numbers are stored as given; a wrong one shows up only when a build answers
    // cebBadDescription.
    return ce ? ce->SetLine(line, point1, point2) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxCEAddBezier(void* editor, int32_t point1, int32_t dx1, int32_t dy1, int32_t point2,
                       int32_t dx2, int32_t dy2) {
  return zpxCESetBezier(editor, -1, point1, dx1, dy1, point2, dx2, dy2);
}

int32_t zpxCESetBezier(void* editor, int32_t line, int32_t point1, int32_t dx1, int32_t dy1,
                       int32_t point2, int32_t dx2, int32_t dy2) {
  try {
    TConnEditHelper* ce = LiveConnEditor(editor);
    // The argument order changes here: the C interface puts each point before its own offsets,
    // while SetBezier takes both points first and then the four offsets. All are int32_t, so a
    // swap would compile unnoticed.
    return ce ? ce->SetBezier(line, point1, point2, dx1, dy1, dx2, dy2) : -1;
  } catch (...) {
    return -1;
  }
}

}  // extern "C"
