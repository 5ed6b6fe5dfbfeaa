#include "varnelle_doc.h"

const CRuntimeClass CVarnelleDoc::kRuntimeClass = MakeRuntimeClass<CVarnelleDoc>("CVarnelleDoc");

void CVarnelleDoc::Serialize(CArchive&) {
    // Nothing is stored and nothing is read, whichever way the archive goes.
}
