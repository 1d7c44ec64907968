/*
 * Wraps service calls that need some state or several steps: menu items remember their handle,
 * subscriptions are replaced only when they change, and dialog fields depend on whether a
 * connection feeds the variable. The functions call through Svc without testing its pointers, so
 * they need a complete binding.
 */
#include "service_wrappers.h"

#include <cstring>

#include "service_table.h"
#include "str.h"

namespace stovik {

// The handle decides between changing the item and registering it, so repeated calls update one
// item. If registration returns null, the next call tries again. Local is bit 2 here but bit 1 in
// SetOptions.
void TBlockMenuItem::Set(int32_t flags, const char* text, int32_t data1, int32_t data2) {
  Data1 = data1;
  Data2 = data2;
  if (Local) flags |= 2;
  if (Handle) {
    Svc.zpxChangeMenuItemA(Handle, text, flags, Value1, Value2, data1, data2);
  } else {
    Handle = Svc.zpxRegisterMenuItemA(text, flags, Value1, Value2, data1, data2);
  }
}

int32_t TBlockMenuItem::Unregister() {
  if (Handle) {
    Svc.zpxUnregisterMenuItem(Handle);
    // Clearing the handle makes a second call harmless and lets a later Set register the item
    // anew.
    Handle = nullptr;
  }
  return 0;
}

// Builds the whole option word each time, so all three states must be passed on every call. A
// disabled, visible, marked, local item sends 8 + 4 + 1 = 13.
void TBlockMenuItem::SetOptions(bool enabled, bool visible, bool marked) {
  if (!Handle) return;
  int32_t options = 0;
  if (!enabled) options += 8;
  if (!visible) options += 16;
  if (marked) options += 4;
  if (Local) options += 1;
  Svc.zpxSetMenuItemOptions(Handle, options);
}

void DrawStdIconCentered(const ZPX_DRAWDATA* drawData, int32_t icon) {
  int32_t iw = 0, ih = 0;
  if (!drawData || !Svc.zpxXGGetStdIconSize(icon, &iw, &ih)) return;
  // A block 100 wide puts an icon of 32 at Left + 34; an icon larger than the block overhangs on
  // both sides.
  Svc.zpxXGDrawStdIcon(drawData->Left + (drawData->Width - iw) / 2,
                       drawData->Top + (drawData->Height - ih) / 2, icon);
}

// Walks the block's connections by passing the previous one back in; null starts the walk and a
// null result ends it. The description is zeroed on each pass so nothing carries over from the
// last connection.
bool BlockVarHasLink(void* block, int32_t variableIndex) {
  void* connection = nullptr;
  for (;;) {
    ZPX_POINTDESCRIPTION point{};
    point.servSize = 152;
    connection = Svc.zpxGetBlockLink(block, connection, 1, 0, &point);
    if (!connection) return false;
    if (point.VarNum == variableIndex) return true;
  }
}

// Returns 0 and leaves the link alone when name and type already match. Otherwise the old
// subscription is deleted before the new one is made, and *link takes the result, so it never
// keeps the deleted pointer. An empty name or type never counts as a match.
intptr_t ResubscribeDynVar(ZPX_DYNVARLINK** link, const char* name, const char* type) {
  ZPX_DYNVARLINK* present = *link;
  if (name && *name && type && *type && present &&
      SameOptText(present->VarNameA, name) && SameOptText(present->VarTypeA, type)) {
    return 0;
  }
  if (present) Svc.zpxDeleteDVByLink(present);
  const intptr_t made = Svc.zpxCreateAndSubscribeDVA(1, name, type, 0, nullptr);
  *link = reinterpret_cast<ZPX_DYNVARLINK*>(made);
  return made;
}

// Returns true when a connection feeds the variable and its field was added. False covers both the
// ordinary editable field and a failed variable query, in which case no field is added.
bool SetupAddVarEdit(void* form, void* block, int32_t variableIndex, int32_t tab, int32_t id,
                     const char* caption, int32_t width, int32_t flags, bool withColon) {
  if (BlockVarHasLink(block, variableIndex)) {
    ZPX_VARDESCRIPTION description;
    std::memset(&description, 0, sizeof description);
    description.servSize = 104;
    if (!Svc.zpxGetBlockVar(block, variableIndex, &description)) return false;
    TStr text(StrNew(caption));
    text.Append(" (подключена связь)");
    if (withColon) text.Append(":");
    Svc.zpxFORMAddEditA(form, tab, id, flags | 1 | 8, text.Text(), width);
    // Only variables of type 'D' show their current value; for others the field is added without
    // one.
    if (description.Type == 'D') {
      const void* data = Svc.zpxGetBlockVarBase(block, variableIndex, nullptr);
      if (data) {
        double value;
        std::memcpy(&value, data, sizeof value);
        Svc.zpxSetObjectDouble(form, id, 0, value);
      }
    }
    return true;
  }
  char* value = Svc.zpxGetBlockVarDefValueStrA(block, variableIndex, nullptr);
  Svc.zpxFORMAddEditA(form, tab, id, flags, caption, width);
  // The field must exist before its text can be set by id, and the string is freed only after that
  // use.
  Svc.zpxSetObjectStrA(form, id, 0, value);
  Svc.zpxFree(value);
  return false;
}

}  // namespace stovik
