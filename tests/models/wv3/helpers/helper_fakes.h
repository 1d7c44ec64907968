#pragma once
// Fakes of the program for the library's helper layer, installed over the
// fake program's stubs: translation objects reading an in-memory
// translation file (texts in order, several of a kind), message boxes,
// help topics, number texts and the text escape.

#include <QString>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fake_host.h"

namespace wv3test {

// An object's texts as (kind, text), in the file's order.
using TFakeTexts = std::vector<std::pair<int, QString>>;

struct TFakeHelperProgram {
  // Translation files by the name the library passes: group, object, texts.
  std::map<QString, std::map<QString, std::map<std::string, TFakeTexts>>> Files;
  int GroupLoads = 0, SingleLoads = 0;
  int LiveTranslationObjects = 0;
  int LastConversionMode = 0;

  struct TBlockBox {
    void* Block;
    std::string Text, Caption;
    bool NullCaption;
    int32_t Flags;
  };
  std::vector<TBlockBox> BlockBoxes;
  std::vector<bool> BoxNullCaptions;  // of the plain boxes, in order

  struct THelpCall {
    std::string Index, Topic;
    int32_t Flags;
  };
  std::vector<THelpCall> HelpCalls;
  int32_t HelpAnswer = 0;

  std::vector<void*> DeletedObjects;  // handles other than translation objects
};

// The file name the library's translation has (for the default library
// path of the fake program).
QString Wv3TranslationFile();

// Installs the fakes on `host`; they read and record into `program`.
void InstallHelperFakes(TFakeHost& host, TFakeHelperProgram* program);

}  // namespace wv3test
