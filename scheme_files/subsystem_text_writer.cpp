// The text form of a subsystem written: its block part, its own sections
// and, with the content, every block's and connection's text by their own
// writers.

#include "scheme_files/subsystem_text_writer.h"

#include <exception>
#include <string>

#include "foundation/base_io.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/block_text_head.h"
#include "scheme/load_parameters.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_files/block_text.h"
#include "scheme_files/block_text_writer.h"
#include "scheme_files/connection_text_format.h"
#include "scheme_files/subsystem_editor_form.h"
#include "scheme_files/subsystem_layers_form.h"

namespace {

// The children and the connections of the content, written while the load
// context says that children are being written; false when a write failed.
bool WriteContentText(TMacroBlock& s, TBaseIO* stream, int32_t level, int32_t saveOption,
                      const std::string& sourceText, bool withTranslationIds) {
  const TLoadContextScope children(lcWritingChildren);
  bool ok = true;
  // Blocks go before connections, so a reader going from top to bottom has made the blocks by the
  // time it meets a connection.
  for (TBlock* child = s.FirstChild; child; child = child->Next) {
    // The try stands inside the loop: a block that throws leaves an error mark in the stream, and
    // the next one is still written.
    try {
      if (!WriteBlockText(*child, stream, level, saveOption, false, true, sourceText,
                          withTranslationIds))
        ok = false;
    } catch (const std::exception&) {
      BlockBodySaveExceptionMsg(static_cast<int32_t>(child->Id));
      IOWriteErrorMark(stream);
    }
    MainFormServices()->StepProgress();
  }
  for (TConnection* c = s.FirstConn; c; c = c->Next) {
    // A connection without points is not written and gets no id here; the text reader deletes such
    // connections after loading.
    if (c->PointCount() == 0) continue;
    c->EnsureId();
    try {
      if (!WriteConnectionText(*c, stream, level, saveOption, withTranslationIds)) ok = false;
    } catch (const std::exception&) {
      ConnSaveExceptionMsg(static_cast<int32_t>(c->Id), 0);
      IOWriteErrorMark(stream);
    }
    MainFormServices()->StepProgress();
  }
  return ok;
}

}  // namespace

bool WriteSubsystemText(TMacroBlock& s, TBaseIO* stream, int32_t level, int32_t saveOption,
                        bool omitIds, bool withContent, const std::string& sourceText,
                        bool withTranslationIds) {
  // An open window stores its placement before the first line is written, so the sections below
  // come after that step.
  if (s.Window && SubsystemWindowHooks()) SubsystemWindowHooks()->StorePlacement(s.Window);
  const std::string head = BlockTextHeadLine(s, Kw_system, omitIds, withTranslationIds);
  // The head stands at `level`, its begin and end at l1, the sections and the content keyword at
  // l2, the content's own begin and end at l3, and the children and connections at l4.
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  const int32_t l3 = IndentDeeper(l2);
  const int32_t l4 = IndentDeeper(l3);
  if (!IOWriteIndentedLine(stream, head, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, l1)) return false;
  bool ok = true;
  try {
    if (!SaveTextCommon(s, stream, l2, omitIds, sourceText, withTranslationIds)) return false;
  } catch (const std::exception&) {
    MarkBlockSaveException(stream, s.Id, 0);
  }
  // Each of these sections has its own try, so an exception in one leaves a mark with that
  // section's number and the following ones are still written. A plain write failure in the layers
  // or class filters ends the whole write at once.
  try {
    if (!WriteSubsystemLayersText(s, stream, l2)) return false;
  } catch (const std::exception&) {
    MarkBlockSaveException(stream, s.Id, -6);
  }
  try {
    if (!WriteSubsystemClassFiltersText(s, stream, l2)) return false;
  } catch (const std::exception&) {
    MarkBlockSaveException(stream, s.Id, -16);
  }
  try {
    // A failure here or in the print section is only remembered: writing goes on to the closing
    // end, and the caller still gets false.
    if (!WriteSubsystemEditorText(s, stream, l2)) ok = false;
  } catch (const std::exception&) {
    MarkBlockSaveException(stream, s.Id, -7);
  }
  // With no hooks installed the text simply has no print section.
  if (TPrintLayoutTextHooks* print = PrintLayoutTextHooks())
    if (!print->SavePrintLayout(&s, stream, l2)) ok = false;
  if (withContent) {
    if (!IOWriteIndentedLine(stream, Kw_content, l2)) return false;
    if (!IOWriteIndentedLine(stream, Kw_begin, l3)) return false;
    // A failed child does not stop the end line below, which the content reader needs to count the
    // section as complete.
    if (!WriteContentText(s, stream, l4, saveOption, sourceText, withTranslationIds)) ok = false;
    if (!IOWriteIndentedLine(stream, Kw_end, l3)) return false;
  }
  if (!IOWriteIndentedLine(stream, Kw_end, l1)) return false;
  return ok;
}
