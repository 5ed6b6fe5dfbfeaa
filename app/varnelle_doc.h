// CVarnelleDoc: the program's document. It holds no data: the form keeps
// its own. It exists so that New, Open, Save and the recent files work as
// the framework gives them; its files are written empty.
#pragma once

#include "framework/docview/document.h"

class CVarnelleDoc : public CDocument {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CVarnelleDoc() {}
    ~CVarnelleDoc() override {}

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;

protected:
    const MessageMap* GetMessageMap() const override;
};
