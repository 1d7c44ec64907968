#pragma once
// TDllLoadParams: what the text reader of a block collects about its model
// (the "dll" and "autocomp" lines and the private data sections) for the
// model layer, which applies it once the block body has been read.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/block_data_text.h"
#include "scheme/dll_function.h"

struct TDllLoadParams {
  TDllFunction Model;
  uint8_t HasDll = 0;
  uint8_t HasText = 0;
  int32_t LoadContext = 0;
  std::string Text;                 // the private text, lines joined by CR LF
  std::unique_ptr<char[]> Data;     // the private binary data
  int32_t DataSize = 0;
  uint8_t HasAutoComp = 0;
  TDllFunction CompilerModule;
  std::string ModelName;
  std::string AltText;
  TBlockDataTextSave Blobs;         // binary objects of the model

  void ClearModel();
  void ClearAutoComp();
};
