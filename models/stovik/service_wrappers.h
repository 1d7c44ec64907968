#pragma once
// Thin helpers over the program's service functions: a block's menu item,
// a dynamic-variable subscription kept in step with a name and type, a
// standard icon centred in a block, and the setup-dialog field of a block
// variable that a connection may feed.

#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace stovik {

struct TBlockMenuItem {
  bool Local = false;  // sent as option bit 1
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  void* Handle = nullptr;
  int32_t Data1 = 0;
  int32_t Data2 = 0;

  void Set(int32_t flags, const char* text, int32_t data1, int32_t data2);
  int32_t Unregister();
  void SetOptions(bool enabled, bool visible, bool marked);
};

void DrawStdIconCentered(const ZPX_DRAWDATA* drawData, int32_t icon);
bool BlockVarHasLink(void* block, int32_t variableIndex);
intptr_t ResubscribeDynVar(ZPX_DYNVARLINK** link, const char* name, const char* type);
bool SetupAddVarEdit(void* form, void* block, int32_t variableIndex, int32_t tab, int32_t id,
                     const char* caption, int32_t width, int32_t flags, bool withColon);

}  // namespace stovik
