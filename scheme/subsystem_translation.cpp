// A subsystem's part in the translation of scheme texts: its own block
// texts, its window caption, the names of its layers and configurations,
// then its children and connections.

#include <string>

#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/translation_table.h"

// Collecting and translating take the same walk: with collect set no title or name is replaced,
// yet layers and configurations without an id still get one. Own texts come first, then children,
// then connections, and all of them report through the same changed flag.
void TMacroBlock::TranslateTexts(TTranslTextList* table, bool collect, TBlockTranslation* record,
                                 bool& changed) {
  if (!table) return;
  TBlock::TranslateTexts(table, collect, record, changed);
  TTranslationUndo* undo = record ? record->Undo : nullptr;
  bool begun = false;
  // Undo is opened at the first real change, so this method opens none for an untouched subsystem.
  // Without a record both lambdas do nothing.
  auto begin = [&] {
    if (undo && !begun) {
      undo->BeginBlock(this);
      begun = true;
    }
  };
  bool layersBegun = false;
  auto beginLayers = [&] {
    if (undo && !layersBegun) {
      undo->BeginLayers(this);
      layersBegun = true;
    }
  };
  bool ownChanged = false;
  std::string out;
  // Processes one text and answers the translation when it differs.
  auto translated = [&](int32_t kind, const std::string& key,
                        const std::string& text) -> const std::string* {
    const std::string* t =
        TranslateText(table, collect, record, changed, key, kind, &text, true, 0, out);
    // Null also stands for a text that stays as it is, so the callers open undo only for a name
    // that will differ.
    if (collect || !t || *t == text) return nullptr;
    return t;
  };
  if (!DefaultTitle && !Title.empty()) {
    const std::string current = Title;
    if (const std::string* t = translated(tkWindowCaption, std::string(), current)) {
      begin();
      Title = *t;
      ownChanged = true;
    }
  }
  for (TLayer* layer : Layers) {
    // Id 0 means none yet. The id has to exist before the lookup because it is the key; a TransId
    // of -1 is looked up as "4294967295".
    if (layer->TransId == 0) {
      beginLayers();
      layer->TransId = NextLayerTransId();
      ownChanged = true;
    }
    const std::string name = layer->Name.GetUtf8();
    if (const std::string* t =
            translated(tkLayerName, std::to_string(static_cast<uint32_t>(layer->TransId)), name)) {
      beginLayers();
      layer->Name.SetUtf8(*t);
      ownChanged = true;
    }
  }
  for (TConfig* config : LayerConfigs) {
    if (config->TransId == 0) {
      beginLayers();
      config->TransId = NextLayerTransId();
      ownChanged = true;
    }
    const std::string name = config->Name.GetUtf8();
    if (const std::string* t = translated(tkLayerConfigName,
                                          std::to_string(static_cast<uint32_t>(config->TransId)),
                                          name)) {
      beginLayers();
      config->Name.SetUtf8(*t);
      ownChanged = true;
    }
  }
  // Either flag can be set only when undo is non-null, so the pointer needs no test here.
  if (begun || layersBegun) undo->EndBlock(this);
  if (ownChanged) changed = true;
  for (TBlock* child = FirstChild; child; child = child->Next)
    child->TranslateTexts(table, collect, record, changed);
  for (TConnection* c = FirstConn; c; c = c->Next)
    c->TranslateTexts(table, collect, record, changed);
  // changed may already be true from a block handled earlier; the refresh then runs here too.
  if (changed) RefreshBlockData();
}
