#pragma once
// What the document's commands ask of the user. The document knows no widgets: the editor
// installs an implementation that shows the real dialogs (through the modal seam, so tests can
// script them), and a program without windows keeps the default, which cancels every question.

#include "warbirds/planesight.h"

#include <QString>
#include <functional>
#include <vector>

// What the Modify dialog is given and hands back.
struct CModifyData {
    enum Mode { modeCircles, modeLine, modeBoth };
    struct Circle {
        int m_x, m_y, m_r;
    };

    Mode m_nMode = modeBoth;
    std::vector<Circle> m_circles;  // in list order: item k is circle k

    // Exchanged with the dialog; the line values are filled in by the caller when a segment is
    // selected, the circle values by the dialog.
    int m_nX1 = 0, m_nY1 = 0, m_nX2 = 0, m_nY2 = 0;
    int m_nCircleX = 0, m_nCircleY = 0, m_nCircleR = 0;
    int m_nSelCircle = 0;
    bool m_bCircleChanged = false;
};

// What the Check Gunsight dialog shows and does, on the document it was opened for.
class CCheckSession {
public:
    struct Finding {
        QString m_strText;
        bool m_bWarning = false;
        int m_nSegment = -1;  // the plain segment it is about, or -1
    };
    virtual ~CCheckSession() = default;
    // Works the findings out. Made to run on a thread of its own while the window waits: it
    // only reads the document, which nothing changes meanwhile. pfnStop is asked now and then
    // with the share of the work done (0 to 1); when it answers true the check ends, and the
    // result is false.
    virtual bool Compute(const std::function<bool(double)>& pfnStop) = 0;
    // What Compute found: the problems of the file read, then the segments' findings; of each
    // kind found more than once a line that counts them, then the first hundred.
    virtual std::vector<Finding> Findings() const = 0;
    // Findings already certain to be among those Findings will give (in no particular order),
    // so that their lines can be made ready while Compute still runs; safe to call from
    // another thread meanwhile, and after. Each call gives those found since the one before;
    // none at all is right too.
    virtual std::vector<Finding> TakeSettledFindings() { return {}; }
    // Selects the segment, as Previous and Next would.
    virtual void Choose(int nSegment) = 0;
    // How many segments Remove takes away: those of length zero and exact duplicates.
    virtual int RemovableCount() const = 0;
    // Removes them as one change that one Undo takes back and works the findings out again;
    // returns how many went.
    virtual int Remove() = 0;
};

// What the Install for a Plane dialog is given and hands back.
struct CPlaneInstallData {
    enum Action { install, remove };
    QString m_strFolder;  // the Warbirds folder, shown
    std::vector<CPlaneSight> m_planes;  // the planes with a sight of their own there
    QString m_strPlane;  // in and out: the plane's art-file name
    unsigned m_nResolutions = resBoth;  // in and out
    Action m_nAction = install;  // out
};

class CDocPrompts {
public:
    virtual ~CDocPrompts() = default;

    // File dialogs with the one filter "Kestrova File (*.gst)" and the default extension gst.
    // True and the chosen full path, or false when cancelled.
    virtual bool ChooseOpenPath(QString& strPath) = 0;
    virtual bool ChooseSavePath(QString& strPath) = 0;
    // The folder picker with an instruction above the tree; false when cancelled.
    virtual bool ChooseFolder(const QString& strInstruction, QString& strPath) = 0;

    // The program's Notice dialog.
    virtual void Notice(const QString& strMessage) = 0;
    // The program's Warning dialog; true only for OK.
    virtual bool Warning(const QString& strMessage) = 0;
    // A standard message box with the application's title, for errors.
    virtual void Error(const QString& strMessage) = 0;

    // The Modify Line/Circle dialog; IDOK or IDCANCEL.
    virtual int RunModify(CModifyData& data) = 0;

    // The Check Gunsight dialog; nothing where there is none.
    virtual void RunCheck(CCheckSession& session) { (void)session; }

    // The Install for a Plane dialog; true with the plane, its resolutions and what to do, false
    // when cancelled (as the default does).
    virtual bool RunPlaneInstall(CPlaneInstallData& data)
    {
        (void)data;
        return false;
    }

    // A message in the main window's status bar; nothing where there is none.
    virtual void ShowStatus(const QString& strMessage) { (void)strMessage; }

    // Starts the desktop's text viewer on a file, without waiting; failures are ignored.
    virtual void StartTextViewer(const QString& strPath) = 0;
};

// The prompts in use; a default that answers Cancel to everything until the editor installs its own.
CDocPrompts& DocPrompts();
// Installs pPrompts (not owned) and returns the previous one; null puts the default back.
CDocPrompts* SetDocPrompts(CDocPrompts* pPrompts);
