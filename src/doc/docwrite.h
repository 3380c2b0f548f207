#pragma once
// Saving the gunsight (CKestrovaDoc::WriteGunsight is implemented here, beside the text's format
// in gunsightfile.cpp), with the reason where the user will be told whether it worked: Save,
// Save As, the Warbirds default and kestrova-cli all go through this.

#include "framework/safesave.h"

#include <QString>

class CKestrovaDoc;

// How a gunsight is saved: through links, over a regular file that may be written only, in
// place where the folder refuses new files, keeping the replaced file's owner and group.
inline constexpr CSafeSave::Options kGunsightSave = CSafeSave::writableFileOnly | CSafeSave::writeInPlaceIfNeeded |
                                                    CSafeSave::keepOwnerAndGroup;

// WriteGunsight with the reason when it fails: a sentence for the user in strReason, such as
// "The folder /x does not exist.", the system's own words, or "Disk full while accessing %1."
// for a write that failed on the open file. pFailure, when given, gets the reason's kind.
// pSystemReason, the system's own words when it gave any.
bool WriteGunsightFile(const CKestrovaDoc& doc, const QString& strPath, QString& strReason,
                       CSaveFailure* pFailure = nullptr, QString* pSystemReason = nullptr);

// The short form kestrova-cli prints after "cannot write PATH: ": the system's own words when
// it gave any ("No space left on device", "File name too long"), else "Permission denied",
// "A folder has that name", "No such folder", "not a regular file".
QString WriteFailureWords(CSaveFailure failure, const QString& strSystemReason = {});
