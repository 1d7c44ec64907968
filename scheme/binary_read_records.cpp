/*
 * Records in the load parameters where a binary read stopped and turns that into text for a load
 * error. Notes are made from the inside out: the first one fixes the kind of record, and each
 * enclosing child call then only puts its number in front, so the path ends up outermost first.
 * FailedBinaryRecordText picks a "LoadErrors" message by the kind and by whether a name or path is
 * there.
 */
#include "scheme/binary_read_records.h"

#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "scheme/block.h"
#include "scheme/load_parameters.h"

namespace {

std::string BinaryRecordPath(const std::vector<int32_t>& path) {
  std::string text;
  for (int32_t number : path) {
    if (!text.empty()) text += '.';
    text += std::to_string(number);
  }
  return text;
}

std::string BinaryRecordText(const char* key, const char16_t* defaultText,
                             const std::string& path, const std::string& name = std::string(),
                             int32_t number = 0) {
  const std::string text = MessageServices()->Text("LoadErrors", key, 0, defaultText);
  const std::string digits = std::to_string(number);
  return ReplacePlaceholdersUtf8(text.c_str(), "%PATH", path.c_str(), "%NAME", name.c_str(),
                                 "%d", digits.c_str());
}

}  // namespace

void NoteFailedBinaryChild(TLoadParameters& params, int32_t index, TBlock* block,
                           const std::string& nameBefore) {
  // Child 0 of a subsystem that is itself child 1 of the top one: the inner call notes a block
  // with path {1}, the outer call finds it noted and only inserts 2, which gives {2, 1}, printed
  // as "2.1".
  TBinaryReadFailure& failure = params.FailedRecord;
  if (!failure.Noted()) {
    failure.Kind = TBinaryReadFailure::Block;
    // An unchanged name may be just the default given at creation, so it is left out and the block
    // is reported by its number alone.
    if (block && block->NameUtf8() != nameBefore) failure.Name = block->NameUtf8();
  }
  failure.Path.insert(failure.Path.begin(), index + 1);
}

void NoteFailedBinaryConnection(TLoadParameters& params, int32_t index) {
  TBinaryReadFailure& failure = params.FailedRecord;
  // The first note wins. The connection adds nothing to the path: index 2 gives Number 3, and the
  // calls for the enclosing children supply the subsystem's path.
  if (failure.Noted()) return;
  failure.Kind = TBinaryReadFailure::Connection;
  failure.Number = index + 1;
}

void NoteFailedBinarySubsystem(TLoadParameters& params) {
  if (!params.FailedRecord.Noted()) params.FailedRecord.Kind = TBinaryReadFailure::Subsystem;
}

std::string FailedBinaryRecordText(const TLoadParameters& params) {
  const TBinaryReadFailure& failure = params.FailedRecord;
  const std::string path = BinaryRecordPath(failure.Path);
  switch (failure.Kind) {
    case TBinaryReadFailure::None:
      return {};
    case TBinaryReadFailure::Block:
      return failure.Name.empty()
                 ? BinaryRecordText("BinRecordBlock", u"блок №%PATH", path)
                 : BinaryRecordText("BinRecordNamedBlock", u"блок №%PATH \"%NAME\"", path,
                                    failure.Name);
    case TBinaryReadFailure::Connection:
      // The path is empty when no enclosing child added a number, so the connection belongs to the
      // top subsystem.
      return path.empty() ? BinaryRecordText("BinRecordRootConnection",
                                             u"соединение №%d корневой подсистемы", path, {},
                                             failure.Number)
                          : BinaryRecordText("BinRecordConnection",
                                             u"соединение №%d подсистемы №%PATH", path, {},
                                             failure.Number);
    case TBinaryReadFailure::Subsystem:
      return path.empty() ? BinaryRecordText("BinRecordRoot", u"корневая подсистема", path)
                          : BinaryRecordText("BinRecordSubsystem", u"подсистема №%PATH", path);
  }
  return {};
}
