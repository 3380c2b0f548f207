/*
 * Fills one static resource set on first use, so the pointer handed to the framework stays valid
 * while the program runs.
 */
#include "res/kestrovares.h"

#include "framework/widgets/resources.h"

const CResourceSet& KestrovaResources()
{
    static const CResourceSet res = [] {
        CResourceSet set;
        AddMainFrameResources(set);
        AddStringTable(set);
        AddDialogTemplates(set);
        AddImages(set);
        return set;
    }();
    return res;
}

void InitKestrovaResources() { AfxSetResources(&KestrovaResources()); }
