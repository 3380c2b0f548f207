#pragma once
// Saving a gunsight as a .gst file, with the reason where the user will be told whether it
// worked: Save, Save As, the Warbirds default and kestrova-cli all go through this.

#include "framework/safesave.h"

#include <QString>

class CGunsight;

// How a gunsight is saved: through links, over a regular file that may be written only, in
// place where the folder refuses new files, keeping the replaced file's owner and group.
inline constexpr CSafeSave::Options kGunsightSave = CSafeSave::writableFileOnly | CSafeSave::writeInPlaceIfNeeded |
                                                    CSafeSave::keepOwnerAndGroup;

// Writes the gunsight as a .gst file, replacing the target in one step: a failed write leaves
// the previous file as it was. Through links, the file they name is written. Fails when the
// file cannot be written (bad path, read-only file, a folder, a device or a pipe under the
// name) with the save's kind and a sentence for the user, such as "The folder /x does not
// exist." or the system's own words; a write that failed on the open file is diskFull, "Disk
// full while accessing PATH." and the system's words on a line of their own.
CResult<> WriteGunsight(const CGunsight& gunsight, const QString& strPath);

// The short form kestrova-cli prints after "cannot write PATH: ": the system's own words when
// it gave any ("No space left on device", "File name too long"), else "Permission denied",
// "A folder has that name", "No such folder", "not a regular file".
QString WriteFailureWords(EFailure kind, const QString& strSystemReason = {});
