/*
 * Runs the shell's modal folder picker and turns the item list it returns into a path.
 */
#include "framework/widgets/shellfolder_win.h"

#include <string>

#include <windows.h>
#include <shlobj.h>

bool AfxShellBrowseForFolder(const QString& strInstruction, QString& strPath)
{
    HWND hOwner = ::GetForegroundWindow();
    const std::wstring strText = strInstruction.toStdWString();
    wchar_t szDisplayName[MAX_PATH] = {};
    BROWSEINFOW bi = {};
    bi.hwndOwner = hOwner;
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = strText.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&bi);
    if (hOwner) {
        ::EnableWindow(hOwner, TRUE);
        ::SetForegroundWindow(hOwner);
    }
    // No item list means cancelled; strPath keeps its old value.
    if (!pidl)
        return false;
    wchar_t szPath[MAX_PATH] = {};
    // The item list belongs to this function and is freed whether or not it converts to a path.
    const bool bPath = ::SHGetPathFromIDListW(pidl, szPath);
    ::CoTaskMemFree(pidl);
    if (bPath)
        strPath = QString::fromWCharArray(szPath);
    return bPath;
}
