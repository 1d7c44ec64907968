// The text form of a bus written: the connection body with the bus's name,
// its channels and the translatable-name mark.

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
  // The showrem word is written only together with a remark; the mark on a variable without one is
  // not stored.
  if (variable.HasRem()) {
    if (variable.ShowRemMark == 1) line += " showrem";
    line += " comment " + EscapeTextValue(variable.GetRem(), true);
  }
  if (variable.TypeLetter() == 'M' && variable.IndexCount() == 1) line += " oneindex";
  return line;
}

}  // namespace

bool TBus::SaveText(TBaseIO* io, int32_t level, bool withStyleRefs, bool withTransIds) {
  // An id is asked for before the head is built, so that the head can carry it; if Id is still 0
  // afterwards, the id words are left out.
  if (Id == 0) EnsureId();
  std::string head = "bus";
  if (!Name.empty()) head += " name " + EscapeTextValue(Name, true);
  if (Id != 0) head += " id " + std::to_string(Id);
  if (withTransIds && LongUidLength(TransId) > 0) head += " transid " + LongUidToHex(TransId);
  // Four depths below the head: l1 holds the bus's begin and end, l2 its contents, l3 the begin
  // and end of the channel list, l4 the channel lines.
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  const int32_t l3 = IndentDeeper(l2);
  const int32_t l4 = IndentDeeper(l3);
  if (!IOWriteIndentedLine(io, head, level) || !IOWriteIndentedLine(io, "begin", l1)) return false;
  if (!Channels.empty()) {
    if (!IOWriteIndentedLine(io, "vars", l2) || !IOWriteIndentedLine(io, "begin", l3)) return false;
    for (auto& channel : Channels) {
      // A channel without a variable gets no line, so the channels after it stand one place
      // earlier in the text.
      if (!channel->Var) continue;
      try {
        if (!IOWriteIndentedLine(io, BusChannelLine(*channel->Var), l4)) return false;
      } catch (const std::exception&) {
        // A failed write leaves the method with false, but an exception only ends the channel
        // list: the error mark stands in for the remaining channels, and the closing end and the
        // body still follow.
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
