// The service functions of dialog descriptions. A handle is taken only when
// the live-object registry knows it as a dialog description; anything else
// gives the function's failure result. W functions convert their texts to
// UTF-8 (null as empty) and call their A twins.

#include <string>

#include "execution/block_call_stack.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

// Turns plain C calls into work on a dialog description: a model creates one, fills it with tabs,
// inputs, buttons, help and search results, then shows it and reads the chosen result back.
// Existing handles pass through LiveForm before they are used, so the calls below it work with
// either a known form or null. Exceptions stop at the C boundary and end as null, 0 or a call that
// goes no further. A texts are UTF-8, and both show calls share ShowFormForCaller, which also
// carries out a deletion put off while the dialog was open.
TFormHelper* LiveForm(void* handle) { return HelperObjectAs<TFormHelper>(handle, hocForm); }

// A null form is accepted, so callers pass LiveForm's result on unchecked. Nothing is found until
// ResultsShown is set and the list exists. The entry returned still belongs to the form.
TFormHelperSearchResult* FoundSearchResult(TFormHelper* form, int32_t index) {
  if (!form || !form->ResultsShown || !form->SearchResults) return nullptr;
  // A negative index asks for the chosen result: with ChosenResult 2, index -1 gives entry 2. If
  // ChosenResult is negative too, the next test returns null. In a list of 3, index 3 is refused.
  if (index < 0) index = form->ChosenResult;
  if (index < 0 || size_t(index) >= form->SearchResults->size()) return nullptr;
  return (*form->SearchResults)[size_t(index)].get();
}

// Shows the description for the block being called; a deletion the model
// asked for from inside the dialog takes place once it has closed.
int32_t ShowFormForCaller(void* handle, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service) {
  TFormHelper* form = LiveForm(handle);
  if (!form) return 0;
  const bool ok = form->ShowModal(BFStack().CurrentBlock(), check, service);
  // The form may be gone after this line, so the outcome is kept in ok beforehand and nothing
  // below may touch the form. When CanDeleteNow refuses, the form stays alive with DeletePending
  // still set.
  if (form->DeletePending && form->CanDeleteNow()) delete form;
  return ok ? 1 : 0;
}

// Whether the help by name (flag 1) or the help document opens, checked
// without opening anything or showing a message.
bool FormHelpAvailable(int32_t flags, const char* file, const char* topic) {
  // With flag 1 the name is passed on as given; without it the text is a path whose macros are
  // expanded first. The two test calls signal success differently, 0 here and kOpenDocOk below.
  if (flags & 1) return OpenHelpTopic(QString::fromUtf8(file), topic, kOpenDocTestOnly) == 0;
  const QString path = ExpandPathMacros(QString::fromUtf8(file),
                                        ProgramFolders.DocLanguage.GetUnicode(), true, nullptr,
                                        nullptr, true);
  return OpenDocument(path, topic, nullptr, kOpenDocTestOnly) == kOpenDocOk;
}

}  // namespace

