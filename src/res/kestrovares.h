#pragma once
// The program's resources as one set for the framework.

struct CResourceSet;

const CResourceSet& KestrovaResources();
// Installs the set for the framework's lookups; call once before any window is made.
void InitKestrovaResources();

// The parts of the set, each written down in its own file.
void AddMainFrameResources(CResourceSet& res);  // menu, accelerators and tool bar 128
void AddStringTable(CResourceSet& res);
void AddDialogTemplates(CResourceSet& res);
void AddImages(CResourceSet& res);
