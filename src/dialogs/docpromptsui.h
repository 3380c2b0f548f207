#pragma once
// The document's questions answered with the program's real dialogs. Everything goes through
// the framework's modal seam, so tests script the answers.

#include "doc/docprompts.h"

class CDocPromptsUi : public CDocPrompts {
public:
    bool ChooseOpenPath(QString& strPath) override;
    bool ChooseSavePath(QString& strPath) override;
    bool ChooseFolder(const QString& strInstruction, QString& strPath) override;
    void Notice(const QString& strMessage) override;
    bool Warning(const QString& strMessage) override;
    void Error(const QString& strMessage) override;
    int RunModify(CModifyData& data) override;
    void StartTextViewer(const QString& strPath) override;
    void ShowStatus(const QString& strMessage) override;
    void RunCheck(CCheckSession& session) override;
    bool RunPlaneInstall(CPlaneInstallData& data) override;
};
