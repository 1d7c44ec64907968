/*
 * Wraps one text object of the program: the constructor creates and may fill it, Commit passes it
 * on, the destructor deletes it, and each skips a null handle.
 */
#include "ini_text_holder.h"

#include "service_table.h"

namespace stovik {

TIniTextHolder::TIniTextHolder(const char* text) : holder_(Svc.zpxINICreateTextHolder(1)) {
  if (holder_ && text) Svc.zpxSetObjectStrA(holder_, 1, 0, text);
}

TIniTextHolder::~TIniTextHolder() {
  if (holder_) Svc.zpxDeleteObject(holder_);
}

void TIniTextHolder::Commit() {
  if (holder_) Svc.zpxCommandObjectEx(holder_, 7, 0, 0);
}

}  // namespace stovik
