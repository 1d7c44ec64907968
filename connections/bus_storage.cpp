// The text and binary forms of a bus: the connection body with the bus's
// name, its channels and the translatable-name mark.

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "connections/conn_id_text.h"
#include "connections/bus.h"
#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/long_uid.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/macro_block.h"
#include "variables/array_var.h"
#include "variables/struct_holder.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "variables/var_type_descriptions.h"

namespace {

// One channel line: type words, name, the remark (shown or not), and
// "oneindex" for an array.
std::string BusChannelLine(TVar& variable) {
  std::string line = variable.DescriptionText();
  line += " name " + EscapeTextValue(variable.NameUtf8(), true);
  if (variable.HasRem()) {
    if (variable.ShowRemMark == 1) line += " showrem";
    line += " comment " + EscapeTextValue(variable.GetRem(), true);
  }
  if (variable.TypeLetter() == 'M' && variable.IndexCount() == 1) line += " oneindex";
  return line;
}

}  // namespace

bool TBus::SaveText(TBaseIO* io, int32_t level, bool withStyleRefs, bool withTransIds) {
  if (Id == 0) EnsureId();
  std::string head = "bus";
  if (!Name.empty()) head += " name " + EscapeTextValue(Name, true);
  if (Id != 0) head += " id " + std::to_string(Id);
  if (withTransIds && LongUidLength(TransId) > 0) head += " transid " + LongUidToHex(TransId);
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  const int32_t l3 = IndentDeeper(l2);
  const int32_t l4 = IndentDeeper(l3);
  if (!IOWriteIndentedLine(io, head, level) || !IOWriteIndentedLine(io, "begin", l1)) return false;
  if (!Channels.empty()) {
    if (!IOWriteIndentedLine(io, "vars", l2) || !IOWriteIndentedLine(io, "begin", l3)) return false;
    for (auto& channel : Channels) {
      if (!channel->Var) continue;
      try {
        if (!IOWriteIndentedLine(io, BusChannelLine(*channel->Var), l4)) return false;
      } catch (const std::exception&) {
        ConnSaveExceptionMsg(static_cast<int32_t>(Id), -11);
        IOWriteErrorMark(io);
        break;
      }
    }
    if (!IOWriteIndentedLine(io, "end", l3)) return false;
  }
  try {
    if (!SaveTextBody(io, l2, withStyleRefs)) return false;
  } catch (const std::exception&) {
    ConnSaveExceptionMsg(static_cast<int32_t>(Id), 0);
    IOWriteErrorMark(io);
  }
  if ((Flags & cfBusNameTranslate) && !IOWriteIndentedLine(io, "name translate", l2)) return false;
  return IOWriteIndentedLine(io, "end", l1);
}

bool TBus::LoadText(TTextFileStack& reader, const TStructHolder* types,
                    const TLineStyleHolder* styles, void* classHolder, bool withTransIds) {
  ResetForLoad(cfLinkStyle | cfBusNameTranslate);
  if (!Parent) return true;
  const std::string prefix = Parent->GetFullName();

  const char* cursor = reader.LineChars();
  reader.ReadWord(cursor);
  std::string newName;
  bool headError = false;
  for (;;) {
    const std::string word = AsciiLower(reader.ReadWord(cursor));
    if (word.empty()) break;
    if (word == "name") {
      // The writer escapes the name; unescaped here, or a name holding "\"
      // or a quote would grow by a backslash on every save and load.
      const std::string read = UnescapeTextValue(reader.ReadValue(cursor));
      TConnection* holder = Parent->FindBusByName(read);
      if (holder && holder != this && static_cast<TBus*>(holder)->SegmentCount() == 0) {
        // A placeholder made for a connection read earlier: this bus takes
        // its place and its runtime id.
        const int32_t id = holder->RuntimeId;
        delete holder;
        RuntimeId = id;
      }
      newName = read;
      if (Name != read) {
        newName = Parent->MakeUniqueBusName(read, RuntimeId);
        if (newName != read)
          reader.ErrorF("BusRenamed",
                        u"Шина с именем %OLDNAME уже есть в подсистеме %BLOCKNAME, имя изменено "
                        u"на %NAME",
                        "%OLDNAME", read.c_str(), "%BLOCKNAME", prefix.c_str(), "%NAME",
                        newName.c_str());
      }
    } else if (!ReadConnHeadIdWord(word, reader, cursor, withTransIds, *this)) {
      headError = true;
    }
  }
  if (headError) reader.SyntaxError(prefix.empty() ? nullptr : prefix.c_str());
  if (!newName.empty()) Name = newName;

  TConnPointTempHolder map;
  TConnLineTempHolder lines;
  bool answer = false;
  while (reader.NextLine(true)) {
    const char* line = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadWord(line));
    if (word == "begin") continue;
    if (word == "end") {
      answer = true;
      break;
    }
    if (word == "vars") {
      if (!LoadChannelsText(reader, types)) {
        answer = true;
        break;
      }
      continue;
    }
    if (word == "name") {
      for (std::string w = AsciiLower(reader.ReadWord(line)); !w.empty();
           w = AsciiLower(reader.ReadWord(line)))
        if (w == "translate") Flags |= cfBusNameTranslate;
      continue;
    }
    if (!LoadBodyLine(reader, word, line, prefix, map, lines, styles, classHolder)) {
      answer = true;
      break;
    }
  }
  TakeLoadedGeometry(map, lines);
  return answer;
}

bool TBus::LoadChannelsText(TTextFileStack& reader, const TStructHolder* types) {
  ClearChannels();
  const std::string prefix = Parent ? Parent->GetFullName() : std::string();
  auto* holder = const_cast<TStructHolder*>(types);
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadWord(cursor));
    if (word == "begin") continue;
    if (word == "end") return true;
    std::string typeName, letters;
    if (!ParseVarTypeDescr(reader, word, cursor, nullptr, &typeName, &letters) || letters.empty()) {
      reader.ErrorF("BusBadChannelType", u"%PREFIX: ошибка в описании типа канала", "%PREFIX",
                    prefix.c_str());
      continue;
    }
    TVar* var = NewVarOfType(letters.back(), typeName, holder, true);
    for (size_t i = letters.size() - 1; var && i-- > 0;) var = new TArrayVar(var);
    if (!var) continue;
    std::unique_ptr<TVar> owned(var);
    if (!var->LoadText(reader, cursor, prefix)) continue;
    const std::string name = var->NameUtf8();
    if (IndexOfChannel(name) >= 0) {
      reader.ErrorF("BusDuplicateChannel", u"%PREFIX: канал \"%NAME\" уже описан", "%PREFIX",
                    prefix.c_str(), "%NAME", name.c_str());
      continue;
    }
    AddChannel(owned.release());
  }
  return false;
}
