#include "connections/ui/conn_class_page.h"

namespace {

TConnClassPage* gConnClassPage = nullptr;

}  // namespace

TConnClassPage::~TConnClassPage() = default;
void InstallConnClassPage(TConnClassPage* page) { gConnClassPage = page; }
TConnClassPage* ConnClassPage() { return gConnClassPage; }
