#include "scheme_files/connection_text_format.h"

#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_text_reader.h"

bool ReadConnectionText(TMacroBlock& subsystem, TTextFileStack& reader, bool bus,
                        TLoadParameters& params) {
  TConnection* made = CreateConnectionOfKind(&subsystem, bus ? cnkBus : cnkPlain);
  auto* connection = dynamic_cast<TPlainConnection*>(made);
  if (connection == nullptr) return false;
  return TConnectionTextReader(reader, params.Structs, params.ConnectionStyles, params.Classes,
                               params.KeepIds)
      .Read(*connection);
}

bool WriteConnectionText(TConnection& connection, TBaseIO* stream, int32_t level,
                         int32_t saveOption, bool withTranslationIds) {
  auto* plain = dynamic_cast<TPlainConnection*>(&connection);
  if (plain == nullptr) return true;
  // A style is named only where the file carries the styles (the
  // additional part); elsewhere its appearance is written out, as the
  // binary form does, so the file reads back without the program's list.
  return plain->SaveText(stream, level, saveOption != 0, withTranslationIds);
}

