/*
 * Keeps one program-wide pointer to the prompts in use, which is never null: it starts at the
 * silent object, and SetDocPrompts puts that object back when given null.
 */
#include "docprompts.h"

namespace {
// Answers as a user who cancels everything; used where there is no window system.
class CSilentPrompts : public CDocPrompts {
public:
    bool ChooseOpenPath(QString&) override { return false; }
    bool ChooseSavePath(QString&) override { return false; }
    bool ChooseFolder(const QString&, QString&) override { return false; }
    void Notice(const QString&) override {}
    bool Warning(const QString&) override { return false; }
    void Error(const QString&) override {}
    int RunModify(CModifyData&) override { return 2; /* IDCANCEL */ }
    void StartTextViewer(const QString&) override {}
};

CSilentPrompts s_silent;
CDocPrompts* s_pPrompts = &s_silent;
}  // namespace

CDocPrompts& DocPrompts() { return *s_pPrompts; }

CDocPrompts* SetDocPrompts(CDocPrompts* pPrompts)
{
    // The silent object is reported as null, so handing the returned value back later restores the
    // default.
    CDocPrompts* pOld = s_pPrompts == &s_silent ? nullptr : s_pPrompts;
    s_pPrompts = pPrompts ? pPrompts : &s_silent;
    return pOld;
}
