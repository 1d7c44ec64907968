// The channel set of the connection editor object: what a model offers as
// the channels of a bus it builds or edits, and what a bus offers when it
// is read into the object.

#include <memory>
#include <string>
#include <vector>

#include "helper_objects/conn_edit_helper.h"
#include "helper_objects/vars_helper.h"
#include "variables/struct_var.h"
#include "variables/var.h"

void TConnEditHelper::AddChannel(const TVar& channel) {
  // Cloning reads the variable only.
  InsertChannel(-1, const_cast<TVar&>(channel).Clone());
}

bool TConnEditHelper::InsertChannel(int32_t position, TVar* variable) {
  std::unique_ptr<TVar> owned(variable);
  if (!owned) return false;
  const std::string name = owned->NameUtf8();
  if (name.empty()) return false;
  if (!Channels) Channels = std::make_unique<TStructVar>("", "", 0);
  // Channels are matched by name: a second channel of a name is refused,
  // not renamed behind the model's back.
  if (Channels->IndexOfField(name) >= 0) return false;
  const int32_t count = Channels->FieldCount();
  Channels->InsertField(position < 0 || position > count ? count : position, owned.release());
  return true;
}

bool TConnEditHelper::AddChannelOfType(const std::string& name, char typeLetter,
                                       const std::string& structName, int32_t arrayDepth) {
  return InsertChannel(-1, NewVarSetVariable(name.c_str(), typeLetter, structName, 0, arrayDepth,
                                             nullptr, nullptr));
}

bool TConnEditHelper::TakeChannels(std::vector<std::unique_ptr<TVar>>& channels) {
  channels.clear();
  if (!Channels) return false;
  for (int32_t i = 0; i < Channels->FieldCount(); ++i)
    if (TVar* field = Channels->GetField(i)) channels.emplace_back(field->Clone());
  return true;
}

int32_t TConnEditHelper::ChannelCount() const { return Channels ? Channels->FieldCount() : 0; }

void TConnEditHelper::ClearChannels() { Channels.reset(); }

void TConnEditHelper::StructRenamed(const std::string& oldName, TStructVar* newType) {
  if (!Channels) return;
  if (newType)
    Channels->ReplaceStructType(oldName, newType);
  else
    Channels->RemoveStructType(oldName);
}
