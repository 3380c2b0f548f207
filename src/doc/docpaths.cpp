/*
 * Defines the path state the document commands share; both paths start empty.
 */
#include "docpaths.h"

QString g_strOpenPath;
QString g_strSavePath;
bool g_bSkipOpenDialog = false;
