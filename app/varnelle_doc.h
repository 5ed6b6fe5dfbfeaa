// CVarnelleDoc: the program's document. It holds no data: the form keeps
// its own. It exists so that New, Open, Save and the recent files work as
// the framework gives them; the framework's document writes its files
// empty and reads nothing of them.
#pragma once

#include "framework/docview/document.h"

class CVarnelleDoc : public CDocument {
public:
    static const CRuntimeClass kRuntimeClass;
};
