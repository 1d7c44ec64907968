#include "connections/plain_connection.h"
#include "scheme/load_parameters.h"

bool TPlainConnection::SaveBin(TBaseIO* stream, int32_t saveOption) {
  return SaveBin(stream, saveOption != 0, false);
}

bool TPlainConnection::LoadBin(TBaseIO* stream, int32_t saveOption, void* recordList,
                               TLoadParameters& params) {
  // Undo and redo restore the same objects; a whole scheme keeps its ids.
  const bool keep = params.KeepIds || CurrentLoadContext() == lcUndoRedo;
  return LoadBin(stream, saveOption != 0, static_cast<std::vector<TConnPastedEnd>*>(recordList),
                 &keep, params.StoredLayerIds);
}
