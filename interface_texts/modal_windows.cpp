#include "interface_texts/modal_windows.h"

#include "foundation/shell_services.h"

int32_t ModalWindowCount = 0;

TModalBracket::TModalBracket() {
  MainFormServices()->EnableCommandQueue(false);
  ++ModalWindowCount;
}

TModalBracket::~TModalBracket() {
  --ModalWindowCount;
  MainFormServices()->EnableCommandQueue(true);
}
