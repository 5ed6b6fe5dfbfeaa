#include "varnelle_doc.h"

const CRuntimeClass CVarnelleDoc::kRuntimeClass = MakeRuntimeClass<CVarnelleDoc>("CVarnelleDoc");

const MessageMap* CVarnelleDoc::GetMessageMap() const {
    return CDocument::GetMessageMap();
}

void CVarnelleDoc::Serialize(CArchive&) {
    // Nothing is stored and nothing is read, whichever way the archive goes.
}

BOOL CVarnelleDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    return TRUE;
}