extern "C" {

void* zpxFORMCreateA(int32_t tabs, int32_t width, int32_t height, const char* caption) {
  try {
    return LinkNewHelperObject(new TFormHelper(tabs != 0, width, height, caption ? caption : ""));
  } catch (...) {
    return nullptr;
  }
}

void* zpxFORMCreateW(int32_t tabs, int32_t width, int32_t height, const ZPX_WCHAR* caption) {
  try {
    // The converted text is a temporary that lives until this call returns, so the A function must
    // not keep the pointer. The other W functions that pass texts on rely on the same rule.
    return zpxFORMCreateA(tabs, width, height, WStrToUtf8(caption).c_str());
  } catch (...) {
    return nullptr;
  }
}

void zpxFORMAddTabA(void* form, int32_t tabId, const char* caption) {
  try {
    if (TFormHelper* f = LiveForm(form)) f->AddTab(tabId, caption ? caption : "");
  } catch (...) {
  }
}

void zpxFORMAddTabW(void* form, int32_t tabId, const ZPX_WCHAR* caption) {
  try {
    zpxFORMAddTabA(form, tabId, WStrToUtf8(caption).c_str());
  } catch (...) {
  }
}

void zpxFORMEnableSidePanel(void* form, int32_t tabId, int32_t width) {
  try {
    TFormHelper* f = LiveForm(form);
    if (!f) return;
    TFormHelperTab* tab = f->AddTab(tabId, "");
    tab->SidePanel = true;
    // The panel flag belongs to the tab but the width to the whole form. Enabling tab 1 with 200
    // and then tab 2 with 300 leaves 300 for both.
    f->SidePanelWidth = width;
  } catch (...) {
  }
}

void zpxFORMAddEditA(void* form, int32_t tabId, int32_t id, int32_t flags, const char* caption,
                     int32_t width) {
  try {
    TFormHelper* f = LiveForm(form);
    if (!f) return;
    TFormHelperControl* input = f->AddInput(tabId, id, width, flags);
    // A null caption keeps whatever AddInput gave the input. Through the W twin null arrives as an
    // empty text, which does replace the caption.
    if (caption) input->Caption = caption;
  } catch (...) {
  }
}

void zpxFORMAddEditW(void* form, int32_t tabId, int32_t id, int32_t flags,
                     const ZPX_WCHAR* caption, int32_t width) {
  try {
    zpxFORMAddEditA(form, tabId, id, flags, WStrToUtf8(caption).c_str(), width);
  } catch (...) {
  }
}

void zpxFORMSetMainButtonsA(void* form, int32_t which, const char* caption, int32_t enabled) {
  try {
    // The caption goes on unchanged, so SetMainButton can tell null from an empty text. A call
    // through the W twin never delivers null.
    if (TFormHelper* f = LiveForm(form)) f->SetMainButton(which, caption, enabled != 0);
  } catch (...) {
  }
}

void zpxFORMSetMainButtonsW(void* form, int32_t which, const ZPX_WCHAR* caption,
                            int32_t enabled) {
  try {
    zpxFORMSetMainButtonsA(form, which, WStrToUtf8(caption).c_str(), enabled);
  } catch (...) {
  }
}

void zpxFORMHelpButtonA(void* form, int32_t flags, const char* file, const char* topic) {
  try {
    TFormHelper* f = LiveForm(form);
    if (!f) return;
    // Flag 4: the help is first checked quietly, and a dialog whose help
    // cannot be found gets no help button.
    if (file && (flags & 4) && !FormHelpAvailable(flags, file, topic ? topic : "")) return;
    // A null file or topic keeps the text set by an earlier call, while the flags are replaced
    // each time. With a null file the quiet check is skipped even if flag 4 is set.
    f->HelpButton = true;
    f->HelpFlags = flags;
    if (file) f->HelpFile = file;
    if (topic) f->HelpTopic = topic;
  } catch (...) {
  }
}

void zpxFORMHelpButtonW(void* form, int32_t flags, const ZPX_WCHAR* file,
                        const ZPX_WCHAR* topic) {
  try {
    // Both texts arrive non-null here, so with flag 4 the check also runs for a null file, and an
    // earlier file or topic is overwritten.
    zpxFORMHelpButtonA(form, flags, WStrToUtf8(file).c_str(), WStrToUtf8(topic).c_str());
  } catch (...) {
  }
}

void zpxFORMMakeSearchA(void* form, int32_t search, int32_t panelHeight, const char* label) {
  try {
    TFormHelper* f = LiveForm(form);
    if (!f) return;
    f->SearchDialog = search != 0;
    f->SearchPanelHeight = panelHeight;
    // Null clears an earlier label, because each call replaces all three search settings together.
    f->SearchResultsLabel = label ? label : "";
  } catch (...) {
  }
}

void zpxFORMMakeSearchW(void* form, int32_t search, int32_t panelHeight, const ZPX_WCHAR* label) {
  try {
    zpxFORMMakeSearchA(form, search, panelHeight, WStrToUtf8(label).c_str());
  } catch (...) {
  }
}

void zpxFORMAddSearchResultA(void* form, const char* shown, const char* associated) {
  try {
    TFormHelper* f = LiveForm(form);
    if (!f) return;
    // The entry is added before its texts are set, and null texts are stored as empty, so two
    // nulls still add a result.
    TFormHelperSearchResult& r = f->AddSearchResult();
    r.Shown.SetUtf8(shown ? shown : "");
    r.Associated.SetUtf8(associated ? associated : "");
  } catch (...) {
  }
}

void zpxFORMAddSearchResultW(void* form, const ZPX_WCHAR* shown, const ZPX_WCHAR* associated) {
  try {
    zpxFORMAddSearchResultA(form, WStrToUtf8(shown).c_str(), WStrToUtf8(associated).c_str());
  } catch (...) {
  }
}

int32_t zpxFORMGetSearchResultA(void* form, int32_t index, const char** shown,
                                const char** associated) {
  // Cleared before the lookup, so a caller that ignores the return value finds null when there is
  // no such result. Either output pointer may itself be null.
  if (shown) *shown = nullptr;
  if (associated) *associated = nullptr;
  try {
    TFormHelperSearchResult* r = FoundSearchResult(LiveForm(form), index);
    if (!r) return 0;
    if (shown) *shown = r->Shown.Utf8Chars();
    if (associated) *associated = r->Associated.Utf8Chars();
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxFORMGetSearchResultW(void* form, int32_t index, const ZPX_WCHAR** shown,
                                const ZPX_WCHAR** associated) {
  if (shown) *shown = nullptr;
  if (associated) *associated = nullptr;
  try {
    TFormHelperSearchResult* r = FoundSearchResult(LiveForm(form), index);
    if (!r) return 0;
    // Read from the entry itself instead of through the A twin: a text converted here would be
    // gone once the function returned.
    if (shown) *shown = r->Shown.WideChars();
    if (associated) *associated = r->Associated.WideChars();
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxFORMShowModalEx(void* form, ZPX_FORMCHECKFUNC check) {
  try {
    // A return of 0 covers an unknown handle, a false result from ShowModal and an exception
    // alike; the caller cannot tell them apart.
    return ShowFormForCaller(form, check, nullptr);
  } catch (...) {
    return 0;
  }
}

int32_t zpxFORMShowModalServ(void* form, ZPX_FORMSERVFUNC service) {
  try {
    return ShowFormForCaller(form, nullptr, service);
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
