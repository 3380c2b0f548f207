#pragma once
// The command table: every command identifier with its name and its string (the prompt, a line
// feed, the tool-tip). Where each command sits (menu, keys, button) is in the menu, accelerator
// and tool-bar resources of mainframe.cpp.

#include <vector>

struct CCommandInfo {
    unsigned nID;
    const char* pszName;  // also the command's help topic
    const char* pszString;  // null: the command has no string
};

const std::vector<CCommandInfo>& KestrovaCommandTable();
