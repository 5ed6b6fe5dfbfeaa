#include "varnelle_doc.h"

const CRuntimeClass CVarnelleDoc::kRuntimeClass = MakeRuntimeClass<CVarnelleDoc>("CVarnelleDoc");
