/*
 * Switches the command queue off before raising the modal count, and lowers the count before
 * switching it on, with TModalBracket tying both halves to a scope.
 */
#include "interface_texts/modal_windows.h"

#include "foundation/shell_services.h"

int32_t ModalWindowCount = 0;
bool ModalDialogsRefused = false;

void BeginModalWindow() {
  MainFormServices()->EnableCommandQueue(false);
  ++ModalWindowCount;
}

void EndModalWindow() {
  --ModalWindowCount;
  MainFormServices()->EnableCommandQueue(true);
}

TModalBracket::TModalBracket() { BeginModalWindow(); }

TModalBracket::~TModalBracket() { EndModalWindow(); }
