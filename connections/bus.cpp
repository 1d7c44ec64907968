#include "connections/bus.h"

#include "interface_texts/general_words.h"
#include "scheme/macro_block.h"

TBus::TBus(TMacroBlock* parent) : TPlainConnection(parent) {
  Name = GeneralWord(gwNewBusName).toStdString() + "1";
  if (parent) Name = parent->MakeUniqueBusName(Name, RuntimeId);
}
